/*
 * Enters both physics component types in the TypeRegistry, each under the name of its class.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<Rigidbody>("Rigidbody");
}

}  // namespace engine
