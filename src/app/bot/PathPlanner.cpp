/*
 * Decides the eater's move for one frame. A bad cube that is or soon will be too close comes first
 * and leads to an evasive step; otherwise the planner takes the cheapest straight way to a piece,
 * then a detour, and waits if there is neither. The chosen way becomes a smoothed step, which is
 * checked again before use and gives way to evasion if it leads too close. The last step and the
 * current detour carry over between frames, so Reset must be called when the board changes
 * abruptly.
 */
#include "app/bot/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/bot/BotGeometry.h"
#include "app/bot/Clearances.h"

namespace app {

using engine::Vec2;
using namespace geometry;

namespace {

constexpr int kEscapeDirections = 24;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// A waypoint counts as reached this close.
constexpr float kWaypointReached = 0.5f;
/// How much of the new wish a frame's move takes: a finger does not jerk.
constexpr float kSmoothing = 0.6f;
/// Frames ahead at which an escape is checked.
constexpr float kEscapeFrames[] = {1, 2, 4, 8};
/// Frames ahead at which the eater's own place is checked for a bad cube coming.
constexpr float kThreatFrames[] = {0, 2, 6};

}  // namespace

PathPlanner::PathPlanner(PlannerTuning tuning) : tuning_(tuning), detourSearch_(tuning) {}

void PathPlanner::Reset() {
    previousStep_ = {};
    detour_ = {};
    // A negative age marks the stored detour as unusable, so the next need for one starts a new
    // search.
    detourAge_ = -1;
}

float PathPlanner::Clearance(const BoardSnapshot& board, Vec2 p, float t) const {
    return Clearances(board, tuning_).At(p, t);
}

bool PathPlanner::SegmentClear(const BoardSnapshot& board, Vec2 a, Vec2 b) const {
    return Clearances(board, tuning_).SegmentClear(a, b);
}

PathPlanner::Route PathPlanner::BestDirect(const BoardSnapshot& board, const Clearances& clear,
                                           const std::unordered_set<uint64_t>& avoid) const {
    Vec2 from = board.eater;
    std::vector<std::pair<float, size_t>> order;
    order.reserve(board.goods.size());
    for (size_t i = 0; i < board.goods.size(); ++i) {
        if (!avoid.contains(board.goods[i].id)) {
            order.emplace_back((board.goods[i].position - from).Length(), i);
        }
    }
    std::sort(order.begin(), order.end());
    Route best;
    best.cost = kInfinity;
    std::vector<Vec2> points;
    for (const auto& [distance, index] : order) {
        // Pieces come nearest first, and a stand point is at most farStandOff from its piece if
        // that is the larger stand-off. With a best cost of 10 and a farStandOff of 4, a piece 14
        // away cannot do better, nor can those after it.
        if (best.found && distance - tuning_.farStandOff >= best.cost) {
            break;
        }
        const BoardPiece& good = board.goods[index];
        clear.StandPoints(from, good.position, points);
        for (Vec2 p : points) {
            float cost = (p - from).Length();
            // The cost test comes first as it is cheapest and rules out most work once a good way
            // is known.
            if (cost >= best.cost || !clear.InBounds(p) || !clear.StandPointUsable(p, cost) ||
                !clear.SegmentClear(from, p)) {
                continue;
            }
            best = {true, cost, p, good.id};
        }
    }
    return best;
}

PathPlanner::Route PathPlanner::Detour(const BoardSnapshot& board, const Clearances& clear,
                                       const std::unordered_set<uint64_t>& avoid) {
    bool fresh = detourAge_ >= 0 && detourAge_ < tuning_.detourRefreshFrames;
    // A search that found nothing is also kept until it ages out, so a waiting eater does not
    // search the grid every frame. A found detour is dropped early once its point is reached or
    // the way there closes.
    bool stillGood = !detour_.found || ((detour_.point - board.eater).Length() > kWaypointReached &&
                                        clear.SegmentClear(board.eater, detour_.point));
    if (fresh && stillGood) {
        ++detourAge_;
        return detour_;
    }
    detourAge_ = 0;
    DetourSearch::Result found = detourSearch_.Find(board, clear, avoid);
    // Avoided pieces are a preference: if they are all that can be reached, going for one beats
    // waiting.
    if (!found.found && !avoid.empty()) {
        found = detourSearch_.Find(board, clear, {});
    }
    detour_ = {found.found, found.length, found.waypoint, found.targetId};
    return detour_;
}

bool PathPlanner::Threatened(const BoardSnapshot& board, const Clearances& clear) const {
    for (float frames : kThreatFrames) {
        if (clear.At(board.eater, frames * board.frameTime) < tuning_.evadeRadius) {
            return true;
        }
    }
    return false;
}

// Tries 24 directions at three lengths, 72 steps in all, and keeps the one whose landing place has
// the largest worst-case clearance over the next frames.
Vec2 PathPlanner::EscapeStep(const BoardSnapshot& board, const Clearances& clear) const {
    Vec2 nearestGood = board.eater;
    float nearest = kInfinity;
    for (const BoardPiece& good : board.goods) {
        float d = (good.position - board.eater).Length();
        if (d < nearest) {
            nearest = d;
            nearestGood = good.position;
        }
    }
    Vec2 towardGoal = Normalized(nearestGood - board.eater);
    auto score = [&](Vec2 step) {
        // Scoring the clamped place means a step into the wall is judged by where the eater would
        // really end up.
        Vec2 q = Clamp(board.eater + step, board.boundsMin, board.boundsMax);
        float worst = kInfinity;
        for (float frames : kEscapeFrames) {
            worst = std::min(worst, clear.At(q, frames * board.frameTime));
        }
        // Between equally safe moves, the one towards the pieces.
        return worst + 0.01f * Dot(Normalized(step), towardGoal);
    };
    Vec2 bestStep{};
    // Standing still is the mark to beat, so the eater moves only when a step scores strictly
    // higher.
    float bestScore = score(bestStep);
    for (int i = 0; i < kEscapeDirections; ++i) {
        float angle = 2 * engine::kPi * static_cast<float>(i) / kEscapeDirections;
        Vec2 d{std::cos(angle), std::sin(angle)};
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

bool PathPlanner::StepSafe(const BoardSnapshot& board, const Clearances& clear, Vec2 step) const {
    Vec2 q = Clamp(board.eater + step, board.boundsMin, board.boundsMax);
    for (float frames : {1.0f, 2.0f}) {
        if (clear.At(q, frames * board.frameTime) < tuning_.evadeRadius) {
            return false;
        }
    }
    return true;
}

SteerPlan PathPlanner::Evade(const BoardSnapshot& board, const Clearances& clear) {
    SteerPlan plan;
    plan.mode = SteerPlan::Mode::Evade;
    plan.step = EscapeStep(board, clear);
    plan.goal = board.eater + plan.step;
    // Kept so that the next smoothed move starts from the evasive one. The detour is dropped
    // because the eater has left the place it was planned from.
    previousStep_ = plan.step;
    detourAge_ = -1;
    return plan;
}

SteerPlan PathPlanner::Plan(const BoardSnapshot& board, const std::unordered_set<uint64_t>& avoid) {
    SteerPlan plan;
    if (board.goods.empty()) {
        previousStep_ = {};
        return plan;
    }
    Clearances clear(board, tuning_);
    // Checked before any route, so no piece is worth staying near an approaching cube.
    if (Threatened(board, clear)) {
        return Evade(board, clear);
    }
    Route route = BestDirect(board, clear, avoid);
    if (!route.found && !avoid.empty()) {
        route = BestDirect(board, clear, {});
    }
    plan.mode = SteerPlan::Mode::Seek;
    if (route.found) {
        // With a straight way open the old detour is out of date; a later one has to start from
        // the eater's new place.
        detourAge_ = -1;
    } else {
        route = Detour(board, clear, avoid);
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
    // From rest, a wish of 1 gives 0.6 in the first frame and 0.84 in the second.
    Vec2 smooth = ClampLength(previousStep_ + (wish - previousStep_) * kSmoothing, board.maxStep);
    // The smoothed step still carries part of the old direction, which may lead too close to a
    // cube when the wish itself does not. So the plain wish is tried next, and evasion only if
    // both fail.
    if (StepSafe(board, clear, smooth)) {
        plan.step = smooth;
    } else if (StepSafe(board, clear, wish)) {
        plan.step = wish;
    } else {
        return Evade(board, clear);
    }
    previousStep_ = plan.step;
    return plan;
}

}  // namespace app
