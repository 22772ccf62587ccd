#pragma once

#include "engine/core/Math.h"

namespace engine {

/// A half-line in world space: origin + t × direction for t ≥ 0 (direction not normalised).
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

}  // namespace engine
