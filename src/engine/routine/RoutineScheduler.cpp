/*
 * Drives routines and delayed calls from two lists that ResumeDue and RunDueInvokes go through. A
 * routine runs at once in Start up to its first wait, and then again whenever that wait is due.
 * Callbacks may start, stop or cancel entries while a list is being walked, so stopping and
 * cancelling only mark entries, and removal waits for the end of a pass. Frame numbers recorded
 * with each wait keep anything from coming due in the frame that set it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times add up in floating point; a wait that is due within this margin counts as due.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_) {
        if (task->root) {
            task->root.destroy();
        }
    }
}

// An empty routine gives an empty handle. One that finishes before its first wait still gets a
// real id, but IsRunning is already false for it.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, const std::string& name) {
    if (!routine) {
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = &owner;
    task->name = name;
    task->root = routine.Release();
    // Must be set before the first resume, since waits and awaited routines find their task
    // through the promise.
    task->root.promise().task = task.get();
    task->current = task->root;
    // The task lives on the heap, so this reference survives the move and any growth of tasks_
    // while the routine starts others.
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref);
    return RoutineHandle(ref.id);
}

// While running is set, StopTask will not destroy the frame being executed; a stop requested from
// inside is carried out here, after control has returned.
void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait = RoutineWait::Running;
    task.running = true;
    // A depth rather than a flag, because a routine can start another one and so nest Resume
    // calls.
    ++resumeDepth_;
    task.current.resume();
    --resumeDepth_;
    task.running = false;
    if (task.wait == RoutineWait::Done || task.stopped) {
        StopTask(task);
    }
}

// Clearing root after destroying it keeps a second call, or the destructor, from destroying the
// frame twice.
void RoutineScheduler::StopTask(RoutineTask& task) {
    task.stopped = true;
    if (!task.running && task.root) {
        task.root.destroy();
        task.root = {};
    }
}

void RoutineScheduler::Stop(const Component& owner, const std::string& name) {
    for (auto& task : tasks_) {
        if (task->owner == &owner && task->name == name && !task->stopped) {
            StopTask(*task);
        }
    }
}

// Ids start at 1, so an empty handle matches no task.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (auto& task : tasks_) {
        if (task->id == handle.id() && !task->stopped) {
            StopTask(*task);
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& task : tasks_) {
        if (task->owner == &owner && !task->stopped) {
            StopTask(*task);
        }
    }
}

// A finished routine gives false whether or not Collect has already removed it.
bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    for (const auto& task : tasks_) {
        if (task->id == handle.id()) {
            return !task->stopped;
        }
    }
    return false;
}

int RoutineScheduler::CountRunning(const Component& owner) const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(),
                                          [&](const auto& t) { return t->owner == &owner && !t->stopped; }));
}

// Calls with the same name are kept side by side; a new one does not replace an earlier one.
void RoutineScheduler::Invoke(Component& owner, const std::string& name, float delay,
                              std::function<void()> fn) {
    invokes_.push_back({&owner, name, Time::time() + delay, Time::frameCount(), std::move(fn)});
}

void RoutineScheduler::CancelInvoke(const Component& owner, const std::string& name) {
    for (auto& call : invokes_) {
        if (call.owner == &owner && call.name == name) {
            call.cancelled = true;
        }
    }
}

void RoutineScheduler::CancelAllInvokes(const Component& owner) {
    for (auto& call : invokes_) {
        if (call.owner == &owner) {
            call.cancelled = true;
        }
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const DelayedCall& c) {
        return c.owner == &owner && c.name == name && !c.cancelled;
    });
}

void RoutineScheduler::ForgetOwner(const Component& owner) {
    StopAll(owner);
    CancelAllInvokes(owner);
}

// Due routines resume in the order they were started, not by due time.
void RoutineScheduler::ResumeDue() {
    const int64_t frame = Time::frameCount();
    // Routines started during this pass already ran to their first wait; index loop keeps them safe.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        // A wait set in frame 10 is first considered in frame 11.
        if (task.stopped || task.running || task.frame >= frame) {
            continue;
        }
        bool due = false;
        switch (task.wait) {
            case RoutineWait::Frame:
                due = true;
                break;
            case RoutineWait::Seconds:
                // For a target of 1.0, an accumulated time of 0.999995 already counts as due.
                due = Time::time() + kTimeEpsilon >= task.until;
                break;
            case RoutineWait::RealSeconds:
                due = Time::unscaledTime() + kTimeEpsilon >= task.until;
                break;
            default:
                break;
        }
        if (due) {
            Resume(task);
        }
    }
    Collect();
}

// Walks by index up to the starting count, because a call may add more and make the vector
// reallocate. Calls added here wait for a later frame.
void RoutineScheduler::RunDueInvokes() {
    const int64_t frame = Time::frameCount();
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || invokes_[i].frame >= frame ||
            Time::time() + kTimeEpsilon < invokes_[i].until) {
            continue;
        }
        // Marked before running, so the call cannot run twice and IsInvoking no longer counts it
        // while it executes. The function is moved out first, so it does not depend on the
        // vector's storage.
        invokes_[i].cancelled = true;
        auto fn = std::move(invokes_[i].fn);
        RunGuarded(invokes_[i].owner, "delayed call '" + invokes_[i].name + "'", fn);
    }
    std::erase_if(invokes_, [](const DelayedCall& c) { return c.cancelled; });
}

// Does nothing inside a resume, where Resume calls further up the stack still hold references to
// their tasks.
void RoutineScheduler::Collect() {
    if (resumeDepth_ > 0) {
        return;
    }
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->stopped && !t->running; });
}

}  // namespace engine
