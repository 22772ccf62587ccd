#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace app {

/// What the bot does with the eater this frame.
struct SteerPlan {
    enum class Mode {
        Done,    // nothing left to collect
        Seek,    // straight to a piece
        Detour,  // round the bad cubes through a waypoint
        Evade,   // a bad cube comes too close: step away first
        Wait,    // every way is blocked: hold still until the grids come round
    };

    Mode mode = Mode::Done;
    /// Where the eater is heading (the waypoint of a detour).
    engine::Vec2 goal;
    /// The piece it is after (0 when none).
    uint64_t targetId = 0;
    /// The move to make this frame, in world units.
    engine::Vec2 step;
};

}  // namespace app
