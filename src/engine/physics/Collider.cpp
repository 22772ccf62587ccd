/*
 * Ties a collider's lifetime to its scene's PhysicsWorld: enabling adds it, disabling or
 * destroying removes it, and a field change only flags the proxy for a later sync.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object and passes over disabled bodies, so a live body
    // higher up can take over.
    for (SceneObject* obj = &sceneObject(); obj != nullptr; obj = obj->parent()) {
        Rigidbody* body = obj->GetComponent<Rigidbody>();
        if (body != nullptr && body->isActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::SetTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        ShapeChanged();
    }
}

void Collider::ShapeChanged() {
    if (proxy_ != nullptr) {
        proxy_->MarkChanged();
    }
}

void Collider::OnEnable() {
    sceneObject().scene().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

}  // namespace engine
