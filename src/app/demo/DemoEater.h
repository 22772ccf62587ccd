#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}
class DemoHud;

/// The spinning torus: it follows the pointer while a drag is held (wandering on its own until
/// the first one), and knocks every cube it touches off the board.
class DemoEater : public engine::Component {
  public:
    float moveSpeed = 1;
    engine::Vec2 boundsMin{-9, -17};
    engine::Vec2 boundsMax{9, 17};
    float spinSeconds = 1.2f;
    /// Wander path until the pointer first goes down: an ellipse of these radii.
    engine::Vec2 wanderRadius{5, 6};
    float wanderSeconds = 6;
    engine::Ref<DemoHud> hud;
    /// Fragment burst at each knocked cube; copied so that bursts can overlap.
    engine::Ref<engine::ParticleSystem> burst;
    int burstCopies = 6;
    engine::Color goodBurstColor{1, 1, 1, 1};
    engine::Color badBurstColor{0.95f, 0.3f, 0.3f, 1};

    void Reflect(engine::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Wander();
    void Follow();
    void KnockOff(engine::SceneObject& cube);
    void Burst(engine::Vec3 at, engine::Color color);

    bool dragging_ = false;
    bool wandering_ = true;
    float wanderTime_ = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> bursts_;
    size_t nextBurst_ = 0;
};
