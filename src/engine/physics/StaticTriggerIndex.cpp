/*
 * Finds the static triggers that moving bodies touch, working in the space of the triggers'
 * parents. Sync files a proxy in its parent's cluster or refreshes the copy kept there; AddTouches
 * then brings the clusters up to date and narrows the candidates for a body through the grid, the
 * local bounds and a separating-axis test, leaving close cases to Bullet. An entry's place in its
 * cluster is also its grid id and the position in its proxy's slot, so filing and removal must
 * change all three together. Tests read the copied entry, so a changed proxy must pass through
 * Sync before AddTouches.
 */
#include "engine/physics/StaticTriggerIndex.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxSeparation.h"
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
        // The first result is taken whatever its distance, since point holds nothing to compare
        // with until then.
        if (!found || cp.getDistance() < point.getDistance()) {
            found = true;
            point = cp;
            a = wrapA->getCollisionObject();
            b = wrapB->getCollisionObject();
        }
        return 0;
    }
};

// Bullet rounds a box's edges by its margin, so only an overlap this deep is one for Bullet too;
// a gap is never smaller for Bullet than for the exact boxes.
constexpr float kSureOverlap = 0.05f;
constexpr float kGapTolerance = 1e-3f;

// The cast is unchecked, so the object must have a box shape.
btVector3 HalfExtents(const btCollisionObject& object) {
    return static_cast<const btBoxShape*>(object.getCollisionShape())->getHalfExtentsWithMargin();
}

// How far from its position the box's bounds can reach, whatever its rotation: its matrix
// stretches no vector by more than stretch (exactly 1 for a unit quaternion), and the slack covers
// the rounding of the exact bounds, which are worked out in floats.
float ReachOf(const ColliderProxy::LocalBox& box) {
    const Quat& q = box.rotation;
    const float norm = Quat::Dot(q, q);
    // A norm of 1 gives 1, 0.98 also gives 1, and 1.02 gives 1.04, so a quaternion slightly off
    // unit length does not make the reach too short.
    const float stretch = norm + std::fabs(1 - norm);
    const Vec3 center = box.center.Scaled(box.scale);
    const Vec3 half = box.size.Scaled(box.scale) * 0.5f;
    // The farthest corner lies no farther than the centre's offset plus half the diagonal: a
    // centred box with half extents 3, 4 and 0 reaches 5.
    const float reach = stretch * (center.Length() + half.Length());
    const Vec3 p = box.position;
    const float magnitude = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z), reach});
    // Float rounding grows with the size of the coordinates, so the slack does too: at position
    // 100 with reach 5 it is about 0.01.
    return reach + magnitude * 1e-4f + 1e-6f;
}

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
    // A proxy with a new parent leaves its old cluster first; Remove clears the slot, so the next
    // test files it afresh.
    if (slot.filed() && slot.cluster != proxy.clusterKey()) {
        Remove(proxy);
    }
    if (!slot.filed()) {
        File(proxy);
    } else if (slot.revision != proxy.localRevision()) {
        Cluster& cluster = *static_cast<Cluster*>(slot.clusterRecord);
        Entry& entry = cluster.entries[static_cast<size_t>(slot.position)];
        CopyFromProxy(entry);
        if (cluster.grid.built()) {
            // The grid learns only that this entry moved. Its bounds stay stale until a test or
            // the grid's Settle asks for them.
            cluster.grid.Move(slot.position);
        }
        slot.revision = proxy.localRevision();
    }
}

void StaticTriggerIndex::File(ColliderProxy& proxy) {
    Cluster& cluster = clusters_[proxy.clusterKey()];
    const int position = static_cast<int>(cluster.entries.size());
    // The slot may hold a pointer to the cluster because unordered_map does not move its elements
    // when it grows. Entries live in a vector that does, so they are found by position instead.
    proxy.indexSlot = {proxy.clusterKey(), &cluster, position, proxy.localRevision()};
    cluster.entries.push_back({});
    cluster.entries.back().proxy = &proxy;
    cluster.entries.back().instanceId = proxy.collider().instanceId();
    CopyFromProxy(cluster.entries.back());
    // While the grid is not built there is nothing to insert into; RefreshCluster will build it
    // from all entries, this one included.
    if (cluster.grid.built()) {
        cluster.grid.Insert(position, BoundsOf(cluster.entries.back()));
    }
}

