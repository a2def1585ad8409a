/*
 * Provides the vector arithmetic for the matrix, rotation and quaternion code. Sums, differences
 * and mixes go through one combining function, and lengths through one dot product. Work is done
 * element by element, which is why the output may be one of the inputs.
 */
#include "flattener/maths/vectors.h"

#include <cmath>
#include <numeric>

#include "platform/byte_order.h"

namespace movara::zarv {
namespace {

double PreciseDot(ConstVector a, ConstVector b) {
    // The start value 0.0 makes the sum run in double, though each product is formed in float. So
    // 1e8 + 1 - 1e8 gives 1, which a float sum would lose.
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0, std::plus(), std::multiplies<>());
}

}  // namespace

float VectorDot(ConstVector a, ConstVector b) {
    return static_cast<float>(PreciseDot(a, b));
}

float VectorLengthSquared(ConstVector v) {
    return VectorDot(v, v);
}

float VectorLength(ConstVector v) {
    return static_cast<float>(std::sqrt(PreciseDot(v, v)));
}

float VectorNormalize(ConstVector v, Vector out) {
    const float length = VectorLength(v);
    // The length is known before the first write, so v may be normalized in place: {3, 4} becomes
    // {0.6, 0.8}.
    if (length != 0) std::ranges::transform(v, out.begin(), [&](float x) { return x / length; });
    return length;
}

void VectorCopy(ConstVector v, Vector out) {
    VectorScale(1, v, out);
}

void VectorAdd(ConstVector a, ConstVector b, Vector out) {
    VectorCombine(1, a, 1, b, out);
}

void VectorSubtract(ConstVector a, ConstVector b, Vector out) {
    VectorCombine(1, a, -1, b, out);
}

void VectorScale(float s, ConstVector a, Vector out) {
    std::ranges::transform(a, out.begin(), [&](float x) { return s * x; });
}

void VectorScaleAdd(float s, ConstVector a, ConstVector b, Vector out) {
    VectorCombine(s, a, 1, b, out);
}

void VectorCombine(float s, ConstVector a, float t, ConstVector b, Vector out) {
    // The double parameters keep the whole expression in double, so each element is rounded just
    // once.
    std::ranges::transform(a, b, out.begin(),
                           [&](double x, double y) { return static_cast<float>(s * x + t * y); });
}

Vector3 VectorCross(const Vector3& a, const Vector3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float SwapFloat(float value) {
    SwapField(value);
    return value;
}

}  // namespace movara::zarv
