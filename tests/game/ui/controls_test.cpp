/*
 * Drives a Controls component with queued pointer events and checks the press, swipe and picking
 * results it reports. Each helper queues events and then steps the runtime by 1/60 s, so the
 * assertions after it read the state of that frame. Input, Application and Screen are set through
 * static calls, so the fixture resets the first two around a test and sets the display size anew.
 * The chosen platform also decides whether the helpers send mouse or touch events. Picking goes
 * through an object tagged MainCamera, which the picking tests create themselves.
 */
#include "game/ui/controls.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/engine_systems.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::PointerKind;
using engine::RuntimePlatform;
using glm::vec2;
using glm::vec3;

// Half of the 1080x1920 display set in SetUp, in screen pixels.
constexpr vec2 kCentre{540, 960};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is static, so events left by another test would otherwise show up in this one's
        // first frame.
        engine::Input::Reset();
        engine::Application::Reset();
        engine::Screen::SetDisplaySize(1080, 1920);
        engine::EngineSystems{.platform = true, .events = true, .physics = true}.AddTo(rt);
        controls = rt.ActiveScene().CreateObject("Controls")->AddComponent<Controls>();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Application::Reset();
    }

    // Desktop reads the mouse, phones the first touch.
    void UsePlatform(RuntimePlatform p) {
        // Both values must change together, or the helpers would queue events of a kind that
        // Controls does not read on that platform.
        engine::Application::SetPlatform(p);
        kind = p == RuntimePlatform::Android ? PointerKind::Touch : PointerKind::Mouse;
    }
    void Frame() { rt.Step(1.0f / 60.0f); }
    void Down(vec2 p) {
        engine::Input::QueuePointerDown(0, p, kind);
        Frame();
    }
    void Move(vec2 p) {
        engine::Input::QueuePointerMove(0, p, kind);
        Frame();
    }
    // The move and the release fall in one frame, so a swipe's end point arrives together with its
    // release.
    void Up(vec2 p) {
        engine::Input::QueuePointerMove(0, p, kind);
        engine::Input::QueuePointerUp(0, p, kind);
        Frame();
    }
    void Swipe(vec2 from, vec2 to) {
        Down(from);
        Up(to);
        // On a phone the release frame still lists the touch; this extra frame lets it go before
        // the next press.
        Frame();
    }

    struct Flags {
        bool down, up, dragging;
        // Lets one EXPECT_EQ compare the three flags together.
        bool operator==(const Flags&) const = default;
    };
    Flags Now() const { return {controls->TouchDown, controls->TouchUp, controls->IsDragging}; }

    engine::Runtime rt;
    Controls* controls = nullptr;
    PointerKind kind = PointerKind::Mouse;
};

TEST_F(ControlsTest, PressHoldReleaseFlagsOnDesktopAndPhone) {
    struct Case {
        RuntimePlatform platform;
        Flags press, hold, release, after;
    };
    // On a phone the touch is still listed in its release frame, so dragging ends a frame later.
    const Case cases[] = {
        {RuntimePlatform::LinuxPlayer,
         {true, false, true},
         {false, false, true},
         {false, true, false},
         {false, false, false}},
        {RuntimePlatform::Android,
         {true, false, true},
         {false, false, true},
         {false, true, true},
         {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.platform));
        UsePlatform(c.platform);
        Down(kCentre);
        EXPECT_EQ(Now(), c.press);
        Move(kCentre + vec2(30, 0));
        EXPECT_EQ(Now(), c.hold);
        Up(kCentre + vec2(30, 0));
        EXPECT_EQ(Now(), c.release);
        Frame();
        EXPECT_EQ(Now(), c.after);
        // The mouse keeps its last place, (570, 960), while a phone with no touch left reports
        // zero.
        EXPECT_EQ(controls->TouchPosition(),
                  c.platform == RuntimePlatform::Android ? vec2(0) : kCentre + vec2(30, 0));
    }
}

// A press made under the lock is not replayed. After unlocking in mid-hold, TouchUp comes with no
// TouchDown before it, so code that pairs the two must allow for a lone release.
TEST_F(ControlsTest, LockedInputMissesThePressButReportsTheRelease) {
    controls->InputLocked = true;
    Down(kCentre);
    EXPECT_EQ(Now(), (Flags{false, false, false}));
    controls->InputLocked = false;
    Up(kCentre);
    EXPECT_EQ(Now(), (Flags{false, true, false}));
}

TEST_F(ControlsTest, SwipeDirectionsWithTheScreensYDown) {
    std::vector<SwipeDirection> got;
    auto sub = controls->SubscribeOnSwipe([&](const ::Swipe& s) { got.push_back(s.Direction); });
    struct Case {
        vec2 delta;  // screen pixels, y down
        SwipeDirection expected;
    };
    // The order matters, since a diagonal has no larger axis and falls back on the direction
    // before it: after RIGHT, (200, 200) stays RIGHT. Where one axis is larger, its sign decides,
    // so (-250, 40) is LEFT because 250 exceeds 40.
    const Case cases[] = {
        {{100, -100}, SwipeDirection::LEFT},  // diagonal first: the starting direction
        {{0, -300}, SwipeDirection::UP},     {{300, 0}, SwipeDirection::RIGHT},
        {{200, 200}, SwipeDirection::RIGHT},  // diagonal: keeps the last one
        {{10, 200}, SwipeDirection::DOWN},   {{-250, 40}, SwipeDirection::LEFT},
    };
    for (const Case& c : cases) Swipe(kCentre, kCentre + c.delta);
    // Must hold before the loop below, which uses the index of got to read cases.
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], cases[i].expected) << "swipe " << i;
    EXPECT_EQ(controls->swipe.start, kCentre);
    EXPECT_EQ(controls->swipe.end, kCentre + vec2(-250, 40));

    Swipe(kCentre, kCentre);  // no movement: no swipe
    EXPECT_EQ(got.size(), std::size(cases));
}

