#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "level/GridData.h"

namespace levelcheck {

/// Where the eater can go, and every place a grid's pieces can be carried by its animation.
class Reach {
  public:
    static constexpr float kMaxX = 9.1f;
    static constexpr float kMaxY = 18.1f;
    static constexpr engine::Vec2 kStart{0.0f, -16.5f};
    static constexpr float kStartClearance = 2.0f;

    static bool Inside(engine::Vec2 p);
    static bool NearStart(engine::Vec2 p);

    /// Grid origins along the path: the start, the entry move and two rounds of the cycle, sampled.
    /// A cycle that does not return to its start is described in drift (the grid walks away).
    static std::vector<engine::Vec2> PathPoints(const GridData& grid, std::string& drift);
    /// Angles (degrees) the grid turns through: a full circle for an endless incremental turn.
    static std::vector<float> Angles(const GridData& grid);
    static engine::Vec2 Turned(engine::Vec2 local, float degrees);
};

}  // namespace levelcheck
