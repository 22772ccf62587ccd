#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A pair of colliders that began touching in the last step, kept until its callbacks have run.
struct ContactEvent {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    Vec3 point{};
    /// Points from b toward a.
    Vec3 normalOnB{};
    Vec3 velocityA{};
    Vec3 velocityB{};
};

}  // namespace engine
