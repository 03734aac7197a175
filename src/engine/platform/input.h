#pragma once

#include <string_view>

namespace engine {

enum class Key { None, T, K, L, Escape, Space, Return, A, D, S, W, Count };

// Keyboard state of the current frame. The backend feeds key events; the frame's input step
// turns them into the per-frame down/up flags.
class Input {
public:
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);

    static Key KeyFromName(std::string_view name);  // "T", "Escape" …; Key::None when unknown

    // Backend side.
    static void QueueKeyDown(Key key);
    static void QueueKeyUp(Key key);
    static void BeginFrame();  // called by the input system before Start
    static void Reset();
};

}  // namespace engine
