/*
 * Holds the slower paths of the clock, for timelines that loop or still have delay to spend.
 */
#include "engine/tween/tween_timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

double TweenTimeline::LoopedLength() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return double(duration) * LoopCount();
}

float TweenTimeline::SpendSomeDelay(float dt) {
    delayLeft -= dt;
    if (delayLeft > kEpsilon) return 0;
    // With 0.25 s left, a dt of 0.5 returns 0.25. A remainder within kEpsilon counts as over and
    // returns 0.
    const float rest = float(std::max(0.0, -delayLeft));
    delayLeft = 0;
    return rest;
}

int TweenTimeline::LoopedPassed(double time) const {
    if (duration <= 0) return LoopCount();
    // With 0.5 s loops, 0.9999995 s already counts as two passed. LoopedAt then clamps the
    // slightly negative local time to 0.
    const int passed = int(std::floor((time + kEpsilon) / duration));
    return Infinite() ? passed : std::min(passed, LoopCount());
}

TweenTimeline::Point TweenTimeline::LoopedAt(double time) const {
    if (duration <= 0) return {LoopCount() - 1, 0};
    if (!Infinite() && time >= PlayLength() - kEpsilon) return {LoopCount() - 1, duration};
    const int loop = LoopsPassed(time);
    return {loop, std::max(0.0, time - double(loop) * duration)};
}

TweenTimeline::Point TweenTimeline::EndOfCurrentLoop() const {
    if (!Infinite()) return At(PlayLength());
    return {LoopsPassed(played), duration};
}

// Leaves `started` alone, so a restarted tween keeps its captured start value.
void TweenTimeline::Rewind(bool includeDelay) {
    played = 0;
    loopsDone = 0;
    delayLeft = includeDelay ? delay : 0;
    paused = false;
}

}  // namespace engine
