/*
 * Supplies the geometry for the level checks: the bounds tests, the grid origins along a path and
 * the angles of a turn. A caller turns a cell with Turned, adds a path point and tests the sum.
 * Motion is sampled, so places between samples are not examined.
 */
#include "Reach.h"

#include <cmath>
#include <cstdio>

namespace levelcheck {

namespace {
constexpr int kSamplesPerStep = 16;
// The second round shows where a drifting cycle leads after its first pass.
constexpr int kCycleRounds = 2;
}  // namespace

bool Reach::Inside(engine::Vec2 p) {
    // The small slack absorbs float rounding for pieces exactly on the limit.
    return std::fabs(p.x) <= kMaxX + 1e-4f && std::fabs(p.y) <= kMaxY + 1e-4f;
}

bool Reach::NearStart(engine::Vec2 p) {
    return (p - kStart).Length() < kStartClearance;
}

std::vector<engine::Vec2> Reach::PathPoints(const GridData& grid, std::string& drift) {
    engine::Vec2 at{grid.girdPos.x, grid.girdPos.y};
    std::vector<engine::Vec2> points{at};
    if (grid.animType == AnimType::Idle || grid.movePath.empty()) {
        return points;
    }
    // With isAlone the first step is walked once and stays out of the cycle. Three steps then give
    // 1 + 2 * 2 = 5 walked steps and 1 + 5 * 16 = 81 points.
    size_t first = grid.isAlone ? 1 : 0;
    std::vector<engine::Vec3> walk(grid.movePath.begin(), grid.movePath.begin() + first);
    engine::Vec2 cycleSum;
    for (int round = 0; round < kCycleRounds; ++round) {
        for (size_t i = first; i < grid.movePath.size(); ++i) {
            walk.push_back(grid.movePath[i]);
            if (round == 0) {
                cycleSum += engine::Vec2(grid.movePath[i].x, grid.movePath[i].y);
            }
        }
    }
    if (cycleSum.Length() > 1e-3f) {
        char text[64];
        std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(cycleSum.x),
                      static_cast<double>(cycleSum.y));
        drift = text;
    }
    for (const auto& step : walk) {
        engine::Vec2 d{step.x, step.y};
        // Starts at 1 because the step's starting point is already in the list.
        for (int k = 1; k <= kSamplesPerStep; ++k) {
            points.push_back(at + d * (static_cast<float>(k) / kSamplesPerStep));
        }
        at += d;
    }
    return points;
}

std::vector<float> Reach::Angles(const GridData& grid) {
    if (grid.animType == AnimType::Idle || grid.angle == 0) {
        return {0.0f};
    }
    std::vector<float> angles;
    constexpr int kIncremental = 2;
    if (grid.rotateLoopType == kIncremental || std::fabs(grid.angle) >= 360.0f) {
        for (int a = 0; a < 360; a += 3) {
            angles.push_back(static_cast<float>(a));
        }
        return angles;
    }
    constexpr int kSteps = 30;
    // Both ends are included: 90 degrees gives 0, 3, 6 and so on up to 90.
    for (int k = 0; k <= kSteps; ++k) {
        angles.push_back(grid.angle * static_cast<float>(k) / kSteps);
    }
    return angles;
}

engine::Vec2 Reach::Turned(engine::Vec2 local, float degrees) {
    float s = std::sin(degrees * engine::kDeg2Rad);
    float c = std::cos(degrees * engine::kDeg2Rad);
    return {local.x * c - local.y * s, local.x * s + local.y * c};
}

}  // namespace levelcheck
