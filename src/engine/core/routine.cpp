/*
 * Runs coroutines for components, from start to teardown. Start runs a routine up to its first
 * wait; each co_await of a wait type records in the RoutineState what it waits for, and
 * ResumeFrame or ResumeEndOfFrame later resumes those that are due. A routine and the children it
 * awaits share one state, whose `current` is the innermost suspended coroutine. Stopping is split
 * in two: Stop destroys the frames, and Compact later drops the state from the list and keeps it
 * for reuse, so loops over the list are not disturbed.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
// The routine being resumed right now. Resume saves and restores it, as one routine may start
// another while it runs.
RoutineState* g_running = nullptr;

Routine::WaitAwaiter Wait(RoutineState* s, WaitKind kind, double resumeAt = 0) {
    s->wait = kind;
    s->resumeAt = resumeAt;
    // Remembered so that NextFrame can tell a later frame from the one the wait began in.
    s->frame = Runtime::Current().FrameCount();
    return {s, false};
}
}  // namespace

// Returning the parent's handle continues the parent directly; the no-op handle returns control to
// Resume, which then sees `finished` and tears the routine down.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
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
    // May be a child deep in the chain; the next Resume continues it directly, without passing
    // through its parents.
    state->current = h;
}

// The child joins its parent's state, so its waits are scheduled as the routine's own. Returning
// its handle starts it at once, and `parent` is where FinalAwaiter goes back to.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.state = parent.promise().state;
    c.parent = parent;
    c.state->current = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    // An absolute time on the scaled clock: at time 10, a wait of 0.5 is due at 10.5.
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
    // A condition that already holds does not suspend at all. An empty predicate does suspend and
    // never becomes ready, so that routine stays until it is stopped.
    if (w.predicate && w.predicate()) return {state, true};
    auto a = Wait(state, WaitKind::Until);
    state->predicate = std::move(w.predicate);
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    // Here an empty predicate counts as false, so the routine carries on at once.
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
    std::unique_ptr<RoutineState> state;
    if (spare_.empty()) {
        state = std::make_unique<RoutineState>();
    } else {
        state = std::move(spare_.back());
        spare_.pop_back();
    }
    RoutineState& s = *state;
    s.listed = true;
    // Ids only rise and states are appended, which keeps states_ sorted for the binary search in
    // Find.
    s.id = ++nextId_;
    s.owner = owner.GetHandle();
    s.ownerPtr = &owner;
    s.current = routine.handle_;
    routine.handle_.promise().state = &s;
    s.root = std::move(routine);
    ++owner.routineCount_;
    states_.push_back(std::move(state));
    // Copied because `s` may already be recycled when Resume returns.
    const uint64_t id = s.id;
    Resume(s);
    // The state may be gone by now if the routine ended at once.
    return {Find(id) ? id : 0};
}

RoutineState* RoutineScheduler::Find(uint64_t id) {
    const auto it =
        std::lower_bound(states_.begin(), states_.end(), id,
                         [](const std::unique_ptr<RoutineState>& s, uint64_t v) { return s->id < v; });
    // A state torn down but not yet compacted is still in the list; `listed` makes it read as
    // absent.
    return it != states_.end() && (*it)->id == id && (*it)->listed ? it->get() : nullptr;
}

void RoutineScheduler::Resume(RoutineState& s) {
    // Holds off compaction, so `s` stays in place even if the routine stops itself or others.
    const Depth depth(*this);
    RoutineState* outer = g_running;
    g_running = &s;
    s.running = true;
    // Cleared before resuming, since the body may set a new wait and predicate before it suspends
    // again.
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    s.current.resume();
    s.running = false;
    g_running = outer;
    std::exception_ptr error = s.error;
    // Also completes a Stop that came while the routine was running. Teardown precedes the
    // rethrow, so a failed routine is not left listed.
    if (s.finished || s.stopped) Stop(s.id);
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::Stop(uint64_t id) {
    RoutineState* found = Find(id);
    if (!found) return;
    RoutineState& s = *found;
    s.stopped = true;
    // A routine that stops itself is torn down once it has suspended.
    if (s.running) return;
    // Cleared before the frame goes: destructors of the coroutine's locals run below, and a Stop
    // of the same id from there finds nothing.
    s.listed = false;
    if (Object* owner = Runtime::Current().registry().Resolve(s.owner))
        --static_cast<Behaviour*>(owner)->routineCount_;
    // Destroying the root frame also destroys awaited children, as each is owned by the
    // ChildAwaiter inside its parent's frame.
    s.root = Routine();
    s.ownerPtr = nullptr;
    needsCompact_ = true;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAllOf(Behaviour& owner) {
    // Held from compaction, the list keeps its places while they stop; any started meanwhile
    // come after the end it began with.
    {
        const Depth depth(*this);
        const size_t count = states_.size();
        for (size_t i = 0; i < count; ++i)
            if (states_[i]->ownerPtr == &owner && !states_[i]->stopped) Stop(states_[i]->id);
    }
    // Routines of a dying owner that are mid-run must not count it any more.
    if (owner.destroyed_) owner.routineCount_ = 0;
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    const TimeState& t = Runtime::Current().time();
    switch (s.wait) {
        case WaitKind::Seconds:
            // The small tolerance absorbs rounding: a wait due at 10.5 passes at 10.4999999995.
            return t.time + 1e-9 >= s.resumeAt;
        case WaitKind::Realtime:
            return t.unscaledTime + 1e-9 >= s.resumeAt;
        case WaitKind::NextFrame:
            // A wait begun in frame 7 is ready from frame 8.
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
    // Routines started during the pass lie beyond this count; Start has already run them to their
    // first wait.
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (s.stopped || s.wait == WaitKind::EndOfFrame || !Ready(s)) continue;
        Object* owner = Runtime::Current().registry().Resolve(s.owner);
        // An inactive owner ends the routine rather than pausing it. This is checked only once the
        // wait is over. The raw ownerPtr is used only after the handle has resolved.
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
    // Each state is visited once, so a routine that waits for the end of frame again is not
    // resumed twice in this pass.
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
    // Erasing keeps the order of the rest, which Find relies on. Recycled states are reset first,
    // so Start gets default values.
    std::erase_if(states_, [this](std::unique_ptr<RoutineState>& s) {
        if (!s->stopped || s->running || s->listed) return false;
        *s = RoutineState{};
        spare_.push_back(std::move(s));
        return true;
    });
}

void RoutineScheduler::Clear() {
    // Frames are dropped directly, not through Stop, so the owners' routineCount_ is left as it
    // was.
    for (auto& s : states_) s->root = Routine();
    states_.clear();
    spare_.clear();
}

// ---- Frames ----

namespace {

// Free frames by size, in steps of kFrameStep bytes up to kLargestKept; larger ones go to the heap
// each time. Under a sanitizer every frame is the heap's, so a use after free is still caught.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kLargestKept = 4096;

// Sizes 1 to 64 share list 0, 65 to 128 list 1, and 4096 falls in the last, 63. The lists have no
// lock, so frames must be created and destroyed on one thread.
std::vector<void*>& FreeFrames(std::size_t size) {
    static std::vector<void*> lists[kLargestKept / kFrameStep];
    return lists[(size - 1) / kFrameStep];
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif
#else
constexpr bool kKeepFrames = true;
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (!kKeepFrames || size == 0 || size > kLargestKept) return ::operator new(size);
    std::vector<void*>& frames = FreeFrames(size);
    // Rounded up to the full step, so the block fits any later frame of the same list: 100 bytes
    // takes 128.
    if (frames.empty()) return ::operator new(((size - 1) / kFrameStep + 1) * kFrameStep);
    void* frame = frames.back();
    frames.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    // Must be the same test as in operator new, so that only blocks of full step size enter the
    // lists.
    if (!kKeepFrames || size == 0 || size > kLargestKept) return ::operator delete(frame);
    std::vector<void*>& frames = FreeFrames(size);
    // Growing the list can throw, which must not leave a noexcept function; the frame then goes
    // back to the heap.
    try {
        frames.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace engine
