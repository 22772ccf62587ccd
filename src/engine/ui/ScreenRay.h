#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Canvas;

/// A screen point's line of sight through a root canvas, in world space: made once, it serves every
/// element that canvas draws.
struct ScreenRay {
    Vec2 screenPoint;
    Canvas* root = nullptr;
    Vec3 origin;
    Vec3 direction;
    // The layout key when the ray was made: a hit test's pass over the canvas does not move it.
    uint64_t layoutEpoch = 0;
};

}  // namespace engine
