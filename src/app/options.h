#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The program's command line.
struct Options {
    bool headless = false;
    bool offscreen = false;
    bool developer = false;
    bool dumpPrefs = false;
    bool help = false;
    std::string prefsPath;  // empty: the platform's per-user preference path
    std::string scriptPath;
    std::string contentDir;  // empty: found next to the program or in the working directory
    // The shortest frame step accepted: below it a run of game seconds takes more frames than a
    // run can finish.
    static constexpr float kMinDt = 1e-4f;

    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    // Steps by dt in a window too (set by hosts, not the command line: scripted browser runs).
    bool fixedStep = false;
    std::optional<uint64_t> frames;
    std::optional<float> seconds;
    int displayWidth = 1080;
    int displayHeight = 1920;
    // The window, or the offscreen frame: a phone held upright, scaled down.
    int windowWidth = 540;
    int windowHeight = 960;
};

// Parses argv; on a bad option returns nullopt and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace app
