/*
 * Turns angles into quaternions and quaternions into matrices, then combines, applies and inverts
 * those matrices. Euler() and ToEuler() round-trip the rotation, not necessarily the same three
 * numbers. TRS() and the vector rotation use quaternion components directly, so both expect unit
 * length, which Normalized() restores. Matrices act on column vectors: the right-hand factor
 * applies first, so a projection stands left of a LookAt() view, and that left of a TRS()
 * placement.
 */
#include "engine/core/Math.h"

namespace engine {

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Shortcut for q * v * inverse(q), valid only at unit length. For 90 degrees about z and v =
    // (1, 0, 0), t is (0, 1.414, 0); t * w adds (0, 1, 0) and the last cross product (-1, 0, 0),
    // giving (0, 1, 0).
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // A near-zero quaternion has no direction to keep, so it becomes the identity instead of
    // dividing by zero.
    if (l < 1e-12f) {
        return {};
    }
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::Euler(Vec3 d) {
    Quat qx = AngleAxis(d.x, {1, 0, 0});
    Quat qy = AngleAxis(d.y, {0, 1, 0});
    Quat qz = AngleAxis(d.z, {0, 0, 1});
    return (qy * qx * qz).Normalized();
}

static float WrapDegrees(float a) {
    // fmod keeps the sign of its input: -450 gives -90, which the next step lifts to 270.
    a = std::fmod(a, 360.0f);
    if (a < 0) {
        a += 360.0f;
    }
    // Adding 360 to a tiny negative angle can round to 360 itself. Snapping the top sliver to 0
    // keeps results below 360 and stops rounding noise around zero from reading as a full turn.
    if (a >= 359.9995f) {
        a = 0;
    }
    return a;
}

Vec3 Quat::ToEuler() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    Vec3 e;
    // Near x = ±90 the y and z turns share one axis and only their combination can be recovered. z
    // is set to 0 and y takes it all: Euler({90, 30, 10}) comes back as (90, 20, 0). The branch
    // also keeps asin away from inputs that rounding pushed past 1.
    if (std::fabs(sinX) > 0.99999f) {
        e.x = std::copysign(90.0f, sinX);
        e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        e.z = 0;
    } else {
        e.x = std::asin(sinX) * kRad2Deg;
        e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) {
                // Element (row, column) lives at m[column * 4 + row], so this is row of the left
                // matrix times column c of o.
                s += m[k * 4 + row] * o.m[c * 4 + k];
            }
            r.m[c * 4 + row] = s;
        }
    }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    // The bottom row is ignored and nothing is divided by w, so this suits affine matrices, not
    // the result of Perspective().
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::TransformVector(Vec3 v) const {
    // Leaves out m[12] to m[14]: directions and offsets turn and scale but do not move.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::TRS(Vec3 t, const Quat& q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each rotation column is multiplied by one scale component, so scale acts along the object's
    // own axes before the rotation, and translation comes last.
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
    // A new Mat4 is the identity; its diagonal must be cleared, above all m[15], which would
    // otherwise add 1 to w.
    for (float& v : r.m) {
        v = 0;
    }
    r.m[0] = t / aspect;
    r.m[5] = t;
    // Maps view depth -n to -1 and -f to 1 after the divide by w, which m[11] sets to -z. With n =
    // 1 and f = 3, m[10] is -2 and m[14] is -3: z = -3 gives 3 / 3 = 1. n and f must differ.
    r.m[10] = (f + n) / (n - f);
    r.m[11] = -1;
    r.m[14] = 2 * f * n / (n - f);
    return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 f = (target - eye).Normalized();
    // up must not be parallel to the view direction: the cross product would be zero, and s and u
    // with it.
    Vec3 s = Vec3::Cross(f, up).Normalized();
    Vec3 u = Vec3::Cross(s, f);
    Mat4 r;
    r.m[0] = s.x;
    r.m[4] = s.y;
    r.m[8] = s.z;
    r.m[1] = u.x;
    r.m[5] = u.y;
    r.m[9] = u.z;
    r.m[2] = -f.x;
    r.m[6] = -f.y;
    r.m[10] = -f.z;
    // Moves the eye to the origin, measured along the new axes. The view looks down -z, so an eye
    // at (0, 0, 5) facing the origin gets m[14] = -5.
    r.m[12] = -Vec3::Dot(s, eye);
    r.m[13] = -Vec3::Dot(u, eye);
    r.m[14] = Vec3::Dot(f, eye);
    return r;
}

Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    // inv collects the adjugate, the cofactors already transposed, so dividing by the determinant
    // is all that remains.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the first row of inv against the first column of the matrix instead of computing more
    // cofactors.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix yields the identity, with no other sign of failure. The limit is absolute:
    // a uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
    if (std::fabs(det) < 1e-20f) {
        return r;
    }
    for (int i = 0; i < 16; ++i) {
        r.m[i] = inv[i] / det;
    }
    return r;
}

}  // namespace engine
