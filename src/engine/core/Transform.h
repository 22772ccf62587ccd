#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Transform;

/// Told when a watched Transform's own placement changes (a local value or its parent), not
/// when an ancestor moves: enough for what is kept in the parent's space.
class TransformWatcher {
  public:
    virtual void TransformChanged(Transform& transform) = 0;

  protected:
    ~TransformWatcher() = default;
};

/// Placement of a scene object relative to its parent. The world matrix is derived lazily and
/// cached with the world version it was made at, so a change costs the same however many
/// descendants it moves (a turning board of thousands of pieces), and a read checks its ancestors.
class Transform {
  public:
    explicit Transform(SceneObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;

    /// Adds a rotation about the object's own axes.
    void Rotate(Vec3 eulerDegrees);
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    const Mat4& localToWorldMatrix() const;
    /// Kept with the world it inverts (made on first use: most objects never ask).
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().TransformPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().TransformPoint(p); }

    /// Grows whenever the world placement may have changed (own or an ancestor's), to a value no
    /// placement has had before.
    uint64_t worldVersion() const;
    /// Grows whenever the own placement changes (a local value or the parent), to a value no
    /// placement has had before: a cheap test of "unchanged since I last looked".
    uint64_t localVersion() const { return version_; }

    /// Notes a change of the own placement (a local value or the parent).
    void MarkWorldDirty();

    /// A watcher stays until removed; it must be removed before it is destroyed.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

  private:
    SceneObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{};
    mutable uint64_t worldMadeAt_ = 0;  // the world version world_ was made at
    struct KeptInverse {
        Mat4 matrix{};
        uint64_t madeAt = 0;  // the worldMadeAt_ it inverts
    };
    mutable std::unique_ptr<KeptInverse> inverse_;
    uint64_t version_;
    // Made by the first watcher: most transforms (a board's tiles) never have one.
    std::unique_ptr<std::vector<TransformWatcher*>> watchers_;
};

}  // namespace engine
