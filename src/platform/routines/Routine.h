#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace veka {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : uint8_t { None, Frame, ScaledTime, RealTime, Until, While, FixedStep };
    Kind kind = Kind::None;
    int64_t frame = 0;   // resume once Time::frameCount reaches it
    double until = 0.0;  // scaled or real time to reach
    std::function<bool()> predicate;
};

/// A C++20 coroutine run by the engine on behalf of a component.
/// `co_await` a wait (`NextFrame()`, `WaitSeconds(s)`, …) or another `Routine`.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;         // the routine this one awaits, if any
        std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto parent = h.promise().continuation) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine frame to the caller (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

    // Awaiting a routine runs it to completion as part of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        parent.promise().child = handle_;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (!handle_) return;
        if (auto p = handle_.promise().continuation) p.promise().child = {};
        if (auto e = handle_.promise().error) std::rethrow_exception(e);
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes at the next frame.
detail::WaitAwaiter NextFrame();
/// Resumes after `n` frames (at least one).
detail::WaitAwaiter WaitFrames(int n);
/// Resumes after `seconds` of scaled game time: frozen while the time scale is 0.
detail::WaitAwaiter WaitSeconds(float seconds);
/// Resumes after `seconds` of real time, whatever the time scale.
detail::WaitAwaiter WaitRealSeconds(float seconds);
/// Resumes at the first frame where `predicate` holds (checked once per frame).
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
/// Resumes at the first frame where `predicate` no longer holds.
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
/// Resumes right after the next physics step.
detail::WaitAwaiter WaitFixedStep();

/// Names a started routine, for `StopRoutine`.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace veka
