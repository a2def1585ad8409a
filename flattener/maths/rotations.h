// Right-handed rotation matrices for row vectors. Angles are in radians, and axes are of length 1.
#pragma once

#include "flattener/maths/matrices.h"

namespace movara::zarv {

struct AxisAngle {
    Vector3 axis{0, 0, 1};
    float angle = 0;
};

// Only a `General` rotation tells its axis.
enum class RotationKind { NotARotation = 0, General = 1, HalfTurn = 2, Identity = 3 };

Matrix3 RotationMatrixFromAxis(const Vector3& axis, float sine, float cosine);
Matrix3 RotationMatrixFromAxisAngle(const AxisAngle& rotation);
Matrix3 RotationMatrixX(float angle);
Matrix3 RotationMatrixY(float angle);
Matrix3 RotationMatrixZ(float angle);

// Takes one unit vector to the other.
Matrix3 RotationMatrixBetweenVectors(const Vector3& from, const Vector3& to);

RotationKind AxisAngleFromRotationMatrix(const Matrix3& m, AxisAngle& rotation);

// The axis of the rotation, times twice the sine of its angle.
Vector3 SkewPartOf(const Matrix3& m);

}  // namespace movara::zarv
