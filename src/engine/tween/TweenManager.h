#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/LivenessSlot.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

/// Runs a scene's tweens in the tweens phase of each frame, in the order they were started, on
/// game time (or real time for those that ignore the time scale). Several tweens on one value
/// therefore leave it as the latest started one writes it.
///
/// A tween advances in every tweens phase after it was started, by that frame's time: one started
/// during a frame's update, routines or delayed calls counts that frame, so a routine that waits
/// a tween's duration finds it ended; one started from a tween callback starts with the next frame. A tween
/// whose target is destroyed stops quietly, without its callback. A tween of an inactive (pooled) object
/// keeps running: the game deactivates pieces from the completion of their own tweens and expects the others
/// to finish.
class TweenManager final : public SceneSystem {
  public:
    static constexpr ScenePhase kPhase = ScenePhase::Tweens;

    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Step(Scene& scene, float dt) override;

    TweenHandle Start(std::unique_ptr<TweenBase> tween);
    /// Kills, without completing, every tween whose target is exactly this object or component.
    int Kill(const Object& target);
    int KillAll();
    int activeCount() const { return static_cast<int>(tweens_.size() - deadCount_); }

  private:
    friend class TweenHandle;
    struct Slot {
        TweenBase* tween = nullptr;
        uint32_t generation = 0;
    };

    TweenBase* Resolve(uint32_t slot, uint32_t generation) const;
    void Retire(TweenBase& tween);
    void RemoveRetired();

    std::vector<std::unique_ptr<TweenBase>> tweens_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t deadCount_ = 0;
    LivenessSlot liveness_;
};

}  // namespace engine
