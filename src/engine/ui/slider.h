#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

// A horizontal value picked by pressing or dragging along the slider's rectangle. Fill (anchored
// left) stretches to the value; Handle sits at it.
class Slider final : public Selectable {
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    Ref<RectTransform> Fill;
    Ref<RectTransform> Handle;

    static void Describe(Fields<Slider>& f);

    float Value() const { return value_; }
    void SetValue(float v, bool notify = true);
    float NormalizedValue() const;
    Event<float> ValueChanged;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void Awake() override;

private:
    void SetFromScreen(float screenX);
    void UpdateVisuals() const;
    float value_ = 0.0f;
};

}  // namespace engine
