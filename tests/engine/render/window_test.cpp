// The window backend's part of the app's life: background, foreground and quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/runtime.h"
#include "engine/platform/internal/sdl_window.h"
#include "engine/platform/screen.h"

namespace {

// Keeps the pause notices in order of arrival, so a test can tell a missing one from a repeated
// one.
class PauseRecorder : public engine::Behaviour {
public:
    std::vector<bool> calls;

private:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SdlWindow::Config config;
        config.offscreen = true;
        std::string error;
        if (!window.Open(config, error)) GTEST_SKIP() << "no GL context here: " << error;
        // Opening a window can queue events of its own; they are thrown away so that a test sees
        // just what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Queues an event and no more: nothing reacts until PumpEvents runs. SDL copies the event, so
    // the local one may go.
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    engine::SdlWindow window;
    engine::Runtime rt;
};

TEST_F(WindowTest, OpensAPortraitDrawable) {
    // The config asks for nothing but offscreen, so this is the default size.
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(540, 960));
    EXPECT_TRUE(window.Offscreen());
}

TEST_F(WindowTest, BackgroundAndForegroundPauseAndResumeTheGame) {
    auto* rec = rt.ActiveScene().CreateObject("rec", nullptr)->AddComponent<PauseRecorder>();
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_WILLENTERBACKGROUND);  // a repeated notice must not save twice
    window.PumpEvents(rt);
    // Two notices give one call, because the second finds the window already in the background.
    EXPECT_EQ(rec->calls, std::vector<bool>{true});
    EXPECT_TRUE(window.Backgrounded());
    Push(SDL_APP_DIDENTERFOREGROUND);
    window.PumpEvents(rt);
    EXPECT_EQ(rec->calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window.Backgrounded());
    EXPECT_FALSE(window.QuitRequested());
}

TEST_F(WindowTest, QuitEventAsksTheLoopToStop) {
    Push(SDL_QUIT);
    window.PumpEvents(rt);
    EXPECT_TRUE(window.QuitRequested());
}

TEST_F(WindowTest, FrameTimeIsClampedAfterAStall) {
    // Sets the mark from which the next call measures.
    window.FrameSeconds();
    SDL_Delay(150);
    // The wait alone is 0.15 s, and the result is held to 0.1 s so that a stall does not become
    // one huge step.
    EXPECT_LE(window.FrameSeconds(), 0.1f);
}

}  // namespace
