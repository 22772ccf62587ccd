/*
 * Turns calls on a transform into tweens and hands them to the TweenManager of the owner's scene.
 * Moves and scales wrap the transform in a getter and a setter and go through StartOnTransform to
 * Tween::To, which makes a ValueTween; rotations make tween kinds of their own. Both ways meet in
 * Start, which finds the manager through ManagerOf. Kill uses the same lookup but does not create
 * a manager.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/RotateByTween.h"
#include "engine/tween/ShakeRotationTween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// The scene object becomes the tween's target, so killing that object's tweens finds this one.
// Advance checks the target before it calls the getter or setter, which is why the lambdas can
// hold a plain Transform pointer.
template <class Getter, class Setter, class T>
TweenHandle StartOnTransform(Transform& transform, Getter getter, Setter setter, T end, float duration) {
    return Tween::To(transform.sceneObject(), std::move(getter), std::move(setter), end, duration);
}

// Gives a reference into the caller's vector, so writing through it changes only that copy until
// the caller sets it back. An Axis other than 0 or 1 means z.
template <int Axis>
float& AxisOf(Vec3& v) {
    if constexpr (Axis == 0) {
        return v.x;
    } else if constexpr (Axis == 1) {
        return v.y;
    } else {
        return v.z;
    }
}

// The setter reads the whole position again at every write and replaces one component, so MoveX
// and MoveY can run together on one transform. From x = 1 to 5, an eased progress of 0.5 writes x
// = 3 and keeps the y and z of that moment.
template <int Axis>
TweenHandle MoveWorldAxis(Transform& transform, float value, float duration) {
    Transform* t = &transform;
    return StartOnTransform(
        transform,
        [t] {
            Vec3 p = t->position();
            return AxisOf<Axis>(p);
        },
        [t](float v) {
            Vec3 p = t->position();
            AxisOf<Axis>(p) = v;
            t->SetPosition(p);
        },
        value, duration);
}

// Works as MoveWorldAxis does, but reads and writes the position relative to the parent.
template <int Axis>
TweenHandle MoveLocalAxis(Transform& transform, float value, float duration) {
    Transform* t = &transform;
    return StartOnTransform(
        transform,
        [t] {
            Vec3 p = t->localPosition();
            return AxisOf<Axis>(p);
        },
        [t](float v) {
            Vec3 p = t->localPosition();
            AxisOf<Axis>(p) = v;
            t->SetLocalPosition(p);
        },
        value, duration);
}

}  // namespace

// Writes all three components each frame, so it overrides a single-axis tween started earlier on
// the same transform.
TweenHandle Tween::Move(Transform& transform, Vec3 worldTarget, float duration) {
    Transform* t = &transform;
    return StartOnTransform(
        transform, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, worldTarget, duration);
}

TweenHandle Tween::MoveX(Transform& transform, float worldX, float duration) {
    return MoveWorldAxis<0>(transform, worldX, duration);
}
TweenHandle Tween::MoveY(Transform& transform, float worldY, float duration) {
    return MoveWorldAxis<1>(transform, worldY, duration);
}
TweenHandle Tween::MoveZ(Transform& transform, float worldZ, float duration) {
    return MoveWorldAxis<2>(transform, worldZ, duration);
}

TweenHandle Tween::MoveLocal(Transform& transform, Vec3 localTarget, float duration) {
    Transform* t = &transform;
    return StartOnTransform(
        transform, [t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, localTarget,
        duration);
}

TweenHandle Tween::MoveLocalX(Transform& transform, float localX, float duration) {
    return MoveLocalAxis<0>(transform, localX, duration);
}
TweenHandle Tween::MoveLocalY(Transform& transform, float localY, float duration) {
    return MoveLocalAxis<1>(transform, localY, duration);
}
TweenHandle Tween::MoveLocalZ(Transform& transform, float localZ, float duration) {
    return MoveLocalAxis<2>(transform, localZ, duration);
}

// ValueTween accepts only float, Vec3 and Color, so a rotation needs its own tween class.
TweenHandle Tween::RotateBy(Transform& transform, Vec3 eulerDegrees, float duration) {
    return Start(transform.sceneObject(), std::make_unique<RotateByTween>(transform, eulerDegrees, duration));
}

// The tween is built before Start looks for a manager, so its random offsets are drawn even if it
// is then dropped.
TweenHandle Tween::ShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Start(transform.sceneObject(), std::make_unique<ShakeRotationTween>(transform, duration, strength,
                                                                               vibrato, randomness, fadeOut));
}

TweenHandle Tween::Scale(Transform& transform, Vec3 localScale, float duration) {
    Transform* t = &transform;
    return StartOnTransform(
        transform, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, localScale,
        duration);
}

// Returns how many tweens were killed; a scene that has no manager yet has none to kill.
int Tween::Kill(Object& target) {
    TweenManager* manager = ManagerOf(target, false);
    return manager != nullptr ? manager->Kill(target) : 0;
}

int Tween::Kill(Transform& transform) {
    // As an Object: a SceneObject is also (privately) a Transform, which makes a plain call ambiguous.
    return Kill(static_cast<Object&>(transform.sceneObject()));
}

// Takes ownership of the tween. Without a scene the tween is destroyed on return, and the empty
// handle lets the caller's chained settings run without effect.
TweenHandle Tween::Start(Object& owner, std::unique_ptr<TweenBase> tween) {
    TweenManager* manager = ManagerOf(owner, true);
    if (manager == nullptr) {
        Log::Error("A tween was started with no scene to run it; it is dropped");
        return {};
    }
    return manager->Start(std::move(tween));
}

// A scene object or component runs its tweens in its own scene; any other owner in the active one.
TweenManager* Tween::ManagerOf(Object& owner, bool create) {
    Scene* scene = nullptr;
    if (auto* obj = dynamic_cast<SceneObject*>(&owner)) {
        scene = &obj->scene();
    } else if (auto* component = dynamic_cast<Component*>(&owner)) {
        scene = &component->sceneObject().scene();
    } else {
        scene = Scene::Active();
    }
    // Only the active-scene branch can leave this null; the other two take the address of a
    // reference.
    if (scene == nullptr) {
        return nullptr;
    }
    return create ? &scene->System<TweenManager>() : scene->FindSystem<TweenManager>();
}

}  // namespace engine
