#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Behaviour;
class Graphic;

// Routes the pointer of engine::Input to the interface and paints the canvases. Before Start of
// every frame it lays the canvases out and sends pointer events to the topmost graphic that
// catches the pointer (RaycastTarget, inside a group that blocks raycasts); after LateUpdate it
// lays out again and, when a renderer exists, fills its overlay.
//
// A canvas adds it to the runtime when none is there; programs may add it themselves right after
// the platform system.
class EventSystem final : public System {
public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* Find();
    // The runtime's event system, added if missing.
    static EventSystem& Ensure();

    // True while the main pointer (the mouse, or the first finger) is held down on (or just went
    // down or up over) an element that catches it; world input should ignore the pointer then.
    // Also true for a hover over the interface on desktop. Other fingers are routed to the
    // interface too (a button pressed while the stick is held) but never change this. A press on
    // a world-space element that turns into a drag becomes world input from then on.
    static bool IsPointerOverUI();

    // The topmost catching graphic at a screen point, or null. Screen-space canvases lie over
    // world-space ones; an element that lets the world see the pointer (the stick's area) lets a
    // world-space element under it take the press, and `seenThrough` then names that element's
    // handler: a press there that turns into a drag is handed to it.
    static Graphic* Raycast(glm::vec2 screenPoint, Behaviour** seenThrough = nullptr);

    // Whether that finger (or the mouse) is down, as far as the interface knows.
    static bool Holds(int64_t pointerId);

    // Processes the current pointer state now (tests call it through Runtime::Step).
    void BeforeStart() override;
    void AfterLateUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

    float DragThreshold = 10.0f;  // screen pixels

private:
    // One finger, or the mouse: what it pressed and where it is.
    struct Pointer {
        int64_t id = 0;
        Ref<Behaviour> pressed;    // the handler that took the press, as a component
        Ref<Behaviour> dragTaker;  // takes the press once it turns into a drag, when no ancestor does
        PointerEvent event;
        bool inside = false;
        bool overUi = false;
    };
    static constexpr int64_t kMouseId = -1;

    void Route();
    void RouteTouches();
    void RouteMouse();
    Pointer& Press(int64_t id, glm::vec2 p);
    void Move(Pointer& ptr, glm::vec2 p);
    void Release(int64_t id, glm::vec2 p);
    Pointer* Find(int64_t id);
    void HandOverDrag(Pointer& ptr);

    static EventSystem* current_;
    std::vector<Pointer> pointers_;  // those held down
    bool overUi_ = false;
    int64_t mainId_ = kMouseId;  // the pointer overUi_ speaks of
    bool hoverPending_ = false;
    glm::vec2 hoverAt_{0.0f};
};

}  // namespace engine
