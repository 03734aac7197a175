/*
 * Passes an address to a launcher after two checks: an https prefix and a match in the caller's
 * list. Successful launches are appended to a process-wide record, which Opened exposes and Reset
 * clears together with the launcher.
 */
#include "engine/platform/web.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

struct WebState {
    std::vector<std::string> opened;
    std::function<bool(const std::string&)> launcher;
};
WebState& WebData() {
    static WebState s;
    return s;
}

bool Launch(const std::string& url) {
    if (WebData().launcher) return WebData().launcher(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace

bool Web::OpenURL(std::string_view url, std::span<const std::string_view> allowed) {
    if (!url.starts_with("https://")) {
        Log::Warning("Refused to open a web address that is not https: {}", url);
        return false;
    }
    // The whole string is compared, so an extra trailing slash or query is enough for a refusal.
    if (std::find(allowed.begin(), allowed.end(), url) == allowed.end()) {
        Log::Warning("Refused to open a web address that is not one of the game's own: {}", url);
        return false;
    }
    // SDL_OpenURL needs a null-terminated string, which a string_view does not guarantee.
    const std::string u(url);
    if (!Launch(u)) {
        Log::Warning("Could not open {}: {}", u, SDL_GetError());
        return false;
    }
    WebData().opened.push_back(u);
    return true;
}

const std::vector<std::string>& Web::Opened() {
    return WebData().opened;
}

void Web::SetLauncher(std::function<bool(const std::string&)> launcher) {
    WebData().launcher = std::move(launcher);
}

void Web::Reset() {
    WebData() = WebState{};
}

}  // namespace engine
