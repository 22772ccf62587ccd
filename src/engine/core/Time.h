#pragma once

#include <cstdint>

namespace engine {

/// Frame clock of the running scene. Game time is scaled by timeScale; unscaled time is not.
class Time {
  public:
    static double time() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return frameCount_; }

    /// Advances the clock by one frame of dt real seconds; called by the scene only.
    static void Advance(float realDt);
    /// Back to zero (a new scene or test).
    static void Reset();

  private:
    static inline double time_ = 0;
    static inline float deltaTime_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
};

}  // namespace engine
