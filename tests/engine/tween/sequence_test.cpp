/*
 * Plays tween sequences on a real runtime and checks on which frame each thing happens. Frames
 * raises the counter and steps the runtime, and Mark makes callbacks that write a label with that
 * counter into a log, so one list shows order and timing together. At 64 frames a second, a time
 * of 0.25 s falls on the 16th frame after creation. The tests go from building a timeline through
 * loops and kills to owners and targets that die midway.
 */
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// Binary fractions of a second, so the frame on which a time is crossed is exact.
constexpr float kDt = 1.0f / 64;

// Adds nothing of its own; it serves as an owner that can be destroyed.
class Holder : public Behaviour {};

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() { rt.AddSystem<Tweens>(); }
    GameObject* Make(const std::string& name = "A") { return rt.ActiveScene().CreateObject(name); }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) {
            // Raised before the step, so a callback fired in the very first step is logged as
            // frame 1.
            ++frame;
            rt.Step(dt);
        }
    }
    // Records "label@frame".
    std::function<void()> Mark(std::string label) {
        // The frame is read when the callback runs, not when it is made. The closure points back
        // to the fixture, so it must not run after the fixture is gone.
        return [this, label = std::move(label)] { log.push_back(fmt::format("{}@{}", label, frame)); };
    }
    Runtime rt;
    int frame = 0;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedTweensRunInTurnEachFromWhereTheLastLeftOff) {
    auto* g = Make();
    Transform& t = g->transform();
    int completed = 0;
    Tweens::Sequence()
        .Append(Tweens::Move(t, {4, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::Move(t, {4, 8, 0}, 0.25f).SetEase(Ease::Linear))
        .OnComplete([&] { ++completed; });
    // Eight frames are 0.125 s, half of the first move, so x is halfway to 4.
    Frames(8);
    EXPECT_EQ(t.Position(), glm::vec3(2, 0, 0));
    Frames(8);
    EXPECT_EQ(t.Position(), glm::vec3(4, 0, 0));
    Frames(8);
    EXPECT_EQ(t.Position(), glm::vec3(4, 4, 0));
    // Frame 31, one short of the 0.5 s total, so completion must not have been reported yet.
    Frames(7);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(t.Position(), glm::vec3(4, 8, 0));
    EXPECT_EQ(completed, 1);
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(SequenceTest, EverythingPlacedOnTheTimelineHappensOnItsFrameInTimeOrder) {
    float a = 0, b = 0;
    // In seconds, the first tween fills 0 to 0.25, the interval runs to 0.375 and the callback
    // sits there. Insert places its tween at 0.5, and Join starts alongside it, ending at 0.625.
    // Times 64 these become frames 16, 24, 32 and 40, with the end at 0.75 on frame 48. A callback
    // at 0 fires in the first step.
    Tweens::Sequence()
        .Append(Tweens::Value(0, 1, 0.25f, [](float) {}).OnComplete(Mark("first done")))
        .AppendInterval(0.125f)
        .AppendCallback(Mark("appended"))  // 0.375
        .InsertCallback(0.125f, Mark("inserted"))
        .Insert(0.5f, Tweens::Value(0, 1, 0.25f, [&](float x) { a = x; }).OnStart(Mark("late start")))
        .Join(Tweens::Value(0, 1, 0.125f, [&](float x) { b = x; }).OnComplete(Mark("joined done")))
        .InsertCallback(0, Mark("zero"))
        .OnComplete(Mark("sequence done"));
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"zero@1", "inserted@8", "first done@16", "appended@24",
                                             "late start@32", "joined done@40", "sequence done@48"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, TweensInsideAreDrivenOnlyByTheSequence) {
    float v = 0;
    Tween inner = Tweens::Value(0, 10, 1, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Sequence seq = Tweens::Sequence().Append(inner);
    inner.Pause();  // the sequence decides, not the tween's own controls
    Frames(32);
    EXPECT_FLOAT_EQ(v, 5);
    // The sequence and the tween inside it each count.
    EXPECT_EQ(Tweens::Count(), 2);
    seq.Pause();
    // The inner tween reports the state of the sequence that drives it, not its own earlier Pause.
    EXPECT_FALSE(inner.IsPlaying());
    Frames(16);
    EXPECT_FLOAT_EQ(v, 5);
    seq.Play();
    // The 16 paused frames added nothing, so the remaining half second starts from 5 and ends at
    // 10.
    Frames(32);
    EXPECT_EQ(v, 10);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindEveryTweenBeforeReplaying) {
    auto* g = Make();
    Transform& t = g->transform();
    int steps = 0;
    Tweens::Sequence()
        .AppendInterval(0.125f)  // nothing drives x here, so the rewind alone decides it
        .Append(Tweens::MoveX(t, 1, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 3, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.125f, Mark("tick"))
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    // One loop takes 0.625 s, or 40 frames. At frame 39 the second move has done 15 of its 16
    // frames: 1 + 2 * 15 / 16 = 2.875.
    Frames(39);
    EXPECT_FLOAT_EQ(t.Position().x, 2.875f);
    EXPECT_EQ(steps, 0);
    Frames(1);
    EXPECT_EQ(steps, 1);
    // The rewind has to go through both moves, back to the start of the first. Undoing just the
    // second would leave x at 1, and the interval that opens the loop would not hide it.
    EXPECT_EQ(t.Position().x, 0) << "the second loop must begin where the first did";
    Frames(4);
    EXPECT_EQ(t.Position().x, 0);
    // Frame 52 is 12 frames into the second loop: 8 of interval and 4 of the first move's 16, a
    // quarter of the way to 1.
    Frames(8);
    EXPECT_FLOAT_EQ(t.Position().x, 0.25f);
    Frames(28);
    EXPECT_EQ(t.Position().x, 3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@8", "tick@48"}));
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwardsCallbacksIncluded) {
    auto* g = Make();
    Transform& t = g->transform();
    Tweens::Sequence()
        .Append(Tweens::MoveX(t, 1, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 3, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.125f, Mark("tick"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Mark("done"));
    Frames(32);
    EXPECT_EQ(t.Position().x, 3);
    Frames(8);  // back a quarter: halfway down the second move
    EXPECT_FLOAT_EQ(t.Position().x, 2);
    // Frame 56 is 24 frames back from the turn at 32, which is timeline position 8: half of the
    // first move, x = 0.5.
    Frames(16);
    EXPECT_FLOAT_EQ(t.Position().x, 0.5f);
    Frames(8);
    EXPECT_EQ(t.Position().x, 0);
    // The callback sits 8 frames from the start, so it fires on frame 8 going out and on 32 + 24 =
    // 56 coming back.
    EXPECT_EQ(log, (std::vector<std::string>{"tick@8", "tick@56", "done@64"}));
}

TEST_F(SequenceTest, KillingASequenceCompletesEverythingLeftOrFreezesIt) {
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "freeze");
        log.clear();
        float a = 0, b = 0;
        Sequence seq =
            Tweens::Sequence()
                .Append(Tweens::Value(0, 1, 0.25f, [&](float x) { a = x; }))
                .Append(Tweens::Value(0, 2, 0.25f, [&](float x) { b = x; }).OnKill(Mark("inner killed")))
                .InsertCallback(0.375f, Mark("late callback"))
                .OnComplete(Mark("done"))
                .OnKill(Mark("killed"));
        Frames(8);
        // The ease is left at its default here, so the halfway value is read and not worked out.
        const float aBefore = a;
        seq.Kill(complete);
        if (complete) {
            EXPECT_EQ(a, 1);
            EXPECT_EQ(b, 2);
        } else {
            EXPECT_EQ(a, aBefore);
            EXPECT_EQ(b, 0);
        }
        // The same frame for each entry: the callbacks run inside Kill itself and do not wait for
        // the next step. The counter goes on from the first round to the second, so the text is
        // built afresh.
        const std::string at = fmt::format("@{}", frame);
        // Completing first plays what is left of the timeline, including the callback at 0.375 s,
        // and then reports done and killed. Freezing skips those but still reports the kill, inner
        // tween first.
        const std::vector<std::string> expected =
            complete ? std::vector<std::string>{"late callback" + at, "inner killed" + at, "done" + at,
                                                "killed" + at}
                     : std::vector<std::string>{"inner killed" + at, "killed" + at};
        EXPECT_EQ(log, expected);
        // Long enough to pass the sequence's normal end, so anything still alive would add to the
        // log.
        Frames(40);
        EXPECT_EQ(log, expected);
        EXPECT_EQ(Tweens::Count(), 0);
    }
}

TEST_F(SequenceTest, ADeadOwnerEndsTheSequenceSilently) {
    auto* holder = Make("Owner")->AddComponent<Holder>();
    float v = 0;
    Tween inner = Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; }).OnKill(Mark("inner killed"));
    Tweens::Sequence(holder).Append(inner).InsertCallback(0.25f, Mark("callback")).OnKill(Mark("killed"));
    Frames(8);
    const float before = v;
    // The callback at 0.25 s would be due on frame 16 and is now never reached. Unlike Kill, the
    // death of the owner runs no OnKill, neither the sequence's nor the inner tween's.
    Destroy(holder);
    Frames(40);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(v, before);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(SequenceTest, ATweenWhoseTargetDiesDropsOutAndTheRestPlaysOn) {
    auto* doomed = Make("Doomed");
    auto* survivor = Make("Survivor");
    Tweens::Sequence()
        .Append(Tweens::MoveX(doomed->transform(), 5, 0.25f).OnComplete(Mark("doomed done")))
        .Join(Tweens::MoveX(survivor->transform(), 5, 0.25f).OnComplete(Mark("survivor done")))
        .AppendCallback(Mark("after"));
    Frames(4);
    // A quarter of the way through both moves. The lost tween leaves without its OnComplete, but
    // the timeline keeps its length, so the appended callback still comes at 0.25 s, on frame 16.
    Destroy(doomed);
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"survivor done@16", "after@16"}));
    EXPECT_EQ(survivor->transform().Position().x, 5);
}

TEST_F(SequenceTest, KillingATargetsTweensReachesIntoSequences) {
    auto* g = Make();
    auto* other = Make("Other");
    Tweens::Sequence()
        .Append(Tweens::MoveX(g->transform(), 5, 0.25f))
        .Join(Tweens::MoveX(other->transform(), 5, 0.25f))
        .AppendCallback(Mark("after"));
    Frames(4);
    // The count covers the one tween that moves this transform, not the sequence around it.
    // Passing true completes it, so x jumps to 5 while the other move and the callback carry on.
    EXPECT_EQ(Tweens::Kill(g->transform(), true), 1);
    EXPECT_EQ(g->transform().Position().x, 5);
    Frames(20);
    EXPECT_EQ(other->transform().Position().x, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"after@16"}));
}

