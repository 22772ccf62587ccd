/*
 * Setters store a local value and push a stale mark down the subtree; getters pull, rebuilding the
 * cached world matrix through the parents on demand. World setters convert their target into the
 * parent's space and then go through the local setters, so a change takes the same path either
 * way.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
uint64_t g_transformVersion = 1;
}

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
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

void Transform::MarkWorldDirty() {
    // The version and the watchers come before the early exit below, because a node that is
    // already stale can change again and both must show it.
    version_ = ++g_transformVersion;
    for (TransformWatcher* watcher : watchers_) {
        watcher->TransformChanged(*this);
    }
    if (worldDirty_) {
        // A stale node's descendants are stale already: worlds are only refreshed top-down.
        return;
    }
    worldDirty_ = true;
    for (SceneObject* child : owner_.children()) {
        child->transform().MarkWorldDirtyFromParent();
    }
}

void Transform::MarkWorldDirtyFromParent() {
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    for (SceneObject* child : owner_.children()) {
        child->transform().MarkWorldDirtyFromParent();
    }
}

uint64_t Transform::worldVersion() const {
    uint64_t v = version_;
    for (Transform* p = parent(); p != nullptr; p = p->parent()) {
        // The counter is shared by all transforms, so the largest version on the chain is the
        // latest change: own 5 and parent 9 give 9.
        v = v > p->version_ ? v : p->version_;
    }
    return v;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        // Asking the parent for its matrix refreshes the ancestors first, so a fresh node never
        // sits under a stale one.
        world_ = p != nullptr ? p->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    SetLocalPosition(p != nullptr ? p->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* p = parent(); p != nullptr; p = p->parent()) {
        q = p->localRotation_ * q;
    }
    return q;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    // World is parent times local, so the local rotation is the parent's inverse times world, in
    // that order.
    SetLocalRotation(p != nullptr ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p != nullptr; p = p->parent()) {
        s = s.Scaled(p->localScale_);
    }
    return s;
}

void Transform::Rotate(Vec3 eulerDegrees) {
    SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees));
}

}  // namespace engine
