#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/autoplay.h"
#include "app/options.h"
#include "app/program.h"
#include "app/script.h"
#include "engine/content/content.h"
#include "engine/platform/internal/sdl_window.h"
#include "engine/prefs/pref_store.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;  // the signal that asked the run to stop
void OnSignal(int signal) {
    g_stop = signal;
}

// Plays the script, then runs to the limit; the exit status of the run.
int Play(app::Program& program, const app::Options& o, std::optional<app::Script> script) {
    int status = 0;
    if (o.autoplay) {
        const std::string csv =
            (std::filesystem::path(program.prefs().Path()).parent_path() / "autoplay.csv").string();
        const int played = app::Autoplay(program, o.worlds, csv, [] { return g_stop != 0; }).Run();
        // Stopped by a signal (a soak's end), it quits as a script does, with the shell's status.
        return g_stop ? 128 + g_stop : played;
    }
    if (script) {
        std::string error;
        app::ScriptRunner runner(program, std::move(*script));
        // A long script (a soak) is ended by a signal and quits as on quit, with the shell's status.
        runner.StopWhen([] { return g_stop != 0; });
        if (!runner.Run(error)) {
            std::fprintf(stderr, "timberhold: script failed: %s\n", error.c_str());
            status = g_stop ? 128 + g_stop : 1;
        }
    }
    // Without a limit the run goes on until a signal asks it to stop.
    if (status == 0 && (o.frames || o.seconds || o.scriptPath.empty()))
        while (!program.LimitReached() && !g_stop) program.StepFrame();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "timberhold: %s\n%s", error.c_str(), app::UsageText().c_str());
        return 2;
    }
    app::Options o = *options;
    if (o.help) {
        std::printf("%s", app::UsageText().c_str());
        return 0;
    }
    if (o.headless) o.offscreen = false;
    const bool noDisplay = !o.headless && !o.offscreen && !engine::SdlWindow::DisplayAvailable();
    if (noDisplay) o.offscreen = true;

    // The whole script is read and checked before the game starts.
    std::optional<app::Script> script;
    if (!o.scriptPath.empty()) {
        script = app::Script::Load(o.scriptPath, error);
        if (!script) {
            std::fprintf(stderr, "timberhold: script failed: %s\n", error.c_str());
            return 1;
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    app::Program program(o);
    // Said once the game starts: a start refused (the save file, the content) is one line alone.
    if (!program.Boot()) return 2;
    if (noDisplay) std::fprintf(stderr, "timberhold: no display found; rendering offscreen\n");

    int status = 0;
    try {
        status = Play(program, o, std::move(script));
    } catch (const engine::ContentError& e) {
        // A scene loaded mid-run can still carry a content error; stop with its message.
        std::fprintf(stderr, "timberhold: content error: %s\n", e.what());
        status = 2;
    }
    program.Quit();
    if (o.dumpPrefs)
        std::printf(
            "%s\n",
            program.prefs().Dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return status;
}
