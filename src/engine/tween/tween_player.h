#pragma once

#include <cstdint>

#include "engine/tween/tween_record.h"

namespace engine {

class Registry;
class Transform;

// Plays tween records: takes the start value, writes eased values, fires the callbacks and ends
// the tween. Callbacks may create, kill or complete tweens, so nothing here holds a record
// across one; it re-reads the slot and checks it is still live.
class TweenPlayer {
public:
    TweenPlayer(TweenPool& pool, const Registry& registry) : pool_(pool), registry_(registry) {}

    // One frame of a tween that plays on its own.
    void Step(uint32_t i, float dt);
    // A tween inside a sequence, set to `time` seconds after the start of its place there.
    void Drive(uint32_t i, double time, bool forward);
    // Back to the start value, if it has started (sequence loops).
    void Rewind(uint32_t i);
    void Restart(uint32_t i, bool includeDelay);
    // Complete jumps to the end value and fires OnComplete; OnKill fires either way.
    void Kill(uint32_t i, bool complete);
    // For a dead target: no callbacks, no writes.
    void EndSilently(uint32_t i) { pool_.Retire(i); }

private:
    // Live with its targets alive; tf is the transform written, if any.
    bool Alive(uint32_t i, Transform*& tf) const;
    bool Begin(uint32_t i, Transform*& tf);
    void Render(uint32_t i, Transform* tf, const TweenTimeline::Point& p);
    // Runs one hook; false if the tween is no longer live afterwards.
    bool Fire(uint32_t i, TweenHook hook);
    bool ReportLoopEnds(uint32_t i);
    void Complete(uint32_t i);
    void Finish(uint32_t i);

    TweenPool& pool_;
    const Registry& registry_;
};

}  // namespace engine