void StaticTriggerIndex::Remove(ColliderProxy& proxy) {
    ColliderProxy::IndexSlot& slot = proxy.indexSlot;
    if (!slot.filed()) {
        return;
    }
    auto it = clusters_.find(slot.cluster);
    std::vector<Entry>& entries = it->second.entries;
    TriggerGrid& grid = it->second.grid;
    const auto position = static_cast<size_t>(slot.position);
    const int last = static_cast<int>(entries.size()) - 1;
    // The grid follows the same move as the entries below: removing position 1 of 5 erases id 1
    // and renames id 4 to 1. Removing position 4 needs no renaming.
    if (grid.built()) {
        grid.Erase(slot.position);
        if (slot.position != last) {
            grid.Renumber(last, slot.position);
        }
    }
    entries[position] = entries.back();
    // The entry that filled the gap belongs to another proxy, whose slot must follow it, or that
    // proxy's next Sync would alter the wrong entry.
    entries[position].proxy->indexSlot.position = slot.position;
    entries.pop_back();
    // An empty cluster goes at once: its parent may be destroyed next.
    if (entries.empty()) {
        clusters_.erase(it);
    }
    // Cleared last, because the steps above still read the position through this reference.
    slot = {};
}

void StaticTriggerIndex::CopyFromProxy(Entry& entry) {
    const ColliderProxy& proxy = *entry.proxy;
    entry.box = proxy.localBox();
    entry.boundsStale = true;
    entry.reach = ReachOf(entry.box);
    entry.shapeHalf = proxy.shapeHalfExtents();
    entry.shapeHalfWithMargin = proxy.shapeHalfExtentsWithMargin();
    // Cluster epochs start at 1 and only rise, so 0 matches none and the placement is worked out
    // again at the next test.
    entry.placedEpoch = 0;
}

const Bounds& StaticTriggerIndex::BoundsOf(Entry& entry) {
    if (entry.boundsStale) {
        entry.bounds = ColliderProxy::BoundsOf(entry.box);
        entry.boundsStale = false;
    }
    return entry.bounds;
}

// Compares the query with a cube of half side reach around the box's position. False is certain,
// while true means only that the exact bounds are worth working out. With x = 5 and reach 1, a
// query ending at x = 3.9 is ruled out, as the cube starts at 4.
bool StaticTriggerIndex::MayReach(const Bounds& query, const Entry& entry) {
    const Vec3 p = entry.box.position;
    const float r = entry.reach;
    return query.min.x <= p.x + r && p.x - r <= query.max.x && query.min.y <= p.y + r &&
           p.y - r <= query.max.y && query.min.z <= p.z + r && p.z - r <= query.max.z;
}

void StaticTriggerIndex::RefreshCluster(const SceneObject* parent, Cluster& cluster) {
    // A root cluster's placement never changes; versions start above 1.
    const uint64_t version = parent != nullptr ? parent->transform().worldVersion() : 1;
    if (version != cluster.parentVersion) {
        cluster.parentVersion = version;
        // One increment outdates the cached placement of every entry in the cluster without
        // visiting any; PlacementOf renews those that get tested.
        ++cluster.placementEpoch;
        cluster.parent = parent;
        cluster.ancestorRotations.clear();
        cluster.ancestorScales.clear();
        // Stored from the parent up to the root, the order in which PlacementOf applies them.
        for (const SceneObject* p = parent; p != nullptr; p = p->parent()) {
            cluster.ancestorRotations.push_back(p->transform().localRotation());
            cluster.ancestorScales.push_back(p->transform().localScale());
        }
        if (parent != nullptr) {
            cluster.parentWorld = parent->transform().localToWorldMatrix();
            cluster.worldToLocal = cluster.parentWorld.Inverse();
        }
    }
    // A grid that is built and not crowded is only brought up to date; otherwise it is made anew
    // below.
    if (cluster.grid.built() && !cluster.grid.crowded()) {
        cluster.grid.Settle(
            [&](int id) -> const Bounds& { return BoundsOf(cluster.entries[static_cast<size_t>(id)]); });
        return;
    }
    std::vector<Bounds> boxes;
    boxes.reserve(cluster.entries.size());
    for (Entry& entry : cluster.entries) {
        // Boxes are listed in entry order, so a box's index equals the entry's position and serves
        // as its grid id.
        boxes.push_back(BoundsOf(entry));
    }
    cluster.grid.Rebuild(boxes);
}

void StaticTriggerIndex::AddTouches(const std::vector<ColliderProxy*>& bodies, btCollisionWorld& world,
                                    std::vector<Touch>& touches) {
    lastTests_ = 0;
    // With no moving body the clusters are left as they are; changes to their parents are noticed
    // by version at the next call that has one.
    if (bodies.empty()) {
        return;
    }
    // All clusters are refreshed once before the first body, since every body is tested against
    // the same grids and matrices.
    for (auto& [parent, cluster] : clusters_) {
        RefreshCluster(parent, cluster);
    }
    for (ColliderProxy* body : bodies) {
        // Widened by the stay distance, so that a known pair with a gap of up to 0.02 is still
        // found and does not end early.
        const Bounds reach = WorldBoundsOf(*body->object()).Expanded(ContactTracker::kStayDistance);
        for (auto& [parent, cluster] : clusters_) {
            TestBody(*body, reach, cluster, world, touches);
        }
    }
}

