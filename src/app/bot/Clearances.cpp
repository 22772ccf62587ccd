/*
 * Tests whether points and straight ways keep far enough from the bad cubes, each taken to hold
 * its present velocity. The way and stand-point tests sample three moments: now, the eater's
 * arrival and the end of the look-ahead. StandPoints only proposes places, so its callers still
 * check bounds, the stopping place and the way there.
 */
#include "app/bot/Clearances.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/bot/BotGeometry.h"

namespace app {

using engine::Vec2;
using namespace geometry;

namespace {
constexpr int kRingDirections = 12;
}

float Clearances::At(Vec2 p, float t) const {
    // With no bad cubes this stays infinite, which passes any finite clearance.
    float nearest = std::numeric_limits<float>::infinity();
    for (const BoardPiece& bad : board_.bads) {
        nearest = std::min(nearest, (bad.position + bad.velocity * t - p).Length());
    }
    return nearest;
}

bool Clearances::SegmentClearOf(Vec2 a, Vec2 b, float t) const {
    Vec2 along = b - a;
    for (const BoardPiece& bad : board_.bads) {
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

bool Clearances::SegmentClear(Vec2 a, Vec2 b) const {
    // Arrival is capped at the look-ahead, so a long way is not judged by positions extrapolated
    // further than that.
    float travel = std::min(tuning_.lookAhead, TravelTime((b - a).Length()));
    return SegmentClearOf(a, b, 0) && SegmentClearOf(a, b, travel) && SegmentClearOf(a, b, tuning_.lookAhead);
}

bool Clearances::StandPointUsable(Vec2 p, float travel) const {
    float arrival = std::min(tuning_.lookAhead, TravelTime(travel));
    return At(p, 0) >= tuning_.pathClearance && At(p, arrival) >= tuning_.pathClearance &&
           At(p, tuning_.lookAhead) >= tuning_.pathClearance;
}

bool Clearances::InBounds(Vec2 p) const {
    return p.x >= board_.boundsMin.x && p.x <= board_.boundsMax.x && p.y >= board_.boundsMin.y &&
           p.y <= board_.boundsMax.y;
}

void Clearances::StandPoints(Vec2 from, Vec2 piece, std::vector<Vec2>& out) const {
    out.clear();
    Vec2 toEater = from - piece;
    float distance = toEater.Length();
    // This also catches distance 0, where there would be no direction to divide out below.
    if (distance <= tuning_.nearStandOff) {
        out.push_back(piece);
        return;
    }
    Vec2 back = toEater * (1.0f / distance);
    // The two places on the eater's own side go first: callers replace a candidate only for a
    // strictly shorter way, so these win ties.
    out.push_back(piece + back * tuning_.nearStandOff);
    out.push_back(piece + back * tuning_.farStandOff);
    for (int i = 0; i < kRingDirections; ++i) {
        float angle = 2 * engine::kPi * static_cast<float>(i) / kRingDirections;
        Vec2 d{std::cos(angle), std::sin(angle)};
        out.push_back(piece + d * tuning_.nearStandOff);
        out.push_back(piece + d * tuning_.farStandOff);
    }
}

}  // namespace app
