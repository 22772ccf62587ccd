#include "engine/physics/BoxSeparation.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Cross products of nearly parallel edges are skipped: the face axes cover those cases.
constexpr float kMinAxisLength = 1e-4f;

}  // namespace

// The separating-axis test in a's frame, with R[i][j] = a_i · b_j.
BoxSeparation BoxSeparation::Of(const btTransform& a, const btVector3& halfA, const btTransform& b,
                                const btVector3& halfB, float stopAbove) {
    btVector3 axisA[3];
    btVector3 axisB[3];
    for (int i = 0; i < 3; ++i) {
        axisA[i] = a.getBasis().getColumn(i);
        axisB[i] = b.getBasis().getColumn(i);
    }
    const btVector3 between = a.getOrigin() - b.getOrigin();  // from b toward a
    float r[3][3];
    float absR[3][3];
    float t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = axisA[i].dot(between);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axisA[i].dot(axisB[j]);
            absR[i][j] = std::fabs(r[i][j]);
        }
    }
    const float ha[3] = {halfA.x(), halfA.y(), halfA.z()};
    const float hb[3] = {halfB.x(), halfB.y(), halfB.z()};

    BoxSeparation best;
    best.separation = -std::numeric_limits<float>::infinity();
    // The winning axis, kept as how to rebuild it: 0-2 a's axes, 3-5 b's, 6-14 a_i × b_j.
    int bestAxis = 0;
    float bestSign = 1;
    auto consider = [&](int axis, float along, float reach, float length) {
        const float gap = (std::fabs(along) - reach) / length;
        if (gap > best.separation) {
            best.separation = gap;
            bestAxis = axis;
            bestSign = along >= 0 ? 1.0f : -1.0f;
        }
    };
    for (int i = 0; i < 3; ++i) {
        consider(i, t[i], ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2], 1);
    }
    for (int j = 0; j < 3; ++j) {
        const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        consider(3 + j, along, hb[j] + ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j], 1);
    }
    // The separation only grows with more axes.
    if (best.separation > stopAbove) {
        return best;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const float length = std::sqrt(std::fmax(0.0f, 1 - r[i][j] * r[i][j]));
            if (length < kMinAxisLength) {
                continue;
            }
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            const float reach =
                ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            consider(6 + i * 3 + j, along, reach, length);
        }
    }
    btVector3 normal;
    if (bestAxis < 3) {
        normal = axisA[bestAxis];
    } else if (bestAxis < 6) {
        normal = axisB[bestAxis - 3];
    } else {
        normal = axisA[(bestAxis - 6) / 3].cross(axisB[(bestAxis - 6) % 3]).normalized();
    }
    // The sign was measured along the axis as expressed in a's frame; for a_i × b_j that is the
    // same direction as the world cross product.
    best.normal = normal * bestSign;
    return best;
}

}  // namespace engine
