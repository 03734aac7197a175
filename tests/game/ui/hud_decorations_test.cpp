/*
 * Runs small interface effects frame by frame and checks where they stand at chosen moments. The
 * tests build objects with Make, set the component's fields and then step time with Frame or
 * Seconds; fields that a component reads at start have to be set before the first frame. Sixty
 * frames make a second, so frame counts translate directly into effect times.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/ui/button_move_animation.h"
#include "game/ui/color_button.h"
#include "game/ui/disable_colliders.h"
#include "game/ui/disabled_button_shake.h"
#include "game/ui/glow_rotator.h"
#include "game/ui/mask_button_glow.h"
#include "game/ui/purchase_in_progress_panel.h"
#include "game/ui/scale_shake_animation.h"
#include "game/ui/video_animation_panel.h"

namespace {
using ui_test::kDt;

class Decorations : public ui_test::UiFixture {
protected:
    engine::GameObject& Make(const std::string& name, engine::Transform* parent = nullptr) {
        return *rt.ActiveScene().CreateObject(name, parent);
    }
    // Rounds to the nearest whole frame; a plain cast could drop one when the division lands just
    // under a whole number.
    void Seconds(float s) { Frame(int(s / kDt + 0.5f)); }
};

// The bob sinks from 2 to 1.5 in one second and takes another to return. The glint's right end is
// the mirror of its start, -200 to 200, and a sweep lasts 1.5 s, so 2.9 s is 1.4 s into the second
// one.
TEST_F(Decorations, LoopingMovesGoAndComeBack) {
    engine::GameObject& bob = Make("Bob");
    bob.transform().SetLocalPosition({0, 2, 0});
    bob.AddComponent<ButtonMoveAnimation>();
    engine::GameObject& glint = Make("Glint");
    glint.transform().SetLocalPosition({-200, 0, 0});
    auto* glow = glint.AddComponent<MaskButtonGlow>();
    Frame();  // Start, and the first step of both tweens
    EXPECT_FLOAT_EQ(glow->leftX, -200.0f);
    EXPECT_FLOAT_EQ(glow->rightX, 200.0f);
    Frame(59);  // 1.0 s
    EXPECT_NEAR(bob.transform().LocalPosition().y, 1.5f, 1e-3f);
    Frame(36);  // 1.6 s: the 1.5 s sweep has jumped back to the left and started again
    EXPECT_LT(glint.transform().LocalPosition().x, -100.0f);
    Frame(24);  // 2.0 s
    EXPECT_NEAR(bob.transform().LocalPosition().y, 2.0f, 1e-3f) << "and back up";
    Frame(54);  // 2.9 s: near the end of the second sweep
    EXPECT_GT(glint.transform().LocalPosition().x, 150.0f);
}

TEST_F(Decorations, GlowRotatorTurnsBySpeedTimesFrameTime) {
    engine::GameObject& rays = Make("Rays");
    rays.AddComponent<GlowRotator>()->speed = {0, 0, 45};
    Seconds(1.0f);
    // 45 degrees a second is 0.75 a frame, so the 0.5 tolerance fails if even one frame's turn is
    // missing.
    EXPECT_NEAR(rays.transform().LocalEulerAngles().z, 45.0f, 0.5f);
}

TEST_F(Decorations, DisableCollidersSwitchesTheListOffOnce) {
    engine::GameObject& a = Make("A");
    engine::GameObject& b = Make("B");
    auto* d = Make("Disabler").AddComponent<DisableColliders>();
    // Filled before the first frame, since that is when the listed objects are switched off.
    d->ObjectsToDisable = {&a, &b};
    Frame();
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    a.SetActive(true);
    Frame();
    EXPECT_TRUE(a.ActiveSelf()) << "only at start";
}

TEST_F(Decorations, ColorButtonSwapsLooksAndWritesEveryLabel) {
    engine::GameObject& root = Make("Unlock");
    engine::GameObject& on = Make("On", &root.transform());
    engine::GameObject& off = Make("Off", &root.transform());
    auto* t1 = on.AddComponent<engine::Text>();
    auto* t2 = off.AddComponent<engine::Text>();
    auto* button = root.AddComponent<ColorButton>();
    button->wrapperActive = &on;
    button->wrapperInactive = &off;
    button->texts = {t1, t2};
    button->ToggleActive(false);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    button->ToggleActive(true);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    // The off look is inactive at this point and still gets the text, so its label is right when
    // the looks swap.
    button->SetText("150");
    EXPECT_EQ(t1->Value, "150");
    EXPECT_EQ(t2->Value, "150");
}

TEST_F(Decorations, PurchasePanelShowsOnTop) {
    engine::GameObject& parent = Make("Canvas");
    auto* panel = Make("Wait", &parent.transform()).AddComponent<PurchaseInProgressPanel>();
    // Created after the panel, so the panel starts behind it at index 0 and Show has to move it to
    // index 1.
    Make("Later", &parent.transform());
    panel->Hide();
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    panel->Show();
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(panel->transform().SiblingIndex(), 1u);
}

TEST_F(Decorations, VideoPanelSpinsInThenShowsItsButton) {
    engine::GameObject& root = Make("Video");
    engine::GameObject& circle = Make("Circle", &root.transform());
    engine::GameObject& button = Make("Button", &root.transform());
    auto* bg = root.AddComponent<engine::Image>();
    bg->Color = {0, 0, 0, 0};
    auto* panel = root.AddComponent<VideoAnimationPanel>();
    panel->circle = &circle.transform();
    panel->button = &button.transform();
    panel->bg = bg;
    Frame();
    engine::Input::QueueKeyDown(engine::Key::W);  // the replay key starts it
    Frame();
    EXPECT_LT(circle.transform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(button.transform().LocalScale().x, 0.0f);
    Seconds(0.35f);
    // A whole turn reads as 0 again, so this earlier check is the one that shows the circle
    // turning.
    EXPECT_GT(std::abs(circle.transform().LocalEulerAngles().z), 10.0f) << "spinning";
    Seconds(0.4f);  // 0.75 s
    EXPECT_NEAR(circle.transform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(std::abs(circle.transform().LocalEulerAngles().z), 0.0f, 0.5f) << "a whole turn";
    EXPECT_FLOAT_EQ(button.transform().LocalScale().x, 0.0f) << "the button waits 0.8 s";
    EXPECT_NEAR(bg->Color.a, 0.8f, 0.1f);
    // Brings the time to just over 1 s, past the button's wait and its growth.
    Seconds(0.3f);
    EXPECT_NEAR(button.transform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(bg->Color.a, 0.8f, 1e-3f);
}

TEST_F(Decorations, ShakesSettleWhereTheyStarted) {
    engine::GameObject& locked = Make("Locked");
    auto* shake = locked.AddComponent<DisabledButtonShake>();
    shake->Shake();
    Seconds(0.3f);
    EXPECT_GT(std::abs(locked.transform().LocalEulerAngles().z), 0.1f);
    Seconds(0.8f);
    EXPECT_NEAR(locked.transform().LocalEulerAngles().z, 0.0f, 1e-3f);

    // The wait before a swell is random; seeding first makes it repeatable.
    engine::Random::Seed(7);
    engine::GameObject& chest = Make("Chest");
    chest.transform().SetLocalScale(glm::vec3(2.0f));
    chest.AddComponent<ScaleShakeAnimation>();
    Seconds(0.95f);
    EXPECT_EQ(chest.transform().LocalScale(), glm::vec3(2.0f)) << "waits at least a second";
    float biggest = 0.0f;
    // The moment of the peak depends on that wait, so three seconds are scanned frame by frame for
    // the largest scale. On a base of 2 the peak is 2 + 0.1 = 2.1; growing by a tenth of the base
    // would give 2.2.
    for (int i = 0; i < int(3.0f / kDt); ++i) {
        Frame();
        biggest = std::max(biggest, chest.transform().LocalScale().x);
    }
    EXPECT_NEAR(biggest, 2.1f, 0.01f) << "swells by 0.1 over the base";
}

}  // namespace
