#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web addresses in the device's browser (SDL_OpenURL). Only https addresses from the
// caller's fixed list are opened; anything else is refused with a log line.
class Web {
public:
    static bool OpenURL(std::string_view url, std::span<const std::string_view> allowed);

    // Addresses handed to the browser, in order (tests, the developer log).
    static const std::vector<std::string>& Opened();
    // Replaces the browser launch (tests); an empty function restores SDL_OpenURL.
    static void SetLauncher(std::function<bool(const std::string&)> launcher);
    static void Reset();
};

}  // namespace engine
