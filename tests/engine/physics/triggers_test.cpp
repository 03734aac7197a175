/*
 * Runs the physics system through real frames and compares the trigger callbacks it sends with
 * exact lists of text lines. The fixture's helpers put a TriggerLog on an object before its
 * collider, and the logs share the fixture's one events vector, so the order of lines is the order
 * of callbacks across objects. A test places, moves or switches something, steps the runtime, then
 * calls Take(), which also empties the vector. Each expectation therefore covers everything since
 * the previous Take(), unwanted events included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Collider;
using engine::GameObject;
using glm::vec3;

// Writes "<object> enter|exit <other object>" for every trigger callback it receives.
class TriggerLog : public engine::Behaviour {
public:
    // Must be set before the first callback, because Record dereferences it; TriggerTest::Log does
    // so right after adding the component.
    std::vector<std::string>* log = nullptr;
    // Tells several logs on one object apart: tag "#2" on Gate writes "Gate#2 enter Ball".
    std::string tag;
    Collider* lastOther = nullptr;
    // Sampled inside the callback, so it gives the position at the moment of the event, not at the
    // end of the frame.
    float xAtLastCall = 0;

    void OnTriggerEnter(Collider& other) override { Record("enter", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }

private:
    void Record(const char* what, Collider& other) {
        lastOther = &other;
        xAtLastCall = other.transform().Position().x;
        log->push_back(gameObject().Name() + tag + " " + what + " " + other.gameObject().Name());
    }
};

class TriggerTest : public ::testing::Test {
protected:
    // The position is in world space even with a parent: Wheel placed at -5 under Cart at -5
    // reaches 0 once Cart moves to 0.
    GameObject* Object(const std::string& name, vec3 position, engine::Transform* parent = nullptr) {
        GameObject* g = rt.ActiveScene().CreateObject(name, parent);
        g->transform().SetPosition(position);
        Log(*g);
        return g;
    }
    TriggerLog* Log(GameObject& g, std::string tag = "") {
        auto* log = g.AddComponent<TriggerLog>();
        log->log = &events;
        log->tag = std::move(tag);
        return log;
    }
    // Size is the full width, so 2 puts the faces at -1 and 1. The fields are set before any frame
    // runs, so the first step already sees the finished shape.
    engine::BoxCollider* Box(const std::string& name, vec3 position, vec3 size, bool trigger) {
        auto* box = Object(name, position)->AddComponent<engine::BoxCollider>();
        box->Size = size;
        box->IsTrigger = trigger;
        return box;
    }
    engine::SphereCollider* Sphere(const std::string& name, vec3 position, float radius,
                                   bool trigger = false) {
        auto* sphere = Object(name, position)->AddComponent<engine::SphereCollider>();
        sphere->Radius = radius;
        sphere->IsTrigger = trigger;
        return sphere;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60.0f);
    }
    // Two frames of 1/60 s always hold at least one fixed step.
    void Settle() { Frames(2); }
    // Hands over the lines and leaves the vector empty, so the next check starts fresh.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    engine::Runtime rt;
    // Declared after rt because its initializer calls rt.
    engine::Physics& physics = rt.AddSystem<engine::Physics>();
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;
// Vectors compare in order, so these fit only tests that make Gate before Ball: the earlier
// collider's side hears first.
const Events kEnter{"Gate enter Ball", "Ball enter Gate"};
const Events kExit{"Gate exit Ball", "Ball exit Gate"};

TEST_F(TriggerTest, SphereCrossingATriggerEntersOnTouchAndLeavesOnceClear) {
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {-3, 0, 0}, 0.5f);
    TriggerLog* gateLog = rt.ActiveScene().Find("Gate")->GetComponent<TriggerLog>();
    std::vector<float> enterX, exitX;
    // 130 moves of 0.05 carry the ball from -3 to 3.5, well past the point where it leaves at 1.5.
    for (int frame = 0; frame < 130; ++frame) {
        ball->transform().Translate({0.05f, 0, 0});
        Frames(1);
        for (const std::string& e : Take()) {
            if (e == "Gate enter Ball") enterX.push_back(gateLog->xAtLastCall);
            if (e == "Gate exit Ball") exitX.push_back(gateLog->xAtLastCall);
        }
    }
    ASSERT_EQ(enterX.size(), 1u);
    ASSERT_EQ(exitX.size(), 1u);
    // Surfaces meet at x = -1.5 and part at 1.5; a fixed step may trail the frame by one move.
    EXPECT_GE(enterX[0], -1.5f - 1e-3f);
    // The 0.1 is two moves: up to one to pass the touching point, and one more if the step comes a
    // frame late.
    EXPECT_LE(enterX[0], -1.5f + 0.1f + 1e-4f);
    // No slack below 1.5: an exit while the shapes still touch is a failure.
    EXPECT_GE(exitX[0], 1.5f);
    EXPECT_LE(exitX[0], 1.5f + 0.1f + 1e-4f);
}

TEST_F(TriggerTest, EveryEnabledComponentOfBothObjectsHearsWithTheOtherCollider) {
    auto* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    TriggerLog* second = Log(gate->gameObject(), "#2");
    TriggerLog* muted = Log(gate->gameObject(), "#muted");
    // A disabled component must stay silent while the other two logs on its object still hear.
    muted->SetEnabled(false);
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Settle();
    // Logs on one object hear in the order they were added, and Gate finishes before Ball starts.
    EXPECT_EQ(Take(), (Events{"Gate enter Ball", "Gate#2 enter Ball", "Ball enter Gate"}));
    EXPECT_EQ(second->lastOther, ball);
    EXPECT_EQ(ball->GetComponent<TriggerLog>()->lastOther, gate);
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "staying inside is not a new enter";
}

// Cart has no collider of its own. The event goes to the collider's object and then to the object
// with the body above it, while Gate hears once, about Wheel.
TEST_F(TriggerTest, BodyObjectHearsAboutItsChildCollider) {
    GameObject* cart = Object("Cart", {-5, 0, 0});
    // Kinematic keeps gravity from moving the cart, so only SetPosition does.
    cart->AddComponent<engine::Rigidbody>()->IsKinematic = true;
    GameObject* wheel = Object("Wheel", {-5, 0, 0}, &cart->transform());
    wheel->AddComponent<engine::SphereCollider>()->Radius = 0.5f;
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    cart->transform().SetPosition({0, 0, 0});
    Settle();
    // The earlier-made collider's side hears first.
    EXPECT_EQ(Take(), (Events{"Wheel enter Gate", "Cart enter Gate", "Gate enter Wheel"}));
}

struct WayIn {
    const char* name;
    void (*leave)(Collider&);
    void (*back)(Collider&);
};

// Each TEST_P below runs once per way of leaving the world: the collider switched off, or its
// whole object.
class JoinInsideTest : public TriggerTest, public ::testing::WithParamInterface<WayIn> {};

TEST_P(JoinInsideTest, JoiningInsideEntersWithoutMoving) {
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0.5f, 0, 0}, 0.5f);
    // Leaves before the first step, so physics has not yet seen the ball inside.
    GetParam().leave(*ball);
    Frames(3);
    EXPECT_TRUE(Take().empty());
    // Nothing moves here; returning to the world must be enough to find the overlap.
    GetParam().back(*ball);
    Settle();
    EXPECT_EQ(Take(), kEnter);
}

TEST_P(JoinInsideTest, LeavingTheWorldInsideIsForgottenWithoutExit) {
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0.5f, 0, 0}, 0.5f);
    Settle();
    ASSERT_EQ(Take(), kEnter);
    // The pair has to be forgotten here, or the return below would look like staying inside and
    // send no enter.
    GetParam().leave(*ball);
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "no exit for a collider that left while inside";
    GetParam().back(*ball);
    Settle();
    EXPECT_EQ(Take(), kEnter) << "coming back inside is a fresh enter";
}

// The first way leaves the ball's own log running, so the missing exit cannot be put down to a
// silenced listener. The lambdas capture nothing, which lets them convert to plain function
// pointers.
const WayIn kWaysIn[] = {
    {"ColliderDisabled", [](Collider& c) { c.SetEnabled(false); }, [](Collider& c) { c.SetEnabled(true); }},
    {"ObjectDeactivated", [](Collider& c) { c.gameObject().SetActive(false); },
     [](Collider& c) { c.gameObject().SetActive(true); }},
};
INSTANTIATE_TEST_SUITE_P(Ways, JoinInsideTest, ::testing::ValuesIn(kWaysIn),
                         [](const auto& param) { return std::string(param.param.name); });

// No step runs between leaving and returning, so comparing overlaps step by step would show no
// change. The return must still count as a new enter, and the old stay ends without an exit.
TEST_P(JoinInsideTest, LeavingAndComingBackBetweenStepsEntersAgain) {
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0.5f, 0, 0}, 0.5f);
    Settle();
    ASSERT_EQ(Take(), kEnter);
    GetParam().leave(*ball);
    GetParam().back(*ball);
    Settle();
    EXPECT_EQ(Take(), kEnter);
}

TEST_F(TriggerTest, DestroyedInsideGetsNoExit) {
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0.5f, 0, 0}, 0.5f);
    Settle();
    ASSERT_EQ(Take(), kEnter);
    // Gate and its log live on, so the silence below covers the surviving side too. The ball
    // pointer must not be used after this.
    engine::Destroy(&ball->gameObject());
    Frames(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, TeleportsInAndOutEnterAndExitAtOnce) {
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {10, 0, 0}, 0.5f);
    Settle();
    ball->transform().SetPosition({0, 0, 0});
    Settle();
    // Also proves that nothing fired while the ball rested at 10, since the log was not emptied
    // after the first Settle().
    EXPECT_EQ(Take(), kEnter);
    ball->transform().SetPosition({-10, 0, 0});
    Settle();
    EXPECT_EQ(Take(), kExit);
}

struct Placement {
    const char* name;
    vec3 ball;
    float gateYaw;      // degrees about Y
    float parentScale;  // the gate's size is 2 / parentScale, scaled back by its parent
    bool touches;
    bool boundsOverlap;  // bounding boxes overlap although the shapes may not
};

class PlacementTest : public TriggerTest, public ::testing::WithParamInterface<Placement> {};

// Near misses lie within Bullet's broadphase padding, so only the narrow phase can tell them apart.
TEST_P(PlacementTest, OnlyTouchingShapesFire) {
    const Placement& p = GetParam();
    GameObject* holder = rt.ActiveScene().CreateObject("Holder");
    holder->transform().SetLocalScale(vec3(p.parentScale));
    GameObject* gate = Object("Gate", {0, 0, 0}, &holder->transform());
    gate->transform().SetEulerAngles({0, p.gateYaw, 0});
    auto* box = gate->AddComponent<engine::BoxCollider>();
    // Parent scale and size cancel out: at scale 4 the size is 0.5, and 0.5 * 4 = 2. The gate is 2
    // wide in the world for every row.
    box->Size = vec3(2.0f / p.parentScale);
    box->IsTrigger = true;
    auto* ball = Sphere("Ball", {20, 0, 0}, 0.5f);
    Settle();
    // Moved in, as in play: Bullet pads the bounds of what moves, so near misses reach the narrow phase.
    ball->transform().SetPosition(p.ball);
    // Checks the row's own premise before any step runs. A row with overlapping bounds but no
    // touch proves something only if the bounds really overlap.
    ASSERT_EQ(box->bounds().Intersects(ball->bounds()), p.boundsOverlap);
    Frames(2);
    EXPECT_EQ(Take(), p.touches ? kEnter : Events{});
}

// Distances are from the ball's surface to the gate's. For NearCornerApart the centre is 0.3 from
// the corner on each axis, 0.3 * sqrt(3) = 0.52, less the radius 0.5 leaves 0.02. For
// TurnedFaceApart the centre is 1.2 * sqrt(2) = 1.70 out along the diagonal, less the face at 1
// and the radius leaves 0.2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PlacementTest,
    ::testing::Values(Placement{"NearCornerApart", {1.3f, 1.3f, 1.3f}, 0, 1, false, true},  // 0.02 apart
                      Placement{"IntoCorner", {1.25f, 1.25f, 1.25f}, 0, 1, true, true},     // 0.07 deep
                      Placement{"JustOffFace", {1.52f, 0, 0}, 0, 1, false, false},          // 0.02 apart
                      Placement{"JustIntoFace", {1.48f, 0, 0}, 0, 1, true, true},           // 0.02 deep
                      Placement{"HairOffFace", {1.505f, 0, 0}, 0, 1, false, false},         // 0.005 apart
                      Placement{"TurnedFaceApart", {1.2f, 0, 1.2f}, 45, 1, false, true},    // 0.2 apart
                      Placement{"TurnedFaceInto", {0.9f, 0, 0.9f}, 45, 1, true, true},      // 0.23 deep
                      Placement{"ScaledUpReaches", {1.45f, 0, 0}, 0, 4, true, true},  // 2 world units wide
                      Placement{"ScaledUpStillApart", {1.55f, 0, 0}, 0, 4, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, CapsuleAxisDecidesTheTouch) {
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    // Height includes the caps, so the rod reaches 2 along its axis and 0.5 across it. From z =
    // 2.4 that ends at 1.9 lying along X and at 0.4 along Z, against the gate's face at 1.
    GameObject* rod = Object("Rod", {0, 0, 2.4f});
    auto* capsule = rod->AddComponent<engine::CapsuleCollider>();
    capsule->Radius = 0.5f;
    capsule->Height = 4.0f;
    capsule->Direction = 0;  // along X: its end caps stay 0.9 from the gate
    Frames(2);
    EXPECT_TRUE(Take().empty());
    // The rod does not move; the changed field alone must give physics the new shape.
    capsule->Direction = 2;  // along Z: reaches 0.6 into the gate
    Frames(2);
    EXPECT_EQ(Take(), (Events{"Gate enter Rod", "Rod enter Gate"}));
}

TEST_F(TriggerTest, LayerMatrixDecidesWhetherAPairExists) {
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true)->gameObject().SetLayer(9);
    Sphere("Ball", {0, 0, 0}, 0.5f)->gameObject().SetLayer(8);
    engine::Physics::IgnoreLayerCollision(8, 9);
    Frames(3);
    EXPECT_TRUE(Take().empty());
    // Asked with the layers swapped, since the matrix is symmetric.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 8));
    // The shapes already overlap, so allowing the pair again must itself produce the enter.
    engine::Physics::IgnoreLayerCollision(9, 8, false);
    Settle();
    EXPECT_EQ(Take(), kEnter);
}

TEST_F(TriggerTest, PairNeedsATrigger) {
    auto* a = Box("A", {0, 0, 0}, {2, 2, 2}, false);
    auto* b = Box("B", {0.5f, 0, 0}, {2, 2, 2}, false);
    Frames(2);
    EXPECT_TRUE(Take().empty()) << "two solid shapes are not a trigger pair";
    // One trigger of the two is enough, and both sides hear.
    b->IsTrigger = true;
    Settle();
    EXPECT_EQ(Take(), (Events{"A enter B", "B enter A"}));
    a->IsTrigger = true;
    Settle();
    EXPECT_TRUE(Take().empty()) << "two triggers still touch; no new event";
}

TEST_F(TriggerTest, BodyFallingIntoTriggerStaysInsideWhileAsleep) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    // The gate spans y 0.01 to 2.01 and the floor's top is at 0, so the two never pair up and the
    // log holds only the ball's events.
    Box("Gate", {0, 1.01f, 0}, {4, 2, 4}, true);  // clear of the floor
    auto* ball = Sphere("Ball", {0, 5, 0}, 0.5f);
    auto* body = ball->gameObject().AddComponent<engine::Rigidbody>();
    // Five seconds, enough to fall, settle and go to sleep.
    Frames(300);
    // One enter and no exit over the whole run: falling asleep must not look like leaving. Landing
    // on the solid floor adds no line.
    EXPECT_EQ(Take(), kEnter);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f);
}

// Switches off the collider that enters its trigger, as a pickup does.
class Consumer : public engine::Behaviour {
public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(TriggerTest, HandlerSwitchingOffTheOtherColliderStopsItsCallbacks) {
    auto* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    // Added after Gate's log, so the log writes its line before this switches the ball off.
    gate->gameObject().AddComponent<Consumer>();
    auto* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Settle();
    EXPECT_EQ(Take(), (Events{"Gate enter Ball"})) << "the ball left the world before its own turn";
    EXPECT_FALSE(ball->IsInWorld());
    // Leaving the world from inside a handler sends no late exit either.
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
