#include "engine/physics/StaticTriggerIndex.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

namespace {

/// Keeps the deepest point Bullet reports for one pair, with the sides as Bullet ordered them.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btManifoldPoint point;
    const btCollisionObject* a = nullptr;
    const btCollisionObject* b = nullptr;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrapA, int, int,
                             const btCollisionObjectWrapper* wrapB, int, int) override {
        if (!found || cp.getDistance() < point.getDistance()) {
            found = true;
            point = cp;
            a = wrapA->getCollisionObject();
            b = wrapB->getCollisionObject();
        }
        return 0;
    }
};

Bounds WorldBoundsOf(const btCollisionObject& object) {
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    return {FromBullet(min), FromBullet(max)};
}

}  // namespace

int StaticTriggerIndex::size() const {
    int count = 0;
    for (const auto& [parent, cluster] : clusters_) {
        count += static_cast<int>(cluster.entries.size());
    }
    return count;
}

void StaticTriggerIndex::Sync(ColliderProxy& proxy) {
    ColliderProxy::IndexSlot& slot = proxy.indexSlot;
    if (!proxy.indexed()) {
        Remove(proxy);
        return;
    }
    if (slot.filed() && slot.cluster != proxy.clusterKey()) {
        Remove(proxy);
    }
    if (!slot.filed()) {
        File(proxy);
    } else if (slot.revision != proxy.localRevision()) {
        Cluster& cluster = clusters_.at(slot.cluster);
        cluster.entries[static_cast<size_t>(slot.position)].bounds = proxy.localBounds();
        cluster.allStale = true;
        slot.revision = proxy.localRevision();
    }
}

void StaticTriggerIndex::File(ColliderProxy& proxy) {
    Cluster& cluster = clusters_[proxy.clusterKey()];
    proxy.indexSlot = {proxy.clusterKey(), static_cast<int>(cluster.entries.size()), proxy.localRevision()};
    cluster.entries.push_back({&proxy, proxy.localBounds()});
    cluster.allStale = true;
}

void StaticTriggerIndex::Remove(ColliderProxy& proxy) {
    ColliderProxy::IndexSlot& slot = proxy.indexSlot;
    if (!slot.filed()) {
        return;
    }
    auto it = clusters_.find(slot.cluster);
    std::vector<Entry>& entries = it->second.entries;
    const auto position = static_cast<size_t>(slot.position);
    entries[position] = entries.back();
    entries[position].proxy->indexSlot.position = slot.position;
    entries.pop_back();
    it->second.allStale = true;
    // An empty cluster goes at once: its parent may be destroyed next.
    if (entries.empty()) {
        clusters_.erase(it);
    }
    slot = {};
}

void StaticTriggerIndex::RefreshCluster(const SceneObject* parent, Cluster& cluster) {
    cluster.worldToLocal = parent != nullptr ? parent->transform().worldToLocalMatrix() : Mat4{};
    if (!cluster.allStale) {
        return;
    }
    cluster.all = cluster.entries.front().bounds;
    for (const Entry& entry : cluster.entries) {
        cluster.all = Bounds::Union(cluster.all, entry.bounds);
    }
    cluster.allStale = false;
}

void StaticTriggerIndex::AddTouches(const std::vector<ColliderProxy*>& bodies, btCollisionWorld& world,
                                    std::vector<Touch>& touches) {
    lastTests_ = 0;
    if (bodies.empty()) {
        return;
    }
    for (auto& [parent, cluster] : clusters_) {
        RefreshCluster(parent, cluster);
    }
    for (ColliderProxy* body : bodies) {
        const Bounds reach = WorldBoundsOf(*body->object()).Expanded(ContactTracker::kStayDistance);
        for (auto& [parent, cluster] : clusters_) {
            TestBody(*body, reach, cluster, world, touches);
        }
    }
}

void StaticTriggerIndex::TestBody(ColliderProxy& body, const Bounds& reach, Cluster& cluster,
                                  btCollisionWorld& world, std::vector<Touch>& touches) {
    const Bounds local = Bounds::Transformed(cluster.worldToLocal, reach);
    if (!local.Overlaps(cluster.all)) {
        return;
    }
    for (const Entry& entry : cluster.entries) {
        if (!local.Overlaps(entry.bounds)) {
            continue;
        }
        ++lastTests_;
        entry.proxy->PlaceForTest();
        DeepestContact contact;
        contact.m_closestDistanceThreshold = ContactTracker::kStayDistance;
        world.contactPairTest(body.object(), entry.proxy->object(), contact);
        if (contact.found) {
            touches.push_back(
                {ColliderProxy::Of(contact.a), ColliderProxy::Of(contact.b), contact.point.getDistance(),
                 FromBullet((contact.point.getPositionWorldOnA() + contact.point.getPositionWorldOnB()) *
                            0.5f),
                 FromBullet(contact.point.m_normalWorldOnB)});
        }
    }
}

}  // namespace engine
