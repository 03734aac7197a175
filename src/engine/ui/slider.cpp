/*
 * Maps a pointer's screen x to a value, and the value to the anchors of Fill and Handle. Input and
 * loading both go through SetValue, which limits the value, refreshes the visuals and reports real
 * changes.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Describe(Fields<Slider>& f) {
    f.Inherit<Selectable>();
    f.Field("MinValue", &Slider::MinValue);
    f.Field("MaxValue", &Slider::MaxValue);
    f.Field("WholeNumbers", &Slider::WholeNumbers);
    f.Field("Value", &Slider::value_);
    f.Field("Fill", &Slider::Fill);
    f.Field("Handle", &Slider::Handle);
}

void Slider::Awake() {
    // Brings the loaded value into range and places the visuals without telling listeners.
    SetValue(value_, false);
}

float Slider::NormalizedValue() const {
    const float range = MaxValue - MinValue;
    // An empty range would divide by zero. A reversed one works: from 10 to 0, value 4 gives -6 /
    // -10 = 0.6.
    return range == 0.0f ? 0.0f : std::clamp((value_ - MinValue) / range, 0.0f, 1.0f);
}

void Slider::SetValue(float v, bool notify) {
    // Ordering the limits keeps clamp valid when MinValue is the larger.
    v = std::clamp(v, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    if (WholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, because the range may have changed.
    UpdateVisuals();
    if (changed && notify) ValueChanged.Raise(v);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    pressed_ = true;
    SetFromScreen(e.position.x);
}

void Slider::OnDrag(const PointerEvent& e) {
    // Needs a press that was accepted, so a drag after a refused press does nothing.
    if (pressed_ && IsInteractable()) SetFromScreen(e.position.x);
}

void Slider::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Slider::SetFromScreen(float screenX) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const UiRect r = rect->ScreenRect();
    const float width = r.Size().x;
    // On a rectangle from 200 to 400, x = 250 gives 0.25, which is 2.5 in a range of 0 to 10.
    const float t = width > 0.0f ? std::clamp((screenX - r.min.x) / width, 0.0f, 1.0f) : 0.0f;
    SetValue(MinValue + t * (MaxValue - MinValue));
}

void Slider::UpdateVisuals() const {
    const float t = NormalizedValue();
    if (RectTransform* fill = Fill.Get()) {
        fill->AnchorMin = {0.0f, fill->AnchorMin.y};
        // Fill's width becomes this share of its parent plus its SizeDelta, at the next layout.
        fill->AnchorMax = {t, fill->AnchorMax.y};
    }
    if (RectTransform* handle = Handle.Get()) {
        handle->AnchorMin = {t, handle->AnchorMin.y};
        handle->AnchorMax = {t, handle->AnchorMax.y};
    }
}

}  // namespace engine
