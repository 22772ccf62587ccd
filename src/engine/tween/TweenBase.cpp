#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

namespace engine {

namespace {
// Frame times add up in floating point; a loop or delay that ends within this margin has ended,
// as a routine's wait does, so a routine waiting a tween's duration finds it done.
constexpr float kTweenTimeEpsilon = 1e-5f;
}  // namespace

TweenBase::TweenBase(Object& target, float duration)
    : target_(&target), duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}

void TweenBase::SetDelay(float seconds) {
    if (!started_) {
        delayLeft_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    }
}

void TweenBase::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
}

TweenBase::Outcome TweenBase::Advance(float dt) {
    if (!target_) {
        return Outcome::TargetGone;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kTweenTimeEpsilon) {
            return Outcome::Running;
        }
        dt = std::max(0.0f, -delayLeft_);
        delayLeft_ = 0;
    }
    if (!started_) {
        started_ = true;
        Begin();
    }
    elapsed_ += dt;
    if (elapsed_ + kTweenTimeEpsilon < duration_) {
        ApplyProgress(elapsed_ / duration_);
        return Outcome::Running;
    }
    return AdvanceLoops();
}

// At least one loop has ended. A zero-length tween ends exactly one loop per frame, so an endless
// one cannot stall the frame; otherwise every loop that fits in the elapsed time ends at once.
TweenBase::Outcome TweenBase::AdvanceLoops() {
    int64_t ended = 1;
    if (duration_ > 0) {
        double whole = std::floor((static_cast<double>(elapsed_) + kTweenTimeEpsilon) / duration_);
        ended = whole >= static_cast<double>(std::numeric_limits<int32_t>::max())
                    ? std::numeric_limits<int32_t>::max()
                    : std::max<int64_t>(1, static_cast<int64_t>(whole));
    }
    // Loops cut below those already played end the tween with this loop.
    int64_t remaining =
        loops_ < 0 ? std::numeric_limits<int64_t>::max() : std::max<int64_t>(1, loops_ - loopsDone_);
    if (ended >= remaining) {
        if (loopType_ == LoopType::Incremental) {
            Shift(remaining - 1);
        }
        loopsDone_ += remaining - 1;
        ApplyProgress(1.0f);
        loopsDone_ += 1;
        return Outcome::Completed;
    }
    if (duration_ <= 0) {
        // The frame shows the end of the loop that just ended.
        ApplyProgress(1.0f);
    }
    if (loopType_ == LoopType::Incremental) {
        Shift(ended);
    }
    loopsDone_ += ended;
    if (duration_ > 0) {
        elapsed_ = std::max(0.0f, elapsed_ - static_cast<float>(ended) * duration_);
        ApplyProgress(elapsed_ / duration_);
    } else {
        elapsed_ = 0;
    }
    return Outcome::Running;
}

void TweenBase::ApplyProgress(float progress) {
    bool backwards = loopType_ == LoopType::Yoyo && (loopsDone_ & 1) != 0;
    Apply(Evaluate(ease_, backwards ? 1.0f - progress : progress));
}

}  // namespace engine
