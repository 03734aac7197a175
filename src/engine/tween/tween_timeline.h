#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

enum class LoopType : uint8_t {
    Restart,      // every loop runs from the start to the end
    Yoyo,         // odd loops run backwards
    Incremental,  // every loop carries on from where the last one ended
};

// The clock of a tween or a sequence: an optional delay, then `loops` runs of `duration` seconds.
struct TweenTimeline {
    // Loop ends closer than this count as reached, so float deltas that sum to a hair under the
    // duration still land on it in the frame they should.
    static constexpr double kEpsilon = 1e-6;

    struct Point {
        int loop = 0;      // which run
        double local = 0;  // seconds into it, 0 ... duration
    };

    float delay = 0;
    double delayLeft = 0;
    float duration = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    double played = 0;  // seconds since the delay ended
    int loopsDone = 0;  // loop ends already reported
    bool started = false;
    bool paused = false;
    bool unscaled = false;

    // A timeline without length cannot loop forever; it runs once.
    bool Infinite() const { return loops < 0 && duration > 0; }
    int LoopCount() const { return Infinite() ? -1 : (loops < 1 ? 1 : loops); }
    // Most tweens play once; these take a path without divisions for them.
    bool Once() const { return loops == 1 || (loops < 0 && duration <= 0); }
    double PlayLength() const { return Once() ? duration : LoopedLength(); }
    bool Done() const { return !Infinite() && played >= PlayLength() - kEpsilon; }

    // Takes what is left of the delay out of dt and returns the rest (0 while still waiting).
    float SpendDelay(float dt) { return delayLeft <= 0 ? dt : SpendSomeDelay(dt); }
    bool Waiting() const { return delayLeft > 0; }

    Point At(double time) const {
        if (!Once()) return LoopedAt(time);
        return {0, time >= duration - kEpsilon ? double(duration) : std::max(0.0, time)};
    }
    // The end of the loop the timeline is in now.
    Point EndOfCurrentLoop() const;
    int LoopsPassed(double time) const {
        if (!Once()) return LoopedPassed(time);
        return time >= duration - kEpsilon ? 1 : 0;
    }
    // Progress through one loop in 0 ... 1, running backwards on the odd loops of a yoyo.
    float Progress(const Point& p) const {
        const float t = duration > 0 ? std::min(1.0f, float(p.local) / duration) : 1.0f;
        return loopType == LoopType::Yoyo && (p.loop % 2) == 1 ? 1.0f - t : t;
    }
    void Rewind(bool includeDelay);

private:
    float SpendSomeDelay(float dt);
    double LoopedLength() const;
    Point LoopedAt(double time) const;
    int LoopedPassed(double time) const;
};

}  // namespace engine
