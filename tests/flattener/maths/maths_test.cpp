/*
 * Checks the quaternion, matrix and vector functions against values worked out by hand and against
 * each other, by going from one form of a rotation to another and back. Quaternions hold their
 * scalar part first, and points are rows multiplied from the left, so a shift is the last row of a
 * matrix. Results that pass through rounding are compared within a small tolerance, exact ones
 * directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "flattener/maths/matrices.h"
#include "flattener/maths/quaternions.h"
#include "flattener/maths/rotations.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

const auto kClose = FloatNear(1e-5F);

constexpr float kEighthTurn = std::numbers::pi_v<float> / 4;
// A quaternion holds half the angle that it turns by, so a quarter turn uses the cosine and sine
// of an eighth: about (0.707, 0, 0, 0.707).
const Quaternion kQuarterTurnAboutZ{std::cos(kEighthTurn), 0, 0, std::sin(kEighthTurn)};

TEST(GeometryMathsTest, QuaternionsMultiplyAndTurnVectors) {
    const Quaternion q{0.5F, -1, 2, 0.25F};
    EXPECT_EQ(QuaternionMultiply({1, 0, 0, 0}, q), q);
    EXPECT_THAT(QuaternionMultiply({0, 1, 0, 0}, {0, 1, 0, 0}), ElementsAre(-1, 0, 0, 0));
    // The squared length of q is 5.3125, not 1, so flipping the signs of the vector part is not
    // enough: the inverse must also divide by it.
    EXPECT_THAT(QuaternionMultiply(q, QuaternionInverse(q)), Pointwise(kClose, {1, 0, 0, 0}));

    EXPECT_THAT(QuaternionRotateVector({1, 0, 0}, kQuarterTurnAboutZ),
                Pointwise(kClose, {0, 1, 0}));
    EXPECT_THAT(QuaternionRotateVectorInverse({0, 1, 0}, kQuarterTurnAboutZ),
                Pointwise(kClose, {1, 0, 0}));
    // A quaternion of length 2 scales by 4.
    EXPECT_THAT(QuaternionRotateVector({0, 0, 1}, {2, 0, 0, 0}), Pointwise(kClose, {0, 0, 4}));
}

TEST(GeometryMathsTest, RotationsGoBetweenTheirFormsAndBack) {
    // All lie between 0 and pi, where axis and angle are unique. At 2.9 the scalar part, cos 1.45,
    // is only about 0.12, so another component is the largest.
    for (const float angle : {0.3F, 1.5F, 2.9F}) {
        Vector3 axis{1, -2, 2};
        VectorNormalize(axis, axis);
        AxisAngle back;
        EXPECT_EQ(AxisAngleFromRotationMatrix(RotationMatrixFromAxisAngle({axis, angle}), back),
                  RotationKind::General);
        EXPECT_THAT(back.axis, Pointwise(kClose, axis));
        EXPECT_NEAR(back.angle, angle, 1e-5);

        const Quaternion q = QuaternionFromAxisAngle({axis, angle});
        const Quaternion again = QuaternionFromMatrix(QuaternionToMatrix(q));
        // A quaternion and its negative are the same rotation, so either sign may come back.
        EXPECT_NEAR(std::abs(VectorDot(q, again)), 1, 1e-5) << angle;
        EXPECT_NEAR(QuaternionToAxisAngle(q).angle, angle, 1e-5);
    }

    // Each component in turn the largest: it is taken as positive, and the others' signs follow
    // from its products with them.
    const std::pair<Quaternion, Matrix3> rotations[] = {
        {{0.8F, -0.2F, 0.4F, -0.4F}, {0.36F, -0.8F, -0.48F, 0.48F, 0.6F, -0.64F, 0.8F, 0, 0.6F}},
        {{0.4F, 0.8F, -0.2F, 0.4F}, {0.6F, 0, 0.8F, -0.64F, -0.6F, 0.48F, 0.48F, -0.8F, -0.36F}},
        {{0.2F, -0.4F, 0.8F, -0.4F}, {-0.6F, -0.8F, 0, -0.48F, 0.36F, -0.8F, 0.64F, -0.48F, -0.6F}},
        {{-0.4F, 0.2F, -0.4F, 0.8F}, {-0.6F, -0.8F, 0, 0.48F, -0.36F, -0.8F, 0.64F, -0.48F, 0.6F}},
    };
    // The diagonal gives the scalar part: in the first matrix it sums to 0.36 + 0.6 + 0.6 = 1.56,
    // which is 4 * 0.8 * 0.8 - 1.
    for (const auto& [q, matrix] : rotations) {
        EXPECT_THAT(QuaternionToMatrix(q), Pointwise(kClose, matrix));
        EXPECT_THAT(QuaternionFromMatrix(matrix), Pointwise(kClose, q));
    }

    // Points are rows, so a turn about x takes +y toward +z.
    const Matrix3 x = RotationMatrixX(std::numbers::pi_v<float> / 2);
    std::array<float, 3> turned{};
    MatrixMultiply(std::array<float, 3>{0, 1, 0}, x, turned, {1, 3, 3});
    EXPECT_THAT(turned, Pointwise(kClose, {0, 0, 1}));

    AxisAngle none;
    EXPECT_EQ(AxisAngleFromRotationMatrix(RotationMatrixZ(0), none), RotationKind::Identity);
    // A half-turn about z. Its matrix is symmetric, so the differences across the diagonal, which
    // otherwise give the axis, are all zero.
    EXPECT_EQ(AxisAngleFromRotationMatrix({-1, 0, 0, 0, -1, 0, 0, 0, 1}, none),
              RotationKind::HalfTurn);
    EXPECT_FLOAT_EQ(none.angle, std::numbers::pi_v<float>);
    // Symmetric too, but its diagonal sums to 9, which would need a cosine of (9 - 1) / 2 = 4.
    EXPECT_EQ(AxisAngleFromRotationMatrix({3, 0, 0, 0, 3, 0, 0, 0, 3}, none),
              RotationKind::NotARotation);
}

TEST(GeometryMathsTest, InversesAreFoundOrRefused) {
    std::array<float, 9> identity{};
    MatrixIdentity(identity, 3, 3);
    std::array<float, 9> out{};
    EXPECT_TRUE(MatrixInvert(identity, out, 3, 3));
    EXPECT_EQ(out, identity);
    // The second row is twice the first, so there is no inverse.
    EXPECT_FALSE(MatrixInvert(std::array<float, 9>{1, 2, 3, 2, 4, 6, 0, 0, 1}, out, 3, 3));
    EXPECT_FALSE(MatrixInvert(identity, out, 2, 3));

    // A turn and then a shift by t, inverted in place: the turn back, and then -(t times that).
    const Matrix3 turn = RotationMatrixZ(0.7F);
    // Four rows of three: the first nine floats are the turn, the last three the shift.
    std::array<float, 12> affine{};
    std::copy(turn.begin(), turn.end(), affine.begin());
    std::ranges::copy(std::array<float, 3>{5, -3, 2}, affine.begin() + 9);
    ASSERT_TRUE(MatrixInvert(affine, affine, 4, 3));
    const Matrix3 back = RotationMatrixZ(-0.7F);
    EXPECT_THAT(std::span(affine).first(9), Pointwise(kClose, back));
    std::array<float, 3> shift{};
    // From p' = pR + t follows p = p'R⁻¹ - tR⁻¹, so the shift of the inverse is -t turned back.
    MatrixMultiply(std::array<float, 3>{-5, 3, -2}, back, shift, {1, 3, 3});
    EXPECT_THAT(std::span(affine).last(3), Pointwise(kClose, shift));

    // Multiplied in place.
    std::array<float, 4> a{1, 2, 3, 4};
    // The factor swaps the columns. Writing straight into the input would spoil it: the first
    // element becomes 2 and would then be read again for the second, giving 2 instead of 1.
    MatrixMultiply(a, std::array<float, 4>{0, 1, 1, 0}, a, {2, 2, 2});
    EXPECT_THAT(a, ElementsAre(2, 1, 4, 3));
}

TEST(GeometryMathsTest, InterpolationsFollowTheShorterArcUnlessToldToSpin) {
    const Quaternion from{1, 0, 0, 0};
    // Between equal ends the arc is zero, and the usual weights would divide by its sine.
    for (const float t : {0.0F, 0.4F, 1.0F}) {
        EXPECT_THAT(QuaternionSlerp(t, kQuarterTurnAboutZ, kQuarterTurnAboutZ, 0),
                    Pointwise(kClose, kQuarterTurnAboutZ));
    }
    const Quaternion half = QuaternionSlerp(0.5F, from, kQuarterTurnAboutZ, 0);
    EXPECT_NEAR(QuaternionToAxisAngle(half).angle, kEighthTurn, 1e-5);
    // The same rotation on the far side of the sphere gives the same path.
    const Quaternion opposite{-kQuarterTurnAboutZ[0], 0, 0, -kQuarterTurnAboutZ[3]};
    EXPECT_THAT(QuaternionSlerp(0.5F, from, opposite, 0), Pointwise(kClose, half));
    // One spin adds a half-turn of the quaternion, a whole turn of the rotation.
    const Quaternion spun = QuaternionSlerp(0.5F, from, kQuarterTurnAboutZ, 1);
    // Half of 90 + 360 degrees is 225, which is the same as 135 the other way round; hence the
    // absolute value.
    EXPECT_NEAR(std::abs(QuaternionToAxisAngle(spun).angle), 3 * kEighthTurn, 1e-5);

    const Quaternion twice{2 * kQuarterTurnAboutZ[0], 0, 0, 2 * kQuarterTurnAboutZ[3]};
    const Quaternion scaled = QuaternionSlerpScaled(0.5F, from, twice, 0);
    // The length grows by a constant factor, not a constant step: halfway from 1 to 2 it is the
    // root of 2, not 1.5.
    EXPECT_NEAR(VectorLength(scaled), std::numbers::sqrt2, 1e-5);
    EXPECT_THAT(QuaternionInterpolate(0.5F, QuaternionPrepareInterpolation(from, twice)),
                Pointwise(kClose, scaled));
}

TEST(GeometryMathsTest, VectorsAndStoredFloats) {
    const Vector3 zero{};
    // Filled beforehand to show that a vector without length leaves the output untouched.
    Vector3 kept{7, 8, 9};
    EXPECT_EQ(VectorNormalize(zero, kept), 0);
    EXPECT_THAT(kept, ElementsAre(7, 8, 9));
    EXPECT_EQ(VectorDot(ConstVector{}, ConstVector{}), 0);
    EXPECT_THAT(VectorCross({1, 0, 0}, {0, 1, 0}), ElementsAre(0, 0, 1));

    // The bytes of 1.0F with the highest first. On a little-endian machine they read as a
    // different, tiny number until swapped.
    const float stored = std::bit_cast<float>(std::array<std::uint8_t, 4>{0x3F, 0x80, 0, 0});
    EXPECT_EQ(SwapFloat(stored), 1.0F);
    EXPECT_EQ(SwapFloat(SwapFloat(stored)), stored);
}

}  // namespace
}  // namespace movara::zarv
