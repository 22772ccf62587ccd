#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "app/bot/BoardSnapshot.h"
#include "app/bot/Clearances.h"
#include "app/bot/PlannerTuning.h"

namespace app {

/// The shortest way round the bad cubes when no piece can be reached straight: a search over a
/// grid of points on the board (Dijkstra), from the eater to the first point from which a piece
/// can be taken. It answers with the furthest point of that way the eater can go to straight.
class DetourSearch {
  public:
    struct Result {
        bool found = false;
        engine::Vec2 waypoint;
        uint64_t targetId = 0;
        float length = 0;
    };

    explicit DetourSearch(PlannerTuning tuning) : tuning_(tuning) {}

    Result Find(const BoardSnapshot& board, const Clearances& clear,
                const std::unordered_set<uint64_t>& avoid);

  private:
    struct Node {
        engine::Vec2 at;
        float clearance = 0;
        float distance = 0;
        int parent = -1;
        bool usable = false;
        bool done = false;
    };

    void Build(const BoardSnapshot& board, const Clearances& clear);
    bool EdgeClear(const Clearances& clear, const Node& a, const Node& b) const;
    bool TakesPiece(const BoardSnapshot& board, const Clearances& clear,
                    const std::unordered_set<uint64_t>& avoid, const Node& node, Result& result) const;
    engine::Vec2 FurthestInSight(const Clearances& clear, engine::Vec2 eater, int last) const;

    PlannerTuning tuning_;
    std::vector<Node> nodes_;
    int columns_ = 0;
    int rows_ = 0;
    mutable std::vector<engine::Vec2> points_;
};

}  // namespace app
