// Vectors of any length. The spans of one call are equally long, and `out` may be one of the
// inputs.
#pragma once

#include <array>
#include <span>

namespace movara::zarv {

using Vector = std::span<float>;
using ConstVector = std::span<const float>;
using Vector3 = std::array<float, 3>;

constexpr double kPi = 3.1415926535898;
constexpr double kRadiansPerDegree = 0.017453292519943;

float VectorDot(ConstVector a, ConstVector b);
float VectorLengthSquared(ConstVector v);
float VectorLength(ConstVector v);

// Answers the length. When that is 0, `out` is left alone.
float VectorNormalize(ConstVector v, Vector out);

void VectorCopy(ConstVector v, Vector out);
void VectorAdd(ConstVector a, ConstVector b, Vector out);
void VectorSubtract(ConstVector a, ConstVector b, Vector out);

// s a, s a + b, and s a + t b.
void VectorScale(float s, ConstVector a, Vector out);
void VectorScaleAdd(float s, ConstVector a, ConstVector b, Vector out);
void VectorCombine(float s, ConstVector a, float t, ConstVector b, Vector out);

Vector3 VectorCross(const Vector3& a, const Vector3& b);

// Between a float as it is stored and as the host has it.
float SwapFloat(float value);

}  // namespace movara::zarv
