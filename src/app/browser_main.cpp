// The browser's entry point: the desktop program's boot, frame and script code, with the page's
// animation frames driving it and the save kept in the browser (IndexedDB, and localStorage for
// what IndexedDB has not got yet).
#include <emscripten.h>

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
#include "engine/prefs/pref_journal.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/renderer.h"
#include "game/core/initial_script.h"

namespace {

// Everything the frames use; it lives for the whole page.
struct BrowserRun {
    explicit BrowserRun(app::Options o) : program(std::move(o)) {}

    app::Program program;
    std::optional<app::ScriptRunner> script;
    bool finished = false;  // the script has ended, or the game has stopped on an error
    bool paused = false;
    bool drawn = false;
    uint64_t savedWrites = 0;

    static BrowserRun*& Current() {
        static BrowserRun* run = nullptr;
        return run;
    }

    void Frame() {
        if (paused) return;
        try {
            if (script && !finished) {
                if (!script->Advance()) EndScript();
            } else if (!finished) {
                program.StepFrame();
            }
        } catch (const engine::ContentError& e) {
            Stop(std::string("content error: ") + e.what());
        }
        Save();
        const engine::Renderer* renderer = program.renderer();
        if (!drawn && renderer && renderer->FramesRendered() > 0 &&
            program.runtime().ActiveScene().Name() == InitialScript::NEXT_SCENE_NAME) {
            drawn = true;
            engine::BrowserHost::FirstFrameDrawn();
        }
    }

    // Hidden, left or held sideways: the game pauses, which saves, and the save goes out at once,
    // as the tab may be closed next.
    void SetPaused(bool on) {
        if (on == paused) return;
        paused = on;
        program.runtime().SetApplicationPaused(on);
        Save();
    }

    // One copy per frame that wrote: a frame's writes form one batch.
    void Save() {
        const uint64_t writes = program.prefs().Writes();
        if (writes == savedWrites) return;
        savedWrites = writes;
        engine::BrowserHost::SaveStore(engine::PrefJournal::Write(program.prefs()));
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
        finished = true;
        Save();
        engine::BrowserHost::ReportFailure(why);
    }
};

// The store as the page last kept it, put back before the game reads it: a page closed right
// after a write may have left IndexedDB behind.
bool RestoreJournal(const std::string& prefsPath) {
    const std::optional<std::string> journal = engine::BrowserHost::TakeJournal();
    if (!journal) return false;
    // A store that cannot be opened is reported by the boot that follows.
    const auto store = engine::PrefStore::Open(prefsPath);
    return store && engine::PrefJournal::Apply(*store, *journal);
}

}  // namespace

// Frames the game has stepped, for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE double timberhold_frames() {
    const BrowserRun* run = BrowserRun::Current();
    return run ? double(run->program.Frames()) : 0.0;
}

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        engine::BrowserHost::ReportFailure(error);
        return 2;
    }
    std::optional<app::Script> script;
    if (!options->scriptPath.empty()) {
        script = app::Script::Load(options->scriptPath, error);
        if (!script) {
            engine::BrowserHost::ReportFailure("script failed: " + error);
            return 2;
        }
    }
    // A scripted page plays in fixed steps, as offscreen runs do, so a script replays the same.
    app::Options o = *options;
    o.fixedStep = script.has_value();
    const bool restored = RestoreJournal(o.prefsPath);
    // Frames run after main has returned, so the run is never destroyed.
    auto* run = new BrowserRun(o);
    BrowserRun::Current() = run;
    if (!run->program.Boot()) {
        engine::BrowserHost::ReportFailure("the game could not start");
        return 2;
    }
    // What the journal put back goes to IndexedDB with the first frame.
    if (restored) run->savedWrites = ~uint64_t(0);
    if (script) run->script.emplace(run->program, std::move(*script));
    engine::BrowserHost::OnPause([run](bool paused) { run->SetPaused(paused); });
    engine::BrowserHost::RunFrames([run] { run->Frame(); });
}
