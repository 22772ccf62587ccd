#pragma once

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
};

}  // namespace engine
