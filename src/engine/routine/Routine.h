#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include "engine/routine/Coroutine.h"

namespace engine {

class Component;
struct RoutineTask;

/// A timed routine: a C++20 coroutine that waits in game time (co_await WaitSeconds{t}) or by
/// frames (co_await NextFrame{}), and can await another routine to its end.
class Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
        ~ChildAwaiter();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Awaiting a routine runs it inside the awaiting one until it ends.
    ChildAwaiter operator co_await() && noexcept;

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Resume after this many seconds of game time (realtime: unscaled), at the earliest next frame.
struct WaitSeconds {
    float seconds = 0;
    bool realtime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Identifies a started routine so that it can be stopped; empty when the routine did not start.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

  private:
    uint64_t id_ = 0;
};

}  // namespace engine
