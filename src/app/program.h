#pragma once

#include <memory>
#include <string>

#include "app/options.h"

namespace engine {
class PrefStore;
class Runtime;
}  // namespace engine

namespace app {

// The game as a process: preference store, engine runtime, content, the frame loop and the
// headless clock. Scripts, tests and benchmarks drive it frame by frame.
class Program {
public:
    static constexpr const char* FIRST_SCENE = "Tarvex_FirstScene";

    explicit Program(Options options);
    ~Program();

    // Opens the store, builds the runtime and loads the first scene. False (with a message on
    // stderr) when the game cannot start.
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
    uint64_t Frames() const;

private:
    std::string ResolveContentDir() const;
    std::string ResolvePrefsPath() const;

    Options options_;
    std::unique_ptr<engine::PrefStore> prefs_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool quitRequested_ = false;
    bool quit_ = false;
};

}  // namespace app