// A 200-pixel swipe with nobody subscribed leaves firstPressPos at zero. Clearing then removes a
// listener even though its subscription object is still in scope.
TEST_F(ControlsTest, WithoutListenersNoPressPositionIsTaken) {
    Swipe(vec2(100, 100), vec2(300, 100));
    EXPECT_EQ(controls->firstPressPos, vec2(0));
    auto sub = controls->SubscribeOnSwipe([](const ::Swipe&) {});
    controls->ClearOnSwipeListeners();
    EXPECT_FALSE(controls->onSwipe.HasListeners());
}

// A camera 10 units behind the origin looking along +Z, 60 degrees high, on a 9:16 screen: at the
// origin's depth the view is 11.55 units high and 6.5 wide, so (2, 2, 0) shows up right of and
// above the centre.
TEST_F(ControlsTest, PickRayFindsTheObjectUnderThePointer) {
    engine::GameObject* cam = rt.ActiveScene().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(vec3(0, 0, -10));
    cam->AddComponent<engine::Camera>();
    engine::GameObject* box = rt.ActiveScene().CreateObject("Crate");
    box->transform().SetPosition(vec3(2, 2, 0));
    box->AddComponent<engine::BoxCollider>();

    EXPECT_EQ(controls->Raycast3D(), nullptr) << "no press, no pick";
    // At the origin's depth half the view is 10 * tan(30 degrees) = 5.774 units high and 5.774 * 9
    // / 16 = 3.248 wide. Two units right is 540 + 332.5 = 872.5 pixels, and two units up is 960 -
    // 332.5 = 627.5, as screen y grows downwards.
    const vec2 onCrate{540 + 540 * 2 / 3.248f, 960 - 960 * 2 / 5.774f};
    struct Case {
        vec2 at;
        bool hits;
    };
    // The third point mirrors the crate's y to 1292.5, so a ray built with y the wrong way up
    // would hit there and miss the first point.
    for (const Case c :
         {Case{onCrate, true}, Case{kCentre, false}, Case{vec2(onCrate.x, 1920 - onCrate.y), false}}) {
        SCOPED_TRACE(c.at.x);
        Down(c.at);
        EXPECT_EQ(controls->Raycast3D(), c.hits ? box : nullptr);
        EXPECT_EQ(controls->Is3DObjectClicked(box), c.hits);
        EXPECT_EQ(controls->IsAny3DObjectClicked(), c.hits);
        Up(c.at);
        Frame();
    }
}

TEST_F(ControlsTest, SecondFingerOnA2DObjectCounts) {
    UsePlatform(RuntimePlatform::Android);
    engine::GameObject* cam = rt.ActiveScene().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(vec3(0, 0, -10));
    cam->AddComponent<engine::Camera>()->Orthographic = true;  // 5 units half height
    engine::GameObject* target = rt.ActiveScene().CreateObject("Target");
    target->transform().SetPosition(vec3(0, 2.5f, 0));  // a quarter of the way down the screen
    target->AddComponent<engine::BoxCollider2D>();

    engine::Input::QueuePointerDown(0, vec2(540, 1700), PointerKind::Touch);
    // With a half height of 5, world y 2.5 lies at 960 - 960 * 2.5 / 5 = 480 pixels, where this
    // second finger lands. The first, at 1700, is near world y -3.85.
    engine::Input::QueuePointerDown(1, vec2(540, 480), PointerKind::Touch);
    Frame();
    EXPECT_TRUE(controls->IsGameObjectClicked(target));
    // This flag stays false though the second finger hits, so it cannot stand in for
    // IsGameObjectClicked.
    EXPECT_FALSE(controls->touching) << "the first finger is elsewhere";
    EXPECT_NEAR(controls->touchPos.y, 2.5f, 1e-3f);
    // Finger 0 stays down, so the answer has to change through finger 1 alone. Two frames follow
    // because a released touch is still listed in its release frame.
    engine::Input::QueuePointerUp(1, vec2(540, 480), PointerKind::Touch);
    Frame();
    Frame();
    EXPECT_FALSE(controls->IsGameObjectClicked(target));
}

// The place where a press begins decides who owns it until the release. The drag ends at x 1140,
// well off the 400-wide panel, and still sets no flag, not even TouchUp. A new press at y 1660
// starts away from the panel and counts as usual.
TEST_F(ControlsTest, PressOnTheInterfaceNeverReachesTheWorld) {
    engine::GameObject* c = rt.ActiveScene().CreateObject("Canvas");
    c->AddComponent<engine::RectTransform>();
    c->AddComponent<engine::Canvas>();
    engine::GameObject* panel = rt.ActiveScene().CreateObject("Panel", &c->transform());
    panel->AddComponent<engine::RectTransform>()->SizeDelta = vec2(400, 400);
    panel->AddComponent<engine::Image>();
    for (RuntimePlatform p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android}) {
        SCOPED_TRACE(int(p));
        UsePlatform(p);
        Down(kCentre);
        EXPECT_EQ(Now(), (Flags{false, false, false}));
        Move(kCentre + vec2(600, 0));  // dragging off the panel does not turn it into a world press
        Up(kCentre + vec2(600, 0));
        EXPECT_EQ(Now(), (Flags{false, false, false}));
        Frame();
        Down(kCentre + vec2(0, 700));  // away from the panel
        EXPECT_EQ(Now(), (Flags{true, false, true}));
        Up(kCentre + vec2(0, 700));
        Frame();
    }
}

}  // namespace
