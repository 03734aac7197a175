/*
 * Plays tweens through whole frames of a real runtime and checks what they write, when they end
 * and which hooks they call. A test builds tweens with the static functions of Tweens, advances
 * the runtime a counted number of frames, then reads the transform or the captured local that the
 * tween drives. Time is counted in frames, so 30 steps of 1/60 s play a tween of 0.5 s, and
 * several tests look one frame before the due frame as well as on it. The later tests cover
 * ownership: who can kill a tween, what a destroyed owner does to it and what a handle still does
 * once its tween has ended.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/math/animation_curve.h"

namespace engine {
namespace {

// The default frame length. Durations in the tests are picked to be whole numbers of these: 0.2 s
// is 12 frames, 0.35 s is 21 and 0.5 s is 30.
constexpr float kDt = 1.0f / 60.0f;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 0) {
    // Compares component by component, so the default tolerance of 0 demands exact equality. A NaN
    // fails too, because its comparison is false.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    // Prints both vectors, which a bare boolean check could not show on failure.
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Something for a tween to belong to; when armed it destroys its object in its Update, early in
// the frame, before the tweens step.
class Holder : public Behaviour {
public:
    bool DestroyInUpdate = false;

private:
    // Destroy only marks the object here; it still exists when the tweens step later in the same
    // frame, which is the situation the flag is there to create.
    void Update() override {
        if (DestroyInUpdate) Destroy(&gameObject());
    }
};

// GoogleTest builds a new fixture for each test, so the scene and the tween system start empty
// each time. The time scale is set through a static call instead, and the tests that change it put
// it back to 1.
class TweenTest : public ::testing::Test {
protected:
    // The static Tweens calls need the system registered before a test body runs. rt is declared
    // last but, as a member, is already constructed when this body executes.
    TweenTest() { rt.AddSystem<Tweens>(); }
    GameObject* Make(const std::string& name = "A", Transform* parent = nullptr) {
        return rt.ActiveScene().CreateObject(name, parent);
    }
    // Steps the whole runtime, not only the tweens, so component updates and the destruction at
    // the end of a frame happen as well.
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    Runtime rt;
};

// Each row builds a tween of 0.5 s and reads the value it drives.
struct EndCase {
    const char* name;
    // May be left empty when the fresh object's state will do; the loop tests it first, since
    // calling an empty std::function throws.
    std::function<void(Transform&)> prepare;
    std::function<Tween(Transform&)> build;
    std::function<glm::vec3(Transform&)> read;
    glm::vec3 end;
    // 0 where the end must be hit exactly. The two rows whose result passes through a rotation
    // allow 1e-5 for rounding.
    float tolerance;
};

TEST_F(TweenTest, EveryKindLandsOnItsEndAtItsDurationAndCompletesOnce) {
    // The setters capture these locals by reference, so they are declared outside the loop and
    // outlive the tweens that write them.
    float value = 0;
    int counter = 0;
    glm::vec4 colour{0.2f, 0.4f, 0.6f, 1.0f};
    const std::vector<EndCase> cases = {
        {"Move",
         {},
         [](Transform& t) {
             return Tweens::Move(t, {3, -2, 5}, 0.5f);
         },
         [](Transform& t) { return t.Position(); },
         {3, -2, 5},
         0},
        {"Move under a turned parent",
         [this](Transform& t) {
             // The target is a world position, so a parent that is moved and turned must not
             // change where the object ends; only rounding on the way through the parent's space
             // is allowed for.
             auto* parent = Make("Parent");
             parent->transform().SetPosition({10, 0, 0});
             parent->transform().SetEulerAngles({0, 90, 0});
             t.SetParent(&parent->transform());
         },
         [](Transform& t) {
             return Tweens::Move(t, {3, -2, 5}, 0.5f);
         },
         [](Transform& t) { return t.Position(); },
         {3, -2, 5},
         1e-5f},
        {"LocalMove",
         [](Transform& t) {
             t.SetLocalPosition({1, 1, 1});
         },
         [](Transform& t) {
             return Tweens::LocalMove(t, {0, 4, 0}, 0.5f);
         },
         [](Transform& t) { return t.LocalPosition(); },
         {0, 4, 0},
         0},
        {"MoveY leaves x and z",
         [](Transform& t) {
             t.SetPosition({7, 1, -3});
         },
         [](Transform& t) { return Tweens::MoveY(t, 9, 0.5f); },
         [](Transform& t) { return t.Position(); },
         {7, 9, -3},
         0},
        {"LocalMoveZ",
         [](Transform& t) {
             t.SetLocalPosition({1, 2, 3});
         },
         [](Transform& t) { return Tweens::LocalMoveZ(t, -1, 0.5f); },
         [](Transform& t) { return t.LocalPosition(); },
         {1, 2, -1},
         0},
        {"MoveBy",
         [](Transform& t) {
             t.SetPosition({1, 2, 3});
         },
         [](Transform& t) {
             return Tweens::MoveBy(t, {1, -1, 0.5f}, 0.5f);
         },
         [](Transform& t) { return t.Position(); },
         {2, 1, 3.5f},
         0},
        {"Scale uniform",
         {},
         [](Transform& t) { return Tweens::Scale(t, 0.2f, 0.5f); },
         [](Transform& t) { return t.LocalScale(); },
         {0.2f, 0.2f, 0.2f},
         0},
        {"ScaleY leaves x and z",
         [](Transform& t) {
             t.SetLocalScale({2, 1, 3});
         },
         [](Transform& t) { return Tweens::ScaleY(t, 1.25f, 0.5f); },
         [](Transform& t) { return t.LocalScale(); },
         {2, 1.25f, 3},
         0},
        {"Rotate",
         {},
         [](Transform& t) {
             // A yaw of 90 degrees turns the forward axis from +z to +x, which is the end this row
             // expects.
             return Tweens::Rotate(t, {0, 90, 0}, 0.5f);
         },
         [](Transform& t) { return t.Forward(); },
         {1, 0, 0},
         1e-5f},
        {"Value",
         {},
         [&](Transform& t) {
             return Tweens::Value(
                 -4, 12.5f, 0.5f, [&](float v) { value = v; }, &t.gameObject());
         },
         [&](Transform&) { return glm::vec3(value); },
         glm::vec3(12.5f),
         0},
        {"To int",
         {},
         [&](Transform& t) {
             // The end of 700 is large enough to show an early arrival in whole numbers. At frame
             // 29 of 30 the default OutQuad has done 1 - (1/30)^2 = 0.9989 of the way, about
             // 699.2, which gives 699 whether rounded or truncated. An end of 400 would be at
             // 399.6 and could round to 400 too soon.
             return Tweens::To([&] { return counter; }, [&](int v) { counter = v; }, 700, 0.5f,
                               &t.gameObject());
         },
         [&](Transform&) { return glm::vec3(float(counter)); },
         glm::vec3(700),
         0},
        {"Fade keeps the colour",
         {},
         [&](Transform& t) {
             // Only alpha may change. The read below packs red, green and alpha into one vector,
             // so a fade that touched red or green would fail as well.
             return Tweens::Fade([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, 0, 0.5f,
                                 &t.gameObject());
         },
         [&](Transform&) { return glm::vec3(colour.r, colour.g, colour.a); },
         {0.2f, 0.4f, 0},
         0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* g = Make();
        Transform& t = g->transform();
        // Runs before the tween is built, so that the tween starts from the prepared state.
        if (c.prepare) c.prepare(t);
        int completed = 0;
        Tween tween = c.build(t).OnComplete([&] { ++completed; });
        // 29 frames are 0.483 s of the 0.5 s, the last moment at which the value must still be
        // short of its end.
        Frames(29);
        EXPECT_FALSE(Near(c.read(t), c.end, c.tolerance)) << "arrived early";
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(tween.IsActive());
        Frames(1);
        EXPECT_TRUE(Near(c.read(t), c.end, c.tolerance));
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
        // Extra frames show that an ended tween neither writes past its end nor completes a second
        // time.
        Frames(5);
        EXPECT_TRUE(Near(c.read(t), c.end, c.tolerance));
        EXPECT_EQ(completed, 1);
        rt.DestroyImmediate(g);
    }
    // Ended tweens must leave the count, not just go quiet.
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, HooksFireInPlayOrder) {
    std::vector<std::string> log;
    auto* g = Make();
    // One frame is as long as one loop. The first frame gives start, update, step; the second
    // gives update, step, complete, kill. Start is logged once although there are two loops.
    Tweens::MoveX(g->transform(), 1, 0.25f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Frames(2, 0.25f);
    // Frames after the end must add nothing to the log.
    Frames(2, 0.25f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "update", "step", "update", "step", "complete", "kill"}));
}

struct EaseCase {
    const char* name;
    std::function<void(Tween&)> apply;
    float atHalf;  // progress at half the duration
};

TEST_F(TweenTest, EasingShapesTheMiddleButNotTheEnds) {
    // The middle key lies off the straight line, so the curve row reads 80 at half time and cannot
    // be mistaken for linear, which reads 50.
    AnimationCurve curve({{0, 0}, {0.5f, 0.8f}, {1, 1}});
    const std::vector<EaseCase> cases = {
        {"Linear", [](Tween& t) { t.SetEase(Ease::Linear); }, 0.5f},
        {"InQuad", [](Tween& t) { t.SetEase(Ease::InQuad); }, 0.25f},
        {"default OutQuad", [](Tween&) {}, 0.75f},
        {"curve", [&](Tween& t) { t.SetEase(curve); }, 0.8f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        float v = -1;
        Tween t = Tweens::Value(0, 100, 1, [&](float x) { v = x; });
        // The ease is set after the tween exists but before its first step, so it shapes the whole
        // run.
        c.apply(t);
        // Half of the one-second duration. InQuad gives 0.5^2 = 0.25 and OutQuad 1 - 0.5^2 = 0.75.
        // Quarter seconds add up exactly in binary, so the end can be compared without a
        // tolerance.
        Frames(2, 0.25f);
        EXPECT_NEAR(v, 100 * c.atHalf, 1e-3f);
        Frames(2, 0.25f);
        EXPECT_EQ(v, 100);
    }
}

TEST_F(TweenTest, OutBackOvershootsThenSettlesOnTheEnd) {
    auto* g = Make();
    Tweens::Scale(g->transform(), 1, 0.35f).SetEase(Ease::OutBack);
    // Set after the tween is made but before it steps. The start value is read when the tween
    // starts, so it runs from 0 to 1; had it been read at creation, the tween would go from 1 to 1
    // and never overshoot.
    g->transform().SetLocalScale(glm::vec3(0));
    float highest = 0;
    // 30 frames outlast the 21 of the tween, so the peak is caught on the way and the final check
    // sees the value at rest.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        highest = std::max(highest, g->transform().LocalScale().x);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(g->transform().LocalScale(), glm::vec3(1));
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
    auto* g = Make();
    int started = 0;
    Tweens::MoveX(g->transform(), 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Frames(15);
    g->transform().SetPosition({4, 0, 0});  // moved while the tween waits
    // Frame 29 of the 30 frames of delay. The position is still the 4 set by hand, so a waiting
    // tween writes nothing.
    Frames(14);
    EXPECT_EQ(g->transform().Position().x, 4);
    EXPECT_EQ(started, 0);
    // Frame 45, 0.75 s after creation and halfway through the move: 4 + (10 - 4) * 0.5 = 7. A
    // start value taken at creation would give 5 here.
    Frames(16);  // 0.25 s into the move, which now runs from 4
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(g->transform().Position().x, 7, 1e-4f);
    Frames(15);
    EXPECT_EQ(g->transform().Position().x, 10);
}

// The two expected values for a tween from 0 to 10. A quarter into the second loop, Restart is at
// 2.5 again, Yoyo is on its way back at 7.5 and Incremental has gone on to 12.5. At the end, Yoyo
// rests on 10 after an odd number of loops and on 0 after an even one, while Incremental reaches 3
// * 10 = 30.
struct LoopCase {
    LoopType type;
    int loops;
    float afterOneAndAQuarter;
    float final;
};

TEST_F(TweenTest, LoopsRestartYoyoOrCarryOnAndReportEveryLoop) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 2.5f, 10},
        {LoopType::Yoyo, 3, 7.5f, 10},
        {LoopType::Yoyo, 2, 7.5f, 0},
        {LoopType::Incremental, 3, 12.5f, 30},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " x" << c.loops);
        float v = -1;
        int steps = 0, completes = 0;
        Tween t = Tweens::Value(0, 10, 0.25f, [&](float x) { v = x; })
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        // A power of two, so 16 frames make exactly one loop of 0.25 s and rounding cannot shift a
        // loop's end to a neighbouring frame.
        const float dt = 1.0f / 64;
        // 20 frames are 16 + 4, one loop and a quarter.
        Frames(20, dt);
        EXPECT_NEAR(v, c.afterOneAndAQuarter, 1e-4f);
        EXPECT_EQ(steps, 1);
        // Stops one frame short of the end. For 3 loops that is 48 - 20 - 1 = 27 more frames, 47
        // in total, and the next one must finish the tween.
        Frames(16 * c.loops - 20 - 1, dt);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completes, 0);
        Frames(1, dt);
        EXPECT_EQ(v, c.final);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
    int steps = 0;
    Tween t =
        Tweens::Value(0, 1, 0.1f, [](float) {}).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // 1.05 s is ten loops of 0.1 s and half of the eleventh. Stopping in mid-loop keeps the
    // rounding of 0.01 from deciding whether ten loops or nine have been counted.
    Frames(105, 0.01f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(std::isinf(t.Duration(true)));
    // Elapsed counts within the current loop, so it reads 0.05 and not 1.05.
    EXPECT_NEAR(t.Elapsed(), 0.05f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromWhereTheTweenStarts) {
    auto* g = Make();
    g->transform().SetLocalPosition({1, 2, 3});
    Tweens::LocalMove(g->transform(), {0, 5, 0}, 0.5f).SetRelative().SetDelay(0.25f);
    Frames(5);
    // Moved on frame 5 of a 15-frame delay. The offset of 5 is added to the y found when the delay
    // ends, 0, and lands on 5; added to the y at creation it would land on 7.
    g->transform().SetLocalPosition({1, 0, 3});
    Frames(60);
    EXPECT_EQ(g->transform().LocalPosition(), glm::vec3(1, 5, 3));
}

// The forward direction for a yaw in degrees: 0 is +z and 90 is +x. Comparing directions avoids
// the ambiguity of angles, since 0 and 360 face the same way.
glm::vec3 FacingYaw(float degrees) {
    return {std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))};
}

TEST_F(TweenTest, RotationsTurnTheShortWayUnlessRelativeOrIncremental) {
    auto* spin = Make("Spin");
    // As an absolute target 360 degrees is the same facing as 0 and the short way would not turn
    // at all. Relative, it is a full turn that passes 180 at half time.
    Tweens::LocalRotate(spin->transform(), {0, 360, 0}, 1).SetRelative().SetEase(Ease::Linear);
    auto* turn = Make("Turn");
    turn->transform().SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees through 0, so half time faces 0. The long way
    // would face 180 there.
    Tweens::LocalRotate(turn->transform(), {0, 10, 0}, 1).SetEase(Ease::Linear);
    auto* step = Make("Step");
    step->transform().SetLocalEulerAngles({0, -30, 0});
    // From -30 to 60 is a turn of 90, which faces 15 at half time. The second incremental loop
    // adds the same 90 again and ends at 150.
    Tweens::LocalRotate(step->transform(), {0, 60, 0}, 1)
        .SetLoops(2, LoopType::Incremental)
        .SetEase(Ease::Linear);
    Frames(2, 0.25f);
    EXPECT_NEAR(spin->transform().LocalEulerAngles().y, 180, 1e-3f);
    EXPECT_TRUE(Near(turn->transform().Forward(), FacingYaw(0), 1e-5f)) << "went the long way round";
    EXPECT_TRUE(Near(step->transform().Forward(), FacingYaw(15), 1e-5f)) << "went the long way round";
    Frames(2, 0.25f);
    EXPECT_TRUE(Near(spin->transform().Forward(), FacingYaw(0), 1e-5f));
    EXPECT_TRUE(Near(turn->transform().Forward(), FacingYaw(10), 1e-5f));
    EXPECT_TRUE(Near(step->transform().Forward(), FacingYaw(60), 1e-5f));
    Frames(4, 0.25f);
    EXPECT_TRUE(Near(step->transform().Forward(), FacingYaw(150), 1e-5f));
}

TEST_F(TweenTest, TwoAxisTweensOnOneTransformBothArrive) {
    auto* g = Make();
    Tweens::MoveX(g->transform(), 3, 0.5f);
    // Ends on frame 15 while the x tween runs on to frame 30. Each may write only its own axis; if
    // the x tween wrote a whole position from its own start, it would undo the y of -2.
    Tweens::MoveY(g->transform(), -2, 0.25f);
    Frames(30);
    EXPECT_EQ(g->transform().Position(), glm::vec3(3, -2, 0));
}

TEST_F(TweenTest, KillCompletesToTheEndOrStopsWhereItIs) {
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "stop");
        auto* g = Make();
        auto* other = Make("Other");
        int completed = 0, updates = 0, killed = 0;
        Tweens::Move(g->transform(), {8, 0, 0}, 1)
            .OnUpdate([&] { ++updates; })
            .OnComplete([&] { ++completed; })
            .OnKill([&] { ++killed; });
        Tween bystander = Tweens::Move(other->transform(), {1, 0, 0}, 1);
        // The object is a different target from its transform.
        Sequence owned = Tweens::Sequence(g).AppendInterval(5).AppendCallback([] {});
        Frames(20);
        const glm::vec3 where = g->transform().Position();
        // Counted before the kill, so the later check also shows that completing through Kill
        // calls no OnUpdate.
        const int updatesBefore = updates;
        EXPECT_EQ(Tweens::Kill(g->transform(), complete), 1);
        EXPECT_EQ(g->transform().Position(), complete ? glm::vec3(8, 0, 0) : where);
        EXPECT_EQ(completed, complete ? 1 : 0);
        // OnKill runs once either way, whereas OnComplete runs only when the kill completes the
        // tween.
        EXPECT_EQ(killed, 1);
        Frames(10);
        EXPECT_EQ(g->transform().Position(), complete ? glm::vec3(8, 0, 0) : where);
        EXPECT_EQ(updates, updatesBefore);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_TRUE(bystander.IsActive());
        EXPECT_TRUE(owned.IsActive());
        // The bystander and the sequence are still alive and would otherwise carry over into the
        // second pass.
        Tweens::KillAll();
        rt.DestroyImmediate(g);
        rt.DestroyImmediate(other);
    }
}

TEST_F(TweenTest, CompletingBeforeTheDelayEndsStillStartsAndLands) {
    auto* g = Make();
    g->transform().SetPosition({1, 0, 0});
    std::vector<std::string> log;
    Tween t = Tweens::MoveBy(g->transform(), {0, 2, 0}, 1)
                  .SetDelay(3)
                  .OnStart([&] { log.push_back("start"); })
                  .OnComplete([&] { log.push_back("complete"); });
    Frames(3);
    // Three frames into a delay of 3 s the tween has not read its start yet. Completing has to
    // start it first, or the offset of 2 would have no position to be added to; this is why start
    // is logged before complete.
    t.Complete();
    EXPECT_EQ(g->transform().Position(), glm::vec3(1, 2, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    auto* g = Make();
    // This tween is owned by a component and the other by a transform, so both kinds of owner are
    // covered.
    auto* holder = Make("Holder")->AddComponent<Holder>();
    int calls = 0;
    float v = 0;
    Tween move = Tweens::Move(g->transform(), {5, 0, 0}, 1)
                     .OnUpdate([&] { ++calls; })
                     .OnComplete([&] { ++calls; })
                     .OnKill([&] { ++calls; });
    Tween value = Tweens::Value(
                      0, 1, 1, [&](float x) { v = x; }, holder)
                      .OnKill([&] { ++calls; });
    Frames(10);
    const int callsBefore = calls;
    const float valueBefore = v;
    // Destruction waits for the end of the frame; the tweens must not write in that frame either.
    Destroy(g);
    Destroy(holder);
    Frames(1);
    EXPECT_EQ(calls, callsBefore);
    EXPECT_EQ(v, valueBefore);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsFrozen) {
    float scaled = 0, unscaled = 0;
    int scaledCalls = 0, unscaledCalls = 0;
    Tweens::Value(0, 1, 0.5f, [&](float x) { scaled = x; });
    Tweens::Value(0, 1, 0.5f, [&](float x) { unscaled = x; }).SetUpdate(true);
    // SetUpdate comes last in the chain and still governs the interval appended before it.
    Tweens::Sequence().AppendInterval(0.25f).AppendCallback([&] { ++unscaledCalls; }).SetUpdate(true);
    Tweens::Sequence().AppendInterval(0.25f).AppendCallback([&] { ++scaledCalls; });
    // With a scale of 0 the scaled tweens get no time at all, while the unscaled ones play their
    // full 0.5 s in the same 30 frames.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    // The frozen tweens were held, not dropped: another 30 frames bring them to their end.
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(scaledCalls, 1);
}

struct DelayedCase {
    const char* name;
    bool ownedByObject;  // else by its component
    // Called on frame 30, halfway through the wait of 60 frames.
    std::function<void(GameObject*, Holder*)> meddle;
    bool runs;
};

TEST_F(TweenTest, CallsAfterAnIntervalRunOnceOnTimeUnlessTheirOwnerWentAway) {
    const std::vector<DelayedCase> cases = {
        {"owner alive", false, [](GameObject*, Holder*) {}, true},
        {"owning object alive", true, [](GameObject*, Holder*) {}, true},
        {"object of the owner destroyed", false, [](GameObject* g, Holder*) { Destroy(g); }, false},
        {"owner component destroyed", false, [](GameObject*, Holder* h) { Destroy(h); }, false},
        {"owning object destroyed", true, [](GameObject* g, Holder*) { Destroy(g); }, false},
        {"cancelled by owner", false, [](GameObject*, Holder* h) { Tweens::Kill(h); }, false},
    };
    for (const DelayedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* g = Make();
        auto* holder = g->AddComponent<Holder>();
        int runs = 0;
        // The cast gives both branches of the conditional a common type, as GameObject* and
        // Holder* do not convert to each other.
        Tweens::Sequence(c.ownedByObject ? static_cast<Object*>(g) : holder)
            .AppendInterval(1)
            .AppendCallback([&] { ++runs; })
            .SetUpdate(true);
        Time::SetTimeScale(0.5f);  // unscaled: the scale must not stretch the wait
        Frames(30);
        c.meddle(g, holder);
        // Frame 59, one before the call is due. An interval on scaled time would need 120 frames
        // here.
        Frames(29);
        EXPECT_EQ(runs, 0);
        Frames(1);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        // A second full interval shows that the call does not repeat.
        Frames(60);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        Time::SetTimeScale(1);
    }
}

TEST_F(TweenTest, AnOwnerDestroyedEarlierInTheDueFrameStopsTheCall) {
    for (const bool ownedByObject : {true, false}) {
        SCOPED_TRACE(ownedByObject ? "object" : "component");
        auto* g = Make();
        auto* holder = g->AddComponent<Holder>();
        int runs = 0;
        Tweens::Sequence(ownedByObject ? static_cast<Object*>(g) : holder)
            .AppendInterval(0.5f)
            .AppendCallback([&] { ++runs; });
        // One frame short of the due time, so the destruction and the call fall in the same frame.
        // A check for a missing owner would not be enough there; one that is waiting to be
        // destroyed has to count as gone.
        Frames(29);
        holder->DestroyInUpdate = true;  // the object still exists while the tweens step this frame
        Frames(1);
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(TweenTest, PauseHoldsPlayResumesRestartReplaysFromTheStart) {
    auto* g = Make();
    Tween t = Tweens::MoveX(g->transform(), 4, 1).SetEase(Ease::Linear);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_EQ(t.Duration(), 1);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A full second passes while paused, enough to finish the tween had the pause not held it.
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(g->transform().Position().x, 2);
    t.Play();
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(g->transform().Position().x, 3);
    t.Restart();
    // Restart writes the start value at once, without waiting for the next step.
    EXPECT_EQ(g->transform().Position().x, 0);
    EXPECT_EQ(t.Elapsed(), 0);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(g->transform().Position().x, 1);
    Frames(3, 0.25f);
    EXPECT_EQ(g->transform().Position().x, 4);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PunchSwingsBothWaysOnlyWithElasticityAndComesToRest) {
    for (const float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        auto* g = Make();
        // 0.25 s is 16 frames of 1/64 s: the loop samples 14 of them and the two after it bring
        // the tween to its end.
        Tweens::PunchScale(g->transform(), glm::vec3(0.5f), 0.25f, 10, elasticity);
        float low = 1, high = 1;
        for (int i = 0; i < 14; ++i) {
            Frames(1, 1.0f / 64);
            low = std::min(low, g->transform().LocalScale().x);
            high = std::max(high, g->transform().LocalScale().x);
        }
        EXPECT_GT(high, 1.3f);
        // The punch of 0.5 is the upper limit of the swing, so the scale stays at or below 1 +
        // 0.5. Without elasticity it must not drop below 1 either.
        EXPECT_LE(high, 1.5f);
        if (elasticity > 0) {
            EXPECT_LT(low, 0.8f);
        } else {
            EXPECT_EQ(low, 1);
        }
        Frames(2, 1.0f / 64);
        EXPECT_EQ(g->transform().LocalScale(), glm::vec3(1));
        rt.DestroyImmediate(g);
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndComesToRest) {
    auto* g = Make();
    g->transform().SetLocalPosition({1, 1, 1});
    const glm::vec3 strength{10, 4, 0};
    Tweens::ShakePosition(g->transform(), strength, 0.7f, 10, 90, true);
    float early = 0, late = 0;
    // 0.7 s is 42 frames, so the 41 here are those before the end and the one after the loop must
    // put the object back exactly.
    for (int i = 0; i < 41; ++i) {
        Frames(1);
        const glm::vec3 offset = g->transform().LocalPosition() - glm::vec3(1);
        // ASSERT rather than EXPECT, so that a failure stops the test instead of being reported
        // again for the remaining frames.
        ASSERT_EQ(offset.z, 0) << "an axis of strength 0 moved";
        ASSERT_LE(std::abs(offset.x), strength.x + 1e-4f);
        ASSERT_LE(std::abs(offset.y), strength.y + 1e-4f);
        // Relative to the strength, so the fade shows whichever way the hops point.
        const float reach = glm::length(glm::vec2(offset.x / strength.x, offset.y / strength.y));
        if (i < 12) early = std::max(early, reach);
        // Frames 29 to 40 are the last 12 of the loop, set against the first 12.
        if (i >= 29) late = std::max(late, reach);
    }
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(late, 0.5f * early);
    Frames(1);
    EXPECT_EQ(g->transform().LocalPosition(), glm::vec3(1));
}

TEST_F(TweenTest, CallbacksCanGrowThePoolAndKillTheirOwnTween) {
    struct Context {
        std::vector<Tween> spawned;
        std::string tag = "read after the pool has moved";
        std::string seen;
        Tween self;
    } context;
    auto* g = Make();
    // A one-pointer capture lives inside the std::function itself, so a pool that moved its
    // callbacks while one runs would read freed memory here (the asan build reports it).
    Context* ctx = &context;
    // The handle is stored before the first step, so the callback already finds its own tween in
    // self.
    ctx->self = Tweens::MoveX(g->transform(), 1, 1).OnUpdate([ctx] {
        for (int i = 0; i < 200; ++i) ctx->spawned.push_back(Tweens::Value(0, 1, 1, [](float) {}));
        ctx->seen = ctx->tag;
        // Without this the next frame would spawn another 200. The count after one frame is
        // exactly 200: the spawned tweens without the one that made them.
        ctx->self.Kill();
    });
    Frames(1);
    EXPECT_EQ(context.seen, context.tag);
    EXPECT_FALSE(context.self.IsActive());
    EXPECT_EQ(Tweens::Count(), 200);
    Frames(70);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, OnCompleteCanChainTheNextTween) {
    auto* g = Make();
    Transform& t = g->transform();
    // The new tween is created while the old one completes on frame 12, yet y must still read 1.25
    // after that frame and reach 1 exactly 12 frames later. Stepping it in the frame of its
    // creation would break the first check.
    Tweens::ScaleY(t, 1.25f, 0.2f).OnComplete([&t] { Tweens::ScaleY(t, 1, 0.2f).SetEase(Ease::OutBack); });
    Frames(12);
    EXPECT_EQ(t.LocalScale().y, 1.25f);
    Frames(12);
    EXPECT_EQ(t.LocalScale().y, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, GrowingPastTheCapacityKeepsEarlierHandlesWorking) {
    Tweens::SetCapacity(4, 2);
    auto& system = *rt.GetSystem<Tweens>();
    // Read back instead of assuming the 4 asked for, because the test only needs to see the
    // capacity rise.
    const size_t reserved = system.TweenCapacity();
    float first = 0;
    int completed = 0;
    Tween early = Tweens::Value(0, 1, 1, [&](float x) { first = x; }).OnComplete([&] { ++completed; });
    std::vector<Tween> more;
    for (int i = 0; i < 100; ++i) more.push_back(Tweens::Value(0, 1, 2, [](float) {}));
    // The returned handles are dropped at once, yet the ten sequences are in the final count: a
    // handle does not keep its tween alive. That count is 100 + 10, as the completed tween has
    // left it.
    for (int i = 0; i < 10; ++i) Tweens::Sequence().AppendInterval(2);
    ASSERT_GT(system.TweenCapacity(), reserved);
    Frames(2, 0.25f);
    EXPECT_TRUE(early.IsActive());
    EXPECT_FLOAT_EQ(early.Elapsed(), 0.5f);
    early.Complete();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(), 110);
}

TEST_F(TweenTest, HandlesOfEndedTweensDoNothingEvenAfterTheirSlotIsReused) {
    float oldValue = 0, newValue = 0;
    int oldHooks = 0, newCompleted = 0;
    Tween old = Tweens::Value(0, 1, 1, [&](float x) { oldValue = x; });
    old.Kill();
    // Kill ends the tween at once, but its slot only comes back during a later step.
    Frames(1);  // the slot is free again
    Tween fresh =
        Tweens::Value(0, 1, 0.5f, [&](float x) { newValue = x; }).OnComplete([&] { ++newCompleted; });
    // With equal indices, the slot number alone cannot tell the two tweens apart, so the old
    // handle has to be recognised as outdated by something more.
    ASSERT_EQ(fresh.Key().index, old.Key().index) << "the test needs the slot reused";
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Elapsed(), 0);
    // If these calls reached the new tween in the slot, the delay of 3 s would keep it from
    // arriving in the 30 frames below, and the extra hook would be counted.
    old.Pause().SetLoops(5).SetDelay(3).OnComplete([&] { ++oldHooks; }).Restart();
    old.Kill(true);
    // A handle that never had a tween must accept calls as quietly as one whose tween has ended.
    Tween never;
    never.Complete();
    EXPECT_FALSE(never.IsActive());
    Frames(30);
    EXPECT_EQ(oldValue, 0);
    EXPECT_EQ(newValue, 1);
    EXPECT_EQ(newCompleted, 1);
    EXPECT_EQ(oldHooks, 0);
}

// Killing by owner follows the owner's own tweens as slots are freed and taken again, owners come
// and go by the hundred and a tween changes hands.
TEST_F(TweenTest, KillByOwnerReachesExactlyTheOwnersTweensAsSlotsAndOwnersComeAndGo) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(Make());
    // Two tweens per object with different owners, the transform and the object itself, which
    // makes 400 in all.
    for (GameObject* g : objects) {
        Tweens::MoveBy(g->transform(), {1, 0, 0}, 10);
        Tweens::Value(
            0, 1, 10, [](float) {}, g);
    }
    for (size_t i = 0; i < objects.size(); i += 2)
        EXPECT_EQ(Tweens::Kill(objects[i]->transform()), 1) << "its move, not the value it owns as an object";
    Frames(1);  // the killed slots are freed, and taken by the next tweens
    // The odd transforms now own two tweens, a move and a scale, and the even ones none.
    for (size_t i = 1; i < objects.size(); i += 2) Tweens::ScaleY(objects[i]->transform(), 2, 10);
    Tween moved = Tweens::MoveBy(objects[1]->transform(), {0, 1, 0}, 10);
    // Moves the tween from the transform it was built on to another owner. objects[1]'s transform
    // is back to two, and objects[2] owns this one besides its value.
    moved.SetTarget(objects[2]);
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const int transformTweens = i % 2 == 0 ? 0 : 2;
        EXPECT_EQ(Tweens::Kill(objects[i]->transform()), transformTweens);
        EXPECT_EQ(Tweens::Kill(objects[i]), i == 2 ? 2 : 1);
    }
    // The books balance: 400 made, 100 killed, 100 scales and 1 move added leave 401, and the loop
    // kills 100 * 2 + 200 + 1.
    EXPECT_EQ(Tweens::Count(), 0);
    // No frame has run since the kills, so tweens that are ended but not yet cleared away must not
    // be counted again.
    EXPECT_EQ(Tweens::Kill(objects[1]->transform()), 0) << "killed once";
}

TEST_F(TweenTest, KillByIdAndKillAllReachOnlyWhatTheySay) {
    int a = 0, b = 0;
    Tweens::Value(0, 1, 1, [](float) {}).SetId("hud").OnKill([&] { ++a; });
    Tweens::Value(0, 1, 1, [](float) {}).SetId("world").OnKill([&] { ++b; });
    EXPECT_EQ(Tweens::Kill(static_cast<const Object*>(nullptr)), 0) << "no target is not everything unowned";
    EXPECT_EQ(Tweens::KillById(""), 0);
    EXPECT_EQ(Tweens::KillById("hud"), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Only the tween with the other id is left, so the result of 1 also shows that the one killed
    // by id is not counted twice.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

}  // namespace
}  // namespace engine
