#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenBase.h"

namespace engine {

/// Adds Euler angles (degrees) about the object's own axes to the local rotation it has when the
/// tween starts. Incremental loops keep adding, so an endless one keeps turning.
class RotateByTween final : public TweenBase {
  public:
    RotateByTween(Transform& transform, Vec3 eulerDegrees, float duration);

  protected:
    void Begin() override;
    void Apply(float eased) override;
    void Shift(int64_t loops) override;

  private:
    Transform& transform_;
    Vec3 delta_;
    Quat start_{};
};

}  // namespace engine
