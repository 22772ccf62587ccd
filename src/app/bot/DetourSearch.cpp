/*
 * Finds a way round the bad cubes with a shortest-path search over a grid laid on the board. Build
 * measures every grid point afresh for each Find, so nothing learnt about one look leaks into the
 * next. Find then settles points in order of their distance from the eater until one of them
 * allows a piece to be taken, and the parent links from that point lead back to the start. The
 * answer is a single waypoint, since the bot plans again as the cubes move.
 */
#include "app/bot/DetourSearch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

namespace app {

using engine::Vec2;

namespace {
/// A piece this far from a grid point may be taken from there.
constexpr float kTakeReach = 3;
/// Grid points this near the eater are where the search starts.
constexpr float kStartReach = 2.5f;
}  // namespace

void DetourSearch::Build(const BoardSnapshot& board, const Clearances& clear) {
    float spacing = tuning_.gridSpacing;
    // The extra one counts the point on the lower edge: a width of 10 with a spacing of 3 gives 4
    // columns, at 0, 3, 6 and 9.
    columns_ = static_cast<int>(std::floor((board.boundsMax.x - board.boundsMin.x) / spacing)) + 1;
    rows_ = static_cast<int>(std::floor((board.boundsMax.y - board.boundsMin.y) / spacing)) + 1;
    nodes_.assign(static_cast<size_t>(columns_ * rows_), Node{});
    for (int c = 0; c < columns_; ++c) {
        for (int r = 0; r < rows_; ++r) {
            // Points are stored column by column; Find turns an index back into column and row by
            // dividing by rows_, so both places must agree.
            Node& n = nodes_[static_cast<size_t>(c * rows_ + r)];
            n.at = board.boundsMin + Vec2{static_cast<float>(c) * spacing, static_cast<float>(r) * spacing};
            n.clearance = std::min(clear.At(n.at, 0), clear.At(n.at, tuning_.lookAhead));
            n.usable = n.clearance >= tuning_.pathClearance;
            n.distance = std::numeric_limits<float>::infinity();
        }
    }
}

bool DetourSearch::EdgeClear(const Clearances& clear, const Node& a, const Node& b) const {
    // Far from every bad cube at both ends, the short way between them is clear too.
    float halfLength = (b.at - a.at).Length() * 0.5f;
    // A place on the edge is at most half its length from one end, so clearance at the two stored
    // moments drops by no more than that: ends with 5 and an edge of 2 leave at least 4.
    if (std::min(a.clearance, b.clearance) - halfLength >= tuning_.pathClearance) {
        return true;
    }
    return clear.SegmentClear(a.at, b.at);
}

bool DetourSearch::TakesPiece(const BoardSnapshot& board, const Clearances& clear,
                              const std::unordered_set<uint64_t>& avoid, const Node& node,
                              Result& result) const {
    bool found = false;
    // Shared by all pieces in reach, so a later piece replaces the target only with a shorter last
    // leg. If none fits it stays infinite, and the length is meaningful only when this returns
    // true.
    float best = std::numeric_limits<float>::infinity();
    for (const BoardPiece& good : board.goods) {
        if ((good.position - node.at).Length() > kTakeReach || avoid.contains(good.id)) {
            continue;
        }
        clear.StandPoints(node.at, good.position, points_);
        for (Vec2 p : points_) {
            float leg = (p - node.at).Length();
            if (leg < best && clear.InBounds(p) && clear.StandPointUsable(p, leg) &&
                clear.SegmentClear(node.at, p)) {
                best = leg;
                result.targetId = good.id;
                found = true;
            }
        }
    }
    result.length = node.distance + best;
    return found;
}

Vec2 DetourSearch::FurthestInSight(const Clearances& clear, Vec2 eater, int last) const {
    Vec2 waypoint = nodes_[static_cast<size_t>(last)].at;
    std::vector<int> way;
    // A start point has parent -1, which ends the walk. Find already tested the way from the eater
    // to each start point, so the chain ends in a point that is in sight.
    for (int i = last; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
        way.push_back(i);
    }
    // way runs from the goal back to the first point: the first one in sight is the furthest.
    for (int i : way) {
        if (clear.SegmentClear(eater, nodes_[static_cast<size_t>(i)].at)) {
            return nodes_[static_cast<size_t>(i)].at;
        }
    }
    return waypoint;
}

DetourSearch::Result DetourSearch::Find(const BoardSnapshot& board, const Clearances& clear,
                                        const std::unordered_set<uint64_t>& avoid) {
    Result result;
    Build(board, clear);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // The eater is rarely on a grid point, so several nearby points may start the search, each
    // with its real distance from the eater.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        float d = (n.at - board.eater).Length();
        if (n.usable && d <= kStartReach && clear.SegmentClear(board.eater, n.at)) {
            n.distance = d;
            open.push({d, static_cast<int>(i)});
        }
    }
    while (!open.empty()) {
        auto [distance, index] = open.top();
        open.pop();
        Node& node = nodes_[static_cast<size_t>(index)];
        // A point is pushed again whenever a shorter way to it turns up; its older, longer entries
        // come out later and are dropped here.
        if (node.done) {
            continue;
        }
        node.done = true;
        // Points settle nearest first, so the first that can take a piece ends the search. The
        // last leg to the stand point is added to the length but plays no part in the order.
        if (TakesPiece(board, clear, avoid, node, result)) {
            result.found = true;
            result.waypoint = FurthestInSight(clear, board.eater, index);
            return result;
        }
        int c = index / rows_;
        int r = index % rows_;
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                int nc = c + dc;
                int nr = r + dr;
                if ((dc == 0 && dr == 0) || nc < 0 || nr < 0 || nc >= columns_ || nr >= rows_) {
                    continue;
                }
                int next = nc * rows_ + nr;
                Node& to = nodes_[static_cast<size_t>(next)];
                float step = (to.at - node.at).Length();
                // The edge test may check every bad cube, so it comes last, once the cheap tests
                // have shown that the step would shorten the way.
                if (!to.usable || to.done || distance + step >= to.distance || !EdgeClear(clear, node, to)) {
                    continue;
                }
                to.distance = distance + step;
                to.parent = index;
                open.push({to.distance, next});
            }
        }
    }
    return result;
}

}  // namespace app
