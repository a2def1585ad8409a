// Matrices in row-major order. Points are rows, written to the left of a matrix. An affine matrix
// for n dimensions has n + 1 rows, the last of which is the translation.
#pragma once

#include "flattener/maths/vectors.h"

namespace movara::zarv {

using Matrix3 = std::array<float, 9>;
using Matrix3Double = std::array<double, 9>;

// The sizes of a product: (rows x inner) times (inner x columns).
struct ProductShape {
    std::size_t rows = 0;
    std::size_t inner = 0;
    std::size_t columns = 0;
};

// The largest side of a matrix that can be inverted, or multiplied in place.
constexpr std::size_t kMaxMatrixSide = 4;

void MatrixIdentity(Vector m, std::size_t rows, std::size_t columns);

// `out` may be `a` or `b`.
void MatrixMultiply(ConstVector a, ConstVector b, Vector out, ProductShape shape);

// The rows of `points` through an affine matrix. `out` may be `points`.
void MatrixTransformPoints(ConstVector points, ConstVector affine, Vector out, ProductShape shape);

// The same two in double precision.
void MatrixMultiplyDouble(std::span<const double> a, std::span<const double> b,
                          std::span<double> out, ProductShape shape);
void MatrixTransformPointsDouble(std::span<const double> points, std::span<const double> affine,
                                 std::span<double> out, ProductShape shape);

// The transposed cofactors.
Matrix3 Matrix3Adjugate(const Matrix3& m);
Matrix3Double Matrix3AdjugateDouble(const Matrix3Double& m);

struct LuWorkspace {
    std::array<std::array<double, kMaxMatrixSide>, kMaxMatrixSide> elements{};
    std::array<std::size_t, kMaxMatrixSide> rowOrder{};
};

// Decomposes the transpose of an n x n matrix, so that solving gives the x of x a = b. False when
// the matrix is singular or too large.
bool MatrixDecomposeLU(ConstVector a, LuWorkspace& workspace, std::size_t n);
void MatrixSolveLU(const LuWorkspace& workspace, ConstVector b, Vector x, std::size_t n);

// Inverts the leading n x n block. Further rows are taken from `out`, so an affine matrix is
// inverted in place.
bool MatrixInvert(ConstVector a, Vector out, std::size_t rows, std::size_t n);

}  // namespace movara::zarv
