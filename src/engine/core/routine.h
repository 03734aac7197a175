#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/object.h"

namespace engine {

struct RoutineState;

// Waits a routine can co_await.
struct WaitForSeconds {
    float seconds;  // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// A C++20 coroutine run by the engine on behalf of a component. Awaiting another Routine runs it
// at once and resumes when it has finished.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Never ready, so a finished coroutine stays suspended here and its frame lives on until the
    // owner destroys it. That keeps done() and the promise's error readable after the body has
    // ended.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct WaitAwaiter {
        RoutineState* state;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<> h) noexcept;
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        Handle child;
        // An empty or already finished child does not suspend the parent.
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
        // Runs at the end of the co_await expression, after await_resume(), so the child's promise
        // is still there when the parent resumes.
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        // Frames come from free lists kept by size, so a routine started every few frames (a
        // burn, a slow-down) allocates nothing once one like it has run.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // The body does not start until the first resume, which leaves time to fill in the
        // promise.
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        // Emptying the parameter's handle hands the frame to the awaiter; otherwise both
        // destructors would destroy it.
        ChildAwaiter await_transform(Routine child) { return {std::exchange(child.handle_, {})}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return bool(handle_); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; stopping through a handle of a finished routine is harmless.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsNull() const { return id == 0; }
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
