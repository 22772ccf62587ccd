#include "app/bot/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/bot/BotGeometry.h"

namespace app {

using engine::Vec2;
using namespace geometry;

namespace {

constexpr int kRingDirections = 12;
constexpr int kEscapeDirections = 24;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// A waypoint counts as reached this close.
constexpr float kWaypointReached = 0.5f;
/// How much of the new wish a frame's move takes: a finger does not jerk.
constexpr float kSmoothing = 0.6f;
/// Frames ahead at which an escape or a step is checked.
constexpr float kCheckFrames[] = {1, 2, 4, 8};

Vec2 Direction(int index, int count) {
    float angle = 2 * engine::kPi * static_cast<float>(index) / static_cast<float>(count);
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

PathPlanner::PathPlanner(PlannerTuning tuning) : tuning_(tuning) {}

void PathPlanner::Reset() {
    previousStep_ = {};
    detour_ = {};
    detourAge_ = 0;
}

float PathPlanner::Clearance(const BoardSnapshot& board, Vec2 p, float t) const {
    float nearest = kInfinity;
    for (const BoardPiece& bad : board.bads) {
        nearest = std::min(nearest, (bad.position + bad.velocity * t - p).Length());
    }
    return nearest;
}

bool PathPlanner::SegmentClearOf(const BoardSnapshot& board, Vec2 a, Vec2 b, float t) const {
    Vec2 along = b - a;
    for (const BoardPiece& bad : board.bads) {
        Vec2 at = bad.position + bad.velocity * t;
        if (DistanceToSegment(at, a, b) >= tuning_.pathClearance) {
            continue;
        }
        // Already close but heading away: the way only widens the gap.
        bool leaving = Dot(at - a, along) <= 0;
        if (leaving && (at - a).Length() >= tuning_.evadeRadius) {
            continue;
        }
        return false;
    }
    return true;
}

bool PathPlanner::SegmentClear(const BoardSnapshot& board, Vec2 a, Vec2 b) const {
    float travel = std::min(tuning_.lookAhead, (b - a).Length() / Speed(board));
    return SegmentClearOf(board, a, b, 0) && SegmentClearOf(board, a, b, travel) &&
           SegmentClearOf(board, a, b, tuning_.lookAhead);
}

bool PathPlanner::StandPointUsable(const BoardSnapshot& board, Vec2 p, float travel) const {
    float arrival = std::min(tuning_.lookAhead, travel / Speed(board));
    return Clearance(board, p, 0) >= tuning_.pathClearance &&
           Clearance(board, p, arrival) >= tuning_.pathClearance &&
           Clearance(board, p, tuning_.lookAhead) >= tuning_.pathClearance;
}

bool PathPlanner::InBounds(const BoardSnapshot& board, Vec2 p) const {
    return p.x >= board.boundsMin.x && p.x <= board.boundsMax.x && p.y >= board.boundsMin.y &&
           p.y <= board.boundsMax.y;
}

void PathPlanner::StandPoints(Vec2 from, Vec2 piece, std::vector<Vec2>& out) const {
    out.clear();
    Vec2 toEater = from - piece;
    float distance = toEater.Length();
    if (distance <= tuning_.nearStandOff) {
        out.push_back(piece);
        return;
    }
    Vec2 back = toEater * (1.0f / distance);
    out.push_back(piece + back * tuning_.nearStandOff);
    out.push_back(piece + back * tuning_.farStandOff);
    for (int i = 0; i < kRingDirections; ++i) {
        Vec2 d = Direction(i, kRingDirections);
        out.push_back(piece + d * tuning_.nearStandOff);
        out.push_back(piece + d * tuning_.farStandOff);
    }
}

PathPlanner::Route PathPlanner::BestDirect(const BoardSnapshot& board, Vec2 from,
                                           const std::unordered_set<uint64_t>& avoid, bool avoidedToo) const {
    std::vector<std::pair<float, size_t>> order;
    order.reserve(board.goods.size());
    for (size_t i = 0; i < board.goods.size(); ++i) {
        if (avoidedToo || !avoid.contains(board.goods[i].id)) {
            order.emplace_back((board.goods[i].position - from).Length(), i);
        }
    }
    std::sort(order.begin(), order.end());
    Route best;
    best.cost = kInfinity;
    std::vector<Vec2> points;
    for (const auto& [distance, index] : order) {
        if (best.found && distance - tuning_.farStandOff >= best.cost) {
            break;
        }
        const BoardPiece& good = board.goods[index];
        StandPoints(from, good.position, points);
        for (Vec2 p : points) {
            float cost = (p - from).Length();
            if (cost >= best.cost || !InBounds(board, p) || !StandPointUsable(board, p, cost) ||
                !SegmentClear(board, from, p)) {
                continue;
            }
            best = {true, cost, p, good.id};
        }
    }
    return best;
}

PathPlanner::Route PathPlanner::BestDetour(const BoardSnapshot& board,
                                           const std::unordered_set<uint64_t>& avoid) {
    Vec2 eater = board.eater;
    if (detour_.found && detourAge_ < tuning_.detourRefreshFrames &&
        (detour_.point - eater).Length() > kWaypointReached && SegmentClear(board, eater, detour_.point)) {
        ++detourAge_;
        return detour_;
    }
    detourAge_ = 0;
    // Waypoints the eater can reach straight away, ordered by an optimistic length of the way on.
    std::vector<std::pair<float, Vec2>> candidates;
    float spacing = tuning_.waypointSpacing;
    for (float x = board.boundsMin.x; x <= board.boundsMax.x; x += spacing) {
        for (float y = board.boundsMin.y; y <= board.boundsMax.y; y += spacing) {
            Vec2 w{x, y};
            float toWaypoint = (w - eater).Length();
            if (toWaypoint <= kWaypointReached || !StandPointUsable(board, w, toWaypoint) ||
                !SegmentClear(board, eater, w)) {
                continue;
            }
            float onward = kInfinity;
            for (const BoardPiece& good : board.goods) {
                onward = std::min(onward, (good.position - w).Length());
            }
            candidates.emplace_back(toWaypoint + std::max(0.0f, onward - tuning_.farStandOff), w);
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Route best;
    best.cost = kInfinity;
    int tried = 0;
    for (const auto& [estimate, w] : candidates) {
        if (tried++ >= tuning_.detourBudget || estimate >= best.cost) {
            break;
        }
        Route onward = BestDirect(board, w, avoid, true);
        float cost = (w - eater).Length() + onward.cost;
        if (onward.found && cost < best.cost) {
            best = {true, cost, w, onward.targetId};
        }
    }
    detour_ = best;
    return best;
}

bool PathPlanner::Threatened(const BoardSnapshot& board) const {
    for (float frames : {0.0f, 2.0f, 6.0f}) {
        if (Clearance(board, board.eater, frames * board.frameTime) < tuning_.evadeRadius) {
            return true;
        }
    }
    return false;
}

Vec2 PathPlanner::NearestGood(const BoardSnapshot& board) const {
    Vec2 nearest = board.eater;
    float best = kInfinity;
    for (const BoardPiece& good : board.goods) {
        float d = (good.position - board.eater).Length();
        if (d < best) {
            best = d;
            nearest = good.position;
        }
    }
    return nearest;
}

Vec2 PathPlanner::EscapeStep(const BoardSnapshot& board) const {
    Vec2 towardGoal = Normalized(NearestGood(board) - board.eater);
    auto score = [&](Vec2 step) {
        Vec2 q = Clamp(board.eater + step, board.boundsMin, board.boundsMax);
        float worst = kInfinity;
        for (float frames : kCheckFrames) {
            worst = std::min(worst, Clearance(board, q, frames * board.frameTime));
        }
        // Between equally safe moves, the one towards the pieces.
        return worst + 0.01f * Dot(Normalized(step), towardGoal);
    };
    Vec2 bestStep{};
    float bestScore = score(bestStep);
    for (int i = 0; i < kEscapeDirections; ++i) {
        Vec2 d = Direction(i, kEscapeDirections);
        for (float share : {0.4f, 0.7f, 1.0f}) {
            Vec2 step = d * (board.maxStep * share);
            float s = score(step);
            if (s > bestScore) {
                bestScore = s;
                bestStep = step;
            }
        }
    }
    return bestStep;
}

Vec2 PathPlanner::StepToward(const BoardSnapshot& board, Vec2 goal) const {
    Vec2 delta = goal - board.eater;
    float distance = delta.Length();
    // Quick over long ways, gentle near the goal.
    float speed = std::min(board.maxStep, std::max(0.15f, 0.45f * distance));
    return Normalized(delta) * std::min(speed, distance);
}

bool PathPlanner::StepSafe(const BoardSnapshot& board, Vec2 step) const {
    Vec2 q = Clamp(board.eater + step, board.boundsMin, board.boundsMax);
    for (float frames : {1.0f, 2.0f}) {
        if (Clearance(board, q, frames * board.frameTime) < tuning_.evadeRadius) {
            return false;
        }
    }
    return true;
}

SteerPlan PathPlanner::Evade(const BoardSnapshot& board) {
    SteerPlan plan;
    plan.mode = SteerPlan::Mode::Evade;
    plan.step = EscapeStep(board);
    plan.goal = board.eater + plan.step;
    previousStep_ = plan.step;
    detour_ = {};
    return plan;
}

SteerPlan PathPlanner::Plan(const BoardSnapshot& board, const std::unordered_set<uint64_t>& avoid) {
    SteerPlan plan;
    if (board.goods.empty()) {
        previousStep_ = {};
        return plan;
    }
    if (Threatened(board)) {
        return Evade(board);
    }
    Route route = BestDirect(board, board.eater, avoid, false);
    if (!route.found && !avoid.empty()) {
        route = BestDirect(board, board.eater, avoid, true);
    }
    plan.mode = SteerPlan::Mode::Seek;
    if (route.found) {
        detour_ = {};
    } else {
        route = BestDetour(board, avoid);
        plan.mode = SteerPlan::Mode::Detour;
    }
    if (!route.found) {
        plan.mode = SteerPlan::Mode::Wait;
        plan.goal = board.eater;
        previousStep_ = {};
        return plan;
    }
    plan.goal = route.point;
    plan.targetId = route.targetId;
    Vec2 wish = StepToward(board, route.point);
    Vec2 smooth = ClampLength(previousStep_ + (wish - previousStep_) * kSmoothing, board.maxStep);
    if (StepSafe(board, smooth)) {
        plan.step = smooth;
    } else if (StepSafe(board, wish)) {
        plan.step = wish;
    } else {
        return Evade(board);
    }
    previousStep_ = plan.step;
    return plan;
}

}  // namespace app
