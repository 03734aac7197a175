#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class Health;

// A world-space bar over a unit, hidden at full and at zero health, always facing the camera.
class HealthBar final : public engine::Behaviour {
public:
    engine::Ref<::Health> Health;
    engine::Ref<engine::Image> Foreground;
    engine::CanvasGroup* _canvasGroup = nullptr;

    static void Describe(engine::Fields<HealthBar>& f);

    bool Visible() const;
    void OnHealthChanged();
    // Shows this health from now on: a pooled bar moving to another unit.
    void Track(const engine::Ref<::Health>& health);

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(bool visible);
    void FaceCamera();

    engine::Subscription _healthChanged;
};
