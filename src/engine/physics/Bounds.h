/*
 * Box arithmetic on min and max corners: overlap tests, growing, merging and refitting after a
 * matrix. Transformed converts corners to centre and half size and leaves the work to OfBox.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned box, as min and max corners.
struct Bounds {
    Vec3 min{};
    Vec3 max{};

    bool Overlaps(const Bounds& o) const {
        // Touching counts as overlap: a box ending at x = 1 meets one starting at x = 1.
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Bounds Expanded(float by) const { return {min - Vec3{by, by, by}, max + Vec3{by, by, by}}; }
    static Bounds Union(const Bounds& a, const Bounds& b) {
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
                {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
    }
    /// Bounds of the box (center, half size) after the matrix: exact for the box's corners.
    static Bounds OfBox(const Mat4& m, Vec3 center, Vec3 half) {
        Vec3 c = m.TransformPoint(center);
        // Absolute values add up the farthest reach on each axis whatever the signs of the
        // rotation: half size (1, 1, 1) turned 45 degrees about z reaches 0.707 + 0.707 = 1.414
        // along x.
        Vec3 e{std::fabs(m.m[0]) * half.x + std::fabs(m.m[4]) * half.y + std::fabs(m.m[8]) * half.z,
               std::fabs(m.m[1]) * half.x + std::fabs(m.m[5]) * half.y + std::fabs(m.m[9]) * half.z,
               std::fabs(m.m[2]) * half.x + std::fabs(m.m[6]) * half.y + std::fabs(m.m[10]) * half.z};
        return {c - e, c + e};
    }
    static Bounds Transformed(const Mat4& m, const Bounds& b) {
        return OfBox(m, (b.min + b.max) * 0.5f, (b.max - b.min) * 0.5f);
    }
};

}  // namespace engine
