/*
 * Checks three timed interface effects against game time: a load cover, a floating message and a
 * burst of coin icons flying to a counter. Each fixture builds a small object tree in its
 * constructor, wires the component's fields and steps a frame, so its tests start with the effect
 * idle. A test notes the time, starts the effect and steps to chosen moments, reading alpha,
 * scale, position and active state there. Where a second call interrupts a running cover or
 * message, the tests check that nothing left over from the first one changes the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/haptics.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/ui/screen_load_transition.h"
#include "game/ui/screen_text_animation.h"
#include "game/ui/ui_coins_animation.h"

namespace {
using ui_test::kDt;
using ui_test::UiFixture;

// Steps whole frames until `seconds` of game time have passed since `from`.
void RunUntil(engine::Runtime& rt, float from, float seconds) {
    while (engine::Time::time() - from < seconds - 1e-4f) rt.Step(kDt);
}

// The transition sits on the holder, which stays active, while the cover it fades is a child that
// starts switched off. Anchors from (0, 0) to (1, 1) stretch the cover over its whole parent, and
// it begins clear and deaf to touches.
class LoadCover : public UiFixture {
protected:
    LoadCover() : canvas(MakeCanvas()) {
        holder = &MakeRect("Load Cover", canvas.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0})
                      .gameObject();
        MakeBox("Something", canvas.transform(), {100, 100});
        cover = &MakeRect("Cover", holder->transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
        cover->gameObject().AddComponent<engine::Image>();
        group = cover->gameObject().AddComponent<engine::CanvasGroup>();
        group->Alpha = 0;
        group->BlocksRaycasts = group->Interactable = false;
        cover->gameObject().SetActive(false);
        transition = holder->AddComponent<ScreenLoadTransition>();
        transition->canvasGroup = group;
        // Another sibling after the holder, to see the cover come to the front of its own parent.
        rt.ActiveScene().CreateObject("Sibling", &holder->transform());
        Frame();
    }
    engine::Canvas& canvas;
    engine::GameObject* holder;
    engine::RectTransform* cover;
    engine::CanvasGroup* group;
    ScreenLoadTransition* transition;
};

TEST_F(LoadCover, ShowFadesInThenTakesInputHideFadesOutThenSwitchesOff) {
    ASSERT_EQ(ScreenLoadTransition::Instance(), transition);
    // The RunUntil calls below count from this same moment, so their times are points on one
    // timeline, not waits that add up.
    const float t0 = engine::Time::time();
    transition->Show();
    EXPECT_TRUE(cover->gameObject().ActiveSelf());
    // Later siblings are drawn on top, so Show has to move the cover past the one the fixture
    // added after it.
    EXPECT_EQ(cover->transform().SiblingIndex(), holder->transform().ChildCount() - 1);
    EXPECT_TRUE(group->BlocksRaycasts) << "blocks touches at once";
    EXPECT_FALSE(group->Interactable);
    RunUntil(rt, t0, 0.15f);
    EXPECT_GT(group->Alpha, 0.1f);
    EXPECT_LT(group->Alpha, 1.0f);
    EXPECT_FALSE(group->Interactable);
    // One frame beyond the 0.3 s fade in, so that a step landing just short of its end does not
    // matter.
    RunUntil(rt, t0, 0.3f + kDt);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
    EXPECT_TRUE(group->Interactable);
    // While shown, a press anywhere lands on the cover, not on the world.
    Press({10, 10});
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    Release({10, 10});

    const float t1 = engine::Time::time();
    transition->Hide();
    EXPECT_FALSE(group->Interactable);
    // Touches stay blocked for the whole fade out, though the cover's own controls go dead as soon
    // as Hide is called. Blocking ends when the fade does, after 0.15 s.
    EXPECT_TRUE(group->BlocksRaycasts);
    RunUntil(rt, t1, 0.15f + kDt);
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts);
    EXPECT_FALSE(cover->gameObject().ActiveSelf());
}

TEST_F(LoadCover, HideDuringShowFadesOutFromWhereItGot) {
    transition->Show();
    Frame(6);  // 0.1 s into the fade in
    const float reached = group->Alpha;
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);
    const float t0 = engine::Time::time();
    transition->Hide();
    Frame();
    EXPECT_LT(group->Alpha, reached) << "fades down, not up and then down";
    // The fade out takes its full 0.15 s even from a partly faded cover: one frame early the cover
    // is still on, one frame late it is off.
    RunUntil(rt, t0, 0.15f - kDt);
    EXPECT_TRUE(cover->gameObject().ActiveSelf());
    RunUntil(rt, t0, 0.15f + kDt);
    EXPECT_FALSE(cover->gameObject().ActiveSelf());
    EXPECT_FALSE(group->Interactable) << "the show's completion never ran";
}

TEST_F(LoadCover, ShowImmediatelyIsFullAtOnceAndStopsAFadeOut) {
    transition->Show();
    // 20 frames are 0.33 s, enough for the 0.3 s fade in to finish. The two frames after Hide are
    // 0.033 s, which leaves the 0.15 s fade out under way.
    Frame(20);
    transition->Hide();
    Frame(2);
    transition->ShowImmediately();
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
    EXPECT_TRUE(group->Interactable);
    EXPECT_TRUE(group->BlocksRaycasts);
    // Longer than what was left of the fade out, so a completion that had survived would have run
    // by now.
    Frame(20);
    EXPECT_TRUE(cover->gameObject().ActiveSelf()) << "the stopped fade-out must not switch it off";
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
}

class FloatingText : public UiFixture {
protected:
    FloatingText() : canvas(MakeCanvas()) {
        engine::RectTransform& r =
            MakeRect("Message", canvas.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {1000, 120}, {0, 0});
        text = r.gameObject().AddComponent<engine::Text>();
        // Code-made objects wake on AddComponent, so the field is set before the component exists.
        anim = r.gameObject().AddComponent<ScreenTextAnimation>();
        anim->messageText = text;
        // Animate has to move the message past this sibling to bring it to the front.
        MakeBox("Later sibling", canvas.transform(), {10, 10});
        Frame();
    }
    engine::Canvas& canvas;
    engine::Text* text;
    ScreenTextAnimation* anim;
};

// Uses a bare runtime with no fixture, so no ScreenTextAnimation exists and the static call has to
// return without one.
TEST(FloatingTextNoInstance, AnimateWithoutAnInstanceDoesNothing) {
    engine::Runtime rt;
    ScreenTextAnimation::Animate("You don't have keys!", {0.5f, 0.3f});
    EXPECT_EQ(ScreenTextAnimation::Instance(), nullptr);
}

TEST_F(FloatingText, PopsRisesFadesAndSwitchesOff) {
    EXPECT_FALSE(anim->gameObject().ActiveSelf()) << "off until a message comes";
    const float t0 = engine::Time::time();
    ScreenTextAnimation::Animate("You don't have keys!", {0.5f, 0.3f});
    engine::Transform& t = anim->transform();
    EXPECT_TRUE(anim->gameObject().ActiveSelf());
    EXPECT_EQ(text->Value, "You don't have keys!");
    EXPECT_EQ(t.SiblingIndex(), canvas.transform().ChildCount() - 1);
    // The position is given as fractions of a 1080x1920 screen: 0.5 * 1080 = 540 and 0.3 * 1920 =
    // 576.
    EXPECT_FLOAT_EQ(t.Position().x, 540.0f);
    EXPECT_FLOAT_EQ(t.Position().y, 576.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.0f);
    // Counted from t0, the message is at full size by 0.2 s, 100 pixels up by 1.7 s, partly faded
    // at 2.65 s and switched off at 2.9 s.
    RunUntil(rt, t0, 0.2f + kDt);
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4f);
    RunUntil(rt, t0, 1.7f + kDt);
    EXPECT_NEAR(t.Position().y, 676.0f, 1e-3f) << "rose 100 pixels";
    EXPECT_FLOAT_EQ(text->Color.a, 1.0f);
    RunUntil(rt, t0, 2.65f);
    EXPECT_GT(text->Color.a, 0.0f);
    EXPECT_LT(text->Color.a, 1.0f);
    RunUntil(rt, t0, 2.9f - kDt);
    EXPECT_TRUE(anim->gameObject().ActiveSelf());
    RunUntil(rt, t0, 2.9f + kDt);
    EXPECT_FALSE(anim->gameObject().ActiveSelf());
}

TEST_F(FloatingText, ASecondMessageReplacesTheFirstFromTheStart) {
    ScreenTextAnimation::Animate("first", {0.5f, 0.5f});
    Frame(90);  // 1.5 s in
    // The first message would end 2.9 s after its start, which is 1.4 s into the second. The check
    // at 2.0 s lies beyond that, so an old animation still running would show as an inactive
    // object or a lowered alpha.
    const float t1 = engine::Time::time();
    ScreenTextAnimation::Animate("second", {0.5f, 0.5f});
    EXPECT_EQ(text->Value, "second");
    EXPECT_FLOAT_EQ(anim->transform().LocalScale().x, 0.0f);
    // 0.5 * 1920, so the height gained by the first message is not carried over.
    EXPECT_FLOAT_EQ(anim->transform().Position().y, 960.0f);
    // The first message's end (2.9 s after it began) must not switch the second off.
    RunUntil(rt, t1, 2.0f);
    EXPECT_TRUE(anim->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(text->Color.a, 1.0f);
    RunUntil(rt, t1, 2.9f + kDt);
    EXPECT_FALSE(anim->gameObject().ActiveSelf());
}

// Holds a pool of ten icons, switched off and parented to the burst, and logs the index of each
// arrival in order.
class CoinBurst : public UiFixture {
protected:
    CoinBurst() : canvas(MakeCanvas()) {
        // The request log is static, so it is cleared at both ends of a test to keep the pulse
        // count to that test's own.
        engine::Haptics::Reset();
        burst = &MakeBox("Burst", canvas.transform(), {10, 10});
        target = &MakeBox("Counter", canvas.transform(), {50, 50}, {-400, 800});
        anim = burst->gameObject().AddComponent<UICoinsAnimation>();
        for (int i = 0; i < 10; ++i) {
            engine::RectTransform& icon = MakeBox("Coin " + std::to_string(i), burst->transform(), {60, 60});
            icon.gameObject().SetActive(false);
            anim->coins.push_back(&icon.gameObject());
        }
        sub = anim->IconArrived.Subscribe([this](int i) { arrived.push_back(i); });
        Frame();
    }
    ~CoinBurst() override { engine::Haptics::Reset(); }
    int ActiveIcons() const {
        int n = 0;
        for (const auto& c : anim->coins) n += c->ActiveSelf();
        return n;
    }
    engine::Canvas& canvas;
    engine::RectTransform* burst;
    engine::RectTransform* target;
    UICoinsAnimation* anim;
    std::vector<int> arrived;
    // Declared after arrived and so destroyed before it, which matters because the callback writes
    // to arrived.
    engine::Subscription sub;
};

TEST_F(CoinBurst, AmountBeyondThePoolFliesEveryIconToTheTarget) {
    EXPECT_FLOAT_EQ(UICoinsAnimation::FlyStart(10, 9), 0.776f);
    const float t0 = engine::Time::time();
    const glm::vec3 destination = target->transform().Position();
    // 40 is more than the ten icons, so the size of the pool sets the limit.
    anim->Animate(target->transform(), 40, 150.0f);
    EXPECT_EQ(ActiveIcons(), 10);
    RunUntil(rt, t0, 0.56f);  // everything scattered, nothing flying yet
    for (const auto& c : anim->coins) {
        // 150 is the radius passed to Animate. Local positions are measured from the burst, the
        // icons' parent, so their length is the scatter distance.
        EXPECT_LE(glm::length(c->transform().LocalPosition()), 150.0f + 1e-3f);
        EXPECT_NEAR(c->transform().LocalScale().x, 0.7f, 1e-4f);
    }
    // Icon 9 leaves at 0.776 s: just before, it still sits where it scattered to.
    engine::Transform& last = anim->coins[9]->transform();
    // Whole frames make this stop 46 / 60 = 0.767 s, just under 0.776, and the next one 48 / 60 =
    // 0.8 s, just over it.
    RunUntil(rt, t0, 0.76f);
    const glm::vec3 parked = last.Position();
    RunUntil(rt, t0, 0.80f);
    EXPECT_NE(last.Position(), parked);
    RunUntil(rt, t0, 1.2f);
    EXPECT_EQ(arrived.size(), 10u);
    for (const auto& c : anim->coins) EXPECT_LT(glm::distance(c->transform().Position(), destination), 1e-2f);
    // Icons that have arrived shrink to nothing but are not switched off, so the active count
    // cannot tell whether a burst has finished.
    RunUntil(rt, t0, 1.6f);
    EXPECT_EQ(ActiveIcons(), 10) << "icons stay on, at scale 0";
    EXPECT_FLOAT_EQ(anim->coins[0]->transform().LocalScale().x, 0.0f);
    int pulses = 0;
    for (const auto& r : engine::Haptics::Requests())
        pulses +=
            r.kind == engine::HapticRequest::Kind::Transient && r.intensity == 0.2f && r.sharpness == 0.3f;
    // One light pulse for each of the ten arrivals; requests of another kind or strength are left
    // out of the count.
    EXPECT_EQ(pulses, 10);
}

// Zero and negative amounts switch nothing on. With 3, the icons come from the front of the pool
// and arrive in index order.
TEST_F(CoinBurst, SmallAmountUsesThatManyIconsAndNothingForNone) {
    anim->Animate(target->transform(), 0, 100.0f);
    anim->Animate(target->transform(), -3, 100.0f);
    EXPECT_EQ(ActiveIcons(), 0);
    anim->Animate(target->transform(), 3, 100.0f);
    EXPECT_EQ(ActiveIcons(), 3);
    Frame(90);
    EXPECT_EQ(arrived, (std::vector<int>{0, 1, 2}));
}

TEST_F(CoinBurst, TargetPositionIsTakenWhenTheBurstStarts) {
    const glm::vec3 destination = target->transform().Position();
    anim->Animate(target->transform(), 2, 50.0f);
    // The counter moves after the burst began, so icon 1 landing on the old point shows that the
    // burst kept a position and does not follow the transform.
    target->SetAnchoredPosition({400, -800});
    Frame(90);
    EXPECT_LT(glm::distance(anim->coins[1]->transform().Position(), destination), 1e-2f);
}

}  // namespace
