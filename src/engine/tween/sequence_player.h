#pragma once

#include <cstdint>

#include "engine/tween/sequence_record.h"
#include "engine/tween/tween_record.h"

namespace engine {

class Registry;
class TweenPlayer;

// Plays sequences: moves a cursor along each pass of the timeline and sets every tween and
// callback it crosses, in time order going forward and in reverse order on the way back of a
// yoyo. Callbacks may end the sequence; every step re-checks.
class SequencePlayer {
public:
    SequencePlayer(SequencePool& pool, TweenPool& tweens, TweenPlayer& player, const Registry& registry)
        : pool_(pool), tweens_(tweens), player_(player), registry_(registry) {}

    void Step(uint32_t s, float dt);
    void Restart(uint32_t s, bool includeDelay);
    // Complete plays what is left of the current pass at once (callbacks included) and lands on
    // the final values; OnKill fires either way.
    void Kill(uint32_t s, bool complete);
    // For a dead target: the sequence and its tweens end without callbacks.
    void EndSilently(uint32_t s) { Retire(s, false); }

private:
    bool Begin(uint32_t s);
    // Moves to `played` seconds since the delay, across as many loop ends as that takes.
    void Play(uint32_t s, double played);
    // Moves the cursor within the current pass; false if the sequence ended meanwhile.
    bool Seek(uint32_t s, double to);
    // After a pass: OnStepComplete, then the next pass or the end. False if it ended.
    bool NextPass(uint32_t s);
    void RewindTweens(uint32_t s);
    void Complete(uint32_t s);
    void Finish(uint32_t s);
    // Ends the sequence and its tweens (firing the tweens' OnKill when asked) and returns the
    // sequence's hook bits for the caller to fire.
    uint8_t Retire(uint32_t s, bool fire);
    void FireRetired(uint32_t s, uint8_t hooks, TweenHook hook);
    bool Fire(uint32_t s, TweenHook hook);

    SequencePool& pool_;
    TweenPool& tweens_;
    TweenPlayer& player_;
    const Registry& registry_;
};

}  // namespace engine
