#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

/// What a collision-enter callback learns about the contact, seen from the receiving side.
/// The pointers are valid for the duration of the callback only.
struct Collision {
    /// The other side's collider, its object and the rigid body it belongs to (null when static).
    Collider* collider = nullptr;
    SceneObject* sceneObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// World point of the deepest contact; the normal points from the other collider toward this one.
    Vec3 point{};
    Vec3 normal{};
    /// This side's velocity minus the other side's at the moment of contact.
    Vec3 relativeVelocity{};
};

}  // namespace engine
