/*
 * Multiplies, transforms and inverts small row-major matrices. The float and double products share
 * one template, which sums in double and copies whatever an in-place call would overwrite.
 * Inversion decomposes the transposed matrix once, solves for one row of the inverse at a time,
 * and then corrects the translation rows with the product. Decomposition must have succeeded
 * before its workspace is used for solving.
 */
#include "flattener/maths/matrices.h"

#include <algorithm>
#include <cmath>

namespace movara::zarv {
namespace {

enum class Translation { None, InLastRow };

template <typename Real>
void Multiply(std::span<const Real> a, std::span<const Real> b, std::span<Real> out,
              ProductShape shape, Translation translation) {
    // Whatever the output is about to overwrite is read from a copy.
    using Scratch = std::array<Real, kMaxMatrixSide * kMaxMatrixSide>;
    const auto spared = [](std::span<const Real> values, Scratch& scratch) {
        std::copy_n(values.begin(), std::min(values.size(), scratch.size()), scratch.begin());
        return std::span<const Real>(scratch);
    };
    Scratch rowCopy{};
    Scratch matrixCopy{};
    // All of b is needed for every output row, so it is copied whole before the first write.
    // Sharing is noticed only when both spans start at the same element.
    if (b.data() == out.data()) b = spared(b, matrixCopy);

    for (std::size_t i = 0; i < shape.rows; ++i) {
        std::span<const Real> row = a.subspan(i * shape.inner, shape.inner);
        // One row of a is enough to copy, because writing output row i must not reach the later
        // rows of a. That holds in place as long as columns is not larger than inner.
        if (a.data() == out.data()) row = spared(row, rowCopy);
        for (std::size_t j = 0; j < shape.columns; ++j) {
            // The translation is the row of b just after the inner ones. With inner and columns
            // both 3 it is elements 9 to 11.
            double sum = translation == Translation::None ? 0 : b[shape.inner * shape.columns + j];
            for (std::size_t k = 0; k < shape.inner; ++k) {
                sum += static_cast<double>(row[k]) * b[k * shape.columns + j];
            }
            out[i * shape.columns + j] = static_cast<Real>(sum);
        }
    }
}

template <typename Real>
std::array<Real, 9> Adjugate(const std::array<Real, 9>& m) {
    // The matrix times this result is its determinant times the identity, so it serves as an
    // inverse up to scale with no division. The diagonal matrix 1, 2, 3 gives the diagonal 6, 3,
    // 2, and its determinant is 6.
    return {m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
            m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
            m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
}

// Clears a column below its pivot, and keeps the factors there.
void Eliminate(LuWorkspace& workspace, std::size_t column, std::size_t n) {
    const auto& pivot = workspace.elements[workspace.rowOrder[column]];
    for (std::size_t i = column + 1; i < n; ++i) {
        auto& row = workspace.elements[workspace.rowOrder[i]];
        // The factor takes the place of the element that would become 0, and MatrixSolveLU reads
        // it from there. With pivot row (4, 2), the row (2, 3) becomes (0.5, 2).
        row[column] /= pivot[column];
        for (std::size_t j = column + 1; j < n; ++j) row[j] -= row[column] * pivot[j];
    }
}

}  // namespace

void MatrixIdentity(Vector m, std::size_t rows, std::size_t columns) {
    std::fill_n(m.begin(), rows * columns, 0.0F);
    // For an affine shape the extra row stays 0, which means no translation: 4 x 3 puts ones at 0,
    // 4 and 8.
    for (std::size_t i = 0; i < std::min(rows, columns); ++i) m[i * columns + i] = 1;
}

void MatrixMultiply(ConstVector a, ConstVector b, Vector out, ProductShape shape) {
    Multiply(a, b, out, shape, Translation::None);
}

void MatrixTransformPoints(ConstVector points, ConstVector affine, Vector out, ProductShape shape) {
    Multiply(points, affine, out, shape, Translation::InLastRow);
}

void MatrixMultiplyDouble(std::span<const double> a, std::span<const double> b,
                          std::span<double> out, ProductShape shape) {
    Multiply(a, b, out, shape, Translation::None);
}

void MatrixTransformPointsDouble(std::span<const double> points, std::span<const double> affine,
                                 std::span<double> out, ProductShape shape) {
    Multiply(points, affine, out, shape, Translation::InLastRow);
}

Matrix3 Matrix3Adjugate(const Matrix3& m) {
    return Adjugate(m);
}

Matrix3Double Matrix3AdjugateDouble(const Matrix3Double& m) {
    return Adjugate(m);
}

bool MatrixDecomposeLU(ConstVector a, LuWorkspace& workspace, std::size_t n) {
    if (n > kMaxMatrixSide) return false;
    std::array<double, kMaxMatrixSide> largest{};
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // The indices are exchanged here, which is what transposes the matrix.
            workspace.elements[i][j] = a[j * n + i];
            largest[i] = std::max(largest[i], std::abs(workspace.elements[i][j]));
        }
        // A row of zeros makes the matrix singular, and would also make the weights below divide
        // by 0.
        if (largest[i] == 0) return false;
        workspace.rowOrder[i] = i;
    }

