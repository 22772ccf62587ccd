#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class ColliderProxy;

/// The deepest point of two colliders found touching (or nearly) in the last step.
struct Touch {
    const ColliderProxy* a = nullptr;
    const ColliderProxy* b = nullptr;
    float distance = 0;  // negative when they overlap
    Vec3 point{};
    Vec3 normalOnB{};  // from b toward a
    // The colliders' instance ids, so that matching touches to known pairs reads neither proxy.
    uint64_t idA = 0;
    uint64_t idB = 0;
};

}  // namespace engine
