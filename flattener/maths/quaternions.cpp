/*
 * Turns axis and angle, matrices and quaternions into one another, rotates vectors, and
 * interpolates between two quaternions. Rotation and inversion are built on the product and the
 * conjugate. Interpolation either goes straight through QuaternionSlerp or prepares a path once
 * and evaluates it for many values of t. Both choose the nearer of a quaternion and its negative,
 * and both fall back on a plain linear mix when the arc is too short to divide by its sine.
 */
#include "flattener/maths/quaternions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movara::zarv {
namespace {

// With a larger cosine between two quaternions, the arc from one to the other is a straight line.
constexpr double kNearlyParallel = 0.999999;

Quaternion Combine(double s, const Quaternion& a, double t, const Quaternion& b) {
    Quaternion sum{};
    VectorCombine(static_cast<float>(s), a, static_cast<float>(t), b, sum);
    return sum;
}

}  // namespace

Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b) {
    // The order matters: used to rotate a vector, the product a b turns by b first and then by a.
    return {a[0] * b[0] - (a[1] * b[1] + a[2] * b[2] + a[3] * b[3]),
            a[0] * b[1] + b[0] * a[1] + a[2] * b[3] - a[3] * b[2],
            a[0] * b[2] + b[0] * a[2] + a[3] * b[1] - a[1] * b[3],
            a[0] * b[3] + b[0] * a[3] + a[1] * b[2] - a[2] * b[1]};
}

Quaternion QuaternionConjugate(const Quaternion& q) {
    return {q[0], -q[1], -q[2], -q[3]};
}

Quaternion QuaternionInverse(const Quaternion& q) {
    Quaternion inverse{};
    // Dividing by the squared length makes q times its inverse equal 1, so q must not be zero: {2,
    // 0, 0, 0} gives {0.5, 0, 0, 0}.
    VectorScale(1 / VectorLengthSquared(q), QuaternionConjugate(q), inverse);
    return inverse;
}

Quaternion QuaternionFromAxisAngle(const AxisAngle& rotation) {
    const float sine = std::sin(rotation.angle / 2);
    const auto [x, y, z] = rotation.axis;
    return {std::cos(rotation.angle / 2), x * sine, y * sine, z * sine};
}

AxisAngle QuaternionToAxisAngle(const Quaternion& q) {
    constexpr float kHalfTurn = std::numbers::pi_v<float>;
    AxisAngle rotation;
    // With no turn the vector part is 0 and is not normalized, so the axis keeps its default of z.
    VectorNormalize(ConstVector(q).subspan(1), rotation.axis);
    // A unit quaternion's scalar part may round to just beyond 1, where the arc cosine has no
    // value; the angle there is 0.
    rotation.angle = 2 * std::acos(std::clamp(q[0], -1.0F, 1.0F));
    // The doubled arc cosine runs from 0 to a full turn. From a half-turn on, the same turn is
    // told the other way round: 270 degrees becomes -90.
    if (rotation.angle >= kHalfTurn) rotation.angle -= 2 * kHalfTurn;
    return rotation;
}

Matrix3 QuaternionToMatrix(const Quaternion& q) {
    // Expects a unit quaternion. The signs suit row vectors, so a turn about z agrees with
    // RotationMatrixZ.
    const auto [w, x, y, z] = q;
    return {1 - 2 * (y * y + z * z), 2 * (x * y + w * z),     2 * (x * z - w * y),
            2 * (x * y - w * z),     1 - 2 * (x * x + z * z), 2 * (y * z + w * x),
            2 * (x * z + w * y),     2 * (y * z - w * x),     1 - 2 * (x * x + y * y)};
}

