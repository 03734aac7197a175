#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

enum class Key { None, T, K, L, Escape, Space, Return, A, D, S, W, Y, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame.
struct Touch {
    int64_t fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, (0,0) top-left, y down
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerKind { Mouse, Touch };

// Keyboard, mouse and touch state of the current frame. Backends (SDL events, input scripts) queue
// raw events; the frame's input step turns them into per-frame flags.
//
// Positions are screen pixels of the drawable with (0,0) at the top-left corner and y growing
// downwards. Mouse button 0 is the desktop pointer; touch 0 also drives mouse button 0 and the
// mouse position, as phones do, so code that reads the mouse works on both.
//
// One pointer changes state at most once per frame: a press and its release queued in the same
// frame are reported in two frames, so a quick tap is never lost.
class Input {
public:
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);

    static Key KeyFromName(std::string_view name);  // "T", "Escape" …; Key::None when unknown

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();

    // Touches in the order their fingers went down; an ended touch is listed in its Ended frame.
    static int touchCount();
    static Touch GetTouch(int index);

    // Backend side.
    static void QueueKeyDown(Key key);
    static void QueueKeyUp(Key key);
    // `id` tells fingers apart (the mouse uses any fixed id). Without multi-touch
    // (Application::multiTouchEnabled) only the first finger down counts until it lifts.
    static void QueuePointerDown(int64_t id, glm::vec2 position, PointerKind kind);
    static void QueuePointerMove(int64_t id, glm::vec2 position, PointerKind kind);
    static void QueuePointerUp(int64_t id, glm::vec2 position, PointerKind kind);
    static bool HasQueuedEvents();

    static void BeginFrame();  // called by the input system before Start
    static void Reset();
};

}  // namespace engine
