#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/draw_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_trigger.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_test_fixture.h"
#include "engine/ui/world_label_cover.h"

namespace {
using ui_test::UiFixture;

// Screen points for boxes made by MakeBox on a 1080x1920 screen: anchored position (x, y) is at
// screen (540 + x, 960 - y).
glm::vec2 At(glm::vec2 anchored) {
    // The y sign flips because anchored y grows upwards and screen y downwards: {400, 700} comes
    // out as (940, 260), near the top right. The constants are half of 1080x1920, so the result
    // holds only at that display size and a canvas scale of 1.
    return {540.0f + anchored.x, 960.0f - anchored.y};
}

class UiEvents : public UiFixture {
protected:
    UiEvents() : canvas(MakeCanvas()) {}
    // The listener copies the name but holds only the pointer to log, so the vector has to stay
    // alive for as long as the button can still be clicked. A button made later is a later sibling
    // and lies on top where two overlap. Hit points in the tests follow from the 200 x 100 size:
    // at {-300, 0} a button covers anchored x -400..-200.
    engine::Button& MakeButton(const std::string& name, glm::vec2 pos, std::vector<std::string>* log) {
        engine::RectTransform& r = MakeBox(name, canvas.transform(), {200, 100}, pos);
        auto* b = r.gameObject().AddComponent<engine::Button>();
        subs.push_back(b->OnClick.AddListener([log, name] { log->push_back(name); }));
        return *b;
    }
    engine::Canvas& canvas;
    // Holds the listener handles until the fixture is destroyed, so that no test has to keep them
    // itself.
    std::vector<engine::Subscription> subs;
};

TEST_F(UiEvents, TopmostCatchingGraphicTakesThePress) {
    std::vector<std::string> clicks;
    // Under covers anchored x -100..100 and Over covers -50..150, so x 60 lies in both and x -80
    // in Under alone.
    MakeButton("Under", {0, 0}, &clicks);
    engine::Button& over = MakeButton("Over", {50, 0}, &clicks);
    Tap(At({60, 0}));  // inside both: the later sibling is drawn on top
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
    Tap(At({-80, 0}));  // only the lower one
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
    // A group that stops blocking raycasts lets the press through to what is below.
    over.gameObject().AddComponent<engine::CanvasGroup>()->BlocksRaycasts = false;
    Tap(At({60, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under", "Under"}));
    // A non-catching graphic never takes it.
    over.GetComponent<engine::Image>()->RaycastTarget = false;
    EXPECT_EQ(engine::EventSystem::Raycast(At({-80, 0}))->gameObject().Name(), "Under");
}

TEST_F(UiEvents, HigherSortOrderCanvasIsOnTop) {
    std::vector<std::string> clicks;
    MakeButton("Low", {0, 0}, &clicks);
    engine::Canvas& top = MakeCanvas("Top");
    top.SortOrder = 5;
    engine::RectTransform& r = MakeBox("High", top.transform(), {200, 100});
    auto* b = r.gameObject().AddComponent<engine::Button>();
    subs.push_back(b->OnClick.AddListener([&] { clicks.push_back("High"); }));
    canvas.SortOrder = 6;
    Tap(At({0, 0}));
    canvas.SortOrder = 4;
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Low", "High"}));
    // A canvas whose own group lets no raycast through (a unit's health bar) is passed over.
    top.gameObject().AddComponent<engine::CanvasGroup>()->BlocksRaycasts = false;
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Low", "High", "Low"}));
}

// The canvas keeps the group it found: one added later must count, one switched off or on its
// way out must stop counting, and one gone must not be read.
TEST_F(UiEvents, CanvasFollowsItsOwnGroupComingAndGoing) {
    engine::Canvas& top = MakeCanvas("Top");
    EXPECT_TRUE(top.TakesPointer());
    auto* group = top.gameObject().AddComponent<engine::CanvasGroup>();
    group->BlocksRaycasts = false;
    EXPECT_FALSE(top.TakesPointer());
    group->SetEnabled(false);
    EXPECT_TRUE(top.TakesPointer());
    group->SetEnabled(true);
    EXPECT_FALSE(top.TakesPointer());
    auto* second = top.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Destroy(group);
    EXPECT_TRUE(top.TakesPointer()) << "the second group blocks raycasts";
    second->BlocksRaycasts = false;
    Frame();
    EXPECT_FALSE(top.TakesPointer());
    engine::Destroy(second);
    Frame();
    EXPECT_TRUE(top.TakesPointer());
}

// Where the press began settles the answer, and it holds through the frame of the release. The
// empty spot {400, 700} serves both ways: an interface press dragged there still counts as
// interface, and a press that starts there belongs to the world and clicks nothing when released
// over the button.
TEST_F(UiEvents, PointerOverUiOnlyForPressesOnTheInterface) {
    std::vector<std::string> clicks;
    MakeButton("Button", {0, 0}, &clicks);
    Press(At({0, 0}));
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    MoveTo(At({400, 700}));  // dragged off: the press still belongs to the interface
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    Release(At({400, 700}));
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI()) << "the release frame of an interface press";
    Frame();
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());
    Press(At({400, 700}));  // empty screen: world input
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());
    Release(At({0, 0}));
    EXPECT_TRUE(clicks.empty()) << "a press on the world released over a button is no click";
}

TEST_F(UiEvents, ClickNeedsPressAndReleaseOnTheSameButton) {
    std::vector<std::string> clicks;
    engine::Button& a = MakeButton("A", {-300, 0}, &clicks);
    MakeButton("B", {300, 0}, &clicks);
    // Half size makes the held state visible in LocalScale. It also shrinks the button to anchored
    // x -350..-250 while held; the point -290 used for the way back in lies inside both that and
    // the full -400..-200.
    a.PressScale = 0.5f;
    Press(At({-300, 0}));
    EXPECT_TRUE(a.IsPressed());
    EXPECT_FLOAT_EQ(a.transform().LocalScale().x, 0.5f);
    MoveTo(At({300, 0}));
    EXPECT_FALSE(a.IsPressed()) << "leaving the button lets go of it";
    EXPECT_FLOAT_EQ(a.transform().LocalScale().x, 1.0f);
    // B is under the pointer now but never got the press, so neither button clicks.
    Release(At({300, 0}));
    EXPECT_TRUE(clicks.empty());
    // Out and back in before the release still clicks.
    Press(At({-300, 0}));
    MoveTo(At({0, 500}));
    MoveTo(At({-290, 0}));
    Release(At({-290, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    // Not interactable, directly or through a group: no click.
    a.Interactable = false;
    Tap(At({-300, 0}));
    // Switched back on first, so that the second refusal can only come from the group.
    a.Interactable = true;
    a.gameObject().AddComponent<engine::CanvasGroup>()->Interactable = false;
    Tap(At({-300, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

// A turned button takes the taps on its turned shape, not on the box around it.
TEST_F(UiEvents, TurnedButtonTakesTapsOnItsTurnedShape) {
    std::vector<std::string> clicks;
    // After a 45 degree turn, a point (x, y) is at ((x + y) / 1.414, (y - x) / 1.414) in the
    // button's own axes and hits while these stay within 100 and 50. {65, 65} gives (91.9, 0), a
    // hit; {90, -30} gives (42.4, -84.9), a miss; {70, -70} gives (0, -99), a miss, although the
    // box around the shape reaches 106 each way.
    engine::Button& button = MakeButton("Turned", {0, 0}, &clicks);  // 200 x 100
    button.transform().SetLocalEulerAngles({0, 0, 45});
    // Its centre lands 150 / 1.414 = 106 to the right and up. Standing on end, its 60 x 20 covers
    // x 96..116 and y 76..136, so {106, 131} hits and {131, 106} misses. {80, 80} stops short of
    // it and is past the button's own end as well, 113 against 100.
    engine::RectTransform& child = MakeBox("Child", button.transform(), {60, 20}, {150, 0});
    child.transform().SetLocalEulerAngles({0, 0, 45});
    const struct {
        const char* what;
        glm::vec2 at;  // anchored, y up
        // Name of the object that must answer, or null when the point must hit nothing.
        const char* hit;
    } cases[] = {
        {"the centre", {0, 0}, "Turned"},
        {"along the turned long side, outside the upright rectangle", {65, 65}, "Turned"},
        {"inside the upright rectangle, off the turned one", {90, -30}, nullptr},
        {"inside the box around it, off the turned shape", {70, -70}, nullptr},
        {"beyond its turned end, inside the box around it", {80, 80}, nullptr},
        // The child sits 150 along the button's turned axis and turns as far again, a quarter turn
        // in all: its long side runs straight up the screen.
        {"the twice-turned child, along its long side", {106, 106 + 25}, "Child"},
        {"where the child would lie unturned, across it", {106 + 25, 106}, nullptr},
    };
    for (const auto& c : cases) {
        const engine::Graphic* hit = engine::EventSystem::Raycast(At(c.at));
        // Both sides fall back to the same word, so a miss is compared like a name and a null hit
        // is not dereferenced.
        EXPECT_EQ(hit ? hit->gameObject().Name() : "nothing", c.hit ? c.hit : "nothing") << c.what;
    }
    Tap(At({65, 65}));
    Tap(At({70, -70}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Turned"}) << "only the tap on the turned shape clicks";
}

TEST_F(UiEvents, PointerTriggerRunsEntriesByEvent) {
    engine::RectTransform& r = MakeBox("Zone", canvas.transform(), {200, 200});
    auto* trigger = r.gameObject().AddComponent<engine::PointerTrigger>();
    std::string log;
    subs.push_back(trigger->Add(engine::PointerEventType::PointerDown, [&] { log += "d"; }));
    subs.push_back(trigger->Add(engine::PointerEventType::PointerUp, [&] { log += "u"; }));
    subs.push_back(trigger->Add(engine::PointerEventType::PointerClick, [&] { log += "c"; }));
    subs.push_back(trigger->Add(engine::PointerEventType::PointerExit, [&] { log += "x"; }));
    // A tap in place reports the click last, after the up.
    Tap(At({0, 0}));
    EXPECT_EQ(log, "duc");
    log.clear();
    Press(At({0, 0}));
    // No separate move comes before this, so the exit has to be noticed from the release point
    // alone. It is reported ahead of the up, and there is no click because the pointer left.
    Release(At({0, 600}));
    EXPECT_EQ(log, "dxu");
}

TEST_F(UiEvents, ToggleFlipsOnClickAndShowsCheckmark) {
    engine::RectTransform& r = MakeBox("Toggle", canvas.transform(), {100, 100});
    engine::RectTransform& mark = MakeBox("Mark", r.transform(), {60, 60});
    // The mark covers the middle of the toggle, where the taps land, so it must not catch them
    // itself.
    mark.GetComponent<engine::Image>()->RaycastTarget = false;
    auto* toggle = r.gameObject().AddComponent<engine::Toggle>();
    toggle->Checkmark = &mark.gameObject();
    // Sets the starting state before anyone has subscribed; the checkmark has to follow all the
    // same.
    toggle->SetIsOn(false, false);
    EXPECT_FALSE(mark.gameObject().ActiveSelf());
    std::vector<bool> changes;
    subs.push_back(toggle->ValueChanged.Subscribe([&](bool on) { changes.push_back(on); }));
    Tap(At({0, 0}));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(mark.gameObject().ActiveSelf());
    Tap(At({0, 0}));
    toggle->SetIsOn(false);  // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UiEvents, SliderFollowsThePointerWithinItsRange) {
    engine::RectTransform& r = MakeBox("Slider", canvas.transform(), {400, 50});  // x 340..740
    // Starts at the slider's left edge with no width of its own, so AnchorMax.x alone, from 0 to
    // 1, decides how far the fill reaches.
    engine::RectTransform& fill = MakeRect("Fill", r.transform(), {0, 0}, {0, 1}, {0, .5f}, {0, 0}, {0, 0});
    auto* slider = r.gameObject().AddComponent<engine::Slider>();
    slider->MinValue = 0;
    slider->MaxValue = 10;
    slider->Fill = &fill;
    std::vector<float> values;
    subs.push_back(slider->ValueChanged.Subscribe([&](float v) { values.push_back(v); }));
    // (440 - 340) / 400 is a quarter of the way along, and a quarter of 0..10 is 2.5.
    Press({440, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    MoveTo({1000, 960});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    Release({1000, 960});
    EXPECT_FLOAT_EQ(fill.AnchorMax.x, 1.0f);
    slider->WholeNumbers = true;
    // Rounding comes before the fill is placed: 3.4 becomes 3 and the fill ends at 0.3, not 0.34.
    // The log below has three entries, so releasing at the already reached 10 reported nothing
    // more.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_FLOAT_EQ(fill.AnchorMax.x, 0.3f);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f, 3.0f}));
}

// Three pages side by side, each as wide as the 1000-pixel viewport. The content is pinned to the
// viewport's left edge, so page n is in view when the content's anchored x is -1000 * n; the tests
// measure the snap by that.
class Pager : public UiEvents {
protected:
    Pager() {
        view = &MakeBox("View", canvas.transform(), {1000, 600});  // x 40..1040
        content = &MakeRect("Content", view->transform(), {0, 0}, {0, 1}, {0, .5f}, {3000, 0}, {0, 0});
        for (int i = 0; i < 3; ++i)
            MakeRect("Page " + std::to_string(i), content->transform(), {0, 0}, {0, 1}, {0, .5f}, {1000, 0},
                     {1000.0f * float(i), 0});
        scroll = view->gameObject().AddComponent<engine::ScrollView>();
        scroll->Content = content;
        subs.push_back(scroll->PageChanged.Subscribe([this](int p) { pages.push_back(p); }));
    }
    // Passes through the midpoint so that a drag is under way before the release: from 800 to 500
    // the pointer stops at 650 first. The distance is in screen pixels, which here equal canvas
    // units.
    void Drag(float fromX, float toX) {
        Press({fromX, 960});
        MoveTo({(fromX + toX) * 0.5f, 960});
        Release({toX, 960});
        Frame(30);  // let the snap finish
    }
    engine::RectTransform* view;
    engine::RectTransform* content;
    engine::ScrollView* scroll;
    std::vector<int> pages;
};

TEST_F(Pager, SnapsToNearestOrNextPage) {
    EXPECT_EQ(scroll->PageCount(), 3);
    Drag(600, 500);  // a tenth of a page: back to page 0
    EXPECT_EQ(scroll->CurrentPage(), 0);
    EXPECT_NEAR(content->AnchoredPosition().x, 0.0f, 0.5f);
    Drag(800, 500);  // past the swipe threshold: next page
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_NEAR(content->AnchoredPosition().x, -1000.0f, 0.5f);
    Drag(1000, 100);  // most of a page
    EXPECT_EQ(scroll->CurrentPage(), 2);
    Drag(900, 100);  // past the last page: stays
    EXPECT_EQ(scroll->CurrentPage(), 2);
    EXPECT_NEAR(content->AnchoredPosition().x, -2000.0f, 0.5f);
    Drag(100, 400);  // back
    EXPECT_EQ(scroll->CurrentPage(), 1);
    // Five drags but three entries: the two that end on the page they began on report nothing.
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1}));
}

TEST_F(Pager, GoToPageClampsAndJumps) {
    // Pages run from 0 to 2, so 7 is cut to 2. Without animation the content must be in place when
    // the call returns, as no frame runs before the check.
    scroll->GoToPage(7, false);
    EXPECT_EQ(scroll->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -2000.0f);
    // With animation the current page changes at once, while the content is given 30 frames to
    // arrive.
    scroll->GoToPage(0, true);
    EXPECT_EQ(scroll->CurrentPage(), 0);
    Frame(30);
    EXPECT_NEAR(content->AnchoredPosition().x, 0.0f, 0.5f);
    EXPECT_EQ(pages, (std::vector<int>{2, 0}));
}

// The area fills the lower half of the screen, y 960..1920. Its Image has alpha 0 and so shows
// nothing, yet it is there to catch the press for the joystick, which then places the background
// under the finger and the knob inside it.
class Stick : public UiEvents {
protected:
    Stick() {
        area = &MakeRect("Area", canvas.transform(), {0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0});
        area->gameObject().AddComponent<engine::Image>()->Color = {1, 1, 1, 0};
        bg = &MakeBox("Background", area->transform(), {300, 300});
        knob = &MakeBox("Knob", bg->transform(), {100, 100});
        joystick = area->gameObject().AddComponent<engine::Joystick>();
        joystick->Background = bg;
        joystick->Knob = knob;
        joystick->Radius = 100;
        // Tests start after one frame, when the background is expected to be hidden until a finger
        // comes down.
        Frame();
    }
    engine::RectTransform *area, *bg, *knob;
    engine::Joystick* joystick;
};

TEST_F(Stick, AppearsUnderTheFingerAndGivesAClampedDirection) {
    EXPECT_FALSE(bg->gameObject().ActiveSelf());
    Press({300, 1500});
    ASSERT_TRUE(bg->gameObject().ActiveSelf());
    EXPECT_NEAR(bg->ScreenRect().Center().x, 300.0f, 0.01f);
    EXPECT_NEAR(bg->ScreenRect().Center().y, 1500.0f, 0.01f);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    MoveTo({350, 1500});  // half the radius to the right
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-4f);
    EXPECT_NEAR(joystick->Direction().y, 0.0f, 1e-4f);
    MoveTo({300, 1100});  // far up the screen: clamped to length 1, pointing up
    EXPECT_NEAR(joystick->Direction().x, 0.0f, 1e-4f);
    EXPECT_NEAR(joystick->Direction().y, 1.0f, 1e-4f);
    // The finger is 400 pixels above the press, but the knob stops at the radius: 1500 - 100 =
    // 1400.
    EXPECT_NEAR(knob->ScreenRect().Center().y, 1400.0f, 0.01f);
    Release({300, 1100});
    EXPECT_FALSE(bg->gameObject().ActiveSelf());
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    // The next press starts a new stick where that finger lands.
    Press({800, 1300});
    EXPECT_NEAR(bg->ScreenRect().Center().x, 800.0f, 0.01f);
    // 100 left and 100 down is about 141 long, more than the radius of 100, so the direction is
    // cut to about (-0.71, -0.71). Its y is negative because direction has y up.
    MoveTo({700, 1400});
    const glm::vec2 d = joystick->Direction();
    EXPECT_LT(d.x, 0.0f) << "to the left";
    EXPECT_NEAR(d.y, d.x, 1e-4f) << "and as far down";
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
}

TEST_F(Stick, PressOnTheStickStillReachesTheWorldButAButtonAboveItDoesNot) {
    Press({300, 1500});
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI()) << "walking is world input";
    Release({300, 1500});
    std::vector<std::string> clicks;
    // {0, -500} is screen (540, 1460), inside the stick's area, so both could take this press and
    // the later sibling must win.
    MakeButton("Button", {0, -500}, &clicks);  // over the stick's area, drawn later
    Frame();
    Press(At({0, -500}));
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    EXPECT_FALSE(joystick->IsHeld());
    Release(At({0, -500}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

}  // namespace

namespace {

TEST_F(Pager, ButtonsOnAPageClickOnATapButHandADragToThePager) {
    engine::Transform* page = content->transform().Find("Page 0");
    ASSERT_NE(page, nullptr);
    std::vector<std::string> clicks;
    engine::RectTransform& r = MakeBox("Buy", *page, {400, 200});
    auto* button = r.gameObject().AddComponent<engine::Button>();
    subs.push_back(button->OnClick.AddListener([&] { clicks.push_back("Buy"); }));
    Frame();
    const glm::vec2 onButton = r.ScreenRect().Center();
    Tap(onButton);
    EXPECT_EQ(clicks, std::vector<std::string>{"Buy"});
    Press(onButton);
    MoveTo(onButton + glm::vec2(-5, 0));  // a wobble under the drag threshold keeps the press
    EXPECT_TRUE(button->IsPressed());
    // 150 is less than the 200 from the button's centre to its edge, so it is the drag and not
    // leaving the button that ends the press.
    MoveTo(onButton + glm::vec2(-150, 0));
    EXPECT_FALSE(button->IsPressed());
    // 400 of a 1000-wide page is past the swipe threshold, so the pager that took the drag over
    // moves on to page 1.
    Release(onButton + glm::vec2(-400, 0));
    Frame(30);
    EXPECT_EQ(clicks, std::vector<std::string>{"Buy"}) << "the drag was no click";
    EXPECT_EQ(scroll->CurrentPage(), 1);
}

}  // namespace

namespace {

// The stick follows the finger that started it until that finger lifts, wherever a second finger
// goes down, drags and lifts meanwhile; a second finger on a button still clicks it.
TEST_F(Stick, ASecondFingerNeitherMovesNorReleasesTheStick) {
    std::vector<std::string> clicks;
    MakeButton("Pause", {0, 700}, &clicks);  // upper screen, outside the stick's area
    Frame();
    struct Case {
        const char* where;
        glm::vec2 at, drag;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"on a button", At({0, 700}), {0, 0}, {"Pause"}},
        {"in the stick's area", {700, 1700}, {0, -300}, {}},
        {"on the stick itself", {300, 1500}, {-200, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        clicks.clear();
        engine::Input::QueuePointerDown(1, {300, 1500}, engine::PointerKind::Touch);
        Frame();
        engine::Input::QueuePointerMove(1, {400, 1500}, engine::PointerKind::Touch);
        engine::Input::QueuePointerDown(2, c.at, engine::PointerKind::Touch);
        Frame();
        EXPECT_FALSE(engine::EventSystem::IsPointerOverUI()) << "the main finger is walking";
        engine::Input::QueuePointerMove(2, c.at + c.drag, engine::PointerKind::Touch);
        Frame();
        engine::Input::QueuePointerUp(2, c.at + c.drag, engine::PointerKind::Touch);
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_TRUE(joystick->IsHeld()) << "the stick keeps its own finger";
        EXPECT_NEAR(bg->ScreenRect().Center().x, 300.0f, 0.01f) << "where that finger went down";
        EXPECT_NEAR(joystick->Direction().x, 1.0f, 1e-4f);
        EXPECT_NEAR(joystick->Direction().y, 0.0f, 1e-4f);
        engine::Input::QueuePointerUp(1, {400, 1500}, engine::PointerKind::Touch);
        Frame();
        EXPECT_FALSE(joystick->IsHeld());
    }
}

// A finger whose release never came (the scene changed under it) does not keep the stick.
TEST_F(Stick, ANewFingerTakesAStickWhoseFingerIsGone) {
    engine::Input::QueuePointerDown(1, {300, 1500}, engine::PointerKind::Touch);
    Frame();
    ASSERT_TRUE(joystick->IsHeld());
    engine::EventSystem::Find()->OnSceneUnloading(rt.ActiveScene());
    engine::Input::QueuePointerDown(2, {700, 1600}, engine::PointerKind::Touch);
    Frame();
    EXPECT_NEAR(bg->ScreenRect().Center().x, 700.0f, 0.01f);
    engine::Input::QueuePointerMove(2, {700, 1500}, engine::PointerKind::Touch);
    Frame();
    EXPECT_NEAR(joystick->Direction().y, 1.0f, 1e-4f);
}

TEST_F(UiEvents, MousePointerClicksAsTouchDoes) {
    std::vector<std::string> clicks;
    MakeButton("Button", {0, 0}, &clicks);
    engine::Input::QueuePointerDown(0, At({0, 0}), engine::PointerKind::Mouse);
    Frame();
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    engine::Input::QueuePointerUp(0, At({0, 0}), engine::PointerKind::Mouse);
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
    // Hovering over the interface on desktop also counts.
    engine::Input::QueuePointerMove(0, At({0, 0}), engine::PointerKind::Mouse);
    Frame();
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    // The button covers screen x 440..640 and y 910..1010, so this point is off it, and with
    // nothing pressed the hover alone decides.
    engine::Input::QueuePointerMove(0, {10, 10}, engine::PointerKind::Mouse);
    Frame();
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());
}

}  // namespace

namespace {

TEST_F(Pager, OnlyTheVisiblePageTakesPresses) {
    // A viewport narrower than the screen: page 1 lies to its right, still on the screen.
    view->SizeDelta = {500, 600};  // x 290..790
    for (engine::Transform* page : content->transform().Children())
        page->gameObject().GetComponent<engine::RectTransform>()->SizeDelta.x = 500;
    // Page 1 now covers screen x 790..1290 and the box in it 940..1140. Its centre at 1040 is
    // right of the viewport's edge but left of the screen's at 1080, so only the viewport can keep
    // the press out.
    content->transform()
        .Find("Page 1")
        ->gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({500, 0});
    engine::RectTransform& hidden = MakeBox("Hidden", *content->transform().Find("Page 1"), {200, 200});
    Frame();
    const glm::vec2 p = hidden.ScreenRect().Center();
    ASSERT_GT(p.x, 790.0f);
    const engine::Graphic* hit = engine::EventSystem::Raycast(p);
    // Something else may answer at this point, or nothing at all; only the box outside the
    // viewport must not.
    EXPECT_TRUE(hit == nullptr || hit->gameObject().Name() != "Hidden");
    // A page step has to be the viewport's present 500, which brings the box's centre to 540. A
    // step of 1000, the width at construction, would leave it at 40, outside the viewport.
    scroll->GoToPage(1, false);
    Frame();
    EXPECT_EQ(engine::EventSystem::Raycast(hidden.ScreenRect().Center())->gameObject().Name(), "Hidden");
}

}  // namespace

namespace {

// A station panel: a world-space button in front of the camera, over the stick's full-screen
// area, the way the playfield has them under the thumb.
class WorldPanel : public Stick {
protected:
    WorldPanel() {
        canvas.SortOrder = 10;
        // Stretches the stick's area from the lower half to the whole screen, so that it overlaps
        // the panel in the middle.
        area->AnchorMax = {1, 1};
        engine::GameObject* cam = rt.ActiveScene().CreateObject("Camera", nullptr);
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->Orthographic = true;
        camera->OrthographicSize = 5;  // 192 screen pixels a unit
        world = &MakeCanvas("Panel");
        world->Mode = engine::CanvasMode::WorldSpace;
        world->SortOrder = 11;  // a sort order above the heads-up display still lies under it
        // 200 x 100 at a scale of 0.01 is 2 x 1 units, or 384 x 192 pixels around the screen's
        // centre.
        world->Rect().SizeDelta = {200, 100};
        world->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        world->transform().SetPosition({0, 0, 0});
        engine::RectTransform& r = MakeBox("Buy", world->transform(), {200, 100});
        buy = r.gameObject().AddComponent<engine::Button>();
        subs.push_back(buy->OnClick.AddListener([this] { ++bought; }));
        Frame();
    }
    engine::Canvas* world;
    engine::Button* buy;
    int bought = 0;
};

TEST_F(WorldPanel, OnlyATapInPlaceBuysAndADragWalks) {
    const glm::vec2 onPanel{540, 960};
    struct Case {
        const char* gesture;
        std::vector<glm::vec2> path;  // offsets from the press, the last one is the release
        int bought;
        bool walked;
    };
    // Both wobble offsets are 5 pixels long; the shortest drag offset here, {30, 20}, is about 36.
    // The panel reaches 192 sideways and 96 up and down from the press, so the last two drags stay
    // on it throughout, and only the distance moved can turn them into a walk.
    const Case cases[] = {
        {"a tap", {{0, 0}}, 1, false},
        {"a wobble within the slop", {{4, -3}, {-3, 4}}, 1, false},
        {"a drag off the panel", {{0, -60}, {0, -250}}, 0, true},
        {"a drag that ends back on the panel", {{60, 0}, {0, 0}}, 0, true},
        {"a drag that stays on the panel", {{30, 20}, {40, 25}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        bought = 0;
        bool walked = false;
        Press(onPanel);
        EXPECT_FALSE(joystick->IsHeld()) << "a press on the panel alone does not steer";
        // The last offset is kept for the release, so a path with one entry makes no move at all.
        for (size_t i = 0; i + 1 < c.path.size(); ++i) {
            MoveTo(onPanel + c.path[i]);
            // Gathered during the moves, because the release lets go of the stick and its
            // direction could not be read afterwards.
            walked |= joystick->IsHeld() && joystick->Direction() != glm::vec2(0.0f);
        }
        Release(onPanel + c.path.back());
        EXPECT_EQ(bought, c.bought);
        EXPECT_EQ(walked, c.walked);
        EXPECT_FALSE(joystick->IsHeld());
        EXPECT_FALSE(buy->IsPressed());
    }
    // A greyed face that answers nothing leaves the press to the stick at once.
    buy->SetEnabled(false);
    Press(onPanel);
    EXPECT_TRUE(joystick->IsHeld());
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());
    Release(onPanel);
    buy->SetEnabled(true);
    // The stick took the drag from where the finger went down: it points the way the finger went.
    Press(onPanel);
    // 150 is over the radius, so the direction has length 1. The stick was not held at the press,
    // yet its background must be centred there and not where the drag was recognised.
    MoveTo(onPanel + glm::vec2(0, -150));
    EXPECT_NEAR(joystick->Direction().y, 1.0f, 1e-4f);
    EXPECT_NEAR(bg->ScreenRect().Center().y, onPanel.y, 0.01f);
    Release(onPanel + glm::vec2(0, -150));
}

TEST_F(WorldPanel, HeadsUpPanelsDrawOverWorldLabelsAndHideThoseUnderThem) {
    // The panel spans screen x 348..732, y 864..1056; its digits sit on its left half.
    engine::RectTransform& counter = MakeBox("Counter", canvas.transform(), {400, 200}, {400, 0});
    counter.GetComponent<engine::Image>()->RaycastTarget = false;  // counters let presses through
    engine::RectTransform& label =
        MakeRect("Count", world->transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {-50, 0});
    label.gameObject().AddComponent<engine::Text>()->Value = "30";
    counter.gameObject().AddComponent<engine::WorldLabelCover>();
    Frame();
    std::vector<engine::Canvas*> order = engine::Canvas::All();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.front(), world) << "the world's canvas paints first, under the display";

    // The counter slides over the panel (the camera follows the player). A word, a station's
    // title, has no digits to misread: it fades by the share covered, as the panel does, rather
    // than vanishing at the first touch of a cover's edge.
    struct Case {
        const char* where;
        float counterX;
        bool digitsShown;
        float panelAlpha;
        bool rightHalfTakesTap;
        float wordAlpha;
    };
    const Case cases[] = {
        {"clear of the panel", 400, true, 1.0f, true, 1.0f},
        {"over its left quarter", -296, false, 0.75f, true, 0.5f},
        {"over all of it", 0, false, 0.0f, false, 0.0f},
    };
    engine::Text* text = label.GetComponent<engine::Text>();
    // The panel's alpha and the strongest of the label's glyphs.
    const auto paint = [&](const char* value) {
        text->Value = value;
        Frame();
        engine::DrawList2D list;
        world->Paint(list);
        glm::vec2 alphas{0.0f};
        for (const auto& q : list.quads) {
            if (q.max.x - q.min.x > 300.0f)
                alphas.x = q.color.a;
            else
                alphas.y = std::max(alphas.y, q.color.a);
        }
        return alphas;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        counter.SetAnchoredPosition({c.counterX, 0});
        const glm::vec2 withDigits = paint("30");
        EXPECT_NEAR(withDigits.x, c.panelAlpha, 0.02f);
        EXPECT_EQ(withDigits.y > 0.0f, c.digitsShown);
        EXPECT_NEAR(paint("Capacity").y, c.wordAlpha, 0.02f);
        text->Value = "30";
        Frame();
        bought = 0;
        Tap({640, 960});
        EXPECT_EQ(bought, c.rightHalfTakesTap ? 1 : 0);
        bought = 0;
        Tap({400, 960});  // under the counter in the last two cases
        EXPECT_EQ(bought, c.counterX == 400 ? 1 : 0);
    }
    // Half off the screen's bottom edge and the rest under a bar there, a word is all hidden: the
    // share is of what the screen shows of it.
    world->transform().SetPosition({0, -5, 0});  // the label's middle on the bottom edge
    counter.SetAnchoredPosition({-96, -860});    // a bar down to the bottom edge
    EXPECT_NEAR(paint("Capacity").y, 0.0f, 0.02f);
}

}  // namespace
