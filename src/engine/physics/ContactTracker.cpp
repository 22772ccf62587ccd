/*
 * Turns the touches gathered during a step into the list of collider pairs that have just begun
 * touching. AddManifoldTouches reduces a Bullet manifold to one touch at its deepest point; Update
 * sorts the touches by pair, compares them with the pairs remembered from the call before, and
 * builds an event for each new one. The remembered list, touching_, must stay sorted, because
 * Update looks pairs up in it by binary search.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <utility>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderProxy.h"

namespace engine {

namespace {

// Distances are negative where shapes overlap, so the smallest one is the deepest. The manifold
// must hold at least one point: an empty one would still give index 0.
int DeepestPoint(const btPersistentManifold& manifold) {
    int deepest = 0;
    for (int i = 1; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() < manifold.getContactPoint(deepest).getDistance()) {
            deepest = i;
        }
    }
    return deepest;
}

// The collider made first becomes side a, so that callbacks run in an order that does not
// depend on Bullet's internals.
ContactEvent MakeEvent(const Touch& touch) {
    const bool swap = touch.idB < touch.idA;
    const ColliderProxy& a = swap ? *touch.b : *touch.a;
    const ColliderProxy& b = swap ? *touch.a : *touch.b;
    ContactEvent event;
    event.a = &a.collider();
    event.b = &b.collider();
    event.trigger = a.isTrigger() || b.isTrigger();
    event.point = touch.point;
    // The normal runs from b toward a, so exchanging the sides must also reverse it.
    event.normalOnB = swap ? -touch.normalOnB : touch.normalOnB;
    event.velocityA = a.velocity();
    event.velocityB = b.velocity();
    return event;
}

}  // namespace

void ContactTracker::AddManifoldTouches(btDispatcher& dispatcher, std::vector<Touch>& touches) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const ColliderProxy* a = ColliderProxy::Of(manifold.getBody0());
        const ColliderProxy* b = ColliderProxy::Of(manifold.getBody1());
        if (a == nullptr || b == nullptr || manifold.getNumContacts() == 0) {
            continue;
        }
        const btManifoldPoint& deepest = manifold.getContactPoint(DeepestPoint(manifold));
        touches.push_back({a, b, deepest.getDistance(),
                           FromBullet((deepest.getPositionWorldOnA() + deepest.getPositionWorldOnB()) * 0.5f),
                           FromBullet(deepest.m_normalWorldOnB), a->collider().instanceId(),
                           b->collider().instanceId()});
    }
}

ContactTracker::PairKey ContactTracker::KeyOf(const Touch& touch) {
    return {std::min(touch.idA, touch.idB), std::max(touch.idA, touch.idB)};
}

const std::vector<ContactEvent>& ContactTracker::Update(const std::vector<Touch>& touches) {
    candidates_.clear();
    for (size_t i = 0; i < touches.size(); ++i) {
        candidates_.push_back({KeyOf(touches[i]), i});
    }
    // By pair, and within a pair in the order found: the first touch close enough counts.
    std::sort(candidates_.begin(), candidates_.end());
    now_.clear();
    began_.clear();
    for (const auto& [key, index] : candidates_) {
        if (!now_.empty() && now_.back() == key) {
            continue;
        }
        // The search may rely on order because now_ is filled from sorted candidates and Forget
        // erases without reordering.
        const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), key);
        const Touch& touch = touches[index];
        // Two limits keep a pair from flickering: a gap of 0.01 is too wide for a new pair but
        // keeps a known one, and 0.03 ends either. A rejected touch leaves its key out of now_, so
        // the pair's next touch still gets its chance.
        if (touch.distance > (wasTouching ? kStayDistance : kEnterDistance)) {
            continue;
        }
        now_.push_back(key);
        if (!wasTouching) {
            began_.push_back(MakeEvent(touch));
        }
    }
    // The pairs of this step become the remembered ones; now_ takes over the old storage, which
    // the next Update clears.
    touching_.swap(now_);
    return began_;
}

void ContactTracker::Forget(const Collider& collider) {
    const uint64_t id = collider.instanceId();
    std::erase_if(touching_, [id](const PairKey& key) { return key.low == id || key.high == id; });
}

}  // namespace engine