Quaternion QuaternionFromMatrix(const Matrix3& m) {
    // The diagonal gives the squares of the components.
    Quaternion q{1 + m[0] + m[4] + m[8], 1 + m[0] - m[4] - m[8], 1 - m[0] + m[4] - m[8],
                 1 - m[0] - m[4] + m[8]};
    // Rounding can push a square slightly below 0, where the root has no value. The squares are
    // four times too large, and the normalizing that follows removes that factor.
    for (float& component : q) component = std::sqrt(std::max(component, 0.0F));
    VectorNormalize(q, q);

    // The other elements give their products in pairs, and so their signs. The largest component is
    // taken as positive, because its products are the most reliable.
    const auto [wx, wy, wz] = SkewPartOf(m);
    const float xy = m[3] + m[1], xz = m[6] + m[2], yz = m[7] + m[5];
    const std::array<Quaternion, 4> products{
        {{0, wx, wy, wz}, {wx, 0, xy, xz}, {wy, xy, 0, yz}, {wz, xz, yz, 0}}};
    // Row i holds the products with component i. The entry for the component itself is 0, so the
    // largest one keeps its positive sign.
    const Quaternion& signs = products[std::ranges::max_element(q) - q.begin()];
    for (std::size_t i = 0; i < q.size(); ++i) {
        // For -60 degrees about z the roots normalize to w = 0.866 and z = 0.5. Here wz is -1.732,
        // so z becomes -0.5.
        if (signs[i] < 0) q[i] = -q[i];
    }
    return q;
}

Vector3 QuaternionRotateVector(const Vector3& v, const Quaternion& q) {
    const Quaternion turned =
        QuaternionMultiply(QuaternionMultiply(q, {0, v[0], v[1], v[2]}), QuaternionConjugate(q));
    return {turned[1], turned[2], turned[3]};
}

Vector3 QuaternionRotateVectorInverse(const Vector3& v, const Quaternion& q) {
    return QuaternionRotateVector(v, QuaternionConjugate(q));
}

Quaternion QuaternionSlerp(float t, const Quaternion& from, const Quaternion& to, int spins) {
    const double dot = VectorDot(from, to);
    // A quaternion and its negative are the same turn, so a negative dot product means that the
    // negative of `to` is nearer.
    const double side = dot < 0 ? -1 : 1;
    // This also leaves `spins` out of account, since the sine below would be close to 0. The limit
    // is an arc of about 0.0014 radians.
    if (std::abs(dot) > kNearlyParallel) return Combine(1 - t, from, side * t, to);

    const double angle = std::acos(std::abs(dot));
    // Each spin adds pi to the arc, which leads to the negated quaternion, so the path still ends
    // on the same turn.
    const double turned = t * (angle + spins * kPi);
    const double sine = std::sin(angle);
    return Combine(std::sin(angle - turned) / sine, from, side * std::sin(turned) / sine, to);
}

Quaternion QuaternionSlerpScaled(float t, const Quaternion& from, const Quaternion& to, int spins) {
    const QuaternionInterpolation path = QuaternionPrepareInterpolation(from, to);
    Quaternion q = QuaternionSlerp(t, path.unitFrom, path.unitTo, spins);
    // Scales by the ratio alone, without the starting length. Lengths 2 and 8 give a ratio of 4,
    // so t = 0.5 gives length 2, where QuaternionInterpolate gives 4.
    VectorScale(std::pow(path.lengthRatio, t), q, q);
    return q;
}

QuaternionInterpolation QuaternionPrepareInterpolation(const Quaternion& from,
                                                       const Quaternion& to) {
    QuaternionInterpolation path;
    path.startLength = VectorNormalize(from, path.unitFrom);
    // `from` must not be zero, as its length is the divisor.
    path.lengthRatio = VectorNormalize(to, path.unitTo) / path.startLength;
    const double dot = VectorDot(path.unitFrom, path.unitTo);
    // Flipping the end point here spares QuaternionInterpolate any test of sides.
    if (dot < 0) VectorScale(-1, path.unitTo, path.unitTo);
    if (std::abs(dot) <= kNearlyParallel) {
        path.angle = static_cast<float>(std::acos(std::abs(dot)));
        path.sine = static_cast<float>(std::sqrt(1 - dot * dot));
    }
    return path;
}

Quaternion QuaternionInterpolate(float t, const QuaternionInterpolation& path) {
    const double length = path.startLength * std::pow(path.lengthRatio, t);
    const auto weight = [&](double share) {
        // A sine of 0 is the mark left by the preparation for nearly parallel ends, and chooses
        // the linear mix.
        return length * (path.sine == 0 ? share : std::sin(share * path.angle) / path.sine);
    };
    return Combine(weight(1 - t), path.unitFrom, weight(t), path.unitTo);
}

}  // namespace movara::zarv
