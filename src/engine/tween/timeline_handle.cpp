/*
 * Turns calls on a handle into work on the record its key names. Each call looks up Tweens and
 * then the key anew, so without a Tweens or with an ended tween it does nothing, and queries
 * return false or 0. Delay, loops, unscaled time and pause are written straight into the timeline;
 * kills, restarts, hooks, ids and targets go through Tweens.
 */
#include "engine/tween/timeline_handle.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace engine {

bool TimelineHandle::IsActive() const {
    Tweens* t = Tweens::Find();
    return t && t->IsLive(key_);
}

bool TimelineHandle::IsPlaying() const {
    Tweens* t = Tweens::Find();
    return t && t->IsPlaying(key_);
}

// The time within a loop counts up on a yoyo's way back too: 3 s into three 2 s loops reads 1, or
// 3 with includeLoops.
float TimelineHandle::Elapsed(bool includeLoops) const {
    Tweens* t = Tweens::Find();
    const TweenTimeline* tl = t ? t->TimelineOf(key_) : nullptr;
    if (!tl) return 0;
    return float(includeLoops ? tl->played : tl->At(tl->played).local);
}

float TimelineHandle::Duration(bool includeLoops) const {
    Tweens* t = Tweens::Find();
    const TweenTimeline* tl = t ? t->TimelineOf(key_) : nullptr;
    if (!tl) return 0;
    return includeLoops ? float(tl->PlayLength()) : tl->duration;
}

void TimelineHandle::Kill(bool complete) const {
    if (Tweens* t = Tweens::Find()) t->KillKey(key_, complete);
}

void TimelineHandle::DoSetDelay(float seconds) const {
    Tweens* t = Tweens::Find();
    TweenTimeline* tl = t ? t->TimelineOf(key_) : nullptr;
    if (!tl) return;
    // Drive subtracts the delay from the time the sequence hands it, so a change here would shift
    // the tween inside its place.
    if (t->IsInSequence(key_)) {
        Log::Warning("SetDelay ignored: set it before the tween joins a sequence");
        return;
    }
    tl->delay = std::max(0.0f, seconds);
    // Once started, a new delay only counts for a Restart that includes it; before that, the wait
    // begins again in full.
    if (!tl->started) tl->delayLeft = tl->delay;
}

void TimelineHandle::DoSetLoops(int count, LoopType type) const {
    Tweens* t = Tweens::Find();
    TweenTimeline* tl = t ? t->TimelineOf(key_) : nullptr;
    if (!tl) return;
    if (t->IsInSequence(key_)) {
        Log::Warning("SetLoops ignored: set it before the tween joins a sequence");
        return;
    }
    // Any negative count becomes -1 (endless) and 0 becomes 1.
    tl->loops = count < 0 ? -1 : std::max(1, count);
    tl->loopType = type;
}

void TimelineHandle::DoSetUnscaled(bool unscaled) const {
    Tweens* t = Tweens::Find();
    if (TweenTimeline* tl = t ? t->TimelineOf(key_) : nullptr) tl->unscaled = unscaled;
}

void TimelineHandle::DoSetCallback(TweenHook hook, std::function<void()> fn) const {
    if (Tweens* t = Tweens::Find()) t->SetHook(key_, hook, std::move(fn));
}

void TimelineHandle::DoSetId(std::string id) const {
    if (Tweens* t = Tweens::Find()) t->SetId(key_, std::move(id));
}

void TimelineHandle::DoSetTarget(const Object* target) const {
    if (Tweens* t = Tweens::Find()) t->SetOwner(key_, TweenTarget::Of(target));
}

void TimelineHandle::DoSetTarget(const Transform& target) const {
    if (Tweens* t = Tweens::Find()) t->SetOwner(key_, TweenTarget::Of(target));
}

void TimelineHandle::DoPause(bool paused) const {
    Tweens* t = Tweens::Find();
    TweenTimeline* tl = t ? t->TimelineOf(key_) : nullptr;
    // Drive does not look at `paused`, so inside a sequence the flag would not stop the tween.
    if (tl && !t->IsInSequence(key_)) tl->paused = paused;
}

void TimelineHandle::DoRestart(bool includeDelay) const {
    if (Tweens* t = Tweens::Find()) t->RestartKey(key_, includeDelay);
}

}  // namespace engine
