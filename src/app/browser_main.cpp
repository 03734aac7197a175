// The browser's entry point: the desktop program's boot, frame and script code, with the page's
// animation frames driving it and the save kept in the browser's IndexedDB.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/program.h"
#include "app/script.h"
#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/platform/browser/browser_host.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/renderer.h"

namespace {

// Everything the frames use; it lives for the whole page.
struct BrowserRun {
    explicit BrowserRun(app::Options o) : program(std::move(o)) {}

    app::Program program;
    std::optional<app::ScriptRunner> script;
    bool finished = false;  // the script has ended, or the game has stopped on an error
    bool drawn = false;
    uint64_t flushedWrites = 0;

    void Frame() {
        try {
            if (script && !finished) {
                if (!script->Advance()) EndScript();
            } else if (!finished) {
                program.StepFrame();
            }
        } catch (const engine::ContentError& e) {
            Stop(std::string("content error: ") + e.what());
        }
        FlushWrites();
        if (!drawn && program.renderer() && program.renderer()->FramesRendered() > 0) {
            drawn = true;
            engine::BrowserHost::FirstFrameDrawn();
        }
    }

    // One flush per frame that wrote: a frame's writes form one batch.
    void FlushWrites() {
        const uint64_t writes = program.prefs().Writes();
        if (writes == flushedWrites) return;
        flushedWrites = writes;
        engine::BrowserHost::FlushStorage();
    }

    void EndScript() {
        std::string error;
        if (script->Finish(error)) {
            // Play goes on after the script, as on the desktop when no limit is set.
            engine::BrowserHost::ReportStatus("script passed");
            script.reset();
        } else {
            Stop("script failed: " + error);
        }
    }

    void Stop(const std::string& why) {
        std::fprintf(stderr, "timberhold: %s\n", why.c_str());
        finished = true;
        FlushWrites();
        engine::BrowserHost::ReportStatus(why);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "timberhold: %s\n", error.c_str());
        engine::BrowserHost::ReportStatus(error);
        return 2;
    }
    std::optional<app::Script> script;
    if (!options->scriptPath.empty()) {
        script = app::Script::Load(options->scriptPath, error);
        if (!script) {
            engine::BrowserHost::ReportStatus("script failed: " + error);
            return 2;
        }
    }
    // A scripted page plays in fixed steps, as offscreen runs do, so a script replays the same.
    app::Options o = *options;
    o.fixedStep = script.has_value();
    // Frames run after main has returned, so the run is never destroyed.
    auto* run = new BrowserRun(o);
    if (!run->program.Boot()) {
        engine::BrowserHost::ReportStatus("the game could not start");
        return 2;
    }
    if (script) run->script.emplace(run->program, std::move(*script));
    engine::BrowserHost::OnVisibility([run](bool hidden) {
        // The page is the app here: hidden is the background, where the game saves.
        run->program.runtime().SetApplicationPaused(hidden);
    });
    engine::BrowserHost::RunFrames([run] { run->Frame(); });
}
