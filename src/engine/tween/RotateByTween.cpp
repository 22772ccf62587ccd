#include "engine/tween/RotateByTween.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// q to the power n by squaring, so many loops ending in one frame cost a handful of products.
Quat Power(Quat q, int64_t n) {
    Quat result{};
    while (n > 0) {
        if ((n & 1) != 0) {
            result = result * q;
        }
        q = q * q;
        n >>= 1;
    }
    return result.Normalized();
}

}  // namespace

RotateByTween::RotateByTween(Transform& transform, Vec3 eulerDegrees, float duration)
    : TweenBase(transform.sceneObject(), duration), transform_(transform), delta_(eulerDegrees) {}

void RotateByTween::Begin() {
    start_ = transform_.localRotation();
}

void RotateByTween::Apply(float eased) {
    transform_.SetLocalRotation(start_ * Quat::Euler(delta_ * eased));
}

void RotateByTween::Shift(int64_t loops) {
    start_ = (start_ * Power(Quat::Euler(delta_), loops)).Normalized();
}

}  // namespace engine
