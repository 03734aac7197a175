/*
 * Runs rigid bodies and a capsule character through a real Runtime with a Physics system and
 * checks where they end up. A test builds its scene with the fixture helpers, advances time
 * through Steps or Walk, then reads positions and velocities back from the components. Body tests
 * use frames of kStep, while Walk uses frames of 1/60 s with a SimpleMove call ahead of each.
 * Expected values come from plain geometry and motion: box faces, radii, skin width and distance
 * as speed times time. Changing a helper's default or the step length therefore shifts the numbers
 * in many tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_motion.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::CharacterMotion;
using engine::CollisionFlags;
using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using glm::vec3;

// 50 steps make one second, so a body at 1 m/s is expected to cover 1 m in Steps(50).
constexpr float kStep = 0.02f;

// GoogleTest constructs a new fixture object for each test, so objects made in one test's scene
// are not there in the next.
class BodyTest : public ::testing::Test {
protected:
    // The position is the box's centre and the size its full edge lengths: a wall at x = 3 that is
    // 1 wide has its near face at 2.5.
    engine::BoxCollider* Box(const std::string& name, vec3 position, vec3 size) {
        GameObject* g = rt.ActiveScene().CreateObject(name);
        g->transform().SetPosition(position);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->Size = size;
        return box;
    }
    // A floor whose top is at y = 0.
    engine::BoxCollider* Floor(vec3 size = {40, 1, 40}, vec3 at = {0, 0, 0}) {
        // The fixed half metre matches a height of 1. A floor 2 thick would have its top at 0.5,
        // so callers that pass a size keep its y at 1.
        return Box("Floor", at + vec3(0, -0.5f, 0), size);
    }
    // The collider goes on before the body, so the body finds a shape when it is added. The
    // opposite order has its own test below.
    Rigidbody* Ball(vec3 position, float radius = 0.5f, float mass = 1) {
        GameObject* g = rt.ActiveScene().CreateObject("Ball");
        g->transform().SetPosition(position);
        g->AddComponent<engine::SphereCollider>()->Radius = radius;
        auto* body = g->AddComponent<Rigidbody>();
        body->Mass = mass;
        return body;
    }
    // Frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kStep);
    }
    // Taking the base Behaviour lets the same helper read a body or a collider, which matters once
    // the body has been destroyed.
    static float Y(const engine::Behaviour* b) { return b->transform().Position().y; }

    // Must stay declared before physics: members are initialised in declaration order, and the
    // initialiser of physics calls into rt.
    engine::Runtime rt;
    Physics& physics = rt.AddSystem<Physics>();
};

TEST_F(BodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
    Floor();
    Rigidbody* ball = Ball({0, 5, 0});
    // The exact drop after 0.5 s is 1.226 m. Updating velocity before position would sum to 9.81 ×
    // 0.0004 × 325 = 1.275 m, and the 0.06 tolerance below covers that difference.
    Steps(25);
    // Half a second of free fall: 1.23 m, give or take the integration step.
    EXPECT_NEAR(Y(ball), 5 - 0.5f * 9.81f * 0.25f, 0.06f);
    EXPECT_LT(ball->velocity().y, -4.5f);
    // The whole 4.5 m fall takes a little under a second, so three more seconds leave time to
    // settle with the centre one radius above the floor.
    Steps(150);
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
    EXPECT_NEAR(ball->velocity().y, 0, 0.05f);
    EXPECT_NEAR(ball->transform().Position().x, 0, 1e-3f);
}

TEST_F(BodyTest, CentreOffsetMovesTheShapeNotTheFall) {
    Floor();
    Rigidbody* ball = Ball({0, 5, 0});
    ball->GetComponent<engine::SphereCollider>()->Center = {0, 1,
                                                            0};  // the shape sits a metre above the object
    Steps(200);
    // The sphere's centre rests at 0.5 and the object is a metre below it, hence -0.5, under the
    // floor's surface.
    EXPECT_NEAR(Y(ball), -0.5f, 0.02f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 units on a 2 kg body
};

// BodyTest already derives from testing::Test, so the parameter comes through WithParamInterface.
// TestWithParam would bring in a second Test base.
class ForceModeTest : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeScalesByMassAndTimeAsNamed) {
    Rigidbody* ball = Ball({0, 0, 0}, 0.5f, 2);
    ball->UseGravity = false;
    ball->AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(ball->velocity().x, GetParam().expectedSpeed, 1e-4f);
    // No force is added before this step. If the first one were still held, the Force case would
    // go from 0.1 to 0.2 m/s.
    Steps(1);
    EXPECT_NEAR(ball->velocity().x, GetParam().expectedSpeed, 1e-4f) << "a force lasts one step only";
}

// Expected speeds are 0.1, 0.2, 5 and 10 m/s: mass divides in Force and Impulse, the step length
// multiplies in Force and Acceleration. The lambda makes the case name part of the test name, so
// names must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 / 2.0f * kStep},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10 * kStep},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10 / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodyTest, ImpulseMovesTheBody) {
    Rigidbody* ball = Ball({0, 0, 0}, 0.5f, 2);
    ball->UseGravity = false;
    // 2 units on 2 kg give 1 m/s, read back before any step has run. One second of drift then
    // covers 1 m.
    ball->AddImpulse({2, 0, 0});
    EXPECT_NEAR(ball->velocity().x, 1, 1e-5f) << "an impulse changes the velocity at once";
    Steps(50);
    EXPECT_NEAR(ball->transform().Position().x, 1, 1e-3f);
}

TEST_F(BodyTest, VelocityGivenBeforeTheBodyHasAShapeIsKept) {
    GameObject* g = rt.ActiveScene().CreateObject("Late");
    auto* body = g->AddComponent<Rigidbody>();
    body->UseGravity = false;
    // Both calls come before the collider exists, so adding the shape must not reset the motion.
    // The y result of 1 m also depends on the default mass being 1.
    body->SetVelocity({0, 0, 3});
    body->AddImpulse({0, 1, 0});
    g->AddComponent<engine::SphereCollider>();
    Steps(50);
    EXPECT_NEAR(g->transform().Position().z, 3, 1e-3f);
    EXPECT_NEAR(g->transform().Position().y, 1, 1e-3f);
}

TEST_F(BodyTest, DragSlowsAsPerSecondDamping) {
    Rigidbody* ball = Ball({0, 0, 0});
    ball->UseGravity = false;
    ball->Drag = 1;
    ball->SetVelocity({10, 0, 0});
    Steps(50);
    // Dividing by 1.02 fifty times leaves 3.715 m/s. The tolerance also admits exact exponential
    // decay, 3.679, but not 3.642, the result of multiplying by 0.98 each step.
    EXPECT_NEAR(ball->velocity().x, 10 / std::pow(1 + kStep, 50.0f), 0.05f);
}

struct SpinCase {
    const char* name;
    engine::RigidbodyConstraints constraints;
    bool spins;
};

class SpinTest : public BodyTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, FrozenRotationIgnoresTorque) {
    Rigidbody* ball = Ball({0, 0, 0});
    ball->UseGravity = false;
    ball->Constraints = GetParam().constraints;
    ball->AddTorque({0, 0, 5}, ForceMode::Impulse);
    Steps(10);
    // Comparing the two booleans lets one body serve the spinning and the frozen cases. The angle
    // is checked as well as the speed, so the spin has to reach the transform.
    EXPECT_EQ(std::abs(ball->angularVelocity().z) > 1, GetParam().spins);
    EXPECT_EQ(std::abs(ball->transform().EulerAngles().z) > 1, GetParam().spins);
}

// FreezeXOnly shows that locking one axis leaves a torque about another axis working.
INSTANTIATE_TEST_SUITE_P(
    Constraints, SpinTest,
    ::testing::Values(SpinCase{"Free", engine::RigidbodyConstraints::None, true},
                      SpinCase{"FreezeRotation", engine::RigidbodyConstraints::FreezeRotation, false},
                      SpinCase{"FreezeZ", engine::RigidbodyConstraints::FreezeRotationZ, false},
                      SpinCase{"FreezeXOnly", engine::RigidbodyConstraints::FreezeRotationX, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndMovePositionGivesItSpeed) {
    Rigidbody* lift = Ball({0, 2, 0});
    lift->IsKinematic = true;
    Steps(10);
    EXPECT_FLOAT_EQ(Y(lift), 2) << "gravity does not move a kinematic body";
    // Moving 0.1 m within one step of 0.02 s amounts to 5 m/s, the speed expected below.
    lift->MovePosition({0, 2.1f, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(Y(lift), 2.1f);
    EXPECT_NEAR(lift->velocity().y, 0.1f / kStep, 0.01f);
    lift->IsKinematic = false;
    // From rest, 0.2 s of fall takes it from 2.1 to about 1.9. Had it kept the 5 m/s upwards it
    // would be near 2.9, so the check also rules that out.
    Steps(10);
    EXPECT_LT(Y(lift), 2.0f) << "made dynamic, it falls";
}

TEST_F(BodyTest, KinematicBodyPushesADynamicOne) {
    Floor();
    Rigidbody* ball = Ball({0, 0.5f, 0});
    Rigidbody* pusher = Ball({-3, 0.5f, 0});
    pusher->IsKinematic = true;
    for (int i = 0; i < 60; ++i) {
        // 0.05 m per step over 60 steps brings the pusher from x = -3 to 0. Two radii of 0.5 then
        // need the ball about 1 m ahead, and 0.95 allows for slight overlap.
        pusher->MovePosition(pusher->transform().Position() + vec3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_GT(ball->transform().Position().x, 0.5f);
    EXPECT_GE(ball->transform().Position().x - pusher->transform().Position().x, 0.95f)
        << "not passed through";
}

TEST_F(BodyTest, TeleportedBodyCarriesOnFromTheNewPlace) {
    Rigidbody* ball = Ball({0, 0, 0});
    ball->UseGravity = false;
    ball->SetVelocity({1, 0, 0});
    Steps(10);
    // The jump must neither clear the velocity nor count as motion: 0.2 s at 1 m/s from x = 20
    // gives 20.2.
    ball->transform().SetPosition({20, 0, 0});
    Steps(10);
    EXPECT_NEAR(ball->transform().Position().x, 20.2f, 1e-3f);
}

TEST_F(BodyTest, IgnoredLayerPairFallsThrough) {
    Floor()->gameObject().SetLayer(9);
    Rigidbody* ball = Ball({0, 2, 0});
    ball->gameObject().SetLayer(8);
    // Both layers were assigned after the colliders were created, so the rule has to apply to
    // existing objects. Blocked, the ball would rest at 0.5; unblocked, two seconds of fall take
    // it far below -2.
    Physics::IgnoreLayerCollision(8, 9);
    Steps(100);
    EXPECT_LT(Y(ball), -2.0f);
}

TEST_F(BodyTest, RemovingTheBodyLeavesAStaticCollider) {
    Rigidbody* ball = Ball({0, 2, 0});
    Steps(5);
    auto* sphere = ball->GetComponent<engine::SphereCollider>();
    engine::Destroy(ball);
    Steps(1);
    // Sampled one step after the Destroy call, so the comparison holds whether the removal happens
    // at once or during that frame. The sphere was fetched beforehand because ball is not used
    // again.
    const float y = Y(sphere);
    Steps(20);
    EXPECT_FLOAT_EQ(Y(sphere), y);
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
}

// ---- Character motion ----

class MotionTest : public BodyTest {
protected:
    CharacterMotion* Character(vec3 feet) {
        GameObject* g = rt.ActiveScene().CreateObject("Hero");
        g->transform().SetPosition(feet);
        auto* c = g->AddComponent<CharacterMotion>();
        c->Center = {0, 1, 0};  // the object stands at the capsule's feet
        return c;
    }
    // Frames of 1/60 s, each calling SimpleMove like a controller's Update.
    void Walk(CharacterMotion* c, vec3 speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            c->SimpleMove(speed);
            rt.Step(1.0f / 60.0f);
        }
    }
    // The object's position equals the feet because Character raises Center by 1; another Center
    // would make this a different point.
    static vec3 Feet(const CharacterMotion* c) { return c->transform().Position(); }
};

TEST_F(MotionTest, StandsGroundedOnTheFloorOneSkinAbove) {
    Floor();
    CharacterMotion* hero = Character({0, 0.5f, 0});
    Walk(hero, {0, 0, 0}, 60);
    EXPECT_TRUE(hero->isGrounded());
    EXPECT_NEAR(Feet(hero).y, hero->SkinWidth, 0.01f);
}

TEST_F(MotionTest, StopsAtAWall) {
    Floor();
    Box("Wall", {3, 2, 0}, {1, 4, 10});  // face at x = 2.5
    CharacterMotion* hero = Character({0, 0.1f, 0});
    Walk(hero, {6, 0, 0}, 120);
    EXPECT_LE(Feet(hero).x, 2.5f - hero->Radius);
    EXPECT_GE(Feet(hero).x, 2.5f - hero->Radius - hero->SkinWidth - 0.01f);
    // Tested with Any because the floor contact may set other flags at the same time.
    EXPECT_TRUE(Any(hero->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(hero->isGrounded());
}

TEST_F(MotionTest, SlidesAlongAWallItWalksInto) {
    Floor();
    Box("Wall", {3, 2, 0}, {1, 4, 40});
    CharacterMotion* hero = Character({1.5f, 0.1f, 0});
    // Starting at 1.5 with the wall's face at 2.5, the capsule has half a metre before contact.
    // Unhindered, z would gain 4 m, so 3.8 allows little loss to the wall.
    Walk(hero, {4, 0, 4}, 60);  // one second, diagonally into the wall
    EXPECT_LE(Feet(hero).x, 2.0f);
    EXPECT_GT(Feet(hero).z, 3.8f) << "the part along the wall is kept";
}

TEST_F(MotionTest, FallsOffAnEdge) {
    Floor({4, 1, 4});  // x from -2 to 2
    CharacterMotion* hero = Character({0, 0.1f, 0});
    // Falling the initial 0.1 m takes about 0.14 s, under 9 frames, so the character has landed
    // before it sets off.
    Walk(hero, {0, 0, 0}, 10);
    ASSERT_TRUE(hero->isGrounded());
    Walk(hero, {3, 0, 0}, 90);
    EXPECT_FALSE(hero->isGrounded());
    EXPECT_LT(Feet(hero).y, -1.0f);
    EXPECT_LT(hero->velocity().y, -3.0f) << "gravity builds up while falling";
}

TEST_F(MotionTest, FastMoveDoesNotTunnelThroughAThinWall) {
    Floor();
    Box("Pane", {3, 2, 0}, {0.05f, 4, 10});
    CharacterMotion* hero = Character({0, 0.1f, 0});
    // One call asks for 40 m with no step run. The pane is 5 cm thick, so checking the end
    // position alone would find nothing in the way.
    hero->Move({40, 0, 0});
    EXPECT_LT(Feet(hero).x, 3.0f - 0.025f - hero->Radius + 1e-3f);
}

struct StepCase {
    const char* name;
    float height;
    bool climbs;
};

class StepTest : public MotionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsOnlyStepsUpToTheOffset) {
    Floor();
    const float h = GetParam().height;
    // Centring at h / 2 puts the base on the floor and the top at h. The step runs from x = 2 to
    // 6, so a walk of 4.5 m ends on top of it.
    Box("Step", {4, h / 2, 0}, {4, h, 4});  // front at x = 2
    CharacterMotion* hero = Character({0, 0.1f, 0});
    Walk(hero, {3, 0, 0}, 90);
    if (GetParam().climbs) {
        EXPECT_GT(Feet(hero).x, 2.5f);
        EXPECT_NEAR(Feet(hero).y, h + hero->SkinWidth, 0.02f);
    } else {
        EXPECT_LT(Feet(hero).x, 2.0f - hero->Radius + 1e-3f);
        // A climb that was tried and failed must not leave the character raised.
        EXPECT_LT(Feet(hero).y, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"High", 0.6f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class SlopeTest : public MotionTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksUpSlopesUpToTheLimit) {
    Floor();
    // A long ramp rising towards +x from its foot near x = 1.
    const float a = glm::radians(GetParam().degrees);
    // The centre is placed so that the ramp's top face meets the floor: its lower edge lies at y =
    // 0 and x = 1 - 0.5 sin a, which is 0.79 at 25 degrees and 0.57 at 60.
    auto* ramp = Box("Ramp", {1 + 5 * std::cos(a), 5 * std::sin(a) - 0.5f * std::cos(a), 0}, {10, 1, 6});
    ramp->transform().SetEulerAngles({0, 0, GetParam().degrees});
    CharacterMotion* hero = Character({-1, 0.1f, 0});
    Walk(hero, {3, 0, 0}, 120);
    EXPECT_EQ(Feet(hero).y > 1.0f, GetParam().climbs) << "y = " << Feet(hero).y;
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{"Gentle", 25, true}, SlopeCase{"Steep", 60, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MotionTest, IsPushedOutOfAWallPlacedOverIt) {
    Floor();
    CharacterMotion* hero = Character({0, 0.1f, 0});
    Walk(hero, {0, 0, 0}, 5);
    Box("Door", {0.8f, 2, 0}, {1, 4, 4});  // its face at x = 0.3 cuts 0.2 into the capsule
    // Zero speed shows that the push needs no movement from the caller. With a radius of 0.5 the
    // hero must end at x = -0.2 or less.
    Walk(hero, {0, 0, 0}, 2);
    EXPECT_LE(Feet(hero).x, 0.3f - hero->Radius + 1e-3f);
}

TEST_F(MotionTest, IgnoredLayerDoesNotBlock) {
    Floor();
    Box("Ghost", {3, 2, 0}, {1, 4, 10})->gameObject().SetLayer(9);
    CharacterMotion* hero = Character({0, 0.1f, 0});
    hero->gameObject().SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    Walk(hero, {6, 0, 0}, 90);
    EXPECT_GT(Feet(hero).x, 5.0f);
}

// Counts the trigger callbacks of its object.
class TriggerCount : public engine::Behaviour {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
};

TEST_F(MotionTest, WalksThroughATriggerEnteringAndLeavingIt) {
    Floor();
    auto* zone = Box("Zone", {3, 1.01f, 0}, {1, 2, 4});  // clear of the floor
    zone->IsTrigger = true;
    auto* zoneCount = zone->gameObject().AddComponent<TriggerCount>();
    CharacterMotion* hero = Character({0, 0.1f, 0});
    auto* heroCount = hero->gameObject().AddComponent<TriggerCount>();
    Walk(hero, {4, 0, 0}, 120);
    EXPECT_GT(Feet(hero).x, 5.0f) << "a trigger does not block";
    // Exactly one, so staying inside for many frames must not count again. Both objects carry a
    // counter because both sides are to be told.
    EXPECT_EQ(zoneCount->enters, 1);
    EXPECT_EQ(zoneCount->exits, 1);
    EXPECT_EQ(heroCount->enters, 1);
    EXPECT_EQ(heroCount->exits, 1);
}

TEST_F(MotionTest, DynamicBodyBlocksTheCharacter) {
    Floor();
    Ball({2, 0.5f, 0});
    CharacterMotion* hero = Character({-1, 0.1f, 0});
    Walk(hero, {3, 0, 0}, 90);
    // The limit is 1.0, the touching distance from the ball's starting place, so the ball must not
    // be shoved ahead. Unblocked, the walk would end at 3.5.
    EXPECT_LE(Feet(hero).x, 2 - 0.5f - hero->Radius + 1e-3f);
    EXPECT_GT(Feet(hero).x, 0.5f);
}

}  // namespace

namespace {

// A building switched on around the character standing in it: wherever the capsule is caught,
// it gets out and walks on. Each case stands on its own patch of a wide floor.
TEST_F(MotionTest, IsNeverStuckInsideABoxThatAppearsAroundIt) {
    struct Case {
        const char* where;
        vec3 boxFromHero;
        vec3 walk;
    };
    const Case cases[] = {
        {"at the centre, walking north", {0, 1, 0}, {0, 0, 4}},
        {"at the centre, walking south", {0, 1, 0}, {0, 0, -4}},
        {"near the north face, walking south", {0, 1, 1.2f}, {0, 0, -4}},
        {"near the east face, walking west", {1.1f, 1, 0}, {-4, 0, 0}},
        {"standing still", {0.3f, 1, -0.2f}, {0, 0, 0}},
    };
    const vec3 half{1.6f, 1, 1.5f};
    Floor({400, 1, 40});
    // Five cases 60 m apart run from -150 to 90, inside a floor that reaches 200 each way. A walk
    // covers at most 6 m, so no case meets another's building.
    float x = -150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        CharacterMotion* hero = Character({x, 0.1f, 0});
        Walk(hero, {0, 0, 0}, 5);
        const vec3 centre = vec3(x, 0, 0) + c.boxFromHero;
        Box("Building", centre, half * 2.0f);
        Walk(hero, c.walk, 90);
        const vec3 d = glm::abs(Feet(hero) - centre);
        // Clear on one horizontal axis is enough, with limits of 2.09 on x and 1.99 on z for a
        // radius of 0.5. Height is left out, so ending up on the roof does not pass.
        EXPECT_TRUE(d.x >= half.x + hero->Radius - 0.01f || d.z >= half.z + hero->Radius - 0.01f)
            << "outside the walls, at " << Feet(hero).x - x << ", " << Feet(hero).z;
        if (c.walk != vec3(0)) {
            // The walk vector has length 4, so a product above 1 means more than 0.25 m gained in
            // the walking direction.
            EXPECT_GT(glm::dot(Feet(hero) - vec3(x, 0, 0), c.walk), 1.0f) << "walked on";
        }
        x += 60;
    }
}

}  // namespace
