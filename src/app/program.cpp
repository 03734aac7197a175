#include "app/program.h"

#include <cstdio>
#include <filesystem>

#include <SDL.h>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/platform/internal/sdl_window.h"
#include "engine/platform/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "game/core/game_systems.h"
#include "game/core/resolution_script.h"
#include "game/game_types.h"

namespace fs = std::filesystem;

namespace app {

Program::Program(Options options) : options_(std::move(options)) {}

// Quit handlers may still write preferences, so the store is uninstalled after Quit and before
// prefs_ is destroyed.
Program::~Program() {
    Quit();
    engine::Prefs::Install(nullptr);
}

std::string Program::ResolveContentDir() const {
    if (!options_.contentDir.empty()) return options_.contentDir;
    // The build puts the program at build/<preset>/timberhold, two levels below the repo.
    std::error_code ec;
    // A failed read gives an empty path rather than an exception. The candidates below then become
    // relative, and one is accepted only if it holds a scenes folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (const fs::path& candidate :
         {exe.parent_path() / "content", exe.parent_path().parent_path().parent_path() / "content",
          fs::current_path(ec) / "content"})
        if (!candidate.empty() && fs::is_directory(candidate / "scenes", ec)) return candidate.string();
    return "content";
}

std::string Program::ResolvePrefsPath(std::string& error) const {
    if (!options_.prefsPath.empty()) return options_.prefsPath;
    char* base = SDL_GetPrefPath("Tarvex", "Timberhold");
    // A save somewhere else than usual would be lost to the next start; no save is said at once.
    const std::string path = base ? std::string(base) + "prefs.db" : std::string();
    if (!base) error = SDL_GetError();
    SDL_free(base);
    return path;
}

bool Program::Boot() {
    engine::Log::SetEnabled(options_.developer);
    // Playing without the save would lose the whole session without a word, so nothing starts.
    std::string why;
    const std::string path = ResolvePrefsPath(why);
    if (path.empty()) {
        std::fprintf(stderr, "timberhold: no place for the save file: %s\n", why.c_str());
        return false;
    }
    prefs_ = engine::PrefStore::Open(path, &why);
    if (!prefs_) {
        std::fprintf(stderr, "timberhold: cannot use %s as the save file: %s; it was left as it is\n",
                     path.c_str(), why.c_str());
        return false;
    }
    engine::Prefs::Install(prefs_.get());

    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::Random::Seed(options_.seed);
    engine::Screen::SetDisplaySize(options_.displayWidth, options_.displayHeight);
    ResolutionScript::ForceDeveloper = options_.developer;
    if (!options_.headless) OpenWindow();

    runtime_ = std::make_unique<engine::Runtime>();
    const std::string contentDir = ResolveContentDir();
    try {
        // Headless runs keep the voices and the record of what played, but open no device.
        AddGameSystems(*runtime_, {.platform = true,
                                   .events = true,
                                   .audio = true,
                                   .audioDevice = !options_.headless,
                                   .cameraRigs = true,
                                   .renderer = window_ != nullptr,
                                   .physics = true,
                                   .tweens = true,
                                   .content = contentDir});
        if (window_) SyncDrawableSize();
        if (!runtime_->LoadSceneNow(FIRST_SCENE)) {
            std::fprintf(stderr, "timberhold: cannot load the first scene from %s\n", contentDir.c_str());
            return false;
        }
        // Headless and offscreen runs have no screen to press the developer's confirmation on.
        if (options_.headless || options_.offscreen)
            if (auto* r = runtime_->ActiveScene().FindObjectOfType<ResolutionScript>())
                r->SetDeveloperConfirmed();
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "timberhold: content error: %s\n", e.what());
        return false;
    }
    return true;
}

void Program::OpenWindow() {
    window_ = std::make_unique<engine::SdlWindow>();
    engine::SdlWindow::Config config;
    config.offscreen = options_.offscreen;
    config.width = options_.windowWidth;
    config.height = options_.windowHeight;
    std::string error;
    if (window_->Open(config, error)) return;
    std::fprintf(stderr, "timberhold: %s; running headless\n", error.c_str());
    window_.reset();
    // The rest of Boot reads these flags, so the fallback has to look just like a run started with
    // --headless.
    options_.headless = true;
    options_.offscreen = false;
}

void Program::SyncDrawableSize() {
    const glm::ivec2 size = window_->DrawableSize();
    // A window without an area keeps the last usable size.
    if (size.x <= 0 || size.y <= 0) return;
    if (size == drawableSize_) return;
    // Only a real change of the window reaches the screen, so a resolution the game asked for
    // stays in force between resizes.
    drawableSize_ = size;
    if (engine::Renderer* r = renderer()) r->SetDrawableSize(size);
    engine::Screen::SetDisplaySize(size.x, size.y);
}

engine::Renderer* Program::renderer() const {
    return runtime_ ? runtime_->GetSystem<engine::Renderer>() : nullptr;
}

void Program::StepFrame() {
    if (!window_) {
        // Without a window nothing paces the loop: game time moves by dt per call, as fast as the
        // machine allows.
        runtime_->Step(options_.dt);
        return;
    }
    window_->PumpEvents(*runtime_);
    // This only sets a flag. The current frame goes on, and the driving loop stops at its next
    // LimitReached.
    if (window_->QuitRequested()) RequestQuit();
    if (window_->Backgrounded()) {
        // The save went out with the pause; no frames run or draw until the game comes back.
        window_->WaitForEvent(100);
        return;
    }
    SyncDrawableSize();
    // Offscreen runs are for screenshots and CI: a fixed step keeps them reproducible.
    const float dt = window_->Offscreen() || options_.fixedStep ? options_.dt : window_->FrameSeconds();
    runtime_->Step(dt);
    window_->Present();
}

double Program::GameSeconds() const {
    return runtime_->time().unscaledTime;
}
uint64_t Program::Frames() const {
    return runtime_->FrameCount();
}

bool Program::LimitReached() const {
    if (quitRequested_) return true;
    if (options_.frames && Frames() >= *options_.frames) return true;
    // The small tolerance absorbs rounding in the summed steps: at 0.9999999995 s a limit of 1 s
    // counts as reached instead of costing one more frame.
    if (options_.seconds && GameSeconds() + 1e-9 >= double(*options_.seconds)) return true;
    return false;
}

void Program::RunUntilLimit() {
    while (!LimitReached()) StepFrame();
}

void Program::Quit() {
    if (quit_) return;
    // Set before the notification, so a handler that calls Quit again, or the destructor later,
    // returns at once.
    quit_ = true;
    if (!runtime_) return;
    runtime_->ApplicationQuitting.Raise();
    runtime_.reset();
}

}  // namespace app
