#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Touch.h"
#include "engine/physics/TriggerGrid.h"

class btCollisionWorld;

namespace engine {

class SceneObject;

/// The static triggers, filed by parent with their bounds in the parent's space. A board of
/// cubes under a turning grid keeps every entry as it is; only the bodies that move are looked
/// up, each in the space of every parent, in a grid of the parent's entries, and only the few
/// triggers they reach are tested: by the separating-axis test where it decides, else by Bullet.
class StaticTriggerIndex {
  public:
    /// Files, refiles or drops the proxy according to what it is now.
    void Sync(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    /// Tests each body against the static triggers its bounds reach; adds a touch per contact.
    void AddTouches(const std::vector<ColliderProxy*>& bodies, btCollisionWorld& world,
                    std::vector<Touch>& touches);

    int size() const;
    /// Triggers handed to Bullet in the last AddTouches.
    int lastTestCount() const { return lastTests_; }

  private:
    // What a test reads of a trigger, kept here so that one that touches nothing is decided
    // without reaching its proxy, collider or Transform.
    struct Entry {
        // The bounds follow the box only when asked for (see BoundsOf); until then a moving
        // trigger is judged by how far its box can reach from its position.
        Bounds bounds;
        bool boundsStale = true;
        float reach = 0;
        ColliderProxy* proxy;
        uint64_t instanceId;  // the collider's
        ColliderProxy::LocalBox box;
        Vec3 shapeHalf;
        Vec3 shapeHalfWithMargin;
        // The world placement, good while placedEpoch is the cluster's placementEpoch.
        uint64_t placedEpoch = 0;
        btTransform placement = btTransform::getIdentity();
    };
    struct Cluster {
        std::vector<Entry> entries;
        TriggerGrid grid;
        Mat4 worldToLocal{};
        // The parent's world matrix, and the local rotations and scales from it up to the root.
        const SceneObject* parent = nullptr;
        uint64_t parentVersion = 0;
        uint64_t placementEpoch = 1;  // moves whenever the parent's placement may have changed
        Mat4 parentWorld{};
        std::vector<Quat> ancestorRotations;
        std::vector<Vec3> ancestorScales;
    };
    void File(ColliderProxy& proxy);
    static void CopyFromProxy(Entry& entry);
    static const Bounds& BoundsOf(Entry& entry);
    static bool MayReach(const Bounds& query, const Entry& entry);
    static void RefreshCluster(const SceneObject* parent, Cluster& cluster);
    void TestBody(ColliderProxy& body, const Bounds& reach, Cluster& cluster, btCollisionWorld& world,
                  std::vector<Touch>& touches);
    static const btTransform& PlacementOf(Entry& entry, const Cluster& cluster);
    static void TestPair(ColliderProxy& body, Entry& trigger, const Cluster& cluster, btCollisionWorld& world,
                         std::vector<Touch>& touches);

    // Nodes stay put while their cluster has entries: the entries' slots point at them.
    std::unordered_map<const SceneObject*, Cluster> clusters_;
    int lastTests_ = 0;
};

}  // namespace engine
