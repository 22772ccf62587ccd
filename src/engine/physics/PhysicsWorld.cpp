/*
 * Runs the fixed steps, owns the collider proxies and turns new contacts into callbacks. The
 * proxies are also listed by raw pointer in several side lists, so adding, removing and syncing
 * one must keep those lists and the indexes stored in it in agreement. A step syncs placements in,
 * simulates, writes the bodies back, gathers touches from Bullet and from the static triggers, and
 * delivers those that began.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Collision.h"

namespace engine {

namespace {

// Frame times that are a hair short of the fixed step still run it.
constexpr double kStepTolerance = 1e-5;

// The normal points toward the side being told, and the velocity is its own minus the other's:
// with a moving at 3 and b at 1 along an axis, a is told 2 and b is told -2.
Collision CollisionSeenBy(Collider& other, const ContactEvent& event, bool selfIsB) {
    Collision collision;
    collision.collider = &other;
    collision.sceneObject = &other.sceneObject();
    collision.rigidbody = other.attachedRigidbody();
    collision.point = event.point;
    collision.normal = selfIsB ? -event.normalOnB : event.normalOnB;
    collision.relativeVelocity =
        selfIsB ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    return collision;
}

bool InWorld(const Collider* collider) {
    return collider != nullptr && collider->isInWorld();
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& proxy : proxies_) {
        proxy->collider().world_ = nullptr;
        proxy->collider().proxy_ = nullptr;
    }
    // Destroys the proxies while changed_, which they were constructed with, still exists; by
    // member order it would be gone before them.
    proxies_.clear();
}

// The time comes from Time::deltaTime(), not from the arguments. Starting from an empty
// accumulator, a 0.2 s frame runs five steps and drops the other 0.117 s; a 0.09 s frame also runs
// five, but its last 0.007 s is less than a step and carries over.
void PhysicsWorld::Step(Scene& /*scene*/, float /*dt*/) {
    accumulator_ += Time::deltaTime();
    int steps = 0;
    while (accumulator_ >= kFixedStep - kStepTolerance) {
        if (steps == kMaxSubSteps) {
            accumulator_ = 0;
            break;
        }
        // The tolerance lets this dip just below zero; the next frame makes up for it.
        accumulator_ -= kFixedStep;
        FixedStep();
        ++steps;
    }
}

void PhysicsWorld::FixedStep() {
    SyncTransformsIn();
    if (BulletHasNothingToSimulate()) {
        for (ColliderProxy* body : bodies_) {
            body->SettleKinematic(static_cast<float>(kFixedStep));
        }
    } else {
        // With zero substeps Bullet advances once by the time given instead of keeping an
        // accumulator of its own.
        bullet_->dynamics().stepSimulation(static_cast<btScalar>(kFixedStep), 0);
    }
    WriteBackBodies();
    touches_.clear();
    ContactTracker::AddManifoldTouches(bullet_->dispatcher(), touches_);
    staticTriggers_.AddTouches(bodies_, bullet_->dynamics(), touches_);
    // Callbacks may remove colliders and so free their proxies; Remove does not search this list,
    // so it has to be empty by then.
    bodies_.clear();
    Dispatch(contacts_.Update(touches_));
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.proxy_ != nullptr) {
        return;
    }
    auto proxy = std::make_unique<ColliderProxy>(collider, bullet_->dynamics(), bodyEpoch_, changed_);
    proxy->index = static_cast<int>(proxies_.size());
    collider.world_ = this;
    collider.proxy_ = proxy.get();
    // Filed as changed so that the next step syncs it even when no body came or went.
    proxy->MarkChanged();
    KeepEveryStepListInStep(*proxy);
    proxies_.push_back(std::move(proxy));
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (proxy == nullptr) {
        return;
    }
    // The raw pointers to the proxy have to leave the side lists before pop_back destroys it.
    contacts_.Forget(collider);
    staticTriggers_.Remove(*proxy);
    DropFromEveryStepList(*proxy);
    if (proxy->inChangedList) {
        std::erase(changed_, proxy);
    }
    const auto index = static_cast<size_t>(proxy->index);
    // The last proxy takes the freed slot and learns its new index; if the removed one is itself
    // last, nothing moves.
    std::swap(proxies_[index], proxies_.back());
    proxies_[index]->index = static_cast<int>(index);
    proxies_.pop_back();
    collider.world_ = nullptr;
    collider.proxy_ = nullptr;
}

