/*
 * Step advances a tween that plays on its own and Drive sets one inside a sequence to a given
 * time; both start it through Begin once its delay is over, write a value with Render and then
 * report loop ends. Kill ends it from outside, with or without a jump to the end. User code can
 * run in the getter, the setter and the hooks, so the methods pass slot indices rather than
 * records.
 */
#include "engine/tween/tween_player.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/tween/tween_writer.h"

namespace engine {

bool TweenPlayer::Alive(uint32_t i, Transform*& tf) const {
    const TweenRecord& r = pool_[i];
    tf = nullptr;
    if (r.state != SlotState::Live) return false;
    if (r.object.IsSet() && !(tf = r.object.ResolveTransform(registry_))) return false;
    return r.owner == r.object || !r.owner.Dead(registry_);
}

void TweenPlayer::Step(uint32_t i, float dt) {
    TweenRecord& r = pool_[i];
    if (r.state != SlotState::Live || r.timeline.paused || r.sequence != kNoSlot) return;
    Transform* tf = nullptr;
    if (!Alive(i, tf)) return EndSilently(i);
    // With 0.1 s of delay left and a dt of 0.25, 0.15 s goes into play, so no time is lost at the
    // start.
    const float play = r.timeline.SpendDelay(dt);
    if (r.timeline.Waiting()) return;
    if (!r.timeline.started && !Begin(i, tf)) return;
    // Begin may have run a getter and a hook that grew the pool, so r is not used past this point.
    TweenTimeline& tl = pool_[i].timeline;
    tl.played = std::min(tl.played + double(play), tl.PlayLength());
    Render(i, tf, tl.At(tl.played));
    if (!Fire(i, TweenHook::Update) || !ReportLoopEnds(i)) return;
    if (pool_[i].timeline.Done()) Finish(i);
}

// Sets the time outright instead of adding to it. At the end it fires Complete but does not retire
// the slot, so the sequence can drive the tween again.
void TweenPlayer::Drive(uint32_t i, double time, bool forward) {
    Transform* tf = nullptr;
    if (!Alive(i, tf)) return EndSilently(i);
    // With a delay of 0.5, time 0.8 is 0.3 into the play, while time 0.3 gives -0.2 and puts a
    // started tween back to its start value.
    const double local = time - pool_[i].timeline.delay;
    if (local < 0) {
        if (pool_[i].timeline.started) Rewind(i);
        return;
    }
    if (!pool_[i].timeline.started && !Begin(i, tf)) return;
    TweenTimeline& tl = pool_[i].timeline;
    tl.played = std::min(local, tl.PlayLength());
    Render(i, tf, tl.At(tl.played));
    if (!Fire(i, TweenHook::Update)) return;
    if (!forward) {
        // Going back re-arms the loop ends for the next forward pass.
        TweenTimeline& back = pool_[i].timeline;
        back.loopsDone = back.LoopsPassed(back.played);
        return;
    }
    // The sequence touches a tween going forward only until the step that carries it to its end.
    if (ReportLoopEnds(i) && pool_[i].timeline.Done()) Fire(i, TweenHook::Complete);
}

// Leaves started set, so the next pass reuses the captured values and Start does not fire again.
void TweenPlayer::Rewind(uint32_t i) {
    Transform* tf = nullptr;
    if (!Alive(i, tf)) return EndSilently(i);
    TweenRecord& r = pool_[i];
    if (!r.timeline.started) return;
    r.timeline.played = 0;
    r.timeline.loopsDone = 0;
    Render(i, tf, r.timeline.At(0));
}

void TweenPlayer::Restart(uint32_t i, bool includeDelay) {
    Transform* tf = nullptr;
    if (!Alive(i, tf)) return EndSilently(i);
    TweenRecord& r = pool_[i];
    r.timeline.Rewind(includeDelay);
    if (r.timeline.started) Render(i, tf, r.timeline.At(0));
}

void TweenPlayer::Kill(uint32_t i, bool complete) {
    if (pool_[i].state != SlotState::Live) return;
    if (complete) return Complete(i);
    const uint8_t hooks = pool_[i].hooks;
    pool_.Retire(i);
    if (hooks & HookBit(TweenHook::Kill)) pool_.Extras(i).callbacks[size_t(TweenHook::Kill)]();
}

bool TweenPlayer::Begin(uint32_t i, Transform*& tf) {
    // The getter is user code: read first, then capture into the slot if it is still ours.
    TweenRecord copy = pool_[i];
    // Settled before the read, because it decides whether Read returns angles or a quaternion.
    copy.eulerPath =
        (copy.property == TweenProperty::Rotation || copy.property == TweenProperty::LocalRotation) &&
        (copy.relative || copy.timeline.loopType == LoopType::Incremental);
    const glm::vec4 current = TweenWriter::Read(copy, pool_.Extras(i), tf);
    // The getter may have killed the tween and let a new one take the slot, which the generation
    // tells apart; tf is resolved afresh as well.
    if (!Alive(i, tf) || pool_[i].generation != copy.generation) return false;
    TweenRecord& r = pool_[i];
    r.eulerPath = copy.eulerPath;
    TweenWriter::Capture(r, pool_.Extras(i), current);
    r.timeline.started = true;
    if (!Fire(i, TweenHook::Start)) return false;
    if (Alive(i, tf)) return true;
    EndSilently(i);
    return false;
}

void TweenPlayer::Render(uint32_t i, Transform* tf, const TweenTimeline::Point& p) {
    const TweenRecord& r = pool_[i];
    if (r.property != TweenProperty::Custom) return TweenWriter::Write(r, pool_.Extras(i), tf, p);
    const TweenRecord copy = r;  // the setter may grow the pool
    TweenWriter::Write(copy, pool_.Extras(i), tf, p);
}

bool TweenPlayer::Fire(uint32_t i, TweenHook hook) {
    const TweenRecord& r = pool_[i];
    if (!(r.hooks & HookBit(hook))) return true;
    const uint32_t generation = r.generation;
    pool_.Extras(i).callbacks[size_t(hook)]();
    return pool_.IsLive(i, generation);
}

bool TweenPlayer::ReportLoopEnds(uint32_t i) {
    const int passed = pool_[i].timeline.LoopsPassed(pool_[i].timeline.played);
    if (!(pool_[i].hooks & HookBit(TweenHook::StepComplete))) {
        pool_[i].timeline.loopsDone = passed;
        return true;
    }
    // One long frame can pass several loop ends: going from 1 done to 4 passed fires the hook
    // three times.
    while (pool_[i].timeline.loopsDone < passed) {
        ++pool_[i].timeline.loopsDone;
        if (!Fire(i, TweenHook::StepComplete)) return false;
    }
    return true;
}

// Fires Start if the tween had not begun, but neither Update nor StepComplete on the way to the
// end.
void TweenPlayer::Complete(uint32_t i) {
    Transform* tf = nullptr;
    if (!Alive(i, tf)) return EndSilently(i);
    if (!pool_[i].timeline.started) {
        pool_[i].timeline.delayLeft = 0;
        if (!Begin(i, tf)) return;
    }
    Render(i, tf, pool_[i].timeline.EndOfCurrentLoop());
    Finish(i);
}

void TweenPlayer::Finish(uint32_t i) {
    // Retired first, so the hooks see an ended tween; the extras live on until the pool reclaims.
    const uint8_t hooks = pool_[i].hooks;
    pool_.Retire(i);
    TweenCallbacks& cb = pool_.Extras(i).callbacks;
    if (hooks & HookBit(TweenHook::Complete)) cb[size_t(TweenHook::Complete)]();
    if (hooks & HookBit(TweenHook::Kill)) cb[size_t(TweenHook::Kill)]();
}

}  // namespace engine
