#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderProxy.h"

namespace engine {

namespace {

// A new pair counts once its boxes touch or overlap; a known pair lasts while Bullet keeps any point.
constexpr float kEnterDistance = 1e-4f;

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
ContactEvent MakeEvent(const ColliderProxy& body0, const ColliderProxy& body1, const btManifoldPoint& point) {
    const bool swap = body1.collider().instanceId() < body0.collider().instanceId();
    const ColliderProxy& a = swap ? body1 : body0;
    const ColliderProxy& b = swap ? body0 : body1;
    ContactEvent event;
    event.a = &a.collider();
    event.b = &b.collider();
    event.trigger = a.isTrigger() || b.isTrigger();
    event.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    // Bullet's normal points from its second body toward its first.
    event.normalOnB = FromBullet(swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
    event.velocityA = a.velocity();
    event.velocityB = b.velocity();
    return event;
}

}  // namespace

ContactTracker::PairKey ContactTracker::KeyOf(const Collider& a, const Collider& b) {
    return {std::min(a.instanceId(), b.instanceId()), std::max(a.instanceId(), b.instanceId())};
}

std::vector<ContactEvent> ContactTracker::CollectNewContacts(btCollisionDispatcher& dispatcher) {
    std::vector<std::pair<PairKey, ContactEvent>> events;
    std::unordered_set<PairKey, PairKeyHash> now;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const ColliderProxy* a = ColliderProxy::Of(manifold.getBody0());
        const ColliderProxy* b = ColliderProxy::Of(manifold.getBody1());
        if (a == nullptr || b == nullptr || manifold.getNumContacts() == 0) {
            continue;
        }
        PairKey key = KeyOf(a->collider(), b->collider());
        if (now.contains(key)) {
            continue;
        }
        const bool wasTouching = touching_.contains(key);
        const btManifoldPoint& deepest = manifold.getContactPoint(DeepestPoint(manifold));
        if (!wasTouching && deepest.getDistance() > kEnterDistance) {
            continue;
        }
        now.insert(key);
        if (!wasTouching) {
            events.emplace_back(key, MakeEvent(*a, *b, deepest));
        }
    }
    touching_ = std::move(now);
    std::sort(events.begin(), events.end(), [](const auto& x, const auto& y) {
        return std::tie(x.first.low, x.first.high) < std::tie(y.first.low, y.first.high);
    });
    std::vector<ContactEvent> ordered;
    ordered.reserve(events.size());
    for (auto& entry : events) {
        ordered.push_back(std::move(entry.second));
    }
    return ordered;
}

void ContactTracker::Forget(const Collider& collider) {
    const uint64_t id = collider.instanceId();
    std::erase_if(touching_, [id](const PairKey& key) { return key.low == id || key.high == id; });
}

}  // namespace engine
