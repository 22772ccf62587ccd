#pragma once

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace app {

/// Where a finger can rest on the board: on the screen, clear of its edges and of every control.
class TouchArea {
  public:
    static bool Free(engine::Scene& scene, engine::Vec2 point);
    /// The free point nearest the wish (searching outwards), or the wish held inside the screen.
    static engine::Vec2 NearestFree(engine::Scene& scene, engine::Vec2 wish);
};

}  // namespace app
