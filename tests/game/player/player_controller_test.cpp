/*
 * Steers the character built from the Player template with queued pointer events and checks how it
 * walks, attacks and vibrates. Each press, drag or release takes effect only when a frame is run,
 * so the helpers queue an event and then step. Fights are staged with trigger spheres that count
 * the weapon's entries, while the tests read the controller's state, its animator and its
 * transform. The haptics record is global, so the fixture clears it before and after each test.
 */
#include "game/player/player_controller.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/engine_types.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/haptics.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/core/core_events.h"
#include "game/core/game_layers.h"
#include "game/core/game_systems.h"
#include "game/game_types.h"
#include "game/player/weapon.h"
#include "game/ui/controls.h"
#include "game/world/level.h"

namespace {

using glm::vec2;
using glm::vec3;

constexpr vec2 kCentre{540, 960};
constexpr float kStickRadius = 150;

// Counts the blows of a live weapon trigger; the weapon goes off between swings, so each swing
// that reaches it enters once.
class Blows final : public engine::Behaviour {
public:
    int count = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        // The comparison adds 1 for a collider whose object carries a Weapon and 0 for anything
        // else, such as the character's own body.
        count += other.GetComponent<Weapon>() != nullptr;
    }
};

// The character template on flat ground, steered through the real pointer, Controls and joystick.
class PlayerControllerTest : public ui_test::UiFixture {
protected:
    // Runs once before the first test of the suite, so the component types are registered by the
    // time the constructor instantiates the Player template.
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }

    PlayerControllerTest() : UiFixture({.physics = true, .content = "content"}, AddGameSystems) {
        engine::Haptics::Reset();
        rt.ActiveScene().CreateObject("Controls")->AddComponent<Controls>();
        engine::GameObject* ground = rt.ActiveScene().CreateObject("Ground");
        // The box is 1 unit high, so a centre at -0.5 puts its top at y = 0. It reaches 30 units
        // from the origin each way, which leaves room for the walks.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->Size = {60, 1, 60};
        engine::Canvas& canvas = MakeCanvas();
        engine::RectTransform& area =
            MakeRect("Stick Area", canvas.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        area.gameObject().AddComponent<engine::Image>()->Color = {0, 0, 0, 0};
        stick = area.gameObject().AddComponent<engine::Joystick>();
        stick->Radius = kStickRadius;
        player = engine::Instantiate("Player")->GetComponent<PlayerController>();
        Frame(10);  // settle on the ground
    }
    ~PlayerControllerTest() override { engine::Haptics::Reset(); }

    // The finger goes down mid-screen and pushes the stick by `deflection` of its radius.
    void Hold(vec2 deflection) {
        // Press and drag go into separate frames, so the press is handled at the centre before the
        // pointer moves. Screen y grows downwards, hence the minus sign: a deflection of {0, 1}
        // drags from (540, 960) to (540, 810). The finger stays down until Lift.
        engine::Input::QueuePointerDown(0, kCentre, engine::PointerKind::Mouse);
        Frame();
        engine::Input::QueuePointerMove(0, kCentre + vec2(deflection.x, -deflection.y) * kStickRadius,
                                        engine::PointerKind::Mouse);
        Frame();
    }
    void Lift() {
        // The release is reported at the centre wherever the drag ended.
        engine::Input::QueuePointerUp(0, kCentre, engine::PointerKind::Mouse);
        Frame();
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation would lose one whenever the
    // division came out just under a whole number. Zero seconds asks for zero frames.
    void Seconds(float s) { Frame(int(s / ui_test::kDt + 0.5f)); }

    // A hittable thing standing at `at`, on the layer the reach test sees.
    Blows& Target(vec3 at, const char* tag = "Untagged") {
        engine::GameObject* g = rt.ActiveScene().CreateObject("Target");
        g->SetLayer(GameLayers::Damagable);
        g->SetTag(tag);
        g->transform().SetPosition(at);
        auto* c = g->AddComponent<engine::SphereCollider>();
        c->IsTrigger = true;
        c->Radius = 0.5f;
        // Raised by its radius, the sphere rests on the ground and spans heights 0 to 1. Its near
        // side is 0.5 closer than `at`: a target 1.2 away starts at 0.7, inside the reach of 1,
        // and one 2.5 away starts at 2, outside it.
        c->Center = {0, 0.5f, 0};
        return *g->AddComponent<Blows>();
    }

    vec3 Position() const { return player->transform().Position(); }
    std::string_view AnimState() { return player->Animator->GetCurrentAnimatorStateInfo().name; }
    float Velocity() const { return player->Animator->GetFloat("Velocity"); }

    engine::Joystick* stick = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(PlayerControllerTest, TheStickWalksOutsideTheDeadZoneAndTurnsTheCharacterAlways) {
    struct Case {
        vec2 deflection;
        bool walks;
    };
    // The first two deflections, up to 0.1, must not walk and 0.3 must, so the edge of the dead
    // zone lies between them.
    const Case cases[] = {
        {{0.05f, 0}, false}, {{0, -0.1f}, false}, {{0.3f, 0}, true}, {{-0.6f, 0.6f}, true}, {{0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deflection.x << ", " << c.deflection.y);
        // All cases move the same character, so each measures from where the last one left it. The
        // start is taken before Hold, whose own frames therefore count towards the distance; the
        // tolerance of 0.3 takes that up.
        const vec3 start = Position();
        Hold(c.deflection);
        Seconds(1);
        const vec3 moved = Position() - start;
        const vec3 want = glm::normalize(vec3(c.deflection.x, 0, c.deflection.y));
        EXPECT_GT(glm::dot(player->transform().Forward(), want), 0.99f) << "turned to the stick";
        if (c.walks) {
            EXPECT_FLOAT_EQ(Velocity(), 1);
            // Full speed whatever the deflection, along the stick; the joystick's up is +Z.
            EXPECT_NEAR(glm::length(vec2(moved.x, moved.z)), player->MovementSpeed, 0.3f);
            EXPECT_GT(glm::dot(glm::normalize(vec3(moved.x, 0, moved.z)), want), 0.99f);
        } else {
            EXPECT_FLOAT_EQ(Velocity(), 0);
            EXPECT_LT(glm::length(vec2(moved.x, moved.z)), 0.01f);
        }
        EXPECT_NEAR(moved.y, 0, 0.1f) << "stays on the ground";
        // The finger must be up again before the next case presses.
        Lift();
    }
}

TEST_F(PlayerControllerTest, ReleasingWithNothingInReachStandsIdle) {
    Target({3, 0, 0});  // beyond the reach of 1 unit
    Hold({1, 0});
    Frame(3);
    Lift();
    EXPECT_TRUE(player->IsStanding);
    EXPECT_EQ(player->state, PlayerState::Moving);
    EXPECT_EQ(AnimState(), "Move");
    EXPECT_FLOAT_EQ(Velocity(), 0);
    // A further second shows that the idle state lasts and that no attack starts late.
    Seconds(1);
    EXPECT_EQ(player->state, PlayerState::Moving);
}

TEST_F(PlayerControllerTest, StandingNextToATargetSwingsUntilItIsGone) {
    struct Case {
        float attackSpeed;
        int minBlows, maxBlows;  // in 3 s; a chop restarts after 0.56 s at speed 1
    };
    // The limits follow from the swing time: 3 / 0.56 is about 5.4 swings at speed 1, and 3 / 0.28
    // about 10.7 at speed 2.
    for (const Case& c : {Case{1, 5, 6}, Case{2, 10, 11}}) {
        SCOPED_TRACE(c.attackSpeed);
        player->AttackSpeedMultiplier = c.attackSpeed;
        // Beside the character, which turns to it as the attack starts.
        Blows& target = Target(Position() + vec3(1.2f, 0, 0));
        int swingEvents = 0;
        // Declared after the counter, so it is destroyed before the counter that its lambda refers
        // to.
        auto sub = PlayerController::OnSwingEnded.Subscribe([&] { ++swingEvents; });
        // A press and release without any push is enough: the attack starts on the release, in the
        // single frame that Lift runs.
        Hold({0, 0});
        Lift();
        EXPECT_EQ(player->state, PlayerState::Attacking);
        EXPECT_GT(glm::dot(player->transform().Forward(), vec3(1, 0, 0)), 0.99f);
        EXPECT_EQ(AnimState(), "Attack");
        EXPECT_FLOAT_EQ(player->Animator->GetFloat("AttackSpeedMult"), c.attackSpeed);
        Seconds(3);
        EXPECT_GE(target.count, c.minBlows);
        EXPECT_LE(target.count, c.maxBlows);
        // Two events belong to each swing, so 5 blows go with about 10 events. The tolerance of 1
        // allows for a swing that is under way when the 3 s end.
        EXPECT_NEAR(swingEvents, 2 * target.count, 1) << "raised as each swing starts and ends";

        engine::Destroy(&target.gameObject());
        // The swing in progress still runs to its end, and only there is the missing target
        // noticed. One second is longer than the 0.56 s of the slower case.
        Seconds(1);
        EXPECT_EQ(player->state, PlayerState::Moving) << "the next swing end finds nothing";
        EXPECT_EQ(AnimState(), "Move");
        EXPECT_FALSE(player->WeaponCollider->Enabled());
    }
}

// A tree regrowing beside a character who stands still never touches him: he must notice it
// himself. Something out of reach, or one arriving while he walks, starts nothing.
TEST_F(PlayerControllerTest, StandingStillSwingsAtWhatComesWithinReach) {
    // A short walk and release leaves the character standing with nothing to hit, which is the
    // state this test starts from.
    Hold({1, 0});
    Frame(3);
    Lift();
    ASSERT_EQ(player->state, PlayerState::Moving);
    Blows& far = Target(Position() + vec3(0, 0, 2.5f));
    Seconds(0.5f);
    EXPECT_EQ(player->state, PlayerState::Moving) << "out of reach";
    Blows& near = Target(Position() + vec3(0, 0, 1.2f));
    // No input is queued here, so the attack can come only from the character's own look around.
    Frame(2);
    EXPECT_EQ(player->state, PlayerState::Attacking);
    EXPECT_GT(glm::dot(player->transform().Forward(), vec3(0, 0, 1)), 0.99f) << "turned to it";
    Seconds(1.5f);
    // 1.5 / 0.56 gives about 2.7 swings, so at least two blows must have landed.
    EXPECT_GE(near.count, 2);
    EXPECT_EQ(far.count, 0);
    engine::Destroy(&near.gameObject());
    Seconds(1);
    ASSERT_EQ(player->state, PlayerState::Moving);

    Hold({-1, 0});
    // Placed within reach on the side he walks towards while the finger is still down.
    Target(Position() + vec3(-1.2f, 0, 0));
    Frame(2);
    EXPECT_EQ(player->state, PlayerState::Moving) << "walking, he does not stop to swing";
    Lift();
}

TEST_F(PlayerControllerTest, PressingDuringASwingCutsIt) {
    Target(Position() + vec3(0, 0, 1.2f));
    Hold({0, 0});
    Lift();
    Seconds(0.35f);  // into the blow
    // The weapon and the swing effect must both be live here, or finding them off after the press
    // would prove nothing.
    ASSERT_TRUE(player->WeaponCollider->Enabled());
    ASSERT_TRUE(player->SwingPS->ActiveSelf());
    // Only a press, without a drag: the cut does not wait for the stick to leave its centre, and
    // it must show within one frame.
    engine::Input::QueuePointerDown(0, kCentre, engine::PointerKind::Mouse);
    Frame();
    EXPECT_EQ(player->state, PlayerState::Moving);
    EXPECT_FALSE(player->IsStanding);
    EXPECT_FALSE(player->WeaponCollider->Enabled());
    EXPECT_FALSE(player->SwingPS->ActiveSelf());
    EXPECT_EQ(AnimState(), "Move");
}

TEST_F(PlayerControllerTest, WithMovementOffOnlySomethingWalkingInStartsAFight) {
    player->MovementEnabled = false;
    const vec3 start = Position();
    // Near enough to be attacked on release if movement were on.
    Target(start + vec3(0, 0, 1.2f));
    Hold({1, 0});
    Seconds(0.5f);
    Lift();
    EXPECT_LT(glm::distance(Position(), start), 0.01f);
    EXPECT_EQ(player->state, PlayerState::Moving) << "a release does not start an attack";

    // Standing and idle: an enemy that walks into the character starts the swing.
    player->IsStanding = true;
    Blows& enemy = Target(start + vec3(5, 0, 0), "EnemyUnit");
    // Layer 0 takes the enemy off the Damagable layer that Target gave it, so the reach test does
    // not pick it up.
    enemy.gameObject().SetLayer(0);
    // The enemy is created 5 units away and then moved, so that it enters the character instead of
    // starting inside it. At 0.3 away, a radius of 0.5 spans the character's upright axis.
    enemy.transform().SetPosition(start + vec3(0.3f, 0, 0));
    Frame(3);
    EXPECT_EQ(player->state, PlayerState::Attacking);
}

TEST_F(PlayerControllerTest, HitVibrationsAreAtLeastATenthOfASecondApart) {
    auto vibrations = [] {
        int n = 0;
        // Only preset requests count. The record grows through the whole test, so the totals in
        // the steps are running totals.
        for (const auto& r : engine::Haptics::Requests()) n += r.kind == engine::HapticRequest::Kind::Preset;
        return n;
    };
    struct Step {
        float after;  // seconds since the previous hit
        int total;
    };
    // `after` runs from the previous hit, not from the previous vibration. The fourth hit comes
    // 0.05 + 0.1 = 0.15 s after the only vibration so far and vibrates again; the second and third
    // come too soon.
    const Step steps[] = {{0, 1}, {0, 1}, {0.05f, 1}, {0.1f, 2}, {0.2f, 3}};
    for (const Step& s : steps) {
        Seconds(s.after);
        player->PlayHitSound();
        EXPECT_EQ(vibrations(), s.total) << "after " << s.after;
    }
}

TEST_F(PlayerControllerTest, TheNextWorldPutsTheCharacterBackAtTheOrigin) {
    Hold({1, 1});
    Seconds(0.5f);
    Lift();
    // Makes sure the walk really left the origin, as the checks on the return would otherwise pass
    // without any reset.
    ASSERT_GT(glm::length(Position()), 1.0f);
    CoreEvents::OnNextWorldLoaded.Raise();
    Frame();
    EXPECT_LT(glm::length(vec2(Position().x, Position().z)), 0.01f);
    // A unit quaternion with w = 1 is no rotation at all, so the turn made by the diagonal walk is
    // undone too.
    EXPECT_FLOAT_EQ(player->transform().Rotation().w, 1.0f);
}

}  // namespace
