#include "engine/physics/BulletWorld.h"

#include "engine/physics/ColliderProxy.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81f;

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = BulletWorld::kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = BulletWorld::kPoolSize;
    return info;
}

/// Group and mask test, plus: two colliders of the same rigid body never form a pair, nor do two
/// colliders of no body at all (a second guard for static pairs).
struct BodyPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        bool groupsMatch = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        if (!groupsMatch) {
            return false;
        }
        const auto* proxyA = ColliderProxy::Of(static_cast<const btCollisionObject*>(a->m_clientObject));
        const auto* proxyB = ColliderProxy::Of(static_cast<const btCollisionObject*>(b->m_clientObject));
        return proxyA == nullptr || proxyB == nullptr || proxyA->bodyKey() != proxyB->bodyKey();
    }
};

}  // namespace

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<OnDemandDispatcher>(*configuration_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<BodyPairFilter>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())) {
    dynamics_->setGravity(btVector3(0, kGravity, 0));
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Sleeping static colliders keep their bounds until we move them ourselves.
    dynamics_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

int BulletWorld::candidatePairCount() const {
    return broadphase_->getOverlappingPairCache()->getNumOverlappingPairs();
}

}  // namespace engine
