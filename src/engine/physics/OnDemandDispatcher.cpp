/*
 * Runs Bullet's narrowphase one overlapping pair at a time. dispatchAllCollisionPairs walks the
 * pair cache through EveryPair, which passes the pair to Collide; that filters it, finds its
 * algorithm if it has none yet, and runs it. The algorithms in turn call back here for their
 * memory and manifolds. Live manifolds sit in one array without gaps, and each stores its own
 * index there, so adding and releasing must keep the two in agreement.
 */
#include "engine/physics/OnDemandDispatcher.h"

#include <LinearMath/btPoolAllocator.h>

#include <new>

namespace engine {

namespace {

struct EveryPair : btOverlapCallback {
    EveryPair(OnDemandDispatcher& dispatcher, const btDispatcherInfo& info)
        : dispatcher(dispatcher), info(info) {}
    bool processOverlap(btBroadphasePair& pair) override {
        dispatcher.Collide(pair, info);
        return false;  // keep the pair
    }
    OnDemandDispatcher& dispatcher;
    const btDispatcherInfo& info;
};

// An exhausted pool gives null, and the block then comes from the aligned heap. Such memory must
// go back through ReturnPooledOrOwn, which tells the two kinds apart by whether the address lies
// in the pool.
void* PooledOrOwn(btPoolAllocator& pool, int size) {
    void* memory = pool.allocate(size);
    return memory != nullptr ? memory : btAlignedAlloc(static_cast<size_t>(size), 16);
}

void ReturnPooledOrOwn(btPoolAllocator& pool, void* memory) {
    if (pool.validPtr(memory)) {
        pool.freeMemory(memory);
    } else {
        btAlignedFree(memory);
    }
}

}  // namespace

OnDemandDispatcher::OnDemandDispatcher(btCollisionConfiguration& configuration)
    : configuration_(configuration),
      manifoldPool_(configuration.getPersistentManifoldPool()),
      algorithmPool_(configuration.getCollisionAlgorithmPool()) {}

btCollisionAlgorithm* OnDemandDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                        const btCollisionObjectWrapper* body1,
                                                        btPersistentManifold* sharedManifold,
                                                        ebtDispatcherQueryType queryType) {
    const int type0 = body0->getCollisionShape()->getShapeType();
    const int type1 = body1->getCollisionShape()->getShapeType();
    btCollisionAlgorithmCreateFunc* create =
        queryType == BT_CONTACT_POINT_ALGORITHMS
            ? configuration_.getCollisionAlgorithmCreateFunc(type0, type1)
            : configuration_.getClosestPointsAlgorithmCreateFunc(type0, type1);
    btCollisionAlgorithmConstructionInfo info;
    // The algorithm created below allocates through the dispatcher named here, so its memory comes
    // from this object's pool and must return to it.
    info.m_dispatcher1 = this;
    info.m_manifold = sharedManifold;
    return create->CreateCollisionAlgorithm(info, body0, body1);
}

btPersistentManifold* OnDemandDispatcher::getNewManifold(const btCollisionObject* body0,
                                                         const btCollisionObject* body1) {
    // The smaller threshold of the two shapes wins, so a small box resting on a huge one drops its
    // separated contacts at a distance that suits the small box.
    const btScalar breaking =
        btMin(body0->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
              body1->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold));
    const btScalar processing =
        btMin(body0->getContactProcessingThreshold(), body1->getContactProcessingThreshold());
    void* memory = PooledOrOwn(*manifoldPool_, sizeof(btPersistentManifold));
    auto* manifold = new (memory) btPersistentManifold(body0, body1, 0, breaking, processing);
    // The size before the push is the slot the manifold is about to take: the first one gets 0.
    manifold->m_index1a = manifolds_.size();
    manifolds_.push_back(manifold);
    return manifold;
}

void OnDemandDispatcher::releaseManifold(btPersistentManifold* manifold) {
    clearManifold(manifold);
    const int index = manifold->m_index1a;
    // The last manifold fills the gap, which keeps removal constant in time but changes the order.
    // Releasing index 1 of 4 moves the manifold at 3 to 1 and corrects its stored index. When the
    // released one is itself last, the swap and the index write change nothing, but they must
    // still come before the destructor.
    manifolds_.swap(index, manifolds_.size() - 1);
    manifolds_[index]->m_index1a = index;
    manifolds_.pop_back();
    // The manifold was built by placement new, so its destructor is called by hand before the
    // memory goes back.
    manifold->~btPersistentManifold();
    ReturnPooledOrOwn(*manifoldPool_, manifold);
}

void OnDemandDispatcher::clearManifold(btPersistentManifold* manifold) {
    manifold->clearManifold();
}

bool OnDemandDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    // One active object is enough to keep the pair tested.
    if (!body0->isActive() && !body1->isActive()) {
        return false;
    }
    // Both objects are asked, since an exclusion may be recorded on one side alone.
    return body0->checkCollideWith(body1) && body1->checkCollideWith(body0);
}

bool OnDemandDispatcher::needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) {
    // Contacts may be found without being solved: both sides must respond to contact, and at least
    // one must be dynamic, as two static or kinematic objects cannot push each other.
    return body0->hasContactResponse() && body1->hasContactResponse() &&
           (!body0->isStaticOrKinematicObject() || !body1->isStaticOrKinematicObject());
}

void OnDemandDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                   const btDispatcherInfo& info, btDispatcher* dispatcher) {
    EveryPair everyPair(*this, info);
    pairCache->processAllOverlappingPairs(&everyPair, dispatcher, info);
}

void OnDemandDispatcher::Collide(btBroadphasePair& pair, const btDispatcherInfo& info) {
    auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!needsCollision(object0, object1)) {
        return;
    }
    // The two -1 values mark the wrapper as standing for the whole object rather than a part or
    // child of a compound shape.
    btCollisionObjectWrapper wrap0(nullptr, object0->getCollisionShape(), object0,
                                   object0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wrap1(nullptr, object1->getCollisionShape(), object1,
                                   object1->getWorldTransform(), -1, -1);
    // The algorithm is stored in the broadphase pair, so later steps reuse it along with whatever
    // contacts it holds.
    if (pair.m_algorithm == nullptr) {
        pair.m_algorithm = findAlgorithm(&wrap0, &wrap1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    if (pair.m_algorithm == nullptr) {
        return;
    }
    btManifoldResult result(&wrap0, &wrap1);
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
        pair.m_algorithm->processCollision(&wrap0, &wrap1, info, &result);
    } else {
        const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(object0, object1, info, &result);
        // Keeps the earliest impact over all pairs: starting from 1, results of 0.7 and then 0.9
        // leave 0.7.
        if (info.m_timeOfImpact > toi) {
            info.m_timeOfImpact = toi;
        }
    }
}

void* OnDemandDispatcher::allocateCollisionAlgorithm(int size) {
    return PooledOrOwn(*algorithmPool_, size);
}

void OnDemandDispatcher::freeCollisionAlgorithm(void* memory) {
    ReturnPooledOrOwn(*algorithmPool_, memory);
}

}  // namespace engine
