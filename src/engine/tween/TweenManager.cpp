#include "engine/tween/TweenManager.h"

#include <utility>

#include "engine/core/Guarded.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Start(std::unique_ptr<TweenBase> tween) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    tween->slot_ = slot;
    slots_[slot].tween = tween.get();
    tweens_.push_back(std::move(tween));
    return TweenHandle(*this, liveness_.stamp(), slot, slots_[slot].generation);
}

void TweenManager::Step(Scene& /*scene*/, float /*dt*/) {
    const float scaledDt = Time::deltaTime();
    const float realDt = Time::unscaledDeltaTime();
    // Tweens started by callbacks below join in the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenBase* tween = tweens_[i].get();
        if (tween->dead_) {
            continue;
        }
        // A setter or completion callback that throws ends its own tween only.
        TweenBase::Outcome outcome = TweenBase::Outcome::TargetGone;
        RunGuarded(tween->target(), "tween",
                   [&] { outcome = tween->Advance(tween->ignoresTimeScale() ? realDt : scaledDt); });
        if (outcome == TweenBase::Outcome::Running) {
            continue;
        }
        Retire(*tween);
        if (outcome == TweenBase::Outcome::Completed) {
            if (auto callback = tween->TakeOnComplete()) {
                RunGuarded(tween->target(), "tween completion", callback);
            }
        }
    }
    // Retired tweens are skipped until a quarter of the list is retired: taking out the few of
    // each frame would move the whole list every frame.
    if (deadCount_ > 0 && deadCount_ * 4 >= tweens_.size()) {
        RemoveRetired();
    }
}

int TweenManager::Kill(const Object& target) {
    int killed = 0;
    for (auto& tween : tweens_) {
        if (!tween->dead_ && tween->Targets(target)) {
            Retire(*tween);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll() {
    int killed = 0;
    for (auto& tween : tweens_) {
        if (!tween->dead_) {
            Retire(*tween);
            ++killed;
        }
    }
    return killed;
}

TweenBase* TweenManager::Resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size() || slots_[slot].generation != generation) {
        return nullptr;
    }
    return slots_[slot].tween;
}

// The tween stays in the list until the end of the frame's pass, so the pass can go on by index.
void TweenManager::Retire(TweenBase& tween) {
    tween.dead_ = true;
    Slot& slot = slots_[tween.slot_];
    slot.tween = nullptr;
    ++slot.generation;
    freeSlots_.push_back(tween.slot_);
    ++deadCount_;
}

void TweenManager::RemoveRetired() {
    // Closes the gaps while keeping start order, so of two tweens writing one value the later
    // started still writes last. A live, dead, live, live list moves entries 2 and 3 to 1 and 2,
    // then shrinks to 3.
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->dead_) {
            if (kept != i) {
                tweens_[kept] = std::move(tweens_[i]);
            }
            ++kept;
        }
    }
    tweens_.resize(kept);
    deadCount_ = 0;
}

}  // namespace engine
