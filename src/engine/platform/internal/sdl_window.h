#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Runtime;

// The game's window and its OpenGL ES 3.0 context on SDL2: a resizable portrait window, or SDL's
// offscreen driver (Mesa, no display) for screenshots. Pumps the events each frame, keeps the
// screen size in step with the drawable, and paces frames by the application's settings.
class SdlWindow {
public:
    struct Config {
        int width = 540;
        int height = 960;
        bool offscreen = false;
        std::string title = "Timberhold";
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and makes its context current; false with `error` filled when it cannot.
    bool Open(const Config& config, std::string& error);
    bool IsOpen() const { return window_ != nullptr; }
    bool Offscreen() const { return offscreen_; }

    // Hands every pending event to the input layer and handles quit and background/foreground.
    void PumpEvents(Runtime& runtime);
    // Shows the frame and waits out the frame-rate cap (windowed only).
    void Present();
    glm::ivec2 DrawableSize() const;
    bool QuitRequested() const { return quitRequested_; }
    // Between will-enter-background and did-enter-foreground: the game must not step or draw.
    bool Backgrounded() const { return backgrounded_; }
    // Sleeps until the next event arrives or `ms` pass (used while in the background).
    void WaitForEvent(int ms) const;
    // Real seconds since the previous call, clamped so a stall does not jump the game.
    float FrameSeconds();

    // True when SDL can open a real display (not the offscreen or dummy driver).
    static bool DisplayAvailable();

private:
    void HandleEvent(const SDL_Event& e, Runtime& runtime);
    void ApplySwapInterval();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool quitRequested_ = false;
    bool backgrounded_ = false;
    int swapInterval_ = -2;
    uint64_t lastCounter_ = 0;
    uint64_t frameStart_ = 0;
};

}  // namespace engine
