#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

/// The Bullet side of one live collider: its box shape and collision object, kept in step with
/// the collider's fields, its object's world placement and the rigid body it belongs to.
class ColliderProxy {
  public:
    enum class Kind { Static, Kinematic, Dynamic };

    ColliderProxy(Collider& collider, btDiscreteDynamicsWorld& world, uint64_t bodyEpoch);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    static ColliderProxy* Of(const btCollisionObject* object);

    Collider& collider() const { return collider_; }
    Kind kind() const { return kind_; }
    bool isTrigger() const { return trigger_; }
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

    int index = -1;  // position in the owning world's list

  private:
    Kind WantedKind(const Rigidbody* body) const;
    void LookUpBody(uint64_t bodyEpoch);
    uint64_t AncestryHash() const;
    bool NeedsRebuild() const;
    Vec3 WantedHalfExtents() const;
    btTransform WorldPlacement() const;
    void Build();
    void Teardown();
    void Place();
    void Resize(Vec3 half);
    void ApplyBodySettings();
    void UpdateMassProperties();

    Collider& collider_;
    btDiscreteDynamicsWorld& world_;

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

    btTransform placement_ = btTransform::getIdentity();
    uint64_t placedVersion_ = 0;
    Vec3 placedCenter_{};
    Vec3 placedSize_{};
    Vec3 halfExtents_{};
    Vec3 velocityBeforeStep_{};
};

}  // namespace engine
