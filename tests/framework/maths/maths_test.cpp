/*
 * Checks the fixed-point, matrix, rectangle and time arithmetic with values worked out by hand,
 * most of all where a result has to be rounded or passes the range of its type.
 */
#include "platform/maths.h"

#include <cmath>

#include "tests/support/framework_test.h"

namespace movara {
namespace {

using MathsTest = FrameworkTest;

TEST_F(MathsTest, FixedPointResultsRoundAndStayInRange) {
    // 32768 * 65536 is 2^31, one more than fits, so the result stops at the largest value.
    EXPECT_EQ(Math_IntToFixed(32768), INT32_MAX);
    EXPECT_EQ(Math_FixedToInt(0x17FFF), 1);
    EXPECT_EQ(Math_FixedToInt(-0x1C000), -2);
    EXPECT_EQ(Math_FixedToInt(INT32_MAX), 32768);
    EXPECT_EQ(Math_DoubleToFixed(2.0 / 3), 0xAAAB);
    EXPECT_EQ(Math_DoubleToFixed(-INFINITY), INT32_MIN);
    EXPECT_EQ(Math_DoubleToFixed(NAN), 0);
    EXPECT_EQ(Math_FixedMultiply(3, 0x4000), 1);
    EXPECT_EQ(Math_FixedMultiply(INT32_MIN, INT32_MIN), INT32_MAX);
    // The quotient -43690.67 loses its fraction and becomes -43690, whereas Math_DoubleToFixed
    // above rounds 43690.67 up to 43691.
    EXPECT_EQ(Math_FixedQuotient(-2, 3), -0xAAAA);
    EXPECT_EQ(Math_FixedQuotient(-1, 0), INT32_MIN);
    EXPECT_EQ(Math_FixedQuotient(INT32_MIN, -1), INT32_MAX);
}

TEST_F(MathsTest, AMatrixMapsARectangleToTheBoundsOfItsCorners) {
    const auto mapped = [](const Matrix& matrix) {
        // FixedRect starts with left and Rect with top, so this is the same rectangle as `from`
        // below.
        FixedRect rect{20 * kFixedOne, 10 * kFixedOne, 60 * kFixedOne, 30 * kFixedOne};
        Math_MapFixedRect(&matrix, &rect);
        return std::array{rect.left / kFixedOne, rect.top / kFixedOne, rect.right / kFixedOne,
                          rect.bottom / kFixedOne};
    };
    const Rect from{10, 20, 30, 60};
    const Rect to{0, 100, 60, 120};
    Matrix matrix;
    Math_MatrixFromRects(&matrix, &from, &to);
    Math_OffsetMatrix(&matrix, kFixedOne, 2 * kFixedOne);
    EXPECT_EQ(mapped(matrix), (std::array{101, 2, 121, 62}));

    // Here x becomes -y and y becomes x. The corners change places, and the result is still given
    // with left below right.
    const Matrix quarterTurn{.a = 0, .b = kFixedOne, .c = -kFixedOne, .d = 0};
    EXPECT_EQ(mapped(quarterTurn), (std::array{-30, 20, -10, 60}));

    const Rect empty;
    Math_MatrixFromRects(&matrix, &empty, &to);
    EXPECT_EQ(matrix, Matrix{});
}

TEST_F(MathsTest, TransformedTilesCoverTheirFrameWithoutGaps) {
    const Rect from{0, 0, 10, 700};
    const Rect to{5, 3, 25, 103};
    Rect tile{0, 0, 10, 100};
    // Each tile is 100 / 7 = 14.29 high after scaling, so the edges 17.29, 31.57 and 45.86 round
    // to 17, 32 and 46. Each tile has to start where the last one ended.
    for (std::int16_t left = 3; const std::int16_t right : {17, 32, 46, 60, 74, 89, 103}) {
        Rect mapped = tile;
        Gfx_TransformRect(&mapped, &from, &to);
        EXPECT_EQ(mapped, (Rect{5, left, 25, right}));
        Gfx_MoveRect(&tile, 100, 0);
        left = right;
    }
    // Seven moves have brought the tile to rows 700 to 800. Growing it by 40,000 passes the 16-bit
    // range at both ends, and both edges stop there.
    Gfx_ShrinkRect(&tile, -40'000, 2);
    EXPECT_EQ(tile, (Rect{2, INT16_MIN, 8, INT16_MAX}));
}

TEST_F(MathsTest, ATimeChangesItsScaleWithoutOverflow) {
    TimeRecord time{1001, 30'000};
    EXPECT_OK(Time_ConvertScale(&time, 44'100));
    EXPECT_EQ(time.value, 1471);
    EXPECT_EQ(time.scale, 44'100);

    // The product on the way, 2^62 * 2^29, needs more than 64 bits although the result fits.
    time = {std::int64_t{1} << 62, 1 << 30};
    EXPECT_OK(Time_ConvertScale(&time, 1 << 29));
    EXPECT_EQ(time.value, std::int64_t{1} << 61);
    EXPECT_EQ(Time_ConvertScale(&time, 0), Result::BadTime);
}

}  // namespace
}  // namespace movara
