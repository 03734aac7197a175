#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace app {

// One script command (or part of one) as a coroutine yielding a bool. It suspends after every frame
// it steps, so a host that owns the frame loop (a browser) can run a script one frame per callback,
// while the desktop simply resumes it until it ends. Awaiting another task runs it in place; an
// exception inside travels up to the awaiting task.
//
// GCC 12 miscompiles a task awaited inside a condition (`if (co_await T())`, `a && co_await T()`):
// the awaited task never starts. Await in a statement or an if's init-statement instead:
// `if (const bool ok = co_await T(); !ok)`.
class [[nodiscard]] ScriptTask {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            if (auto parent = h.promise().parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    // Awaiting a task runs it in place; the awaiter owns it, so the frame outlives the statement
    // that started it (GCC 12 mishandles awaited temporaries that own a coroutine).
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().parent = parent;
            return child;
        }
        bool await_resume() const { return ResultOf(child); }
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
    };

    struct promise_type {
        bool value = false;
        std::exception_ptr error;
        std::coroutine_handle<> parent;

        ScriptTask get_return_object() { return ScriptTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_value(bool v) { value = v; }
        void unhandled_exception() { error = std::current_exception(); }

        ChildAwaiter await_transform(ScriptTask child) { return {std::exchange(child.handle_, {})}; }
        // Anything else awaited (the runner's frame step) is its own awaiter.
        template <class Awaiter>
        Awaiter await_transform(Awaiter awaiter) {
            return awaiter;
        }
    };

    ScriptTask(ScriptTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ScriptTask& operator=(ScriptTask&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ScriptTask(const ScriptTask&) = delete;
    ~ScriptTask() {
        if (handle_) handle_.destroy();
    }

    // The outermost task: the host resumes it (or whatever it awaits) until it is done.
    Handle handle() const { return handle_; }
    bool Done() const { return !handle_ || handle_.done(); }
    bool Result() const { return ResultOf(handle_); }

private:
    static bool ResultOf(Handle h) {
        if (h.promise().error) std::rethrow_exception(h.promise().error);
        return h.promise().value;
    }

    explicit ScriptTask(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace app
