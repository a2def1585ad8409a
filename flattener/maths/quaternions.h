// Quaternions {w, x, y, z}. A turn by a radians about the unit axis n is (cos(a/2), n sin(a/2)).
#pragma once

#include "flattener/maths/rotations.h"

namespace movara::zarv {

using Quaternion = std::array<float, 4>;

Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b);
Quaternion QuaternionConjugate(const Quaternion& q);
Quaternion QuaternionInverse(const Quaternion& q);

Quaternion QuaternionFromAxisAngle(const AxisAngle& rotation);

// The angle lies in [-pi, pi).
AxisAngle QuaternionToAxisAngle(const Quaternion& q);

Matrix3 QuaternionToMatrix(const Quaternion& q);
Quaternion QuaternionFromMatrix(const Matrix3& m);

// A quaternion that is not of length 1 also scales the vector, by its squared length.
Vector3 QuaternionRotateVector(const Vector3& v, const Quaternion& q);
Vector3 QuaternionRotateVectorInverse(const Vector3& v, const Quaternion& q);

// From one unit quaternion (t = 0) to another (t = 1) the shorter way, plus so many half-turns.
Quaternion QuaternionSlerp(float t, const Quaternion& from, const Quaternion& to, int spins);

// The same between their directions, times the ratio of their lengths raised to t.
Quaternion QuaternionSlerpScaled(float t, const Quaternion& from, const Quaternion& to, int spins);

// What stays the same over many interpolations between two quaternions of any length.
struct QuaternionInterpolation {
    float startLength = 0;
    float lengthRatio = 0;
    float angle = 0;  // this and its sine are 0 for two that are nearly parallel
    float sine = 0;
    Quaternion unitFrom{};
    Quaternion unitTo{};  // on the same side as `unitFrom`
};

QuaternionInterpolation QuaternionPrepareInterpolation(const Quaternion& from,
                                                       const Quaternion& to);
Quaternion QuaternionInterpolate(float t, const QuaternionInterpolation& path);

}  // namespace movara::zarv
