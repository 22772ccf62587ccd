#include "engine/tween/ShakeRotationTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace {

Vec3 RandomDirection() {
    float z = Random::Range(-1.0f, 1.0f);
    float angle = Random::Range(0.0f, 2.0f * kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Turns the reverse of `previous` by a random angle up to `randomness` degrees about a random axis
// square to it, so successive offsets swing back and forth with some spread.
Vec3 NextDirection(Vec3 previous, float randomness) {
    Vec3 back = -previous;
    Vec3 axis = Vec3::Cross(back, RandomDirection());
    // Near-parallel vectors give a cross product too short to normalise. No direction is parallel
    // to both Y and X, so one of the two fallbacks gives a usable axis.
    if (axis.Length() < 1e-4f) {
        axis = Vec3::Cross(back, {0, 1, 0});
        if (axis.Length() < 1e-4f) {
            axis = Vec3::Cross(back, {1, 0, 0});
        }
    }
    float turn = Random::Range(-randomness, randomness);
    return (Quat::AngleAxis(turn, axis.Normalized()) * back).Normalized();
}

// Quat::Euler's turn (Z first, then X, then Y) with the zero terms of its fixed axes left out
// and without its normalising: the Transform normalises what it is given.
Quat EulerTurn(Vec3 degrees) {
    const float hx = degrees.x * kDeg2Rad * 0.5f;
    const float hy = degrees.y * kDeg2Rad * 0.5f;
    const float hz = degrees.z * kDeg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    const Quat yx{cy * sx, sy * cx, -sy * sx, cy * cx};
    return {yx.x * cz + yx.y * sz, yx.y * cz - yx.x * sz, yx.w * sz + yx.z * cz, yx.w * cz - yx.z * sz};
}

// Evaluate(Ease::InOutSine, t), the same figures, without going through every curve's case.
float InOutSine(float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return (1.0f - std::cos(kPi * t)) * 0.5f;
}

}  // namespace

ShakeRotationTween::ShakeRotationTween(Transform& transform, float duration, Vec3 strength, int vibrato,
                                       float randomness, bool fadeOut)
    : TweenBase(transform.sceneObject(), duration), transform_(transform) {
    // The offsets already shape the motion; time runs evenly through them unless told otherwise.
    SetEase(static_cast<int>(Ease::Linear));
    DrawOffsets(duration, strength, vibrato, randomness, fadeOut);
}

void ShakeRotationTween::DrawOffsets(float duration, Vec3 strength, int vibrato, float randomness,
                                     bool fadeOut) {
    // A vibrato of 10 over 0.5 seconds gives 5 shakes, so 7 entries with the rests at both ends; a
    // zero product still gives one shake.
    float count = std::round(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    int shakes = static_cast<int>(std::clamp(count, 1.0f, 1000.0f));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    offsets_.reserve(static_cast<size_t>(shakes) + 2);
    offsets_.push_back({});
    Vec3 direction = RandomDirection();
    for (int i = 0; i < shakes; ++i) {
        if (i > 0) {
            direction = NextDirection(direction, randomness);
        }
        // Five fading shakes get 1, 0.8, 0.6, 0.4 and 0.2; the closing zero offset finishes the
        // fade.
        float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
        offsets_.push_back(direction.Scaled(strength) * amplitude);
    }
    offsets_.push_back({});
}

void ShakeRotationTween::Begin() {
    start_ = transform_.localRotation();
}

void ShakeRotationTween::Apply(float eased) {
    int segments = static_cast<int>(offsets_.size()) - 1;
    float position = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
    int index = std::min(static_cast<int>(position), segments - 1);
    float within = InOutSine(position - static_cast<float>(index));
    Vec3 offset =
        Vec3::Lerp(offsets_[static_cast<size_t>(index)], offsets_[static_cast<size_t>(index) + 1], within);
    transform_.SetLocalRotation(start_ * EulerTurn(offset));
}

}  // namespace engine
