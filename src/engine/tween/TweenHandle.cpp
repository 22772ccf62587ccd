/*
 * Forwards each setting to the tween that the handle names, looking it up again through Resolve on
 * every call. The setters return the handle itself, so a chain runs to its end even when the tween
 * is gone.
 */
#include "engine/tween/TweenHandle.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The stamp must be checked before manager_ is used, since the manager may have been destroyed.
// Retire raises the slot's generation, so a handle holding generation 3 finds nothing once the
// slot is at 4, even if a new tween uses it.
TweenBase* TweenHandle::Resolve() const {
    if (manager_ == nullptr || !LivenessTable::IsLive(managerStamp_)) {
        return nullptr;
    }
    return manager_->Resolve(slot_, generation_);
}

TweenHandle& TweenHandle::SetEase(int easeCode) {
    if (!IsEaseCode(easeCode)) {
        Log::Error("Unknown easing code " + std::to_string(easeCode) +
                   " (expected 0 to 37); the default curve is used");
        easeCode = static_cast<int>(Ease::Unset);
    }
    if (TweenBase* tween = Resolve()) {
        tween->SetEase(easeCode);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenBase* tween = Resolve()) {
        tween->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenBase* tween = Resolve()) {
        tween->SetLoops(count, type);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, int loopCode) {
    if (!IsLoopCode(loopCode)) {
        Log::Error("Unknown loop code " + std::to_string(loopCode) +
                   " (expected 0, 1 or 2); restart is used");
        loopCode = static_cast<int>(LoopType::Restart);
    }
    // The cast selects the LoopType overload; passing the int would call this method again.
    return SetLoops(count, static_cast<LoopType>(loopCode));
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenBase* tween = Resolve()) {
        tween->SetOnComplete(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (TweenBase* tween = Resolve()) {
        tween->SetIgnoreTimeScale(ignore);
    }
    return *this;
}

// Once retired, the tween no longer resolves, so a second Kill cannot free its slot twice.
void TweenHandle::Kill() {
    if (TweenBase* tween = Resolve()) {
        manager_->Retire(*tween);
    }
}

bool TweenHandle::IsActive() const {
    return Resolve() != nullptr;
}

}  // namespace engine
