/*
 * Plays sequences stored in pool slots, moving a cursor along each one and driving the tweens and
 * callbacks it passes. Step spends the delay, then Play splits the elapsed time into passes, Seek
 * covers one stretch of a pass and NextPass loops, turns or finishes. User callbacks run in the
 * midst of this and may kill the sequence, so Fire, Seek and NextPass return false once it is gone
 * and their callers must stop at once.
 */
#include "engine/tween/sequence_player.h"

#include <algorithm>
#include <vector>

#include "engine/tween/tween_player.h"

namespace engine {
namespace {

// Forward: entries from the cursor (exclusive, unless the pass has just begun) to the target.
// Backward: entries before the cursor down to the target, inclusive.
bool Touches(const SequenceEntry& e, double from, double to, bool backward, bool includeStart) {
    // A callback at 1.0 fires on a step from 0.9 to 1.0 and not on the next from 1.0 to 1.1. One
    // at 0 needs includeStart, as the cursor already stands there. A backward pass skips a
    // callback at its starting point, which the forward pass has fired.
    const double end = double(e.at) + e.span;
    if (backward) return e.at < from && end >= to;
    return e.at <= to && (end > from || (includeStart && end >= from));
}

}  // namespace

void SequencePlayer::Step(uint32_t s, float dt) {
    SequenceRecord& q = pool_[s];
    if (q.state != SlotState::Live || q.timeline.paused) return;
    if (q.owner.Dead(registry_)) return EndSilently(s);
    const float play = q.timeline.SpendDelay(dt);
    if (q.timeline.Waiting()) return;
    if (!q.timeline.started && !Begin(s)) return;
    // Looked up again instead of reusing q, since a Start callback may have run in between.
    const TweenTimeline& tl = pool_[s].timeline;
    Play(s, std::min(tl.played + double(play), tl.PlayLength()));
}

bool SequencePlayer::Begin(uint32_t s) {
    SequenceRecord& q = pool_[s];
    q.timeline.started = true;
    q.backward = false;
    q.cursor = 0;
    q.atPassStart = true;
    return Fire(s, TweenHook::Start);
}

// Here played counts over all passes. With a length of 2, one loop done and a target of 5, the
// pass from 2 to 4 is finished first, then the next is sought to 1.
void SequencePlayer::Play(uint32_t s, double played) {
    for (;;) {
        SequenceRecord& q = pool_[s];
        const double length = q.length;
        const double passStart = double(q.timeline.loopsDone) * length;
        if (played < passStart + length - TweenTimeline::kEpsilon) {
            q.timeline.played = played;
            const double into = played - passStart;
            // Backward passes count down from the end: 0.5 into a pass of length 2 is position
            // 1.5.
            if (!Seek(s, q.backward ? length - into : into)) return;
            break;
        }
        q.timeline.played = passStart + length;
        if (!Seek(s, q.backward ? 0.0 : length) || !NextPass(s)) return;
    }
    // Fires once per step however many passes it crossed, and not at all when the sequence
    // finished.
    Fire(s, TweenHook::Update);
}

bool SequencePlayer::Seek(uint32_t s, double to) {
    SequenceRecord& q = pool_[s];
    const double from = q.cursor;
    const bool backward = q.backward;
    const bool includeStart = q.atPassStart;
    const uint32_t generation = q.generation;
    // Stored before any callback runs, so a cursor set by a callback is not overwritten here.
    q.cursor = to;
    q.atPassStart = false;
    // Entries are fixed once a sequence plays, so this reference survives the callbacks.
    const std::vector<SequenceEntry>& entries = pool_.Extras(s).entries;
    const size_t n = entries.size();
    for (size_t k = 0; k < n; ++k) {
        // Going backward, the entries are visited last to first.
        const SequenceEntry& e = entries[backward ? n - 1 - k : k];
        if (!Touches(e, from, to, backward, includeStart)) continue;
        if (e.tween == kNoSlot) {
            if (e.callback) e.callback();
        } else if (tweens_.IsLive(e.tween, e.generation)) {
            // Time is relative to the entry's start, so it can exceed the span, or be negative on
            // the way back.
            player_.Drive(e.tween, to - e.at, !backward);
        }
        if (!pool_.IsLive(s, generation)) return false;
    }
    return true;
}

bool SequencePlayer::NextPass(uint32_t s) {
    ++pool_[s].timeline.loopsDone;
    if (!Fire(s, TweenHook::StepComplete)) return false;
    SequenceRecord& q = pool_[s];
    if (!q.timeline.Infinite() && q.timeline.loopsDone >= q.timeline.LoopCount()) {
        Finish(s);
        return false;
    }
    // The cursor stays at the turning point and atPassStart stays false, so callbacks there do not
    // fire twice.
    if (q.timeline.loopType == LoopType::Yoyo) {
        q.backward = !q.backward;
        return true;
    }
    RewindTweens(s);
    SequenceRecord& again = pool_[s];
    again.cursor = 0;
    again.atPassStart = true;
    return pool_.IsLive(s, again.generation);
}

// For one property going 0 to 1 and then 1 to 2, the second tween puts back 1 and the first then
// puts back 0.
void SequencePlayer::RewindTweens(uint32_t s) {
    // Latest first, so the earliest tween of a property leaves its start value last.
    const std::vector<SequenceEntry>& entries = pool_.Extras(s).entries;
    for (size_t k = entries.size(); k-- > 0;)
        if (entries[k].tween != kNoSlot && tweens_.IsLive(entries[k].tween, entries[k].generation))
            player_.Rewind(entries[k].tween);
}

// Sets atPassStart so that entries at time 0 fire again.
void SequencePlayer::Restart(uint32_t s, bool includeDelay) {
    if (pool_[s].state != SlotState::Live) return;
    if (pool_[s].owner.Dead(registry_)) return EndSilently(s);
    RewindTweens(s);
    SequenceRecord& q = pool_[s];
    q.timeline.Rewind(includeDelay);
    q.backward = false;
    q.cursor = 0;
    q.atPassStart = true;
}

void SequencePlayer::Kill(uint32_t s, bool complete) {
    if (pool_[s].state != SlotState::Live) return;
    if (complete) return Complete(s);
    // Retire runs first, as an argument, so the Kill hook already finds the sequence retired.
    FireRetired(s, Retire(s, true), TweenHook::Kill);
}

// Skips the remaining passes without firing StepComplete for them. An endless sequence stops at
// the end of its current pass.
void SequencePlayer::Complete(uint32_t s) {
    if (pool_[s].owner.Dead(registry_)) return EndSilently(s);
    if (!pool_[s].timeline.started) {
        pool_[s].timeline.delayLeft = 0;
        if (!Begin(s)) return;
    }
    if (!Seek(s, pool_[s].backward ? 0.0 : pool_[s].length)) return;
    SequenceRecord& q = pool_[s];
    // A finite yoyo ends where its last pass runs to.
    const bool lastBackward = q.timeline.loopType == LoopType::Yoyo && !q.timeline.Infinite() &&
                              (q.timeline.LoopCount() - 1) % 2 == 1;
    // Two yoyo passes end at 0 and three at the full length. If the current pass runs the other
    // way, one more sweep reaches the right end.
    if (lastBackward != q.backward && !q.timeline.Infinite()) {
        q.backward = lastBackward;
        if (!Seek(s, lastBackward ? 0.0 : pool_[s].length)) return;
    }
    Finish(s);
}

void SequencePlayer::Finish(uint32_t s) {
    const uint8_t hooks = Retire(s, true);
    FireRetired(s, hooks, TweenHook::Complete);
    FireRetired(s, hooks, TweenHook::Kill);
}

// Returns the hook bits for the caller to fire afterwards, or 0 if the slot was no longer live, so
// hooks cannot fire twice. The slot is retired before its tweens, so a tween's hook that kills
// this sequence again does nothing.
uint8_t SequencePlayer::Retire(uint32_t s, bool fire) {
    if (pool_[s].state != SlotState::Live) return 0;
    const uint8_t hooks = pool_[s].hooks;
    pool_.Retire(s);
    // Retired extras stay until the pool reclaims, so the entries outlive the tweens' hooks.
    for (const SequenceEntry& e : pool_.Extras(s).entries) {
        if (e.tween == kNoSlot || !tweens_.IsLive(e.tween, e.generation)) continue;
        if (fire) {
            player_.Kill(e.tween, false);
        } else {
            player_.EndSilently(e.tween);
        }
    }
    return hooks;
}

void SequencePlayer::FireRetired(uint32_t s, uint8_t hooks, TweenHook hook) {
    if (hooks & HookBit(hook)) pool_.Extras(s).callbacks[size_t(hook)]();
}

bool SequencePlayer::Fire(uint32_t s, TweenHook hook) {
    const SequenceRecord& q = pool_[s];
    if (!(q.hooks & HookBit(hook))) return true;
    // Saved first, because the callback may end the sequence and let its slot be reused.
    const uint32_t generation = q.generation;
    pool_.Extras(s).callbacks[size_t(hook)]();
    return pool_.IsLive(s, generation);
}

}  // namespace engine
