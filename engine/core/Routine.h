#pragma once
// Frame-stepped routines as C++20 coroutines. A routine is started on a behaviour (or on the
// world), runs at once up to its first wait and is then resumed by the frame loop:
//   co_await NextFrame{};             after the next frame's Update
//   co_await WaitUntil(pred);         after Update of the first later frame where pred() holds
//   co_await WaitSeconds(t);          after Update once t seconds of scaled time passed
//   co_await EndOfFrame{};            after this frame's rendering
//   co_await OtherRoutine();          runs the other routine to its end, then goes on
#include <cstdint>
#include <exception>
#include <functional>
#include "engine/compat/Coroutine.h"

namespace engine {

using RoutineId = std::uint64_t;

enum class RoutineWait { None, NextFrame, Until, EndOfFrame, Seconds };

// What the innermost suspended routine of a chain waits for; shared along the chain.
struct RoutineState {
    compat::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    std::function<bool()> until;
    float resumeAt = 0;      // seconds of scaled game time
    int suspendedFrame = 0;  // frame count when the wait began
    bool done = false;
    std::exception_ptr error;
};

class Routine {
public:
    struct promise_type;
    using Handle = compat::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        compat::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        compat::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle handle() const { return m_handle; }

    // Awaiting a routine from another routine runs it in place.
    bool await_ready() const { return Done(); }
    compat::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    Handle m_handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> pred) : m_pred(std::move(pred)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    std::function<bool()> m_pred;
};

struct WaitSeconds {
    explicit WaitSeconds(float seconds) : m_seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    float m_seconds;  // scaled game time
};

}  // namespace engine
