#pragma once

#include <cstdint>
#include <unordered_set>

#include "app/bot/BoardSnapshot.h"
#include "app/bot/DetourSearch.h"
#include "app/bot/PlannerTuning.h"
#include "app/bot/SteerPlan.h"

namespace app {

class Clearances;

/// Chooses the eater's next move from one look at the board: the nearest piece whose straight
/// way keeps clear of the bad cubes, else the shortest way round them, else hold still; a bad
/// cube about to reach the core comes first. Planned afresh every frame, since grids move and
/// turn.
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

    Route BestDirect(const BoardSnapshot& board, const Clearances& clear,
                     const std::unordered_set<uint64_t>& avoid) const;
    Route Detour(const BoardSnapshot& board, const Clearances& clear,
                 const std::unordered_set<uint64_t>& avoid);
    bool Threatened(const BoardSnapshot& board, const Clearances& clear) const;
    engine::Vec2 EscapeStep(const BoardSnapshot& board, const Clearances& clear) const;
    engine::Vec2 StepToward(const BoardSnapshot& board, engine::Vec2 goal) const;
    bool StepSafe(const BoardSnapshot& board, const Clearances& clear, engine::Vec2 step) const;
    SteerPlan Evade(const BoardSnapshot& board, const Clearances& clear);

    PlannerTuning tuning_;
    DetourSearch detourSearch_;
    engine::Vec2 previousStep_;
    Route detour_;
    /// Frames since the detour (or the finding that there is none) was searched; -1: never.
    int detourAge_ = -1;
};

}  // namespace app
