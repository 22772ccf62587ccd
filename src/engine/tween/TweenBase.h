#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/LoopType.h"

namespace engine {

/// One running tween: timing, easing, loops and the completion callback. A kind of tween says how
/// to read its start value (Begin), write the value at an eased progress (Apply) and move its start
/// and end on for incremental loops (Shift). The start value is read when the delay has passed.
class TweenBase {
  public:
    enum class Outcome { Running, Completed, TargetGone };

    TweenBase(Object& target, float duration);
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    /// Easing code 0–37; callers validate it.
    void SetEase(int easeCode) { ease_ = easeCode; }
    /// Only a tween that has not started yet can still be delayed.
    void SetDelay(float seconds);
    /// A negative count loops without end; 0 and 1 both play once.
    void SetLoops(int count, LoopType type);
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    /// The object or component whose destruction ends the tween, null once destroyed.
    Object* target() const { return target_.get(); }
    bool Targets(const Object& object) const { return target_.Is(&object); }
    int ease() const { return ease_; }
    int64_t loopsDone() const { return loopsDone_; }

    /// Moves the tween on by dt seconds and writes its value.
    Outcome Advance(float dt);
    std::function<void()> TakeOnComplete() { return std::move(onComplete_); }

  protected:
    virtual void Begin() = 0;
    virtual void Apply(float eased) = 0;
    virtual void Shift(int64_t /*loops*/) {}

  private:
    friend class TweenManager;

    Outcome AdvanceLoops();
    void ApplyProgress(float progress);

    Ref<Object> target_;
    float duration_;
    float elapsed_ = 0;
    float delayLeft_ = 0;
    int ease_ = 0;
    LoopType loopType_ = LoopType::Restart;
    int64_t loops_ = 1;
    int64_t loopsDone_ = 0;
    bool started_ = false;
    bool ignoreTimeScale_ = false;
    bool dead_ = false;
    uint32_t slot_ = 0;
    std::function<void()> onComplete_;
};

}  // namespace engine
