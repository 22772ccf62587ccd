#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Puts the colliders of its object (and of children without a body of their own) into motion.
/// A kinematic body follows its Transform; a dynamic one is simulated and writes its placement back.
class Rigidbody : public Component {
  public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;

    /// Linear velocity of a dynamic body (zero for kinematic ones); a new value applies at the next step.
    Vec3 velocity() const { return velocity_; }
    void SetVelocity(Vec3 velocity);

    void Reflect(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ColliderProxy;
    Vec3 velocity_{};
    bool velocityPending_ = false;
};

}  // namespace engine
