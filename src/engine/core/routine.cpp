/*
 * Runs coroutines owned by behaviours. Awaiting a wait records its kind and deadline in the shared
 * RoutineState, suspending stores the handle to continue from, and the scheduler's frame passes
 * resume whichever states are ready. Awaited child routines share their parent's state, so a whole
 * chain counts as one routine. Stopped states leave states_ only when no pass or resume is in
 * progress, which keeps the passes' indices valid.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
RoutineState* g_running = nullptr;

Routine::WaitAwaiter Wait(RoutineState* s, WaitKind kind, double resumeAt = 0) {
    s->wait = kind;
    s->resumeAt = resumeAt;
    // The frame is noted so that a NextFrame wait is ready only once the frame count has moved
    // past it.
    s->frame = Runtime::Current().FrameCount();
    return {s, false};
}
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A child that ends normally continues its parent directly, without waiting for another
    // scheduler pass. The root, or a routine that failed, marks the shared state finished instead.
    promise_type& p = h.promise();
    // An error stops the whole chain; the scheduler reports it.
    if (p.parent && !p.error) return p.parent;
    if (p.state) {
        p.state->finished = true;
        if (p.error) p.state->error = p.error;
    }
    return std::noop_coroutine();
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    state->current = h;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    // Sharing the state lets a wait inside the child park the whole chain, with current pointing
    // at the innermost coroutine.
    c.state = parent.promise().state;
    c.parent = parent;
    c.state->current = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    return Wait(state, WaitKind::Seconds, Runtime::Current().time().time + double(w.seconds));
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return Wait(state, WaitKind::Realtime, Runtime::Current().time().unscaledTime + double(w.seconds));
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return Wait(state, WaitKind::NextFrame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return Wait(state, WaitKind::EndOfFrame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    // A condition that already holds is not waited for, so the routine carries on in the same
    // frame. An empty predicate never counts as true here, whereas WaitWhile treats an empty one
    // as nothing to wait for.
    if (w.predicate && w.predicate()) return {state, true};
    auto a = Wait(state, WaitKind::Until);
    state->predicate = std::move(w.predicate);
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    if (!w.predicate || !w.predicate()) return {state, true};
    auto a = Wait(state, WaitKind::While);
    state->predicate = std::move(w.predicate);
    return a;
}

RoutineState* RoutineScheduler::Running() {
    return g_running;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.handle_) return {};
    // Held by pointer because the promise and byId_ keep its address, which must survive growth of
    // states_.
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = ++nextId_;
    s.owner = owner.GetHandle();
    s.ownerPtr = &owner;
    s.current = routine.handle_;
    routine.handle_.promise().state = &s;
    s.root = std::move(routine);
    ++owner.routineCount_;
    states_.push_back(std::move(state));
    byId_[s.id] = &s;
    const uint64_t id = s.id;
    // The routine runs up to its first wait before Start returns, so the state, owner and id must
    // all be in place by now.
    Resume(s);
    // The state may be gone by now if the routine ended at once.
    return {byId_.contains(id) ? id : 0};
}

void RoutineScheduler::Resume(RoutineState& s) {
    const Depth depth(*this);
    RoutineState* outer = g_running;
    g_running = &s;
    s.running = true;
    // The old wait is cleared before resuming, since the coroutine may record its next wait during
    // the call.
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    s.current.resume();
    // Must precede Stop, which only marks a running routine and returns. The previous g_running is
    // restored because one routine can start another.
    s.running = false;
    g_running = outer;
    // Copied first so that the rethrow does not depend on the state once Stop has torn it down.
    std::exception_ptr error = s.error;
    if (s.finished || s.stopped) Stop(s.id);
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::Stop(uint64_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    RoutineState& s = *it->second;
    s.stopped = true;
    // A routine that stops itself is torn down once it has suspended.
    if (s.running) return;
    byId_.erase(it);
    // Resolved through the handle because the owner may already be destroyed, in which case there
    // is no count to lower.
    if (Object* owner = Runtime::Current().registry().Resolve(s.owner))
        --static_cast<Behaviour*>(owner)->routineCount_;
    s.root = Routine();
    s.ownerPtr = nullptr;
    needsCompact_ = true;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAllOf(Behaviour& owner) {
    // Ids are gathered first, as Stop may compact states_ and upset a loop over it.
    std::vector<uint64_t> ids;
    for (const auto& s : states_)
        if (s->ownerPtr == &owner && !s->stopped) ids.push_back(s->id);
    for (uint64_t id : ids) Stop(id);
    // Routines of a dying owner that are mid-run must not count it any more.
    if (owner.destroyed_) owner.routineCount_ = 0;
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    const TimeState& t = Runtime::Current().time();
    switch (s.wait) {
        case WaitKind::Seconds:
            // The small margin absorbs rounding in the summed clock: 0.9999999999 still satisfies
            // a deadline of 1.0.
            return t.time + 1e-9 >= s.resumeAt;
        case WaitKind::Realtime:
            return t.unscaledTime + 1e-9 >= s.resumeAt;
        case WaitKind::NextFrame:
            return t.frameCount > s.frame;
        case WaitKind::Until:
            return s.predicate && s.predicate();
        case WaitKind::While:
            return !s.predicate || !s.predicate();
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    const Depth depth(*this);
    // The count is fixed up front: routines started during the pass have already run to their
    // first wait and are left for a later one.
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (s.stopped || s.wait == WaitKind::EndOfFrame || !Ready(s)) continue;
        Object* owner = Runtime::Current().registry().Resolve(s.owner);
        // The handle is checked before ownerPtr is used. An inactive or disabled owner ends a
        // ready routine rather than pausing it.
        if (!owner || !s.ownerPtr->IsActiveAndEnabled()) {
            Stop(s.id);
            continue;
        }
        Resume(s);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    const Depth depth(*this);
    const uint64_t frame = Runtime::Current().FrameCount();
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        // A wait for the end of frame started during this very phase belongs to the next frame.
        if (s.stopped || s.wait != WaitKind::EndOfFrame) continue;
        if (s.frame == frame && s.running) continue;
        if (!Runtime::Current().registry().Resolve(s.owner) || !s.ownerPtr->IsActiveAndEnabled()) {
            Stop(s.id);
            continue;
        }
        Resume(s);
    }
}

void RoutineScheduler::Compact() {
    needsCompact_ = false;
    std::erase_if(states_, [this](const std::unique_ptr<RoutineState>& s) {
        // A routine that stopped itself stays in byId_ until its resume returns, so it is kept
        // here until fully torn down.
        return s->stopped && !s->running && !byId_.contains(s->id);
    });
}

void RoutineScheduler::Clear() {
    // Coroutines are released while their states still exist, because their promises point to
    // them.
    for (auto& s : states_) s->root = Routine();
    states_.clear();
    byId_.clear();
}

}  // namespace engine
