#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace engine {

enum class TweenHook : uint8_t {
    Start,         // when the delay is over and the start value has been taken
    Update,        // after every step that wrote a value
    StepComplete,  // at the end of every loop
    Complete,      // at the end of the last loop, or when completed early
    Kill,          // whenever it ends, except when its target died
};

constexpr uint8_t HookBit(TweenHook h) {
    return uint8_t(1u << unsigned(h));
}

// The hooks a tween or a sequence fires as it plays; which ones are set is mirrored in a bit mask
// on the hot record so that steps without hooks never touch this.
using TweenCallbacks = std::array<std::function<void()>, 5>;

}  // namespace engine
