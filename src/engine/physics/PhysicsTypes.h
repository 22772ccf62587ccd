#pragma once

namespace engine {

/// Registers the physics component types ("BoxCollider", "Rigidbody").
void RegisterPhysicsTypes();

}  // namespace engine
