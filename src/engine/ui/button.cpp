/*
 * Shrinks a button while it is held and invokes its click listeners. Press, release and exit share
 * pressed_ and restScale_.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Describe(Fields<Button>& f) {
    f.Inherit<Selectable>();
    f.Field("OnClick", &Button::OnClick);
    f.Field("PressScale", &Button::PressScale);
    f.Op("Click", &Button::Click);
}

void Button::Click() {
    if (IsInteractable()) OnClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    // Saved before shrinking; the pressed_ check above keeps a second press from saving the
    // shrunken scale. With PressScale 0.95, 2.0 becomes 1.9 and returns to 2.0.
    restScale_ = transform().LocalScale();
    if (PressScale != 1.0f) transform().SetLocalScale(restScale_ * PressScale);
}

void Button::OnPointerUp(const PointerEvent&) {
    Release();
}

void Button::OnPointerExit(const PointerEvent&) {
    Release();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (PressScale != 1.0f) transform().SetLocalScale(restScale_);
}

}  // namespace engine
