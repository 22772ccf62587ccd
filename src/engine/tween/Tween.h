#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class TweenManager;

/// Starts tweens in the scene of their target, set up fluently through the returned handle:
///
///     Tween::MoveLocal(transform(), target, 1.5f).SetEase(27).SetDelay(0.25f).OnComplete(done);
///     Tween::RotateBy(transform(), {0, 0, 360}, 1).SetEase(Ease::Linear).SetLoops(-1,
///     LoopType::Incremental);
///
/// Every tween starts with the default curve (code 0, out-quad), one loop and no delay; the shake
/// starts with linear time. End values are absolute: to move by an offset, add it to where the
/// object stands. Transform tweens belong to the transform's scene object.
class Tween {
  public:
    static TweenHandle Move(Transform& transform, Vec3 worldTarget, float duration);
    static TweenHandle MoveX(Transform& transform, float worldX, float duration);
    static TweenHandle MoveY(Transform& transform, float worldY, float duration);
    static TweenHandle MoveZ(Transform& transform, float worldZ, float duration);
    static TweenHandle MoveLocal(Transform& transform, Vec3 localTarget, float duration);
    static TweenHandle MoveLocalX(Transform& transform, float localX, float duration);
    static TweenHandle MoveLocalY(Transform& transform, float localY, float duration);
    static TweenHandle MoveLocalZ(Transform& transform, float localZ, float duration);

    /// Adds these Euler angles (degrees) about the object's own axes.
    static TweenHandle RotateBy(Transform& transform, Vec3 eulerDegrees, float duration);
    /// See ShakeRotationTween for vibrato, randomness and fade-out.
    static TweenHandle ShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true) {
        return ShakeRotation(transform, duration, Vec3{strength, strength, strength}, vibrato, randomness,
                             fadeOut);
    }

    static TweenHandle Scale(Transform& transform, Vec3 localScale, float duration);
    static TweenHandle Scale(Transform& transform, float uniformScale, float duration) {
        return Scale(transform, Vec3{uniformScale, uniformScale, uniformScale}, duration);
    }

    /// Tweens a float, Vec3 or Color through a getter and a setter. `owner` is the object or
    /// component the value lives on: the tween stops quietly once it is destroyed, and
    /// Kill(owner) stops it.
    template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
    static TweenHandle To(Object& owner, Getter getter, Setter setter, std::type_identity_t<T> end,
                          float duration) {
        using Kind = ValueTween<T, Getter, Setter>;
        return Start(owner,
                     std::make_unique<Kind>(owner, std::move(getter), std::move(setter), end, duration));
    }

    /// Tweens only the alpha of a colour read and written whole (text and image colours); the other
    /// channels are read again at every write, so a colour change meanwhile is kept.
    template <class ColorGetter, class ColorSetter>
    static TweenHandle ToAlpha(Object& owner, ColorGetter getColor, ColorSetter setColor, float alpha,
                               float duration) {
        auto getAlpha = [getColor]() -> float { return getColor().a; };
        auto setAlpha = [getColor, setColor](float a) {
            Color c = getColor();
            c.a = a;
            setColor(c);
        };
        return To(owner, std::move(getAlpha), std::move(setAlpha), alpha, duration);
    }

    /// Kills, without completing, every tween whose target is exactly this object or component
    /// (a scene object's transform tweens included; its components' tweens are their own).
    static int Kill(Object& target);
    static int Kill(Transform& transform);

  private:
    static TweenHandle Start(Object& owner, std::unique_ptr<TweenBase> tween);
    static TweenManager* ManagerOf(Object& owner, bool create);
};

}  // namespace engine
