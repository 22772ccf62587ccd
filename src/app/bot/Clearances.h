#pragma once

#include <vector>

#include "app/bot/BoardSnapshot.h"
#include "app/bot/PlannerTuning.h"

namespace app {

/// Distance tests against the bad cubes of one look at the board: how close they come to a
/// point or a straight way, where they are now and where their motion takes them shortly.
class Clearances {
  public:
    Clearances(const BoardSnapshot& board, const PlannerTuning& tuning) : board_(board), tuning_(tuning) {}

    /// Nearest distance from p to a bad cube, each moved on by its velocity for t seconds.
    float At(engine::Vec2 p, float t) const;
    /// Whether the eater can go straight from a to b without its core meeting a bad cube.
    bool SegmentClear(engine::Vec2 a, engine::Vec2 b) const;
    /// Whether the eater may stop at p, having gone `travel` units to get there.
    bool StandPointUsable(engine::Vec2 p, float travel) const;
    bool InBounds(engine::Vec2 p) const;
    /// Where the eater, coming from `from`, can stand to take a piece: straight in, or round it.
    void StandPoints(engine::Vec2 from, engine::Vec2 piece, std::vector<engine::Vec2>& out) const;
    /// Seconds the eater needs for `distance` at its fastest.
    float TravelTime(float distance) const { return distance * board_.frameTime / board_.maxStep; }

  private:
    bool SegmentClearOf(engine::Vec2 a, engine::Vec2 b, float t) const;

    const BoardSnapshot& board_;
    const PlannerTuning& tuning_;
};

}  // namespace app
