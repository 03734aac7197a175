/*
 * Drives an Animator through frames of a Runtime and checks the transforms, states and events that
 * come out. The fixture owns the controller and the clips, so a test fills them, steps the runtime
 * and reads the rig; BuildRig starts over with a new rig and keeps them. Clip events call
 * operations on Probe and Echo by name, and both append to one list with the frame number, which
 * shows order as well as count. A derived fixture adds a ready set of states and transitions. The
 * closing tests read clips and controllers from JSON and validate controllers that have no rig.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/animation_types.h"
#include "engine/core/load_context.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/instance_batcher.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

using P = AnimatedProperty;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// The component animation events call into; it writes "Name:arg@frame" for each call.
class Probe : public Behaviour {
public:
    // Must be set before an event arrives, since Record uses it without a check. BuildRig points
    // it at the fixture's list.
    std::vector<std::string>* Calls = nullptr;
    // Lets a test run its own code from inside an event, in the middle of the animator's work for
    // the frame.
    std::function<void(Probe&)> OnHide;

    // Registers the operations under the names clip events use. Between them they take no
    // argument, an int, a string and a float, so each form of event argument gets converted.
    static void Describe(Fields<Probe>& f) {
        f.Op("Hit", &Probe::Hit);
        f.Op("Count", &Probe::Count);
        f.Op("Say", &Probe::Say);
        f.Op("Scale", &Probe::Scale);
        f.Op("Hide", &Probe::Hide);
    }

    void Hit() { Record("Hit"); }
    void Count(int n) { Record("Count:" + std::to_string(n)); }
    void Say(std::string s) { Record("Say:" + s); }
    // std::to_string prints six decimals and the first four characters are kept, so 0.5 is
    // recorded as Scale:0.50.
    void Scale(float f) { Record("Scale:" + std::to_string(f).substr(0, 4)); }
    void Hide() {
        Record("Hide");
        if (OnHide) OnHide(*this);
    }

private:
    // The number is the runtime's own frame count, which goes on when a test builds another rig.
    // Tests with several cases therefore work from the count at the start of the case.
    void Record(const std::string& what) {
        Calls->push_back(what + "@" + std::to_string(Time::frameCount()));
    }
};

// A second kind of receiver, to show an event reaches every component that has the operation.
class Echo : public Behaviour {
public:
    std::vector<std::string>* Calls = nullptr;
    static void Describe(Fields<Echo>& f) { f.Op("Hit", &Echo::Hit); }
    void Hit() { Calls->push_back("Echo.Hit@" + std::to_string(Time::frameCount())); }
};

AnimationChannel Channel(std::string path, P property, std::vector<AnimationCurve::Key> keys) {
    return {std::move(path), property, AnimationCurve(std::move(keys))};
}

// A straight line from one value at time 0 to another at length. Ramp("Body", P::PositionX, 1, 0,
// 8) gives 2 at 0.25 s, so a position can be read back as a time.
AnimationChannel Ramp(std::string path, P property, float length, float from, float to) {
    return {std::move(path), property, AnimationCurve::Linear(0, from, length, to)};
}

// The same value at any time. Clips made of these are the still poses that the animator is
// expected to write just when they change.
AnimationChannel Hold(std::string path, P property, float value) {
    return {std::move(path), property, AnimationCurve::Constant(value)};
}

// The value stays empty for If and IfNot, which test the parameter by itself.
AnimatorCondition When(std::string parameter, Mode mode, OpArg value = {}) {
    return {std::move(parameter), mode, AnimationValue(std::move(value))};
}

// From "" is any state; an exit time of 0 means none.
AnimatorTransition Transition(std::string from, std::string to, std::vector<AnimatorCondition> when,
                              float exitTime = 0, float duration = 0) {
    // Without an exit time the stored number is 1, which has no effect while the flag before it is
    // false.
    const bool hasExitTime = exitTime > 0;
    return {std::move(from),
            std::move(to),
            std::move(when),
            hasExitTime,
            hasExitTime ? exitTime : 1,
            duration,
            0};
}

AnimatorParameter Parameter(std::string name, Type type, OpArg value = {}) {
    return {std::move(name), type, AnimationValue(std::move(value))};
}

// A state with no clip, speed 1 and no speed parameter, for tests that are about the controller
// alone.
AnimatorState StateOf(std::string name) {
    return {std::move(name), nullptr, 1, ""};
}

// Normalised so that the result can be compared with a transform's rotation component for
// component, without a tolerance.
glm::quat Rotation(const glm::vec3& euler) {
    return glm::normalize(QuatFromEuler(euler));
}

// A rig "Rig/Body/Arm" with an animator and a probe on Rig. Frames are 1/8 s, so key times are
// reached exactly.
class AnimatorTest : public ::testing::Test {
protected:
    // A power of two, so adding it up again and again brings no rounding error and many checks can
    // use exact equality.
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        RegisterAnimationTypes();
        TypeRegistry::Instance().RegisterComponent<Probe>("AnimatorTestProbe");
        TypeRegistry::Instance().RegisterComponent<Echo>("AnimatorTestEcho");
        BuildRig();
    }
    // A fresh scene and rig sharing the fixture's controller and clips.
    void BuildRig() {
        // Ends the life of the old objects, so all the pointers below are assigned anew. The
        // runtime itself stays and its frame count goes on; the new animator has its default
        // settings again.
        rt.ResetScene();
        calls.clear();
        rig = rt.ActiveScene().CreateObject("Rig");
        body = rt.ActiveScene().CreateObject("Body", &rig->transform());
        arm = rt.ActiveScene().CreateObject("Arm", &body->transform());
        probe = rig->AddComponent<Probe>();
        probe->Calls = &calls;
        animator = rig->AddComponent<Animator>();
        // Points at the fixture's controller, which is still empty after the base SetUp. Tests add
        // states before the first step, and what they change later is seen too, as the animator
        // holds no copy.
        animator->Controller = &controller;
    }

    AnimationClip& MakeClip(float length, bool loop, std::vector<AnimationChannel> channels = {},
                            std::vector<AnimationEvent> events = {}) {
        // emplace_back on a deque leaves the existing elements where they are, so clips returned
        // earlier stay valid while more are made.
        AnimationClip& c = clips.emplace_back();
        c.Length = length;
        c.Loop = loop;
        c.Channels = std::move(channels);
        c.Events = std::move(events);
        return c;
    }
    // The clip may be null. Where no DefaultState is set, the tests count on the first state added
    // being the one the animator enters.
    void AddState(std::string name, AnimationClip* clip, float speed = 1, std::string speedParameter = "") {
        controller.States.push_back({std::move(name), clip, speed, std::move(speedParameter)});
    }
    void Steps(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    // Empty until a state has been entered. During a fade this is still the state being left; the
    // new one is read through GetNextAnimatorStateInfo.
    std::string State() const { return std::string(animator->GetCurrentAnimatorStateInfo().name); }
    float BodyX() const { return body->transform().LocalPosition().x; }

    Runtime rt;
    std::vector<std::string> calls;
    std::deque<AnimationClip> clips;  // stable addresses for the states
    AnimatorController controller;
    GameObject* rig = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    Probe* probe = nullptr;
    Animator* animator = nullptr;
};

// ---- Channels ----

TEST_F(AnimatorTest, ChannelsPutChildrenAtTheKeyedValuesAtKeyTimesAndHoldTheLastFrame) {
    AnimationClip& clip = MakeClip(1, false,
                                   {Channel("Body", P::PositionY, {{0, 0}, {0.5f, 2}, {1, -1}}),
                                    Channel("Body/Arm", P::RotationX, {{0, 0}, {0.5f, -90}, {1, 30}}),
                                    Channel("", P::ScaleZ, {{0, 1}, {0.5f, 3}, {1, 2}})});
    AddState("Swing", &clip);
    body->transform().SetLocalPosition({7, 0, -4});  // axes no channel drives stay put

    struct Case {
        int frames;  // from the start
        float bodyY, armX, rigScaleZ, normalized;
    };
    // Frames are counted from the start, so the loop steps by the difference, 4 each time. Frame 4
    // is 0.5 s and frame 8 is 1 s, both on keys. Frame 12 lies past the end: the last keys hold
    // while normalizedTime runs on to 1.5.
    const Case cases[] = {{4, 2, -90, 3, 0.5f}, {8, -1, 30, 2, 1}, {12, -1, 30, 2, 1.5f}};
    int done = 0;
    for (const Case& c : cases) {
        Steps(c.frames - done);
        done = c.frames;
        SCOPED_TRACE("after frame " + std::to_string(c.frames));
        EXPECT_EQ(body->transform().LocalPosition(), glm::vec3(7, c.bodyY, -4));
        EXPECT_EQ(arm->transform().LocalRotation(), Rotation({c.armX, 0, 0}));
        EXPECT_EQ(rig->transform().LocalScale(), glm::vec3(1, 1, c.rigScaleZ));
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
        EXPECT_TRUE(info.IsName("Swing"));
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalized);
    }
}

TEST_F(AnimatorTest, ApplyOnStartEntersTheDefaultStateOtherwiseTheAnimatorWaitsForPlay) {
    AddState("Idle", &MakeClip(1, true, {Hold("Body", P::PositionX, 5)}));
    for (const bool applyOnStart : {true, false}) {
        SCOPED_TRACE(applyOnStart ? "ApplyOnStart" : "waits");
        BuildRig();
        // Set on a fresh animator before its first frame, since that is when the default state
        // would be entered. Without it the body stays at 0 and no state has a name, until Play
        // starts one.
        animator->ApplyOnStart = applyOnStart;
        Steps(1);
        EXPECT_EQ(BodyX(), applyOnStart ? 5 : 0);
        EXPECT_EQ(State(), applyOnStart ? "Idle" : "");
        animator->Play("Idle");
        Steps(1);
        EXPECT_EQ(BodyX(), 5);
    }
}

TEST_F(AnimatorTest, AChannelWithAMissingPathIsSkippedWithOneWarning) {
    AddState(
        "Walk",
        &MakeClip(1, true, {Ramp("Body/Leg", P::PositionX, 1, 0, 1), Ramp("Body", P::PositionX, 1, 0, 4)}));
    // Installed before the first frame so that it sees the warning. The twenty frames go round the
    // loop more than twice, so a count of 1 rules out a warning per frame or per pass, and the
    // channel beside the missing one still has to move the body.
    LogCapture log;
    Steps(20);
    EXPECT_EQ(log.Count("Body/Leg"), 1);
    EXPECT_FLOAT_EQ(BodyX(), 2);  // 2.5 s into a 1 s loop
}

TEST_F(AnimatorTest, AChildReplacedUnderTheSameNameIsAnimatedAgain) {
    AddState("Walk", &MakeClip(1, true, {Ramp("Body", P::PositionX, 1, 0, 1)}));
    AddState("Pose", &MakeClip(1, true, {Hold("Body", P::PositionX, 3)}));
    for (const auto& [state, x] : {std::pair{"Walk", 0.5f}, std::pair{"Pose", 3.0f}}) {
        animator->Play(state);
        Steps(2);
        Destroy(body);
        // One frame runs with the child gone, so the animator has to look the path up again
        // afterwards. Four frames have passed since Play at the check, 2 + 1 + 1, which puts the
        // ramp at 0.5.
        Steps(1);
        // The fixture's pointer is replaced too, because BodyX reads through it and the old object
        // is destroyed.
        body = rt.ActiveScene().CreateObject("Body", &rig->transform());
        Steps(1);
        EXPECT_FLOAT_EQ(BodyX(), x) << state;  // a still pose reaches the new child too
    }
}

TEST_F(AnimatorTest, AStillPoseIsWrittenOnlyWhenItChanges) {
    AddState("Pose", &MakeClip(1, true, {Hold("Body", P::PositionX, 3)}));
    AddState("Other", &MakeClip(1, true, {Hold("Body", P::PositionX, 5)}));
    Steps(1);
    // Moves the body by hand while the pose stays the same. Two frames later it must still be at
    // 9, so the value 3 was not written again; entering a state with another value writes once
    // more.
    body->transform().SetLocalPosition({9, 0, 0});
    Steps(2);
    EXPECT_FLOAT_EQ(BodyX(), 9) << "code may move what a still pose holds";
    animator->Play("Other");
    Steps(1);
    EXPECT_FLOAT_EQ(BodyX(), 5);
}

// Culled, the pose waits for a frame that drew one of the animator's renderers; time and events go on.
TEST_F(AnimatorTest, ACulledAnimatorPosesOnlyAfterAFrameThatDrewItAndFiresItsEventsAllTheSame) {
    AddState("Walk", &MakeClip(1, true, {Ramp("Body", P::PositionX, 1, 0, 8)}, {{0.5f, "Hit", {}}}));
    body->AddComponent<MeshRenderer>();
    animator->CullingMode = AnimatorCullingMode::CullUpdateTransforms;
    InstanceBatcher batcher;
    CullView away;  // looking at nothing the rig stands in
    // Moves everything by 100 along x in clip space, where just -1 to 1 is visible, so the rig
    // near the origin falls outside the view.
    away.viewProjection = glm::translate(glm::mat4(1.0f), glm::vec3(100, 0, 0));
    // Undrawn (headless) and drawn out of view alike: the first frame's pose stays.
    for (int frame = 1; frame <= 9; ++frame) {
        Steps(1);
        // The ramp would already give 1 after one frame, so 0 means that no pose reached the body.
        EXPECT_FLOAT_EQ(BodyX(), 0) << "frame " << frame;
        if (frame % 3 == 0) batcher.Collect(rt.ActiveScene(), &away);
    }
    // Frame 4 is 0.5 s, where the event sits. The next pass would reach it at 1.5 s, in frame 12,
    // and just nine frames have run.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hit@4"}));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 9 * kFrame);

    CullView whole;  // the identity sees the unit cube around the origin
    // A draw counts for the step that follows it, so the collection has to come before Steps for
    // the pose to be written.
    batcher.Collect(rt.ActiveScene(), &whole);
    Steps(1);
    EXPECT_FLOAT_EQ(BodyX(), 2) << "posed 1.25 s in, after a frame that drew it";
    // Time goes on to 1.375 s, where the ramp gives 3, but nothing was drawn since the last step
    // and the body stays at 2. With culling off, the next frame is 1.5 s in and gives 4.
    Steps(1);
    EXPECT_FLOAT_EQ(BodyX(), 2) << "and held once undrawn again";
    animator->CullingMode = AnimatorCullingMode::AlwaysAnimate;
    Steps(1);
    EXPECT_FLOAT_EQ(BodyX(), 4);
}

// Culled with nothing but the pose to bring (no events, transitions or fades), time is owed and
// played at once when it is read, when another state is played, or when the rig is drawn again.
TEST_F(AnimatorTest, ACulledAnimatorWithNothingToCallPlaysTheTimeItOwesWhenNeeded) {
    AddState("Walk", &MakeClip(1, true, {Ramp("Body", P::PositionX, 1, 0, 8)}));
    AddState("Pose", &MakeClip(1, true, {Hold("Body", P::PositionX, 3)}));
    body->AddComponent<MeshRenderer>();
    animator->CullingMode = AnimatorCullingMode::CullUpdateTransforms;
    // Asking for the state info has to bring in the time that is owed: three frames read as 0.375
    // and six more as 1.125, though the body has not moved.
    Steps(3);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 3 * kFrame);
    Steps(6);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 9 * kFrame);
    EXPECT_FLOAT_EQ(BodyX(), 0) << "no pose while unseen";
    InstanceBatcher batcher;
    CullView whole;
    batcher.Collect(rt.ActiveScene(), &whole);
    Steps(1);
    EXPECT_FLOAT_EQ(BodyX(), 8 * (10 * kFrame - 1)) << "drawn again: 1.25 s in";
    // The one collection covered the step before, so these two frames are owed again. CrossFade
    // has to settle them before it starts, which gives 12 frames of 0.125 s, or 1.5.
    Steps(2);
    animator->CrossFade("Pose", 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 12 * kFrame)
        << "the walk fades out from where its time has come to";
}

// ---- Events ----

TEST_F(AnimatorTest, EventsFireOncePerPassInTheFrameThatPassesThem) {
    AddState("Loop", &MakeClip(1, true, {},
                               {{0, "Count", OpArg{7}},
                                {0.25f, "Say", OpArg{std::string("axe")}},
                                {0.5f, "Scale", OpArg{0.5f}},
                                {1, "Hit", {}}}));
    struct Case {
        float dt;
        int frames;
        std::vector<std::string> expected;
    };
    // The end of a pass fires when time reaches it, and the start of the next once time moves
    // beyond it. With 0.125 s frames Hit therefore comes in frame 8 and Count in frame 9. A 0.375
    // s third frame runs from 0.75 to 1.125 and fires both in that order. One frame of 2 s covers
    // two whole passes and stops at the loop point, so no third Count follows.
    const Case cases[] = {
        {0.125f,
         17,
         {"Count:7@1", "Say:axe@2", "Scale:0.50@4", "Hit@8", "Count:7@9", "Say:axe@10", "Scale:0.50@12",
          "Hit@16", "Count:7@17"}},
        // Frames that straddle the loop point: the end of one pass, then the start of the next.
        {0.375f,
         4,
         {"Count:7@1", "Say:axe@1", "Scale:0.50@2", "Hit@3", "Count:7@3", "Say:axe@4", "Scale:0.50@4"}},
        // Several passes in one frame each fire.
        {2.0f,
         1,
         {"Count:7@1", "Say:axe@1", "Scale:0.50@1", "Hit@1", "Count:7@1", "Say:axe@1", "Scale:0.50@1",
          "Hit@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frames of " + std::to_string(c.dt));
        BuildRig();
        // The runtime is shared by the cases and keeps counting, so this number is taken off the
        // recorded frames to compare them with a table that starts at 1.
        const uint64_t before = rt.FrameCount();
        Steps(c.frames, c.dt);
        std::vector<std::string> relative;  // frame numbers counted from this case's start
        for (const std::string& call : calls) {
            const size_t at = call.find('@');
            relative.push_back(call.substr(0, at + 1) +
                               std::to_string(std::stoull(call.substr(at + 1)) - before));
        }
        EXPECT_EQ(relative, c.expected);
    }
}

TEST_F(AnimatorTest, AOneShotFiresItsEventsOnceAndNeverAgainWhileHolding) {
    AddState("Once", &MakeClip(0.5f, false, {}, {{0, "Count", OpArg{1}}, {0.5f, "Hit", {}}}));
    // Twelve frames are 1.5 s, three times the clip's length, so an event that fired again while
    // the last frame is held would show up.
    Steps(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"Count:1@1", "Hit@4"}));
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, AnEventReachesEveryComponentWithTheOperationAndWarnsOnceWhenNoneHasIt) {
    rig->AddComponent<Echo>()->Calls = &calls;
    AddState("Loop", &MakeClip(0.5f, true, {}, {{0.25f, "Hit", {}}, {0.25f, "Vanish", {}}}));
    LogCapture log;
    // Eight frames are two passes of the 0.5 s loop, with the events reached in frames 2 and 6.
    // Probe was added before Echo and is called first. Vanish is passed twice as well but warned
    // about once.
    Steps(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"Hit@2", "Echo.Hit@2", "Hit@6", "Echo.Hit@6"}));
    EXPECT_EQ(log.Count("Vanish"), 1);
    EXPECT_FALSE(log.Contains("Echo has no operation"));
}

// Each handler pulls the rug in a different way in the middle of a frame's events.
TEST_F(AnimatorTest, EventsThatTearThingsDownMidFrameAreSafe) {
    struct Case {
        const char* name;
        std::function<void()> hide;
        std::vector<std::string> calls;  // in the frame of the Hide event
        float bodyX;                     // after that frame; NaN where Body is gone
        bool rigSurvives;
    };
    const std::vector<std::string> stopped = {"Hide"};
    const float gone = std::nanf("");
    // The lambdas read rig, body and animator through this at the moment they run, so they act on
    // the rig built for their own case. Hide comes first in the frame; where it stops or restarts
    // the animator, the Hit at the same time and the later Count must no longer be called.
    const Case cases[] = {
        // A stopped animator leaves the pose of the frame before.
        {"deactivates the object", [this] { rig->SetActive(false); }, stopped, 0, true},
        {"disables the animator", [this] { animator->SetEnabled(false); }, stopped, 0, true},
        {"destroys the animator", [this] { Destroy(animator); }, stopped, 0, true},
        {"destroys the object", [this] { Destroy(rig); }, stopped, gone, false},
        {"restarts the state", [this] { animator->Play("Loop", 0.75f); }, stopped, 0.75f, true},
        // Losing a child is no reason to stop; its channel just goes quiet at the end of the frame.
        {"destroys the animated child", [this] { Destroy(body); }, {"Hide", "Hit", "Count:3"}, gone, true},
    };
    AddState("Loop", &MakeClip(1, true, {Ramp("Body", P::PositionX, 1, 0, 1)},
                               {{0.25f, "Hide", {}}, {0.25f, "Hit", {}}, {0.375f, "Count", OpArg{3}}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildRig();
        // The mutable flag makes the handler act on its first call and do nothing after that:
        // std::exchange returns the old true once and false from then on.
        probe->OnHide = [&c, once = true](Probe&) mutable {  // later passes would reach a dead child
            if (std::exchange(once, false)) c.hide();
        };
        // Taken before the step, because the events fire in the frame that comes next.
        const std::string frame = "@" + std::to_string(rt.FrameCount() + 1);
        // A single frame of 0.5 s passes all three events, so there are calls left to drop after
        // Hide. Undisturbed it would put the body at 0.5; a stopped animator leaves it at 0, and
        // the restart puts it exactly at 0.75 with no frame time added.
        Steps(1, 0.5f);
        std::vector<std::string> expected;
        for (const std::string& call : c.calls) expected.push_back(call + frame);
        EXPECT_EQ(calls, expected);
        // BodyX goes through the body pointer, which must not be used once the object is
        // destroyed. NaN in the table marks those cases.
        if (!std::isnan(c.bodyX)) {
            EXPECT_FLOAT_EQ(BodyX(), c.bodyX);
        }
        Steps(12);  // the frames after must be just as safe
        // Looks the rig up by name, since the rig pointer is no longer valid in the case that
        // destroys it.
        EXPECT_EQ(rt.ActiveScene().Find("Rig") != nullptr, c.rigSurvives);
    }
}

// ---- Playing and fading ----

TEST_F(AnimatorTest, PlayRestartsTheStateAtTheGivenNormalizedTime) {
    AddState("Chop", &MakeClip(1, false, {Ramp("Body", P::PositionX, 1, 0, 1)}, {{0, "Hit", {}}}));
    struct Case {
        float normalizedTime;
        float expectedX;
        int hits;  // the time-0 event fires on entering only when the state starts at 0
    };
    for (const Case c : {Case{0, 0.125f, 1}, Case{0.5f, 0.625f, 0}}) {
        SCOPED_TRACE(c.normalizedTime);
        // Moves the clip on first, so the position checked below has to come from Play and not
        // from where the state already stood. The hits collected on the way are cleared for the
        // same reason.
        Steps(5);
        calls.clear();
        animator->Play("Chop", c.normalizedTime);
        Steps(1);
        EXPECT_FLOAT_EQ(BodyX(), c.expectedX);
        EXPECT_EQ(static_cast<int>(calls.size()), c.hits);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, c.expectedX);
    }
    LogCapture log;
    // An unknown name is reported and leaves the current state playing.
    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(State(), "Chop");
}

TEST_F(AnimatorTest, CrossFadeBlendsHalfwayAtHalfTheFade) {
    body->transform().SetLocalPosition({0, 1, 0});  // the rest Y that "Walk" leaves alone
    AddState("Walk", &MakeClip(1, true, {Ramp("Body", P::PositionX, 1, 0, 1)}));
    AddState("Run", &MakeClip(2, true, {Hold("Body", P::PositionX, 10), Hold("Body", P::PositionY, 4)}));
    AddState("Stop", &MakeClip(1, true, {Hold("Body", P::PositionX, -2)}));
    Steps(2);
    // The fade is given as a share of the target's length: 0.125 of 2 s is 0.25 s, so a single
    // 0.125 s frame gets halfway.
    animator->CrossFade("Run", 0.125f);  // an eighth of Run's two seconds
    Steps(1);
    // Walk has moved on to 0.375 while fading out.
    EXPECT_FLOAT_EQ(BodyX(), 0.375f + (10 - 0.375f) * 0.5f);
    // Walk has no Y channel, so the fade starts from the rest value 1, and halfway to 4 is 2.5.
    EXPECT_FLOAT_EQ(body->transform().LocalPosition().y, 2.5f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(State(), "Walk");
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Run"));

    // A second fade starts from the blended pose, not from either state.
    const glm::vec3 halfway = body->transform().LocalPosition();
    // Here the duration is in seconds, so one frame is again half of it. The start is the blended
    // pose, and Y, which Stop does not drive, heads back to its rest value: from 2.5 halfway to 1
    // is 1.75.
    animator->CrossFadeInFixedTime("Stop", 0.25f);
    Steps(1);
    EXPECT_FLOAT_EQ(BodyX(), halfway.x + (-2 - halfway.x) * 0.5f);
    EXPECT_FLOAT_EQ(body->transform().LocalPosition().y, halfway.y + (1 - halfway.y) * 0.5f);
    Steps(1);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(State(), "Stop");
    EXPECT_EQ(body->transform().LocalPosition(), glm::vec3(-2, 1, 0));
}

// ---- Transitions ----

class AnimatorTransitionTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // Two frames long. The other states have no clip, as the tests are about when they are
        // entered and left.
        attack = &MakeClip(0.25f, false);
        AddState("Idle", nullptr);
        for (const char* s : {"Run", "Fast", "Saw", "Attack"})
            AddState(s, s == std::string("Attack") ? attack : nullptr);
        controller.Parameters = {Parameter("Attack", Type::Trigger), Parameter("Running", Type::Bool),
                                 Parameter("Velocity", Type::Float, 0.5f),
                                 Parameter("SawingState", Type::Int)};
        // Order matters to the tests that edit this list: the first entry is the attack from any
        // state, which one test erases, and the last is the attack's exit, which another replaces.
        controller.Transitions = {
            Transition("", "Attack", {When("Attack", Mode::If)}),
            Transition("Idle", "Run", {When("Running", Mode::Equals, true)}),
            Transition("Run", "Idle", {When("Running", Mode::IfNot)}),
            Transition("Idle", "Fast", {When("Velocity", Mode::Greater, 2.0f)}),
            Transition("Fast", "Idle", {When("Velocity", Mode::Less, 1.0f)}),
            Transition("Idle", "Saw", {When("SawingState", Mode::Equals, 2)}),
            Transition("Attack", "Idle", {}, 1.0f),
        };
        std::string why;
        ASSERT_TRUE(controller.Validate(&why)) << why;
    }
    AnimationClip* attack = nullptr;
};

TEST_F(AnimatorTransitionTest, ParametersDriveTransitions) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // Greater is strict, so 2.5 leaves Idle and 2.0 does not. A setter of the wrong type must
    // leave the parameter as it was. When both Running and Attack would leave Idle, the transition
    // from any state wins.
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("Running", true); }, "Run"},
        {"float above", [](Animator& a) { a.SetFloat("Velocity", 2.5f); }, "Fast"},
        {"float at the threshold", [](Animator& a) { a.SetFloat("Velocity", 2.0f); }, "Idle"},
        {"int equal", [](Animator& a) { a.SetInteger("SawingState", 2); }, "Saw"},
        {"int other", [](Animator& a) { a.SetInteger("SawingState", 1); }, "Idle"},
        {"trigger", [](Animator& a) { a.SetTrigger("Attack"); }, "Attack"},
        {"trigger reset",
         [](Animator& a) {
             a.SetTrigger("Attack");
             a.ResetTrigger("Attack");
         },
         "Idle"},
        {"wrong type ignored", [](Animator& a) { a.SetFloat("Running", 1); }, "Idle"},
        {"any state goes first",
         [](Animator& a) {
             a.SetBool("Running", true);
             a.SetTrigger("Attack");
         },
         "Attack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one animator, so the state and all four parameters are put back first.
        // The step that follows must stay in Idle, which shows that nothing from the case before
        // is left over.
        animator->Play("Idle");
        animator->SetBool("Running", false);
        animator->SetFloat("Velocity", 0.5f);
        animator->SetInteger("SawingState", 0);
        animator->ResetTrigger("Attack");
        Steps(1);
        ASSERT_EQ(State(), "Idle");
        c.set(*animator);
        Steps(1);
        EXPECT_EQ(State(), c.expected);
    }
    animator->Play("Run");
    animator->SetBool("Running", false);
    Steps(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTransitionTest, ATakenTransitionUsesUpItsTrigger) {
    Steps(1);
    animator->SetTrigger("Attack");
    // GetBool on a trigger tells whether it is still set.
    EXPECT_TRUE(animator->GetBool("Attack"));
    Steps(1);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FALSE(animator->GetBool("Attack"));
    // The one-shot ends, exits to Idle and stays there: no trigger is left to fire it again.
    Steps(6);
    EXPECT_EQ(State(), "Idle");
    // A trigger nothing tests stays set until something does.
    animator->Play("Run");
    // Keeps Run from leaving for Idle, which it does when Running is false.
    animator->SetBool("Running", true);
    animator->SetTrigger("Attack");
    // Removes the one transition that tests Attack, so nothing can use the trigger up and it must
    // still be set three frames later.
    controller.Transitions.erase(controller.Transitions.begin());
    Steps(3);
    EXPECT_TRUE(animator->GetBool("Attack"));
}

TEST_F(AnimatorTransitionTest, AnAnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    controller.Parameters.push_back(Parameter("Dead", Type::Bool));
    AddState("Die", &MakeClip(1, false));
    controller.Transitions.push_back(Transition("", "Die", {When("Dead", Mode::If)}));
    animator->SetBool("Dead", true);
    // The condition is a bool that stays true, so it holds again in each frame, and a restart
    // would keep the time near 0. The state is entered before time advances in the first frame, so
    // all four frames count: 4 × 0.125 = 0.5.
    Steps(4);
    EXPECT_EQ(State(), "Die");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);  // four frames in
}

TEST_F(AnimatorTransitionTest, ExitTimeWaitsForTheStateToPlayThatFar) {
    animator->SetTrigger("Attack");
    Steps(1);
    ASSERT_EQ(State(), "Attack");
    Steps(1);  // 0.25 s: the one-shot has just reached its end
    EXPECT_EQ(State(), "Attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    // The end was reached while the frame before advanced, and transitions are looked at before
    // time moves on, so the exit is taken one frame later.
    Steps(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTransitionTest, ALoopingStateOffersItsExitOncePerLoop) {
    // The state holds a pointer to this clip, so changing it here changes what the state plays.
    attack->Loop = true;
    attack->Length = 1;
    controller.Transitions.back() = Transition("Attack", "Idle", {When("Running", Mode::IfNot)}, 0.5f);
    animator->SetBool("Running", true);
    animator->Play("Attack");
    // Time is now 0.75 and the exit point at 0.5 went by while Running was true. Clearing Running
    // right after must not let the state leave late, as its next chance is at 1.5.
    Steps(3, 0.25f);  // passed 0.5 with the condition false
    animator->SetBool("Running", false);
    Steps(3, 0.25f);  // 0.75 → 1.5: the exit comes round again only now
    EXPECT_EQ(State(), "Attack");
    // The frame before ended on 1.5 exactly, and the exit is taken at the start of this one.
    Steps(1, 0.25f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTransitionTest, ATransitionWithADurationCrossFades) {
    AddState("Pose", &MakeClip(1, true, {Hold("Body", P::PositionX, 8)}));
    controller.Parameters.push_back(Parameter("Posing", Type::Bool));
    controller.Transitions.insert(controller.Transitions.begin(),
                                  Transition("Idle", "Pose", {When("Posing", Mode::If)}, 0, 0.5f));
    Steps(1);
    animator->SetBool("Posing", true);
    // Two frames are 0.25, half of the 0.5 fade. Idle has no clip, so there is just the rest pose
    // to blend from.
    Steps(2);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(BodyX(), 4);  // from the rest value 0, halfway to 8
    Steps(2);
    EXPECT_EQ(State(), "Pose");
    EXPECT_EQ(BodyX(), 8);
}

// ---- Speed ----

TEST_F(AnimatorTest, AnimatorSpeedStateSpeedAndSpeedParameterScaleTime) {
    controller.Parameters = {Parameter("AttackSpeedMult", Type::Float, 1.0f)};
    AddState("Walk", &MakeClip(8, false, {Ramp("Body", P::PositionX, 8, 0, 8)}, {{0.125f, "Hit", {}}}), 1,
             "AttackSpeedMult");
    struct Case {
        float animatorSpeed, stateSpeed, parameter, timeScale, expectedTime;
    };
    // All four factors multiply the 0.5 s that the four frames last: {0.5, 2, 2, 1} gives 0.5 × 2
    // = 1. A negative speed on a one-shot that stands at its start stays at 0.
    const Case cases[] = {
        {1, 1, 1, 1, 0.5f}, {2, 1, 1, 1, 1},    {1, 0.5f, 1, 1, 0.25f},
        {1, 1, 3, 1, 1.5f}, {0.5f, 2, 2, 1, 1}, {1, 1, 1, 0.5f, 0.25f},
        {0, 1, 1, 1, 0},    {1, 1, 0, 1, 0},    {-1, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "animator " << c.animatorSpeed << " state " << c.stateSpeed
                                        << " param " << c.parameter << " time scale " << c.timeScale);
        calls.clear();
        controller.States[0].Speed = c.stateSpeed;
        animator->Speed = c.animatorSpeed;
        animator->SetFloat("AttackSpeedMult", c.parameter);
        // The time scale is shared by everything that uses Time. The last row sets 1, so the scale
        // is normal again when the test ends.
        Time::SetTimeScale(c.timeScale);
        animator->Play("Walk");
        Steps(4);
        // The ramp rises by 1 each second over 8 s, so the position is the state's time in
        // seconds, and normalizedTime is an eighth of it. The event at 0.125 s fires in the rows
        // that get that far.
        EXPECT_FLOAT_EQ(BodyX(), c.expectedTime);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, c.expectedTime / 8);
        EXPECT_EQ(calls.size(), c.expectedTime >= 0.125f ? 1u : 0u);
    }
}

TEST_F(AnimatorTest, ANegativeSpeedPlaysALoopBackwardsThroughItsStartWithoutEvents) {
    AddState("Spin",
             &MakeClip(1, true, {Ramp("Body", P::PositionX, 1, 0, 1)}, {{0.5f, "Hit", {}}, {0, "Hit", {}}}));
    animator->Play("Spin", 0.25f);
    animator->Speed = -1;
    // Four frames backwards from 0.25 reach -0.25, which the loop wraps to 0.75. The event at time
    // 0 is passed on the way and must not fire.
    Steps(4);
    EXPECT_FLOAT_EQ(BodyX(), 0.75f);
    EXPECT_TRUE(calls.empty());
}

// ---- Content ----

// Enough of a loader to read fields the way content does: one known clip, failures thrown.
class FakeLoad : public LoadContext {
public:
    // Keeps a reference, so the clip has to outlive the loader.
    explicit FakeLoad(AnimationClip& clip) : clip_(clip) {}
    [[noreturn]] void Fail(std::string_view message) override {
        throw std::runtime_error(std::string(message));
    }
    // Drops the callback, so fields that refer to scene objects would stay unset with this loader.
    void ResolveLater(std::string, std::function<void(GameObject&)>) override {}
    // Matches by name alone and ignores the type asked for, which is enough with a single asset.
    Asset& FindAsset(std::string_view name, std::type_index) override {
        if (name != clip_.Name()) Fail("no asset " + std::string(name));
        return clip_;
    }
    bool HasTemplate(std::string_view) const override { return false; }

private:
    AnimationClip& clip_;
};

// Looks T up in the registry and reads each JSON key through the field of that name. It fills out
// and returns nothing because ASSERT can be used in void functions only; a failed one ends this
// function, not the test that called it.
template <class T>
void ReadFields(T& out, const nlohmann::json& j, LoadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeid(T));
    ASSERT_NE(info, nullptr);
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Names the kind of asset and is no field of it, so looking it up would fail the assertion
        // below.
        if (it.key() == "type") continue;
        const FieldInfo* field = info->FindField(it.key());
        ASSERT_NE(field, nullptr) << it.key();
        field->read(&out, it.value(), ctx);
    }
}

TEST_F(AnimatorTest, ClipsAndControllersReadFromContent) {
    AnimationClip clip;
    // The controller's state names its clip PlayerAttack, so the name has to be set before the
    // controller is read.
    clip.SetName("PlayerAttack");
    FakeLoad load(clip);
    ReadFields(clip, nlohmann::json::parse(R"({"type": "AnimationClip", "Length": 0.5, "Loop": false,
        "Channels": [{"Path": "Body", "Property": "RotationX", "Curve": [[0, 0], [0.25, -90], [0.5, 0]]}],
        "Events": [{"Time": 0.25, "Function": "Count", "Argument": 4}, {"Time": 0.5, "Function": "Hit"}]})"),
               load);
    ReadFields(controller, nlohmann::json::parse(R"({"type": "AnimatorController", "DefaultState": "Attack",
        "Parameters": [{"Name": "AttackSpeedMult", "Type": "Float", "Default": 2},
            {"Name": "Armed", "Type": "Bool", "Default": true}, {"Name": "SawingState", "Type": "Int", "Default": 3}],
        "States": [{"Name": "Attack", "Clip": "PlayerAttack", "SpeedParameter": "AttackSpeedMult"}, {"Name": "Move"}],
        "Transitions": [{"From": "Attack", "To": "Move", "HasExitTime": true, "ExitTime": 1}]})"),
               load);
    nlohmann::json animatorJson = {{"Controller", nullptr}, {"Speed", 0.5}, {"ApplyOnStart", true}};
    ReadFields(*animator, animatorJson, load);
    EXPECT_EQ(animator->Speed, 0.5f);
    // Reading a null Controller replaced the pointer set by BuildRig, so it is put back by hand.
    // Speed returns to 1 so that the parameter's default of 2 is all that scales time.
    animator->Controller = &controller;
    animator->Speed = 1;
    std::string why;
    ASSERT_TRUE(controller.Validate(&why)) << why;

    // The defaults from the content can be read before the first frame has run.
    EXPECT_TRUE(animator->GetBool("Armed"));
    EXPECT_EQ(animator->GetInteger("SawingState"), 3);
    Steps(1);  // 0.125 s at double speed: the peak of the swing
    EXPECT_EQ(body->transform().LocalRotation(), Rotation({-90, 0, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"Count:4@1"}));
    // At double speed the second frame reaches 0.5 s, the end of the clip, and fires Hit. The
    // third frame then takes the exit to Move.
    Steps(2);
    EXPECT_EQ(State(), "Move");
    EXPECT_EQ(calls.back(), "Hit@2");

    // An unknown property name has to go through Fail, which throws here, and not be passed over.
    EXPECT_THROW(ReadFields(clip, nlohmann::json::parse(R"({"Channels": [{"Property": "Spin"}]})"), load),
                 std::runtime_error);
}

TEST(AnimatorControllerValidate, NamesWhatDoesNotResolve) {
    AnimationClip bent;
    // The key times run backwards, 0.5 before 0.25, which makes the curve one that Validate must
    // refuse. Its channel is quoted by index and path.
    bent.Channels = {{"Arm", P::RotationX, AnimationCurve({{0.5f, 0}, {0.25f, 1}})}};
    struct Case {
        const char* fragment;
        std::function<void(AnimatorController&)> spoil;
    };
    // The rows spoil one thing each. The transitions to or from a missing state have an exit time
    // of 1, so that having nothing to trigger them is not a second fault; the row for neither
    // conditions nor an exit time leaves out both.
    const Case cases[] = {
        {"no state Jump",
         [](AnimatorController& c) { c.Transitions.push_back(Transition("Idle", "Jump", {}, 1)); }},
        {"no state Fly",
         [](AnimatorController& c) { c.Transitions.push_back(Transition("Fly", "Idle", {}, 1)); }},
        {"no parameter Speed",
         [](AnimatorController& c) {
             c.Transitions.push_back(Transition("", "Idle", {When("Speed", Mode::Greater)}));
         }},
        {"does not fit Go",
         [](AnimatorController& c) {
             c.Transitions.push_back(Transition("", "Idle", {When("Go", Mode::Greater)}));
         }},
        {"neither conditions",
         [](AnimatorController& c) { c.Transitions.push_back(Transition("Idle", "Idle", {})); }},
        {"not a float", [](AnimatorController& c) { c.States[0].SpeedParameter = "Go"; }},
        {"two states named Idle", [](AnimatorController& c) { c.States.push_back(StateOf("Idle")); }},
        {"no default state Rest", [](AnimatorController& c) { c.DefaultState = "Rest"; }},
        {"channel 0 (Arm)", [&bent](AnimatorController& c) { c.States[0].Clip = &bent; }},
    };
    for (const Case& c : cases) {
        AnimatorController controller;
        controller.SetName("Hero");
        controller.States = {StateOf("Idle")};
        controller.Parameters = {Parameter("Go", Type::Trigger)};
        std::string why;
        // Passing before the change shows that the refusal afterwards comes from the row's own
        // fault.
        ASSERT_TRUE(controller.Validate(&why)) << why;
        c.spoil(controller);
        EXPECT_FALSE(controller.Validate(&why)) << c.fragment;
        // The message must say what does not resolve and also name the controller, so that whoever
        // edits the content can find it.
        EXPECT_NE(why.find(c.fragment), std::string::npos) << why;
        EXPECT_NE(why.find("Hero"), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace engine
