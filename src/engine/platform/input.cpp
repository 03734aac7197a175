#include "engine/platform/input.h"

#include <array>
#include <vector>

namespace engine {
namespace {
constexpr size_t kKeys = size_t(Key::Count);
struct KeyState {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    std::vector<std::pair<Key, bool>> queued;
};
KeyState& K() {
    static KeyState s;
    return s;
}
constexpr std::pair<std::string_view, Key> kNames[] = {
    {"T", Key::T},           {"K", Key::K}, {"L", Key::L}, {"Escape", Key::Escape}, {"Space", Key::Space},
    {"Return", Key::Return}, {"A", Key::A}, {"D", Key::D}, {"S", Key::S},           {"W", Key::W},
};
}  // namespace

bool Input::GetKeyDown(Key key) {
    return K().down[size_t(key)];
}
bool Input::GetKeyUp(Key key) {
    return K().up[size_t(key)];
}
bool Input::GetKey(Key key) {
    return K().held[size_t(key)];
}

Key Input::KeyFromName(std::string_view name) {
    for (const auto& [n, k] : kNames)
        if (n == name) return k;
    return Key::None;
}

void Input::QueueKeyDown(Key key) {
    K().queued.push_back({key, true});
}
void Input::QueueKeyUp(Key key) {
    K().queued.push_back({key, false});
}

void Input::BeginFrame() {
    KeyState& s = K();
    s.down.fill(false);
    s.up.fill(false);
    for (auto [key, pressed] : s.queued) {
        const size_t i = size_t(key);
        if (pressed && !s.held[i]) s.down[i] = true;
        if (!pressed && s.held[i]) s.up[i] = true;
        s.held[i] = pressed;
    }
    s.queued.clear();
}

void Input::Reset() {
    K() = KeyState{};
}

}  // namespace engine
