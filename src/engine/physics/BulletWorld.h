#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/OnDemandDispatcher.h"

namespace engine {

/// Bullet's collision pipeline and dynamics world, set up so that static colliders never meet each
/// other: they sit in their own filter group, stay asleep, and their bounds are refreshed only when
/// their objects move. Colliders of one rigid body never meet each other either.
class BulletWorld {
  public:
    /// Filter groups: a static collider meets only bodies; a body meets both.
    static constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
    static constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;
    static constexpr int kStaticMask = kBodyGroup;
    static constexpr int kBodyMask = kBodyGroup | kStaticGroup;

    /// Entries of each of Bullet's pools (contact manifolds, collision algorithms). Its default of
    /// 4,096 is over four megabytes, zeroed and touched at every start, while a board keeps one pair
    /// or two in Bullet at a time (the triggers it meets are kept outside); each pooled manifold is
    /// near a kilobyte, all written when the pool is made. Past its pool, Bullet allocates each one
    /// on its own.
    static constexpr int kPoolSize = 2;

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    btDispatcher& dispatcher() { return *dispatcher_; }
    /// Broadphase pairs that passed the filters (each one gets a narrowphase test).
    int candidatePairCount() const;

  private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<OnDemandDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
};

}  // namespace engine
