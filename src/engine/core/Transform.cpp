/*
 * Holds local placement and derives world values from it on demand. Every change takes a fresh
 * number from one shared counter and tells this transform's watchers, but nothing is pushed down
 * to descendants; they notice when their matrix is next asked for, by comparing versions up the
 * chain. The inverse matrix is cached against the same number.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
uint64_t g_transformVersion = 1;
}

// Every transform starts at a version of its own, so one moved under a new parent without a change
// of its own can never match a world made elsewhere.
Transform::Transform() : version_(++g_transformVersion) {}

// Valid only because a Transform exists as the base of a SceneObject; one created on its own must
// not reach this cast.
SceneObject& Transform::sceneObject() const {
    return static_cast<SceneObject&>(const_cast<Transform&>(*this));
}

Transform* Transform::parent() const {
    SceneObject* p = sceneObject().parent();
    return p != nullptr ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

void Transform::CopyLocalFrom(const Transform& source) {
    localPosition_ = source.localPosition_;
    localRotation_ = source.localRotation_;
    localScale_ = source.localScale_;
    MarkWorldDirty();
}

Transform::Extras& Transform::extras() const {
    if (extras_ == nullptr) {
        extras_ = std::make_unique<Extras>();
    }
    return *extras_;
}

// Only watchers of this very transform are called. Someone interested in ancestors' moves has to
// compare worldVersion instead.
void Transform::MarkWorldDirty() {
    version_ = ++g_transformVersion;
    if (extras_ == nullptr) {
        return;
    }
    for (TransformWatcher* watcher : extras_->watchers) {
        watcher->TransformChanged(*this);
    }
}

// The watcher is not owned and must be removed before it dies. Added twice, it is called twice,
// and one RemoveWatcher drops both entries.
void Transform::AddWatcher(TransformWatcher& watcher) {
    extras().watchers.push_back(&watcher);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    if (extras_ != nullptr) {
        std::erase(extras_->watchers, &watcher);
    }
}

// The number localToWorldMatrix would record, found without building a matrix: own 4, parent 9,
// grandparent 2 gives 9.
uint64_t Transform::worldVersion() const {
    uint64_t v = version_;
    for (Transform* p = parent(); p != nullptr; p = p->parent()) {
        v = v > p->version_ ? v : p->version_;
    }
    return v;
}

// Versions come from one counter that only grows, so the largest version along the chain of
// ancestors is new whenever any of them changed, and worldMadeAt_ matching it means world_ holds.
const Mat4& Transform::localToWorldMatrix() const {
    Transform* p = parent();
    if (p == nullptr) {
        if (worldMadeAt_ != version_) {
            world_ = Mat4::TRS(localPosition_, localRotation_, localScale_);
            worldMadeAt_ = version_;
        }
        return world_;
    }
    // Must come before the next line, since this call brings the parent's worldMadeAt_ up to date.
    const Mat4& parentWorld = p->localToWorldMatrix();
    const uint64_t now = version_ > p->worldMadeAt_ ? version_ : p->worldMadeAt_;
    if (worldMadeAt_ != now) {
        world_ = parentWorld * Mat4::TRS(localPosition_, localRotation_, localScale_);
        worldMadeAt_ = now;
    }
    return world_;
}

const Mat4& Transform::worldToLocalMatrix() const {
    // Also refreshes worldMadeAt_, which the check below relies on.
    const Mat4& world = localToWorldMatrix();
    Extras& e = extras();
    if (e.inverseMadeAt != worldMadeAt_) {
        e.inverse = world.Inverse();
        e.inverseMadeAt = worldMadeAt_;
    }
    return e.inverse;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    SetLocalPosition(p != nullptr ? p->InverseTransformPoint(world) : world);
}

// Built from the quaternions, not the matrix, so scale cannot distort it. Each ancestor multiplies
// from the left.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* p = parent(); p != nullptr; p = p->parent()) {
        q = p->localRotation_ * q;
    }
    return q;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    // Solves parent * local = world for local: about one axis, world 120 degrees under a parent at
    // 90 gives 30.
    SetLocalRotation(p != nullptr ? p->rotation().Inverse() * world : world);
}

// A per-axis product that ignores rotation, so it is exact only while rotations do not mix
// unevenly scaled axes.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p != nullptr; p = p->parent()) {
        s = s.Scaled(p->localScale_);
    }
    return s;
}

void Transform::Rotate(Vec3 eulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not its parent's.
    SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees));
}

}  // namespace engine
