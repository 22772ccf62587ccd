/*
 * Small vector helpers for the bot's steering and distance tests, guarded so that zero-length
 * vectors and segments never lead to a division by zero.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace app::geometry {

inline float Dot(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline engine::Vec2 Normalized(engine::Vec2 v) {
    float length = v.Length();
    return length > 1e-6f ? v * (1.0f / length) : engine::Vec2{};
}

inline engine::Vec2 ClampLength(engine::Vec2 v, float maxLength) {
    float length = v.Length();
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

inline engine::Vec2 Clamp(engine::Vec2 p, engine::Vec2 min, engine::Vec2 max) {
    return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

// t is where p falls along ab, held to 0..1 so a point past an end measures to that end: (5,0)
// against (0,0)-(3,0) gives t = 1 and a distance of 2.
inline float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 ab = b - a;
    float lengthSquared = Dot(ab, ab);
    float t = lengthSquared > 1e-12f ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

}  // namespace app::geometry
