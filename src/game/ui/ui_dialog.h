#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

// A panel that is always present in the battle and pops in and out by scale, hidden and
// untouchable while closed.
class UIDialog final : public engine::Behaviour {
public:
    static constexpr float kPopTime = 0.35f;

    static void Describe(engine::Fields<UIDialog>& f);

    void Show();
    void OnExitClicked();

    engine::RectTransform* rect() const { return _transform; }
    engine::CanvasGroup* canvasGroup() const { return _canvasGroup; }

protected:
    void Awake() override;

private:
    void SetVisible(bool visible);
    engine::RectTransform* _transform = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
};
