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
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const;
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
    friend class SceneObject;  // the only owner: a transform is its private base
    Transform();
    /// A clone's local values, from a source whose values are valid already: no normalising.
    void CopyLocalFrom(const Transform& source);

    /// What few transforms need: the inverse (asked for by a reparenting or a world move) and
    /// watchers (colliders). A board's tiles have neither, so they carry one pointer for both.
    struct Extras {
        Mat4 inverse{};
        uint64_t inverseMadeAt = 0;  // the worldMadeAt_ it inverts
        std::vector<TransformWatcher*> watchers;
    };
    Extras& extras() const;

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    // Kept in place: frames read the worlds of a whole board, and a separate block would cost
    // each read a cache line of its own.
    mutable Mat4 world_{};
    mutable uint64_t worldMadeAt_ = 0;  // the world version world_ was made at
    uint64_t version_;
    mutable std::unique_ptr<Extras> extras_;
};

}  // namespace engine
