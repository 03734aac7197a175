#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/tween_callbacks.h"
#include "engine/tween/tween_timeline.h"

namespace engine {

class Object;
class Transform;

// What a Tween or Sequence handle points at: a slot of one of the two pools and its generation.
struct TimelineKey {
    uint32_t index = 0;
    uint32_t generation = 0;  // pools start at 1, so a default key never resolves
    bool sequence = false;
    friend bool operator==(const TimelineKey&, const TimelineKey&) = default;
};

// The controls tweens and sequences share. A handle is a small value; once its tween has ended
// (finished, killed, or its target died) every call is a no-op and every query reads as ended.
class TimelineHandle {
public:
    bool IsActive() const;
    // Active and not paused (inside a sequence: the sequence is playing).
    bool IsPlaying() const;
    // Seconds played since the delay, within the current loop or over all loops.
    float Elapsed(bool includeLoops = false) const;
    // One loop, or all of them (infinite for endless loops).
    float Duration(bool includeLoops = false) const;
    // With complete, jumps to the end value and fires OnComplete first. OnKill fires either way.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    const TimelineKey& Key() const { return key_; }

    friend bool operator==(const TimelineHandle& a, const TimelineHandle& b) { return a.key_ == b.key_; }

protected:
    TimelineHandle() = default;
    explicit TimelineHandle(TimelineKey key) : key_(key) {}

    void DoSetDelay(float seconds) const;
    void DoSetLoops(int count, LoopType type) const;
    void DoSetUnscaled(bool unscaled) const;
    void DoSetCallback(TweenHook hook, std::function<void()> fn) const;
    void DoSetId(std::string id) const;
    void DoSetTarget(const Object* target) const;
    void DoSetTarget(const Transform& target) const;
    void DoPause(bool paused) const;
    void DoRestart(bool includeDelay) const;

    TimelineKey key_;
};

// The chainable settings, returning the concrete handle so tween- and sequence-only calls can
// follow.
template <class Self>
class TimelineSettings : public TimelineHandle {
public:
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Me();
    }
    // count -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        DoSetLoops(count, type);
        return Me();
    }
    // true runs on unscaled time, ignoring the time scale.
    Self& SetUpdate(bool unscaled) {
        DoSetUnscaled(unscaled);
        return Me();
    }
    Self& OnStart(std::function<void()> fn) { return Hook(TweenHook::Start, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return Hook(TweenHook::Update, std::move(fn)); }
    Self& OnStepComplete(std::function<void()> fn) { return Hook(TweenHook::StepComplete, std::move(fn)); }
    Self& OnComplete(std::function<void()> fn) { return Hook(TweenHook::Complete, std::move(fn)); }
    Self& OnKill(std::function<void()> fn) { return Hook(TweenHook::Kill, std::move(fn)); }
    Self& SetId(std::string id) {
        DoSetId(std::move(id));
        return Me();
    }
    // The kill key and an extra lifetime: the tween ends silently when the target dies.
    Self& SetTarget(const Object* target) {
        DoSetTarget(target);
        return Me();
    }
    Self& SetTarget(const Transform& target) {
        DoSetTarget(target);
        return Me();
    }
    Self& Pause() {
        DoPause(true);
        return Me();
    }
    Self& Play() {
        DoPause(false);
        return Me();
    }
    // Back to the start values and playing again.
    Self& Restart(bool includeDelay = true) {
        DoRestart(includeDelay);
        return Me();
    }

protected:
    using TimelineHandle::TimelineHandle;

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& Hook(TweenHook hook, std::function<void()> fn) {
        DoSetCallback(hook, std::move(fn));
        return Me();
    }
};

}  // namespace engine
