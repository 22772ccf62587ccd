#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenBase.h"

namespace engine {

/// Shakes the local rotation about the rotation it has when the tween starts and comes back to it
/// at the end. The shake passes through max(1, vibrato × duration) random offsets: each turns away
/// from the previous direction by up to `randomness` degrees (0: straight back and forth, 180: any
/// way), reaches `strength` degrees per axis at most, and with fade-out the offsets shrink
/// linearly towards the end. Offsets are drawn from engine::Random when the tween is made.
class ShakeRotationTween final : public TweenBase {
  public:
    ShakeRotationTween(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                       bool fadeOut);

    const std::vector<Vec3>& offsets() const { return offsets_; }

  protected:
    void Begin() override;
    void Apply(float eased) override;

  private:
    void DrawOffsets(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut);

    Transform& transform_;
    Quat start_{};
    /// Rest, the random offsets, rest again: the shake runs through them in equal time steps.
    std::vector<Vec3> offsets_;
};

}  // namespace engine