// One kinematic body alone in Bullet's world (the triggers it meets are kept outside) can meet
// nothing there and falls under no force.
bool PhysicsWorld::BulletHasNothingToSimulate() {
    return bullet_->dynamics().getNumCollisionObjects() <= 1 &&
           (bodies_.empty() || bodies_.front()->kind() == ColliderProxy::Kind::Kinematic);
}

int PhysicsWorld::candidatePairCount() const {
    return bullet_->candidatePairCount() + staticTriggers_.lastTestCount();
}

void PhysicsWorld::SyncTransformsIn() {
    bodies_.clear();
    // Marks this round: a proxy that is both in the changed list and synced every step is handled
    // once, so it enters bodies_ once.
    ++stepCount_;
    if (syncedEpoch_ != bodyEpoch_) {
        // A body came or went: every collider looks up the body it belongs to again.
        syncedEpoch_ = bodyEpoch_;
        for (auto& proxy : proxies_) {
            SyncProxy(*proxy);
        }
    } else {
        // Syncing files nothing in the changed list: only Transform writes and collider setters do.
        for (ColliderProxy* proxy : changed_) {
            SyncProxy(*proxy);
        }
        // Backwards: a proxy that leaves the list swaps in one already seen.
        for (size_t i = everyStep_.size(); i-- > 0;) {
            SyncProxy(*everyStep_[i]);
        }
    }
    for (ColliderProxy* proxy : changed_) {
        proxy->inChangedList = false;
    }
    changed_.clear();
}

void PhysicsWorld::SyncProxy(ColliderProxy& proxy) {
    if (proxy.syncedStep == stepCount_) {
        return;
    }
    proxy.syncedStep = stepCount_;
    // On true its pairs are forgotten, so a touch that still holds is reported as new.
    if (proxy.SyncIn(bodyEpoch_)) {
        contacts_.Forget(proxy.collider());
    }
    staticTriggers_.Sync(proxy);
    if (proxy.isBody()) {
        bodies_.push_back(&proxy);
    }
    KeepEveryStepListInStep(proxy);
}

void PhysicsWorld::KeepEveryStepListInStep(ColliderProxy& proxy) {
    const bool wanted = !proxy.indexed();
    if (wanted && proxy.everyStepIndex < 0) {
        proxy.everyStepIndex = static_cast<int>(everyStep_.size());
        everyStep_.push_back(&proxy);
    } else if (!wanted) {
        DropFromEveryStepList(proxy);
    }
}

void PhysicsWorld::DropFromEveryStepList(ColliderProxy& proxy) {
    if (proxy.everyStepIndex < 0) {
        return;
    }
    const auto index = static_cast<size_t>(proxy.everyStepIndex);
    // With A, B and C listed, dropping A puts C in slot 0. If the proxy is itself last, the next
    // line rewrites its own index, so the -1 has to come at the end.
    everyStep_[index] = everyStep_.back();
    everyStep_[index]->everyStepIndex = proxy.everyStepIndex;
    everyStep_.pop_back();
    proxy.everyStepIndex = -1;
}

void PhysicsWorld::WriteBackBodies() {
    for (ColliderProxy* body : bodies_) {
        body->WriteBack();
    }
}

// Callbacks may destroy, deactivate or rebuild anything, so every delivery checks both sides again.
void PhysicsWorld::Dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& event : events) {
        Deliver(event.a, event.b, event, false);
        Deliver(event.b, event.a, event, true);
    }
}

void PhysicsWorld::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const ContactEvent& event,
                           bool selfIsB) {
    if (!InWorld(self.get()) || !InWorld(other.get())) {
        return;
    }
    // The list's storage is reused from delivery to delivery; a delivery from a callback gets its own.
    std::vector<Ref<Component>> receivers = std::move(spareReceivers_);
    receivers.clear();
    // A snapshot, because a callback may add or remove components while they are being called.
    for (const auto& component : self->sceneObject().components()) {
        receivers.emplace_back(component.get());
    }
    for (const Ref<Component>& receiver : receivers) {
        if (!InWorld(self.get()) || !InWorld(other.get())) {
            // Not a return: the storage still goes back to spareReceivers_ below.
            break;
        }
        Component* component = receiver.get();
        if (component == nullptr || component->isDestroyed()) {
            continue;
        }
        if (event.trigger) {
            RunGuarded(component, "OnTriggerEnter", [&] { component->OnTriggerEnter(*other); });
        } else {
            RunGuarded(component, "OnCollisionEnter",
                       [&] { component->OnCollisionEnter(CollisionSeenBy(*other, event, selfIsB)); });
        }
    }
    spareReceivers_ = std::move(receivers);
}

}  // namespace engine