TEST_F(SequenceTest, DelayAndUnscaledTimeApplyToTheWholeTimeline) {
    Time::SetTimeScale(0);
    // SetUpdate(true) puts this sequence on unscaled time, so it runs although the time scale is
    // 0. The other one is built the same way without it and never gets through its delay.
    Tweens::Sequence().SetDelay(0.25f).SetUpdate(true).InsertCallback(0, Mark("unscaled"));
    Tweens::Sequence().SetDelay(0.25f).InsertCallback(0, Mark("scaled"));
    // One frame short of the 0.25 s delay, which comes before even a callback placed at 0.
    Frames(15);
    EXPECT_TRUE(log.empty());
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled@16"}));
}

TEST_F(SequenceTest, OnlyAFreshSequenceAndFreshTweensCanBeBuiltUp) {
    LogCapture capture;
    float v = 0;
    // One frame later this has begun to play, which is what makes a sequence refuse it.
    Tween started = Tweens::Value(0, 1, 1, [](float) {});
    Sequence seq = Tweens::Sequence().Append(Tweens::Value(0, 1, 0.25f, [&](float x) { v = x; }));
    Frames(1);
    // Both refusals leave the tween playing on its own.
    seq.Append(Tweens::Value(0, 1, 0.25f, [](float) {}).OnComplete(Mark("refused by a playing sequence")));
    // Without the refused tween the callback stands at time 0, so it fires on the next step, frame
    // 2.
    Tweens::Sequence().Append(started).AppendCallback(Mark("sequence without the started tween"));
    EXPECT_TRUE(capture.Contains("cannot change once it plays"));
    EXPECT_TRUE(capture.Contains("has not started"));
    Frames(30);
    EXPECT_EQ(v, 1);
    // The tween refused by the running sequence was made after frame 1 and plays alone for 16
    // frames, ending on 17.
    EXPECT_EQ(log, (std::vector<std::string>{"sequence without the started tween@2",
                                             "refused by a playing sequence@17"}));
    // It lasts 64 frames and 31 have passed, so being refused did not end it.
    EXPECT_TRUE(started.IsActive());
}

}  // namespace
}  // namespace engine
