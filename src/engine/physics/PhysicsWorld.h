#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/StaticTriggerIndex.h"
#include "engine/physics/Touch.h"

namespace engine {

class BulletWorld;
class Collider;
class ColliderProxy;

/// The scene's physics: every frame it runs fixed 60 Hz steps on the game clock, each one syncing the
/// colliders with their objects, simulating, and reporting the contacts that began to both sides.
class PhysicsWorld : public SceneSystem {
  public:
    static constexpr ScenePhase kPhase = ScenePhase::Physics;
    static constexpr double kFixedStep = 1.0 / 60.0;
    /// A long frame runs at most this many steps; the rest of the backlog is dropped.
    static constexpr int kMaxSubSteps = 5;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(Scene& scene, float dt) override;
    /// One fixed step now: sync transforms in, simulate, contact-enter callbacks.
    void FixedStep();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// A rigid body came or went: colliders look up the body they belong to again.
    void RigidbodiesChanged() { ++bodyEpoch_; }

    int colliderCount() const { return static_cast<int>(proxies_.size()); }
    /// Collider pairs close enough to be tested in detail in the last step; pairs of static
    /// colliders never count.
    int candidatePairCount() const;
    /// Pairs touching now.
    int touchingPairCount() const { return static_cast<int>(contacts_.touchingCount()); }

  private:
    void SyncTransformsIn();
    bool BulletHasNothingToSimulate();
    void SyncProxy(ColliderProxy& proxy);
    void KeepEveryStepListInStep(ColliderProxy& proxy);
    void DropFromEveryStepList(ColliderProxy& proxy);
    void WriteBackBodies();
    void Dispatch(const std::vector<ContactEvent>& events);
    void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const ContactEvent& event,
                 bool selfIsB);

    std::unique_ptr<BulletWorld> bullet_;
    std::vector<std::unique_ptr<ColliderProxy>> proxies_;
    // Bodies and static colliders in Bullet's world: their placement follows their ancestors.
    std::vector<ColliderProxy*> everyStep_;
    // Proxies whose Transform or collider changed since the last step.
    std::vector<ColliderProxy*> changed_;
    uint64_t syncedEpoch_ = 0;
    uint64_t stepCount_ = 0;
    StaticTriggerIndex staticTriggers_;
    std::vector<ColliderProxy*> bodies_;  // this step's moving colliders; valid until callbacks run
    std::vector<Touch> touches_;
    ContactTracker contacts_;
    std::vector<Ref<Component>> spareReceivers_;
    double accumulator_ = 0;
    uint64_t bodyEpoch_ = 1;
};

}  // namespace engine
