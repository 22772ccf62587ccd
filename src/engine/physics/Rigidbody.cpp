#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
    velocityPending_ = true;
}

void Rigidbody::Reflect(Fields& fields) {
    fields("mass", mass)("useGravity", useGravity)("isKinematic", isKinematic);
}

// Colliders look their body up again whenever any body comes or goes.
void Rigidbody::OnEnable() {
    if (auto* world = sceneObject().scene().FindSystem<PhysicsWorld>()) {
        world->RigidbodiesChanged();
    }
}

void Rigidbody::OnDisable() {
    if (auto* world = sceneObject().scene().FindSystem<PhysicsWorld>()) {
        world->RigidbodiesChanged();
    }
}

}  // namespace engine
