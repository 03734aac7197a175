/*
 * Checks when coroutine routines start, resume and end. A behaviour starts a routine, which runs
 * at once up to its first wait; stepping the runtime then resumes it when that wait is over. Log
 * entries and tick counters show in which frame the code ran. The later tests cover how a routine
 * ends: by its handle, through its owner, from inside itself or by an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace {

// Adds nothing to Behaviour; it is there only to own routines.
class Host : public engine::Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }
    // Must be declared before host, whose initialiser already uses it: members are initialised in
    // the order of declaration.
    engine::Runtime rt;
    Host* host = rt.ActiveScene().CreateObject("host")->AddComponent<Host>();
    const float dt = 1.0f / 60.0f;
    std::vector<std::string> log;
};

// The coroutine keeps a reference to the log, not a copy, so the log must outlive the routine.
engine::Routine Waits(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await engine::NextFrame{};
    log.push_back("frame@" + std::to_string(engine::Time::frameCount()));
    co_await engine::WaitForSeconds{0.5f};
    log.push_back("seconds@" + std::to_string(engine::Time::frameCount()));
    co_await engine::EndOfFrame{};
    log.push_back("eof@" + std::to_string(engine::Time::frameCount()));
}

// StartRoutine itself runs the body to the first co_await, so "begin" is logged before any step.
TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesPerWait) {
    host->StartRoutine(Waits(log));
    ASSERT_EQ(log, (std::vector<std::string>{"begin"}));
    StepFrames(1);
    EXPECT_EQ(log.back(), "frame@1");
    StepFrames(30);
    // 0.5 s at 60 fps is 30 frames after frame 1; the end-of-frame wait lands in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame@1", "seconds@31", "eof@31"}));
}

engine::Routine Child(std::vector<std::string>& log) {
    log.push_back("child in");
    co_await engine::WaitForSeconds{0.1f};
    log.push_back("child out");
}
engine::Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent in");
    // Starts the child within the same call, so "child in" follows "parent in" with no frame
    // between them.
    co_await Child(log);
    log.push_back("parent out");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAndResumesAfter) {
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent in", "child in"}));
    // 0.1 s is about six frames of 1/60 s, so ten leave room for rounding.
    StepFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"parent in", "child in", "child out", "parent out"}));
}

TEST_F(RoutineTest, WaitUntilAndRealtime) {
    bool flag = false;
    // The flag and log are passed as parameters because a coroutine keeps its parameters in its
    // own frame. Captures would stay in the lambda object instead.
    auto r = [](bool& go, std::vector<std::string>& out) -> engine::Routine {
        co_await engine::WaitUntil{[&] { return go; }};
        out.push_back("flag");
        co_await engine::WaitForSecondsRealtime{0.1f};
        out.push_back("real");
    };
    host->StartRoutine(r(flag, log));
    engine::Time::SetTimeScale(0);
    StepFrames(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    // The condition is still tested in each frame while the time scale is zero.
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"flag"}));
    StepFrames(6);  // unscaled time runs while the game clock is stopped
    EXPECT_EQ(log, (std::vector<std::string>{"flag", "real"}));
}

engine::Routine Forever(int& ticks) {
    for (;;) {
        // Counts once at the start, before the first wait, and then once per frame.
        ++ticks;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, StopByHandleTwiceIsHarmless) {
    int ticks = 0;
    engine::RoutineHandle h = host->StartRoutine(Forever(ticks));
    engine::RoutineHandle copy = h;
    StepFrames(2);
    host->StopRoutine(h);
    host->StopRoutine(h);
    // A copied handle names the same routine, so stopping through it after the routine has ended
    // must do nothing as well.
    host->StopRoutine(copy);
    const int at = ticks;
    StepFrames(3);
    EXPECT_EQ(ticks, at);
    EXPECT_EQ(rt.routines().Count(), 0u);
}

TEST_F(RoutineTest, EndsWhenOwnerIsDisabledOrDestroyed) {
    int a = 0, b = 0;
    host->StartRoutine(Forever(a));
    auto* other = rt.ActiveScene().CreateObject("other")->AddComponent<Host>();
    other->StartRoutine(Forever(b));
    StepFrames(1);
    host->SetEnabled(false);
    engine::Destroy(&other->gameObject());
    StepFrames(1);
    // Sampled after the step, since a destroyed owner lasts until the end of its frame and its
    // routine may tick once more.
    const int atA = a, atB = b;
    host->SetEnabled(true);  // re-enabling does not bring a routine back
    StepFrames(3);
    EXPECT_EQ(a, atA);
    EXPECT_EQ(b, atB);
    EXPECT_EQ(rt.routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStartOthers) {
    struct Self : engine::Behaviour {
        engine::RoutineHandle mine;
        int after = 0;
        engine::Routine Run() {
            co_await engine::NextFrame{};
            // The routine can't be torn down while its own code is running, so the stop takes
            // effect at the following co_await and the increment isn't reached.
            StopRoutine(mine);  // mid-run: torn down at its next suspension
            co_await engine::NextFrame{};
            ++after;
        }
    };
    auto* s = rt.ActiveScene().CreateObject("s")->AddComponent<Self>();
    // The handle is stored only after StartRoutine returns. Run waits a frame before using it,
    // because by then it is set.
    s->mine = s->StartRoutine(s->Run());
    StepFrames(4);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(rt.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveComponentDoesNothing) {
    int ticks = 0;
    host->gameObject().SetActive(false);
    // The handle tests false and ticks stays 0, so calling Forever only creates the coroutine, and
    // its body doesn't run unless it is started.
    EXPECT_FALSE(host->StartRoutine(Forever(ticks)));
    EXPECT_EQ(ticks, 0);
}

TEST_F(RoutineTest, ErrorsReachTheFrameLoop) {
    auto bad = []() -> engine::Routine {
        // The wait moves the throw out of StartRoutine and into the step, which must pass it on to
        // its caller.
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    };
    host->StartRoutine(bad());
    EXPECT_THROW(rt.Step(dt), std::runtime_error);
    // The failed routine is gone and the scheduler still works.
    EXPECT_EQ(rt.routines().Count(), 0u);
    int ticks = 0;
    host->StartRoutine(Forever(ticks));
    StepFrames(2);
    // One tick at the start and one for each of the two steps.
    EXPECT_EQ(ticks, 3);
}

}  // namespace
