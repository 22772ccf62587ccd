#pragma once

#include "engine/core/Math.h"

namespace app {

/// How far the eater goes per pixel the finger drags, learnt the way a player gets the feel of
/// it: a first guess from the picture, then corrected by watching the eater follow.
class FingerGain {
  public:
    void Start(float unitsPerPixel);
    float unitsPerPixel() const { return unitsPerPixel_; }
    /// A drag of `pixels` moved the eater by `moved` (world units), the eater being free to move.
    void Observe(engine::Vec2 pixels, engine::Vec2 moved);

  private:
    float guess_ = 0.02f;
    float unitsPerPixel_ = 0.02f;
};

}  // namespace app
