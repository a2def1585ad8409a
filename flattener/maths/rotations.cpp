/*
 * Builds rotation matrices from an axis, an angle or a pair of vectors, and recovers axis and
 * angle from a matrix. The general builders end in one formula that takes the sine and cosine
 * separately, so a caller that already has them needs no angle.
 */
#include "flattener/maths/rotations.h"

#include <cmath>
#include <numbers>

namespace movara::zarv {

Matrix3 RotationMatrixFromAxis(const Vector3& axis, float sine, float cosine) {
    const auto [x, y, z] = axis;
    const float k = 1 - cosine;
    return {x * x * k + cosine,   x * y * k + sine * z, x * z * k - sine * y,
            x * y * k - sine * z, y * y * k + cosine,   y * z * k + sine * x,
            x * z * k + sine * y, y * z * k - sine * x, z * z * k + cosine};
}

Matrix3 RotationMatrixFromAxisAngle(const AxisAngle& rotation) {
    return RotationMatrixFromAxis(rotation.axis, std::sin(rotation.angle),
                                  std::cos(rotation.angle));
}

Matrix3 RotationMatrixX(float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return {1, 0, 0, 0, c, s, 0, -s, c};
}

Matrix3 RotationMatrixY(float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return {c, 0, -s, 0, 1, 0, s, 0, c};
}

Matrix3 RotationMatrixZ(float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    return {c, s, 0, -s, c, 0, 0, 0, 1};
}

Matrix3 RotationMatrixBetweenVectors(const Vector3& from, const Vector3& to) {
    Vector3 axis = VectorCross(from, to);
    // The cross product of unit vectors is as long as the sine of their angle. For equal vectors
    // the axis stays 0 and the cosine is 1, which gives the identity. From x to y, the axis is z
    // with sine 1 and cosine 0.
    const float sine = VectorNormalize(axis, axis);
    return RotationMatrixFromAxis(axis, sine, VectorDot(from, to));
}

RotationKind AxisAngleFromRotationMatrix(const Matrix3& m, AxisAngle& rotation) {
    // The diagonal of a rotation adds up to 1 plus twice the cosine.
    const float cosine = (m[0] + m[4] + m[8] - 1) / 2;
    const float sineSquared = 1 - cosine * cosine;
    if (sineSquared > 0) {
        const float sine = std::sqrt(sineSquared);
        rotation.angle = std::atan2(sine, cosine);
        // A quarter turn about z has cosine 0, sine 1 and skew part {0, 0, 2}, so the axis comes
        // out as {0, 0, 1}.
        VectorScale(0.5F / sine, SkewPartOf(m), rotation.axis);
        return RotationKind::General;
    }
    // Resets the axis to its default too. At 0 or a half-turn the skew part vanishes and tells no
    // axis.
    rotation = {.angle = cosine < 0 ? std::numbers::pi_v<float> : 0};
    if (sineSquared < 0) return RotationKind::NotARotation;
    return cosine < 0 ? RotationKind::HalfTurn : RotationKind::Identity;
}

Vector3 SkewPartOf(const Matrix3& m) {
    // Subtracting mirrored elements cancels the symmetric part of the matrix and leaves only the
    // terms with the sine.
    return {m[5] - m[7], m[6] - m[2], m[1] - m[3]};
}

}  // namespace movara::zarv
