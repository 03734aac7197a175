#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/options.h"

namespace engine {
class PrefStore;
class Renderer;
class Runtime;
class SdlWindow;
}  // namespace engine

namespace app {

// The game as a process: preference store, engine runtime, content, the frame loop and the
// headless clock. Scripts, tests and benchmarks drive it frame by frame.
class Program {
public:
    static constexpr const char* FIRST_SCENE = "Tarvex_FirstScene";

    explicit Program(Options options);
    ~Program();

    // Opens the store, the window (unless headless), builds the runtime and loads the first scene.
    // False (with a message on stderr) when the game cannot start. A window that cannot open falls
    // back to a headless run with a message.
    bool Boot();
    void StepFrame();
    // Frames until the run's limit (--frames/--seconds) or a quit request.
    void RunUntilLimit();
    bool LimitReached() const;
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Leaves as the app does on quit: the quit notification (the game saves), then the scene
    // closes. The store stays open for a final dump until the program is destroyed.
    void Quit();

    const Options& options() const { return options_; }
    engine::Runtime& runtime() { return *runtime_; }
    engine::PrefStore& prefs() { return *prefs_; }
    double GameSeconds() const;
    // Null in headless runs.
    engine::Renderer* renderer() const;
    uint64_t Frames() const;

private:
    std::string ResolveContentDir() const;
    // The save file: --prefs, or SDL's per-user path; empty, with the reason, when there is none.
    std::string ResolvePrefsPath(std::string& error) const;
    void OpenWindow();
    void SyncDrawableSize();

    Options options_;
    std::unique_ptr<engine::PrefStore> prefs_;
    // Declared before the runtime so the GL context outlives the renderer's resources.
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::Runtime> runtime_;
    glm::ivec2 drawableSize_{0, 0};
    bool quitRequested_ = false;
    bool quit_ = false;
};

}  // namespace app
