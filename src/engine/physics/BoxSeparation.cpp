#include "engine/physics/BoxSeparation.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Cross products of nearly parallel edges are skipped: the face axes cover those cases.
constexpr btScalar kMinAxisLength2 = 1e-8f;

btScalar Radius(const btMatrix3x3& basis, const btVector3& half, const btVector3& axis) {
    return half.x() * std::fabs(basis.getColumn(0).dot(axis)) +
           half.y() * std::fabs(basis.getColumn(1).dot(axis)) +
           half.z() * std::fabs(basis.getColumn(2).dot(axis));
}

}  // namespace

BoxSeparation BoxSeparation::Of(const btTransform& a, const btVector3& halfA, const btTransform& b,
                                const btVector3& halfB) {
    const btMatrix3x3& ra = a.getBasis();
    const btMatrix3x3& rb = b.getBasis();
    const btVector3 between = a.getOrigin() - b.getOrigin();
    BoxSeparation best;
    best.separation = -std::numeric_limits<float>::infinity();
    auto tryAxis = [&](btVector3 axis) {
        const btScalar length2 = axis.length2();
        if (length2 < kMinAxisLength2) {
            return;
        }
        axis /= std::sqrt(length2);
        const btScalar along = between.dot(axis);
        const btScalar gap = std::fabs(along) - Radius(ra, halfA, axis) - Radius(rb, halfB, axis);
        if (gap > best.separation) {
            best.separation = gap;
            best.normal = along >= 0 ? axis : -axis;
        }
    };
    for (int i = 0; i < 3; ++i) {
        tryAxis(ra.getColumn(i));
        tryAxis(rb.getColumn(i));
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            tryAxis(ra.getColumn(i).cross(rb.getColumn(j)));
        }
    }
    return best;
}

}  // namespace engine
