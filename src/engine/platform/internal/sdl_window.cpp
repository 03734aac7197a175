/*
 * Opens an OpenGL ES window through SDL, visible or offscreen, and runs its side of the frame:
 * events in, elapsed time, buffer swap and pacing. Open has to succeed before frames are
 * presented. PumpEvents gives each event to SdlInput and then to the window's own handler, which
 * tracks quitting and pausing. Two clocks run separately: lastCounter_ measures game time for
 * FrameSeconds, and frameStart_ paces the frame cap in Present.
 */
#include "engine/platform/internal/sdl_window.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/internal/sdl_input.h"

namespace engine {

namespace {

bool IsVirtualDriver(const char* name) {
    // A missing driver name counts as virtual, so no driver means no display.
    return !name || std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0;
}

// SDL reads these attributes when it creates the window and context, so this must run before both.
void RequestGlesContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for. An object that was never opened, or
    // failed to open, holds neither and does nothing here.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // With no display SDL may still start its offscreen driver; that is not a screen to play on.
    const bool real = !IsVirtualDriver(SDL_GetCurrentVideoDriver());
    // Gives back the start made for this probe; the driver's name has to be read before that.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

bool SdlWindow::Open(const Config& config, std::string& error) {
    offscreen_ = config.offscreen;
    // The override priority beats a driver chosen through the environment, and the hint must be
    // set before video starts to have an effect.
    if (offscreen_) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    RequestGlesContext();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!window_ || !context_) {
        // The error text is fetched before the clean-up, whose SDL calls could replace it.
        error = std::string("cannot open an OpenGL ES 3.0 window: ") + SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // The swap interval belongs to the current context, so the context is made current first.
    SDL_GL_MakeCurrent(window_, context_);
    ApplySwapInterval();
    lastCounter_ = SDL_GetPerformanceCounter();
    frameStart_ = lastCounter_;
    return true;
}

void SdlWindow::ApplySwapInterval() {
#ifdef __EMSCRIPTEN__
    // The page's animation frames pace the browser; an interval would switch them to timers.
    return;
#endif
    // Offscreen frames have no display to wait for.
    const int wanted = offscreen_ ? 0 : std::min(Application::vSyncCount(), 1);
    if (wanted == swapInterval_) return;
    swapInterval_ = wanted;
    SDL_GL_SetSwapInterval(wanted);
}

void SdlWindow::PumpEvents(Runtime& runtime) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        SdlInput::HandleEvent(e);
        HandleEvent(e, runtime);
    }
}

void SdlWindow::HandleEvent(const SDL_Event& e, Runtime& runtime) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quitRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // A repeated notice is ignored, so the runtime is paused once per trip to the
            // background and resumed once.
            if (backgrounded_) break;
            backgrounded_ = true;
            runtime.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (!backgrounded_) break;
            backgrounded_ = false;
            // The time spent away is not game time.
            lastCounter_ = SDL_GetPerformanceCounter();
            runtime.SetApplicationPaused(false);
            break;
        default:
            break;
    }
}

void SdlWindow::WaitForEvent(int ms) const {
    // With a null event pointer SDL leaves the event in its queue, so the next PumpEvents still
    // receives it.
    SDL_WaitEventTimeout(nullptr, ms);
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size{0, 0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

float SdlWindow::FrameSeconds() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // A stall of 3 seconds is reported as 0.1, which keeps one slow frame from making the game
    // jump.
    return float(std::clamp(seconds, 0.0, 0.1));
}

void SdlWindow::Present() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    // Checked after each swap, so a changed vSyncCount takes effect without reopening the window.
    ApplySwapInterval();
    const int fps = Application::targetFrameRate();
    // The cap works only when the swap itself does not wait for the display. At 60 fps with a
    // counter of 1,000,000 ticks a second, a frame is due after 16,666 ticks; if 10,000 have
    // passed, the delay is 6 ms, rounded down.
    if (!offscreen_ && swapInterval_ == 0 && fps > 0) {
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        const uint64_t due = frameStart_ + frequency / uint64_t(fps);
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(Uint32((due - now) * 1000 / frequency));
    }
    // Taken after the delay, so a late frame is not made up for by shortening the next one.
    frameStart_ = SDL_GetPerformanceCounter();
}

}  // namespace engine