    for (std::size_t column = 0; column < n; ++column) {
        // Each candidate for the pivot is weighed against the rest of its own row.
        const auto weight = [&](std::size_t row) {
            return std::abs(workspace.elements[row][column]) / largest[row];
        };
        const auto candidates = std::span(workspace.rowOrder).subspan(column, n - column);
        // Only the row numbers are swapped; the elements stay put, so `largest` still matches its
        // rows. For rows starting 1 of at most 1000 and 0.5 of at most 0.5, the weights are 0.001
        // and 1, and the second row becomes the pivot.
        std::iter_swap(candidates.begin(), std::ranges::max_element(candidates, {}, weight));
        // The best weight being 0 means that the column has no pivot left. The workspace is then
        // half done and must not be solved with.
        if (weight(candidates.front()) == 0) return false;
        Eliminate(workspace, column, n);
    }
    return true;
}

void MatrixSolveLU(const LuWorkspace& workspace, ConstVector b, Vector x, std::size_t n) {
    std::array<double, kMaxMatrixSide> solution{};
    for (std::size_t i = 0; i < n; ++i) {
        const auto& row = workspace.elements[workspace.rowOrder[i]];
        // The right side is taken in the order of the swapped rows. All of b is read before x is
        // first written, so both may be the same span.
        solution[i] = b[workspace.rowOrder[i]];
        for (std::size_t j = 0; j < i; ++j) solution[i] -= solution[j] * row[j];
    }
    // Works from the last unknown back to the first, as each needs the ones after it.
    for (std::size_t i = n; i-- > 0;) {
        const auto& row = workspace.elements[workspace.rowOrder[i]];
        for (std::size_t j = i + 1; j < n; ++j) solution[i] -= solution[j] * row[j];
        solution[i] /= row[i];
        x[i] = static_cast<float>(solution[i]);
    }
}

bool MatrixInvert(ConstVector a, Vector out, std::size_t rows, std::size_t n) {
    LuWorkspace workspace;
    // The workspace now holds all that is needed of a, so `out` may be a. A failure returns before
    // anything is written.
    if (rows < n || !MatrixDecomposeLU(a, workspace, n)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        std::array<float, kMaxMatrixSide> unit{};
        unit[i] = 1;
        MatrixSolveLU(workspace, unit, out.subspan(i * n), n);
    }
    if (rows > n) {
        const Vector furtherRows = out.subspan(n * n);
        // A point p goes to p A + t, so the way back is q A' - t A', where A' is the inverse just
        // written. In one dimension, a scale of 2 and a translation of 6 turn into 0.5 and -3.
        MatrixMultiply(furtherRows, out, furtherRows, {rows - n, n, n});
        VectorScale(-1, furtherRows.first(n), furtherRows);
    }
    return true;
}

}  // namespace movara::zarv
