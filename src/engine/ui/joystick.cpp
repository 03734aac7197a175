#include "engine/ui/joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

void Joystick::Describe(Fields<Joystick>& f) {
    f.Field("Background", &Joystick::Background);
    f.Field("Knob", &Joystick::Knob);
    f.Field("Radius", &Joystick::Radius);
    f.Field("DeadZone", &Joystick::DeadZone);
}

void Joystick::Awake() {
    Release();
}

// Also here: references set in code after the component was added are in place by now.
void Joystick::Start() {
    if (!held_) Release();
}

void Joystick::OnDisable() {
    Release();
}

glm::vec2 Joystick::Direction() const {
    if (!held_ || Radius <= 0.0f) return {0.0f, 0.0f};
    const glm::vec2 v = offset_ / Radius;
    return glm::length(v) < DeadZone ? glm::vec2(0.0f) : v;
}

glm::vec2 Joystick::ToAreaLocal(glm::vec2 screen) const {
    // Screen-space canvases keep world units equal to screen pixels with y up.
    const glm::vec3 world(screen.x, float(Screen::height()) - screen.y, 0.0f);
    return glm::vec2(transform().InverseTransformPoint(world));
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    // A finger whose release never came (the scene changed under it) gives the stick up.
    if (held_ && e.pointerId != finger_ && EventSystem::Holds(finger_)) return;
    held_ = true;
    finger_ = e.pointerId;
    center_ = ToAreaLocal(e.position);
    offset_ = {0.0f, 0.0f};
    if (RectTransform* bg = Background.Get()) {
        // The stick is a child of the area, so the area's local point is its local position.
        bg->transform().SetLocalPosition({center_, bg->transform().LocalPosition().z});
        bg->ApplyLayout();
        bg->gameObject().SetActive(true);
    }
    if (RectTransform* knob = Knob.Get()) knob->SetAnchoredPosition({0.0f, 0.0f});
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (!held_ || e.pointerId != finger_) return;
    glm::vec2 d = ToAreaLocal(e.position) - center_;
    const float len = glm::length(d);
    if (len > Radius && len > 0.0f) d *= Radius / len;
    offset_ = d;
    if (RectTransform* knob = Knob.Get()) knob->SetAnchoredPosition(d);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == finger_) Release();
}

void Joystick::Release() {
    held_ = false;
    offset_ = {0.0f, 0.0f};
    if (RectTransform* knob = Knob.Get()) knob->SetAnchoredPosition({0.0f, 0.0f});
    if (RectTransform* bg = Background.Get()) bg->gameObject().SetActive(false);
}

}  // namespace engine
