/*
 * Wraps the tween calls so that screens can animate objects that may be absent: a null object
 * yields an empty handle instead of a crash. DialogBase relies on this, testing the handle and
 * closing at once when nothing is running.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

// Small shorthands for the moves and scalings every screen animates with.
namespace screens {

/// Moves an object by an offset from where it stands.
inline engine::TweenHandle MoveBy(engine::SceneObject* obj, engine::Vec3 offset, float duration,
                                  engine::Ease ease) {
    if (obj == nullptr) {
        return {};
    }
    // The target is fixed at the call: from x 10 an offset of 5 ends at 15, but a call made midway
    // at 12 aims for 17.
    return engine::Tween::MoveLocal(obj->transform(), obj->transform().localPosition() + offset, duration)
        .SetEase(ease);
}

inline engine::TweenHandle ScaleTo(engine::SceneObject* obj, float scale, float duration, engine::Ease ease) {
    if (obj == nullptr) {
        return {};
    }
    return engine::Tween::Scale(obj->transform(), scale, duration).SetEase(ease);
}

inline engine::TweenHandle MoveLocalXTo(engine::SceneObject* obj, float x, float duration,
                                        engine::Ease ease) {
    if (obj == nullptr) {
        return {};
    }
    return engine::Tween::MoveLocalX(obj->transform(), x, duration).SetEase(ease);
}

template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& ref) {
    // Only the matching branch is compiled for a given T; a component leads to the object it sits
    // on.
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        return ref.get();
    } else {
        return ref ? &ref->sceneObject() : nullptr;
    }
}

}  // namespace screens
