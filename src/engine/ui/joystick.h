#pragma once

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The on-screen stick. Its own rectangle is the touch area (give it an Image, even a clear one,
// so it catches the pointer). The stick (Background with its Knob) is hidden until a finger goes
// down in the area, then appears centred on the finger; the knob follows the finger up to Radius
// reference pixels from the centre; on release the stick hides and the direction is zero. It
// follows only the finger that started it, until that finger lifts: other fingers pass it by.
class Joystick final : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> Background;
    Ref<RectTransform> Knob;
    float Radius = 150.0f;
    float DeadZone = 0.0f;  // fraction of Radius below which the direction reads zero

    static void Describe(Fields<Joystick>& f);

    // x right, y up, length at most 1.
    glm::vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    bool IsHeld() const { return held_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    bool LetsWorldSeePointer() const override { return true; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    glm::vec2 ToAreaLocal(glm::vec2 screen) const;
    void Release();
    glm::vec2 center_{0.0f};  // in the area's local units
    glm::vec2 offset_{0.0f};  // knob from centre, clamped to Radius
    bool held_ = false;
    int64_t finger_ = 0;  // the pointer holding the stick
};

}  // namespace engine
