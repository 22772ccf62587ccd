#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

/// Bullet's narrowphase dispatch for our worlds. Bullet's own dispatcher fills, when made, two
/// tables of an algorithm for every pair of its 36 shape types: twenty kilobytes and some 75,000
/// instructions at every start, for a world of boxes. This one asks the configuration for a pair's
/// algorithm when the pair first meets (the broadphase pair keeps it), and otherwise does what
/// Bullet's does: pooled manifolds and algorithms past which each gets memory of its own, contact
/// breaking thresholds relative to the shapes, no pair of two sleeping or mutually excluded objects.
class OnDemandDispatcher : public btDispatcher {
  public:
    explicit OnDemandDispatcher(btCollisionConfiguration& configuration);
    ~OnDemandDispatcher() override = default;
    OnDemandDispatcher(const OnDemandDispatcher&) = delete;
    OnDemandDispatcher& operator=(const OnDemandDispatcher&) = delete;

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;
    btPersistentManifold* getNewManifold(const btCollisionObject* body0,
                                         const btCollisionObject* body1) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    void clearManifold(btPersistentManifold* manifold) override;
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
    bool needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) override;
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    int getNumManifolds() const override { return manifolds_.size(); }
    btPersistentManifold* getManifoldByIndexInternal(int index) override { return manifolds_[index]; }
    btPersistentManifold** getInternalManifoldPointer() override {
        return manifolds_.size() != 0 ? &manifolds_[0] : nullptr;
    }
    btPoolAllocator* getInternalManifoldPool() override { return manifoldPool_; }
    const btPoolAllocator* getInternalManifoldPool() const override { return manifoldPool_; }
    void* allocateCollisionAlgorithm(int size) override;
    void freeCollisionAlgorithm(void* memory) override;

    /// One overlapping pair's narrowphase test, its algorithm found on its first.
    void Collide(btBroadphasePair& pair, const btDispatcherInfo& info);

  private:
    btCollisionConfiguration& configuration_;
    btPoolAllocator* manifoldPool_;
    btPoolAllocator* algorithmPool_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
};

}  // namespace engine
