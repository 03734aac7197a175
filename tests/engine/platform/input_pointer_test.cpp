// The pointer as the game sees it, fed through SDL's events and through the backend-neutral queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/internal/sdl_input.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/screen.h"

namespace {

using engine::Input;
using engine::PointerKind;
using engine::TouchPhase;
using glm::vec2;

// Events handed to SdlInput or the queue take effect at the next Frame(), so tests feed events
// first, step once, then read the flags.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input and Application keep static state that outlives a test, so it is cleared before
        // anything is fed in.
        Input::Reset();
        engine::Application::Reset();
        // Finger positions scale by this size, so x = 0.25 becomes pixel 270.
        engine::Screen::SetDisplaySize(1080, 1920);
        rt.AddSystem<engine::PlatformSystem>();
    }
    void TearDown() override { Input::Reset(); }

    void Frame() { rt.Step(1.0f / 60.0f); }

    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse helpers
    // below, which take pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        engine::SdlInput::HandleEvent(e);
    }
    // A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    static void MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        engine::SdlInput::HandleEvent(e);
    }
    static void MouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        engine::SdlInput::HandleEvent(e);
    }

    // The defaulted comparison lets one EXPECT_EQ check all three flags, so an unexpected extra
    // flag fails too.
    struct Flags {
        bool down, held, up;
        bool operator==(const Flags&) const = default;
    };
    static Flags Mouse() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }

    engine::Runtime rt;
};

TEST_F(PointerTest, MouseButtonFlagsLastOneFrameEach) {
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    Frame();
    // Down and held are both set in the first frame; in the release frame held is already false
    // and only up is set.
    EXPECT_EQ(Mouse(), (Flags{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), vec2(100, 200));
    MouseMotion(300, 400);
    Frame();
    EXPECT_EQ(Mouse(), (Flags{false, true, false}));
    EXPECT_EQ(Input::mousePosition(), vec2(300, 400));
    MouseButton(SDL_MOUSEBUTTONUP, 310, 410);
    Frame();
    EXPECT_EQ(Mouse(), (Flags{false, false, true}));
    Frame();
    EXPECT_EQ(Mouse(), (Flags{false, false, false}));
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a finger";
}

TEST_F(PointerTest, OtherButtonsAndTouchMirroredMouseEventsAreIgnored) {
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
    // The same finger also arrives as a touch event, so counting this one would press the button
    // twice.
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(Mouse(), (Flags{false, false, false}));
    // Nor are the fingers SDL makes up from the mouse.
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerTest, TouchPhasesPositionsAndMouseEmulation) {
    Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(270, 960));
    EXPECT_EQ(Mouse(), (Flags{true, true, false})) << "touch 0 drives mouse button 0";

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The move since the last frame in pixels: 540 - 270 = 270.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, vec2(270, 0));
    EXPECT_EQ(Input::mousePosition(), vec2(540, 960));

    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    Frame();
    // A lifted finger stays listed for one frame so the game can see Ended, and is gone in the
    // next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Mouse(), (Flags{false, false, true}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A press and its release inside one frame must still show as a press, then a release.
TEST_F(PointerTest, QuickTapIsSpreadOverTwoFrames) {
    // Both kinds go through the neutral queue, so the spreading does not depend on SDL.
    for (PointerKind kind : {PointerKind::Mouse, PointerKind::Touch}) {
        SCOPED_TRACE(kind == PointerKind::Mouse ? "mouse" : "touch");
        Input::QueuePointerDown(1, {50, 60}, kind);
        Input::QueuePointerUp(1, {50, 60}, kind);
        Frame();
        EXPECT_EQ(Mouse(), (Flags{true, true, false}));
        Frame();
        EXPECT_EQ(Mouse(), (Flags{false, false, true}));
        // The release was held back for one frame only; nothing may remain queued after it.
        EXPECT_FALSE(Input::HasQueuedEvents());
        // Lets the up flag and the ended touch expire before the next kind starts.
        Frame();
    }
}

TEST_F(PointerTest, SecondFingerCountsOnlyWithMultiTouch) {
    struct Case {
        bool multiTouch;
        int touches;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.multiTouch);
        // Finger 1 is still down from the previous case and would otherwise carry over.
        Input::Reset();
        engine::Application::SetMultiTouchEnabled(c.multiTouch);
        Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
        Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
        Frame();
        ASSERT_EQ(Input::touchCount(), c.touches);
        // Finger 1 landed first and so keeps index 0, the touch that drives the mouse. Its 0.1 of
        // 1080 by 1920 gives (108, 192), with y counted from the top.
        EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
        // The second finger never takes the emulated mouse from the first.
        EXPECT_EQ(Input::mousePosition(), vec2(108, 192));
        // Without multi-touch this finger was never taken up, so its release must not let go of
        // the button finger 1 holds.
        Finger(SDL_FINGERUP, 2, 0.9f, 0.9f);
        Frame();
        EXPECT_TRUE(Input::GetMouseButton(0));
    }
}

TEST_F(PointerTest, WithoutMultiTouchALaterFingerWaitsForTheFirstToLift) {
    engine::Application::SetMultiTouchEnabled(false);
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Frame();
    Finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
    Frame();
    // The first frame after the lift shows Ended and this one drops the touch, leaving room for
    // another finger.
    Frame();
    Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    // A new finger id still gives a full press, so the mouse is not tied to the first finger ever
    // seen.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(PointerTest, KeysFromSdl) {
    // One event is reused for press, repeat and release, with only its type and repeat count
    // changed.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    engine::SdlInput::HandleEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Escape));
    e.key.repeat = 1;  // held keys repeat; that is not a new press
    engine::SdlInput::HandleEvent(e);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::Escape));
    // Ignoring the repeat must not drop the key: it stays held until the key-up event.
    EXPECT_TRUE(Input::GetKey(engine::Key::Escape));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    engine::SdlInput::HandleEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(engine::Key::Escape));
}

}  // namespace
