#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "app/bot/BoardSnapshot.h"
#include "app/bot/PlannerTuning.h"
#include "app/bot/SteerPlan.h"

namespace app {

/// Chooses the eater's next move from one look at the board: the nearest piece whose straight
/// way keeps clear of the bad cubes, else a way round through one waypoint, else hold still;
/// a bad cube about to reach the core comes first. Planned afresh every frame, since grids
/// move and turn.
class PathPlanner {
  public:
    explicit PathPlanner(PlannerTuning tuning = {});

    /// This frame's plan. Pieces in `avoid` are chased only when no other piece can be reached.
    SteerPlan Plan(const BoardSnapshot& board, const std::unordered_set<uint64_t>& avoid = {});
    /// Forgets the last move and detour (a new level, or the eater put back at its start).
    void Reset();

    const PlannerTuning& tuning() const { return tuning_; }

    /// Nearest distance from p to a bad cube, each moved on by its velocity for t seconds.
    float Clearance(const BoardSnapshot& board, engine::Vec2 p, float t) const;
    /// Whether the eater can go straight from a to b without its core meeting a bad cube.
    bool SegmentClear(const BoardSnapshot& board, engine::Vec2 a, engine::Vec2 b) const;

  private:
    struct Route {
        bool found = false;
        float cost = 0;
        engine::Vec2 point;
        uint64_t targetId = 0;
    };

    Route BestDirect(const BoardSnapshot& board, engine::Vec2 from, const std::unordered_set<uint64_t>& avoid,
                     bool avoidedToo) const;
    Route BestDetour(const BoardSnapshot& board, const std::unordered_set<uint64_t>& avoid);
    bool SegmentClearOf(const BoardSnapshot& board, engine::Vec2 a, engine::Vec2 b, float t) const;
    bool StandPointUsable(const BoardSnapshot& board, engine::Vec2 p, float travel) const;
    void StandPoints(engine::Vec2 from, engine::Vec2 piece, std::vector<engine::Vec2>& out) const;
    bool InBounds(const BoardSnapshot& board, engine::Vec2 p) const;
    bool Threatened(const BoardSnapshot& board) const;
    engine::Vec2 NearestGood(const BoardSnapshot& board) const;
    engine::Vec2 EscapeStep(const BoardSnapshot& board) const;
    engine::Vec2 StepToward(const BoardSnapshot& board, engine::Vec2 goal) const;
    bool StepSafe(const BoardSnapshot& board, engine::Vec2 step) const;
    SteerPlan Evade(const BoardSnapshot& board);
    float Speed(const BoardSnapshot& board) const { return board.maxStep / board.frameTime; }

    PlannerTuning tuning_;
    engine::Vec2 previousStep_;
    Route detour_;
    int detourAge_ = 0;
};

}  // namespace app
