#pragma once

#include <btBulletCollisionCommon.h>

#include <limits>

namespace engine {

/// How far apart two oriented boxes are along the axis that separates them best (the 15 axes of
/// the separating-axis test): the depth of the overlap, negated, when they overlap, and a lower
/// bound of their distance when they do not. normal points from b toward a.
struct BoxSeparation {
    float separation = 0;
    btVector3 normal{0, 0, 1};

    /// Stops after the face axes once they separate the boxes by more than stopAbove: the
    /// separation is then only known to be larger, and the normal is left as it is.
    static BoxSeparation Of(const btTransform& a, const btVector3& halfA, const btTransform& b,
                            const btVector3& halfB, float stopAbove = std::numeric_limits<float>::infinity());
};

}  // namespace engine
