/*
 * Steps the frame clock once per frame, adding real time and scaled game time separately, or puts
 * it back to its starting values.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float realDt) {
    unscaledDeltaTime_ = realDt;
    unscaledTime_ += realDt;
    deltaTime_ = realDt * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = 0;
    deltaTime_ = 0;
    unscaledTime_ = 0;
    unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace engine
