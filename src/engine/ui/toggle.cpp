/*
 * Keeps the checkmark object's active state in step with the switch: Awake applies the initial
 * value, and a click goes through SetIsOn, which updates the mark before ValueChanged is raised,
 * so listeners see both settled.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::Describe(Fields<Toggle>& f) {
    f.Inherit<Selectable>();
    f.Field("IsOn", &Toggle::isOn_);
    f.Field("Checkmark", &Toggle::Checkmark);
}

void Toggle::Awake() {
    ShowCheckmark();
}

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    ShowCheckmark();
    if (changed && notify) ValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowCheckmark() const {
    if (GameObject* mark = Checkmark.Get(); mark && mark->ActiveSelf() != isOn_) mark->SetActive(isOn_);
}

}  // namespace engine
