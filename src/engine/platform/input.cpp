/*
 * Turns queued keyboard, mouse and touch events into a state that stays steady for a whole frame.
 * The Queue calls only append; BeginFrame clears last frame's edges, applies the queues to the
 * shared InputState, and the getters then read the result. Keys are drained completely each frame,
 * while pointer events stop at the first one that would give a pointer a second edge and continue
 * next frame. The leading touch is also written into mouse button 0 and the mouse position.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "engine/platform/application.h"

namespace engine {
namespace {

// Key values index the key arrays directly, so a new key has to be added before Count.
constexpr size_t kKeys = size_t(Key::Count);
constexpr int kButtons = 3;

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    int64_t id;
    glm::vec2 position;
    PointerKind kind;
};

struct TouchSlot {
    Touch touch;
    glm::vec2 lastPosition{0.0f};
    bool changedThisFrame = false;  // began or ended this frame
};

struct InputState {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    std::vector<std::pair<Key, bool>> queuedKeys;

    std::array<bool, kButtons> mouseHeld{};
    std::array<bool, kButtons> mouseDown{};
    std::array<bool, kButtons> mouseUp{};
    glm::vec2 mousePosition{0.0f};
    // Set by any press or release of button 0 this frame, whether it came from the mouse or a
    // touch; MustWait reads it to hold back the next one.
    bool mouseChanged = false;

    std::vector<TouchSlot> touches;
    std::deque<PointerEvent> queuedPointers;
};

InputState& InputData() {
    static InputState s;
    return s;
}

constexpr std::pair<std::string_view, Key> kNames[] = {
    {"T", Key::T},         {"K", Key::K},           {"L", Key::L}, {"Escape", Key::Escape},
    {"Space", Key::Space}, {"Return", Key::Return}, {"A", Key::A}, {"D", Key::D},
    {"S", Key::S},         {"W", Key::W},           {"Y", Key::Y},
};

bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}

TouchSlot* FindTouch(int64_t id) {
    for (TouchSlot& t : InputData().touches)
        if (t.touch.fingerId == id) return &t;
    return nullptr;
}

bool LiveTouch(const TouchSlot& t) {
    return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled;
}

int LiveTouches() {
    return int(std::count_if(InputData().touches.begin(), InputData().touches.end(), LiveTouch));
}

// The touch that drives the emulated mouse: the first finger still on the screen.
bool IsPrimaryTouch(int64_t id) {
    // A finger that lifted this frame keeps the lead until the next frame. If finger 1 lifts while
    // finger 2 stays down, finger 2 then starts moving the mouse position, but button 0 stays up
    // because only a touch's Down event presses it.
    for (const TouchSlot& t : InputData().touches)
        if (LiveTouch(t) || t.changedThisFrame) return t.touch.fingerId == id;
    return false;
}

// Whether applying the event would give a pointer a second press or release this frame; such an
// event waits for the next frame.
bool MustWait(const PointerEvent& e) {
    InputState& s = InputData();
    // A move makes no edge, so it never waits by itself, though it does stay behind a waiting
    // event ahead of it in the queue.
    if (e.type == PointerEvent::Type::Move) return false;
    if (e.kind == PointerKind::Mouse) return s.mouseChanged;
    // Edges are counted per finger: two fingers can go down in the same frame, but one finger's
    // press and release cannot share it. If the only finger lifts and another lands, the new one
    // waits, since the mouse has already had its release.
    if (const TouchSlot* t = FindTouch(e.id)) return t->changedThisFrame;
    // A new finger becomes the pointer when it is the only one; the mouse must be free for it.
    return e.type == PointerEvent::Type::Down && LiveTouches() == 0 && s.mouseChanged;
}

void MouseDown(glm::vec2 p) {
    InputState& s = InputData();
    s.mousePosition = p;
    // A press while button 0 is already held only moves the position and makes no second down
    // edge.
    if (s.mouseHeld[0]) return;
    s.mouseHeld[0] = s.mouseDown[0] = true;
    s.mouseChanged = true;
}

void MouseUp(glm::vec2 p) {
    InputState& s = InputData();
    s.mousePosition = p;
    // A release without a press, such as that of a finger that took the lead after another lifted,
    // makes no up edge.
    if (!s.mouseHeld[0]) return;
    s.mouseHeld[0] = false;
    s.mouseUp[0] = true;
    s.mouseChanged = true;
}

void ApplyTouch(const PointerEvent& e) {
    InputState& s = InputData();
    TouchSlot* t = FindTouch(e.id);
    if (e.type == PointerEvent::Type::Down) {
        if (t && LiveTouch(*t)) return;
        // The extra finger gets no slot, so its later moves and release find nothing and are
        // dropped too.
        if (!Application::multiTouchEnabled() && LiveTouches() > 0) return;
        // Keeps one slot per finger id. The erase and the push below can move the slots, so t must
        // not be used after this.
        if (t) std::erase_if(s.touches, [&](const TouchSlot& x) { return x.touch.fingerId == e.id; });
        TouchSlot slot;
        slot.touch = Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began};
        slot.lastPosition = e.position;
        slot.changedThisFrame = true;
        s.touches.push_back(slot);
        // The slot has to be in the list already, because IsPrimaryTouch searches it. A second
        // finger finds the first one ahead of it and leaves the mouse alone.
        if (IsPrimaryTouch(e.id)) MouseDown(e.position);
        return;
    }
    if (!t || !LiveTouch(*t)) return;
    const bool primary = IsPrimaryTouch(e.id);
    t->touch.position = e.position;
    if (primary) s.mousePosition = e.position;
    if (e.type == PointerEvent::Type::Up) {
        t->touch.phase = TouchPhase::Ended;
        t->changedThisFrame = true;
        if (primary) MouseUp(e.position);
    }
}

void ApplyPointer(const PointerEvent& e) {
    if (e.kind == PointerKind::Touch) return ApplyTouch(e);
    switch (e.type) {
        case PointerEvent::Type::Down:
            return MouseDown(e.position);
        case PointerEvent::Type::Move:
            InputData().mousePosition = e.position;
            return;
        case PointerEvent::Type::Up:
            return MouseUp(e.position);
    }
}

void AgeTouches() {
    InputState& s = InputData();
    // Ended touches have been visible for one frame and go now. The survivors remember where they
    // are as the base for this frame's movement.
    std::erase_if(s.touches, [](const TouchSlot& t) { return !LiveTouch(t); });
    for (TouchSlot& t : s.touches) {
        t.lastPosition = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
        t.changedThisFrame = false;
    }
}

void SettleTouchPhases() {
    for (TouchSlot& t : InputData().touches) {
        // Worked out once after all events, so moves of 3 and 4 pixels in one frame report 7. A
        // touch that began this frame keeps the Began phase even if it also moved.
        t.touch.deltaPosition = t.touch.position - t.lastPosition;
        if (t.touch.phase == TouchPhase::Stationary && t.touch.deltaPosition != glm::vec2(0.0f))
            t.touch.phase = TouchPhase::Moved;
    }
}

void BeginKeys() {
    InputState& s = InputData();
    s.down.fill(false);
    s.up.fill(false);
    // Unlike pointers, a key pressed and released in one batch gets both its down and up flags in
    // the same frame and ends up not held. A press of a key already held sets no flag.
    for (auto [key, pressed] : s.queuedKeys) {
        const size_t i = size_t(key);
        if (pressed && !s.held[i]) s.down[i] = true;
        if (!pressed && s.held[i]) s.up[i] = true;
        s.held[i] = pressed;
    }
    s.queuedKeys.clear();
}

void BeginPointers() {
    InputState& s = InputData();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    // This flag and the touch flags cleared by AgeTouches must be reset before the loop, because
    // MustWait reads them. For a queued mouse press and release, frame 1 applies the press, which
    // sets the flag and holds the release back; frame 2 clears it and applies the release.
    s.mouseChanged = false;
    AgeTouches();
    // Events apply in order; the first one that would double a pointer's edge stops the frame's
    // share, so later events keep their order too.
    while (!s.queuedPointers.empty() && !MustWait(s.queuedPointers.front())) {
        ApplyPointer(s.queuedPointers.front());
        s.queuedPointers.pop_front();
    }
    SettleTouchPhases();
}

void Queue(PointerEvent::Type type, int64_t id, glm::vec2 p, PointerKind kind) {
    InputData().queuedPointers.push_back(PointerEvent{type, id, p, kind});
}

}  // namespace

bool Input::GetKeyDown(Key key) {
    return InputData().down[size_t(key)];
}
bool Input::GetKeyUp(Key key) {
    return InputData().up[size_t(key)];
}
bool Input::GetKey(Key key) {
    return InputData().held[size_t(key)];
}

Key Input::KeyFromName(std::string_view name) {
    // The match is exact, including case: "Escape" is found, "escape" gives Key::None.
    for (const auto& [n, k] : kNames)
        if (n == name) return k;
    return Key::None;
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && InputData().mouseDown[size_t(button)];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && InputData().mouseHeld[size_t(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && InputData().mouseUp[size_t(button)];
}
glm::vec2 Input::mousePosition() {
    return InputData().mousePosition;
}

int Input::touchCount() {
    return int(InputData().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = InputData().touches;
    // A bad index gives a default Touch, whose phase reads Began, so callers should stay below
    // touchCount.
    if (index < 0 || index >= int(t.size())) return Touch{};
    return t[size_t(index)].touch;
}

void Input::QueueKeyDown(Key key) {
    InputData().queuedKeys.push_back({key, true});
}
void Input::QueueKeyUp(Key key) {
    InputData().queuedKeys.push_back({key, false});
}

void Input::QueuePointerDown(int64_t id, glm::vec2 position, PointerKind kind) {
    Queue(PointerEvent::Type::Down, id, position, kind);
}
void Input::QueuePointerMove(int64_t id, glm::vec2 position, PointerKind kind) {
    Queue(PointerEvent::Type::Move, id, position, kind);
}
void Input::QueuePointerUp(int64_t id, glm::vec2 position, PointerKind kind) {
    Queue(PointerEvent::Type::Up, id, position, kind);
}
bool Input::HasQueuedEvents() {
    // Can still be true right after BeginFrame, when a pointer event was held over for the next
    // frame.
    return !InputData().queuedPointers.empty() || !InputData().queuedKeys.empty();
}

void Input::BeginFrame() {
    BeginKeys();
    BeginPointers();
}

void Input::Reset() {
    // Events still waiting in the queues are dropped along with the state.
    InputData() = InputState{};
}

}  // namespace engine
