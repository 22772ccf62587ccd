#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace app {

/// A piece on the board as the eye sees it: where it is and how it is moving (world units, per second).
struct BoardPiece {
    uint64_t id = 0;
    engine::Vec2 position;
    engine::Vec2 velocity;
};

/// One look at the board: the eater, the pieces still to collect and the bad cubes, in the board's plane.
struct BoardSnapshot {
    engine::Vec2 eater;
    std::vector<BoardPiece> goods;
    std::vector<BoardPiece> bads;
    /// The eater cannot leave this box (the walls).
    engine::Vec2 boundsMin{-9.1f, -18.1f};
    engine::Vec2 boundsMax{9.1f, 18.1f};
    /// The longest move the bot's finger makes in one frame, in world units.
    float maxStep = 1.2f;
    /// Seconds per frame.
    float frameTime = 1.0f / 60.0f;
};

}  // namespace app
