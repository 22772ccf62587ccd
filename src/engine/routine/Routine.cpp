/*
 * Implements the coroutine side of routines: who owns a frame, how control passes between a
 * routine and the one it awaits, and how waits are recorded. Nested routines share one
 * RoutineTask, whose current handle names the innermost frame to resume. The awaiters only write
 * the wait into that task; RoutineScheduler reads it later and resumes.
 */
#include "engine/routine/Routine.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// Ownership of the frame moves into the awaiter, which lives in the awaiting frame; destroying a
// root frame therefore destroys its nested children too.
Routine::ChildAwaiter Routine::operator co_await() && noexcept {
    return ChildAwaiter{Release()};
}

// Hands control straight back to the awaiting routine. A stopped task gets the no-op handle
// instead, so control returns to RoutineScheduler::Resume, which then destroys the frames.
coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent && (p.task == nullptr || !p.task->stopped)) {
        if (p.task != nullptr) {
            p.task->current = p.parent;
        }
        return p.parent;
    }
    if (p.task != nullptr && !p.parent) {
        p.task->wait = RoutineWait::Done;
    }
    return coro::noop_coroutine();
}

// Stopping the task makes the final awaiter skip the parent, so a failure in a child ends the
// whole chain.
void Routine::promise_type::unhandled_exception() {
    LogCallbackFailure(task != nullptr ? task->owner : nullptr,
                       "routine '" + (task != nullptr ? task->name : std::string()) + "'");
    if (task != nullptr) {
        task->stopped = true;
    }
}

// The child needs the task before it runs, because its own waits are recorded there. Returning its
// handle starts it at once.
coro::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    child.promise().task = parent.promise().task;
    if (child.promise().task != nullptr) {
        child.promise().task->current = child;
    }
    return child;
}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) {
        child.destroy();
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    if (task == nullptr) {
        return;
    }
    task->wait = realtime ? RoutineWait::RealSeconds : RoutineWait::Seconds;
    task->until = (realtime ? Time::unscaledTime() : Time::time()) + seconds;
    // ResumeDue skips a wait made in the same frame, so even zero seconds lasts until a later
    // frame.
    task->frame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    if (task == nullptr) {
        return;
    }
    task->wait = RoutineWait::Frame;
    task->frame = Time::frameCount();
}

}  // namespace engine
