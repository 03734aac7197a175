#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace app {

// One script command (or part of one) as a coroutine yielding a bool. It suspends after every frame
// it steps, so a host that owns the frame loop (a browser) can run a script one frame per callback,
// while the desktop simply resumes it until it ends. Awaiting another task runs it in place; an
// exception inside travels up to the awaiting task.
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

    struct promise_type {
        bool value = false;
        std::exception_ptr error;
        std::coroutine_handle<> parent;

        ScriptTask get_return_object() { return ScriptTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_value(bool v) { value = v; }
        void unhandled_exception() { error = std::current_exception(); }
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

    // Awaited by another task: runs this one, and resumes the awaiting task when this one ends.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().parent = parent;
        return handle_;
    }
    bool await_resume() const { return Result(); }

    // The outermost task: the host resumes it (or whatever it awaits) until it is done.
    Handle handle() const { return handle_; }
    bool Done() const { return !handle_ || handle_.done(); }
    bool Result() const {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return handle_.promise().value;
    }

private:
    explicit ScriptTask(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace app
