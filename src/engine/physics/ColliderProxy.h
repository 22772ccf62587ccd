#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

/// The Bullet side of one live collider: its box shape and collision object, kept in step with
/// the collider's fields, its object's placement and the rigid body it belongs to.
///
/// A static trigger stays out of Bullet's world: it is filed in the StaticTriggerIndex by its
/// parent, in the parent's space, so that a turning board moves none of its cubes. Bullet tests
/// it only against the bodies that reach it. Such a proxy is looked at only after its Transform or
/// its collider's fields changed (or a body came or went); the others are looked at every step.
class ColliderProxy final : public TransformWatcher {
  public:
    enum class Kind { Static, Kinematic, Dynamic };

    /// Where the StaticTriggerIndex keeps this proxy; managed by the index.
    struct IndexSlot {
        const SceneObject* cluster = nullptr;
        // The index's record of that cluster, so that a refile finds it without a search.
        void* clusterRecord = nullptr;
        int position = -1;
        uint64_t revision = 0;
        bool filed() const { return position >= 0; }
    };

    /// An indexed proxy's placement in its parent's space and its collider's box, as last synced.
    struct LocalBox {
        const SceneObject* parent = nullptr;
        Vec3 position{};
        Quat rotation{};
        Vec3 scale{};
        Vec3 center{};
        Vec3 size{};
        bool operator==(const LocalBox&) const = default;
    };

    /// changedList is where the proxy files itself, once, when it changes.
    ColliderProxy(Collider& collider, btDiscreteDynamicsWorld& world, uint64_t bodyEpoch,
                  std::vector<ColliderProxy*>& changedList);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    static ColliderProxy* Of(const btCollisionObject* object);

    Collider& collider() const { return collider_; }
    btCollisionObject* object() const { return object_.get(); }
    Kind kind() const { return kind_; }
    bool isBody() const { return kind_ != Kind::Static; }
    bool isTrigger() const { return trigger_; }
    /// A static trigger, kept in the StaticTriggerIndex rather than in Bullet's world.
    bool indexed() const { return kind_ == Kind::Static && trigger_; }
    /// Identity of the rigid body the collider belongs to; null for a static collider.
    const void* bodyKey() const { return bodyKey_; }
    /// Velocity going into the last step: a dynamic body's before the solver stopped it, a
    /// kinematic body's from its move.
    Vec3 velocity() const;

    /// Brings the Bullet object up to date before a simulation step. Returns true when it was
    /// rebuilt, which ends the contacts it had.
    bool SyncIn(uint64_t bodyEpoch);
    /// A dynamic body hands its simulated placement and velocity back to its object.
    void WriteBack();
    /// What a simulation step does to a kinematic body (take its new placement, derive its
    /// velocity), for a step in which Bullet has nothing to simulate.
    void SettleKinematic(float timeStep);

    // For indexed proxies: the parent whose space the bounds are in, the bounds, a counter that
    // moves whenever they may have changed, and the world placement set just before a test.
    const SceneObject* clusterKey() const { return local_.parent; }
    /// The bounds of an indexed proxy's box in its parent's space.
    static Bounds BoundsOf(const LocalBox& box);
    uint64_t localRevision() const { return localRevision_; }
    const LocalBox& localBox() const { return local_; }
    void PlaceForTest();
    /// The same with the placement already worked out and the shape already sized.
    void PlaceForTestAt(const btTransform& placement);
    /// The half extents the box shape was last sized for, and the shape's own, margin included.
    Vec3 shapeHalfExtents() const { return halfExtents_; }
    Vec3 shapeHalfExtentsWithMargin() const { return halfExtentsWithMargin_; }

    /// The half extents a box of this size gets under this world scale.
    static Vec3 HalfExtentsFor(Vec3 size, Vec3 lossyScale);
    /// Where Bullet places a box whose object has this world matrix and rotation.
    static btTransform PlacementFor(const Mat4& localToWorld, const Quat& rotation, Vec3 center);

    /// Files the proxy in the changed list unless it is there already.
    void MarkChanged();
    void TransformChanged(Transform& transform) override;

    int index = -1;           // position in the owning world's list
    int everyStepIndex = -1;  // position in the world's list of proxies looked at every step
    bool inChangedList = false;
    uint64_t syncedStep = 0;
    IndexSlot indexSlot;

  private:
    Kind WantedKind(const Rigidbody* body) const;
    void LookUpBody(uint64_t bodyEpoch);
    uint64_t AncestryHash() const;
    bool NeedsRebuild() const;
    bool SyncIndexed(uint64_t bodyEpoch);
    LocalBox CurrentLocalBox() const;
    Vec3 WantedHalfExtents() const;
    btTransform WorldPlacement() const;
    void Build();
    void Teardown();
    void Place();
    void Resize(Vec3 half);
    void ApplyBodySettings();
    void UpdateMassProperties();

    Collider& collider_;
    SceneObject& owner_;  // the collider's object, read without a detour through the collider
    btDiscreteDynamicsWorld& world_;
    std::vector<ColliderProxy*>& changedList_;

    Ref<Rigidbody> body_;
    bool ownsBody_ = false;
    const void* bodyKey_ = nullptr;
    uint64_t bodyEpoch_ = 0;
    uint64_t ancestry_ = 0;

    Kind kind_ = Kind::Static;
    bool trigger_ = false;
    float mass_ = 0;
    bool gravity_ = true;

    std::unique_ptr<btBoxShape> shape_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btCollisionObject> object_;
    bool inWorld_ = false;

    btTransform placement_ = btTransform::getIdentity();
    uint64_t placedVersion_ = 0;
    Vec3 placedCenter_{};
    Vec3 placedSize_{};
    Vec3 halfExtents_{};
    Vec3 halfExtentsWithMargin_{};  // the shape's own, kept here so that reading it leaves the shape alone
    Vec3 velocityBeforeStep_{};

    LocalBox local_;
    uint64_t localRevision_ = 0;
};

}  // namespace engine