void StaticTriggerIndex::TestBody(ColliderProxy& body, const Bounds& reach, Cluster& cluster,
                                  btCollisionWorld& world, std::vector<Touch>& touches) {
    const Bounds local = Bounds::Transformed(cluster.worldToLocal, reach);
    cluster.grid.ForEachNear(local, [&](int id) {
        Entry& entry = cluster.entries[static_cast<size_t>(id)];
        // The cheap check comes first for a stale entry, so a trigger that moved far from any body
        // does not pay for exact bounds.
        if (entry.boundsStale && !MayReach(local, entry)) {
            return;
        }
        if (local.Overlaps(BoundsOf(entry))) {
            // Counts each pair given to TestPair, including those the separating-axis test settles
            // by itself.
            ++lastTests_;
            TestPair(body, entry, cluster, world, touches);
        }
    });
}

// The trigger's world placement and size are worked out as its Transform and proxy would, in the
// same order of operations, so every figure is the same as theirs.
const btTransform& StaticTriggerIndex::PlacementOf(Entry& entry, const Cluster& cluster) {
    if (entry.placedEpoch == cluster.placementEpoch) {
        return entry.placement;
    }
    const ColliderProxy::LocalBox& box = entry.box;
    Vec3 lossyScale = box.scale;
    for (const Vec3& scale : cluster.ancestorScales) {
        lossyScale = lossyScale.Scaled(scale);
    }
    // The shape was sized for an earlier scale, so an ancestor's scale must have changed. The
    // proxy resizes it and the entry is copied again; box is a reference and sees the new values.
    if (ColliderProxy::HalfExtentsFor(box.size, lossyScale) != entry.shapeHalf) {
        entry.proxy->PlaceForTest();  // resizes the shape
        CopyFromProxy(entry);
    }
    Quat rotation = box.rotation;
    for (const Quat& ancestor : cluster.ancestorRotations) {
        // Each ancestor multiplies from the left, which ends as root * ... * parent * local.
        rotation = ancestor * rotation;
    }
    const Mat4 local = Mat4::TRS(box.position, box.rotation, box.scale);
    entry.placement = ColliderProxy::PlacementFor(
        cluster.parent != nullptr ? cluster.parentWorld * local : local, rotation, box.center);
    entry.placedEpoch = cluster.placementEpoch;
    return entry.placement;
}

void StaticTriggerIndex::TestPair(ColliderProxy& body, Entry& entry, const Cluster& cluster,
                                  btCollisionWorld& world, std::vector<Touch>& touches) {
    // Must come before the half extents are read below, since it may resize the shape and refresh
    // them in the entry.
    const btTransform& placement = PlacementOf(entry, cluster);
    const btCollisionObject& a = *body.object();
    // The tolerance keeps rounding in the separating-axis test from discarding a pair Bullet would
    // still count: the cut lies at 0.021 rather than 0.02.
    constexpr float kFarthest = ContactTracker::kStayDistance + kGapTolerance;
    const BoxSeparation sat = BoxSeparation::Of(a.getWorldTransform(), HalfExtents(a), placement,
                                                ToBullet(entry.shapeHalfWithMargin), kFarthest);
    if (sat.separation > kFarthest) {
        return;  // farther apart than any contact counts
    }
    ColliderProxy& trigger = *entry.proxy;
    const uint64_t bodyId = body.collider().instanceId();
    // An overlap of 0.06 is recorded right here, while one of 0.03, or a small gap, goes on to
    // Bullet. The contact point is then simply the middle between the two box centres.
    if (sat.separation < -kSureOverlap) {
        const btVector3 middle = (a.getWorldTransform().getOrigin() + placement.getOrigin()) * 0.5f;
        touches.push_back({&body, &trigger, sat.separation, FromBullet(middle), FromBullet(sat.normal),
                           bodyId, entry.instanceId});
        return;
    }
    // Bullet reads the placement from the trigger's own collision object, which may be out of date
    // until now because the earlier tests used the entry's cached one.
    trigger.PlaceForTestAt(placement);
    DeepestContact contact;
    // Lets Bullet report points across a gap of up to 0.02, not just overlaps; without it a known
    // pair would end as soon as the boxes parted.
    contact.m_closestDistanceThreshold = ContactTracker::kStayDistance;
    world.contactPairTest(body.object(), trigger.object(), contact);
    if (contact.found) {
        // Bullet may report the pair in the other order. The normal belongs to the reported sides,
        // so the proxies and ids are taken in that order too.
        const ColliderProxy* a = ColliderProxy::Of(contact.a);
        const ColliderProxy* b = ColliderProxy::Of(contact.b);
        touches.push_back(
            {a, b, contact.point.getDistance(),
             FromBullet((contact.point.getPositionWorldOnA() + contact.point.getPositionWorldOnB()) * 0.5f),
             FromBullet(contact.point.m_normalWorldOnB), a == &body ? bodyId : entry.instanceId,
             b == &body ? bodyId : entry.instanceId});
    }
}

}  // namespace engine
