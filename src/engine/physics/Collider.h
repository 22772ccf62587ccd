#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ColliderProxy;
class PhysicsWorld;
class Rigidbody;

/// Base of the colliders. A live collider (active object, enabled component) takes part in
/// its scene's PhysicsWorld; an inactive or disabled one does not.
class Collider : public Component {
  public:
    ~Collider() override;

    /// A trigger reports trigger contacts and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    /// The box that bounds the shape, in the object's local space (before its scale).
    virtual Vec3 localCenter() const = 0;
    virtual Vec3 localSize() const = 0;

    /// The live rigid body on this object or its nearest ancestor that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider takes part in the simulation.
    bool isInWorld() const { return proxy_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Subclasses call it when a field of their shape changes, so that physics looks again.
    void ShapeChanged();

    bool isTrigger_ = false;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
