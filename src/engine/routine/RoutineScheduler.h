/*
 * Declares the scheduler and the record it shares with the routine awaiters. Awaiters fill in
 * wait, until and frame of a RoutineTask; the scheduler compares them with the clock and resumes
 * current. Owners are held as plain pointers and matched by address, so ForgetOwner has to be
 * called before a component goes away.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

// Running also covers a task that has not yet recorded a wait; ResumeDue never resumes one in that
// state.
enum class RoutineWait { Running, Seconds, RealSeconds, Frame, Done };

struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    // The outermost frame, and the only one the scheduler destroys.
    Routine::Handle root;
    // The innermost frame, where execution continues; it differs from root while a routine awaits
    // another.
    coro::coroutine_handle<> current;
    RoutineWait wait = RoutineWait::Running;
    // Due time on the scaled or the unscaled clock, depending on wait.
    double until = 0;
    int64_t frame = 0;
    bool running = false;
    // Set on normal completion as well as on a stop or failure.
    bool stopped = false;
};

/// Runs the routines and delayed calls of one scene, in the frame phases after Update.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine, const std::string& name);
    void Stop(const Component& owner, const std::string& name);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    bool IsRunning(const RoutineHandle& handle) const;
    int CountRunning(const Component& owner) const;

    void Invoke(Component& owner, const std::string& name, float delay, std::function<void()> fn);
    void CancelInvoke(const Component& owner, const std::string& name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& name) const;

    /// Forgets everything the component owns (it is being destroyed or deactivated).
    void ForgetOwner(const Component& owner);

    void ResumeDue();
    void RunDueInvokes();

  private:
    struct DelayedCall {
        Component* owner;
        std::string name;
        double until;
        int64_t frame;
        std::function<void()> fn;
        // Also set once the call has been taken up to run.
        bool cancelled = false;
    };

    void Resume(RoutineTask& task);
    void StopTask(RoutineTask& task);
    void Collect();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<DelayedCall> invokes_;
    uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
