#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// One pointer's state as the event system hands it to an element. Screen pixels, (0, 0) top-left.
struct PointerEvent {
    int64_t pointerId = 0;  // the finger (or the mouse) this event is about
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};  // since the last drag event
    bool dragging = false;  // moved past the drag threshold since the press
};

// What an interface component implements to hear the pointer. The event system sends Down to
// the nearest handler at or above the topmost element under the press; that handler then gets
// Drag while the pointer moves, Exit when it leaves the handler's element, and Up on release; Click
// follows Up when the release is over the element that took the press.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    // Whether it still takes events (a disabled button lets presses fall through to its parent).
    virtual bool AcceptsPointer() const { return true; }
    // Takes over a press that starts on a child and turns into a drag (a pager under its
    // buttons); the child then gets Exit and Up, and no Click.
    virtual bool CapturesDrag() const { return false; }
    // A press it takes still counts as a press on the world (the joystick's area covers the
    // playfield: walking is world input).
    virtual bool LetsWorldSeePointer() const { return false; }
};

}  // namespace engine
