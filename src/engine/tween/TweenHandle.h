#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/LivenessTable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenBase;
class TweenManager;

/// Weak handle to one tween, for setting it up fluently and for killing it later. Every call on a
/// handle whose tween has ended (or on an empty handle) does nothing.
class TweenHandle {
  public:
    TweenHandle() = default;

    /// Easing code 0–37; another value is logged and the default curve is kept.
    TweenHandle& SetEase(int easeCode);
    TweenHandle& SetEase(Ease ease) { return SetEase(static_cast<int>(ease)); }
    /// Seconds before the tween starts; its start value is read when they have passed.
    TweenHandle& SetDelay(float seconds);
    /// count −1 loops without end; 0 and 1 play once.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Loop code 0 restart, 1 yoyo, 2 incremental; another value is logged and restart is used.
    TweenHandle& SetLoops(int count, int loopCode);
    /// Called once when the last loop ends; never for a killed tween or a destroyed target.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Runs on real time, so a stopped time scale does not hold it.
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);

    /// Stops the tween where it is, without completing it.
    void Kill();
    bool IsActive() const;

  private:
    friend class TweenManager;
    TweenHandle(TweenManager& manager, LivenessTable::Stamp managerStamp, uint32_t slot, uint32_t generation)
        : manager_(&manager), managerStamp_(managerStamp), slot_(slot), generation_(generation) {}
    TweenBase* Resolve() const;

    TweenManager* manager_ = nullptr;
    LivenessTable::Stamp managerStamp_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
