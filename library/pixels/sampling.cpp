/*
 * Finds a colour between pixels by weighting the 4 x 4 pixels around a point, first along each row
 * and then down the four results. The whole part of a coordinate picks the pixels, and its
 * fraction picks one of the precomputed sets of weights. `SamplePixel4x4` reads the pixels
 * directly where all sixteen lie inside the source, and otherwise clamps their places to its
 * edges.
 */
#include "library/pixels/sampling.h"

#include <bit>
#include <numbers>
#include <numeric>

namespace movara::zarv {
namespace {

constexpr int kWeightSum = 4096;

// Each of the two passes multiplies by the weight sum; together these shifts take that out again.
constexpr int kRowShift = 7;
// The smaller first shift leaves five extra bits for the second pass, and the sums still fit an
// int: 255 becomes 255 * 4096 >> 7 = 8160, then 8160 * 4096 >> 17 = 255.
constexpr int kColumnShift = 17;
static_assert(1 << (kRowShift + kColumnShift) == kWeightSum * kWeightSum);

// 16 to the power -distance², by the exponential series so that the compiler can work it out.
constexpr double Gaussian(double distance) {
    const double exponent = 4 * std::numbers::ln2 * distance * distance;
    double sum = 0;
    double term = 1;
    for (int n = 1; sum + term != sum; ++n) {
        sum += term;
        term *= exponent / n;
    }
    return 1 / sum;
}

constexpr SampleWeights WeightsOfPhase(int phase) {
    const double t = static_cast<double>(phase) / kPhasesPerPixel;
    // Distances from the point to the four pixels. Phase 64 is half way, with distances 1.5, 0.5,
    // 0.5 and 1.5 and weights 8, 2040, 2040 and 8.
    const std::array raw{Gaussian(1 + t), Gaussian(t), Gaussian(1 - t), Gaussian(2 - t)};
    const double rawSum = std::accumulate(raw.begin(), raw.end(), 0.0);
    SampleWeights weights{};
    std::ranges::transform(raw, weights.begin(), [&](double weight) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and lround is not constexpr
        return static_cast<std::int16_t>(weight * kWeightSum / rawSum + 0.5);
    });
    // Rounding can miss the sum, which would lighten or darken flat areas. Phase 0 rounds to 228,
    // 3641, 228 and 0, one too many, so the greatest becomes 3640.
    const int remainder = kWeightSum - std::accumulate(weights.begin(), weights.end(), 0);
    *std::ranges::max_element(weights) += remainder;
    return weights;
}

constexpr auto kWeightTable = [] {
    std::array<SampleWeights, kPhasesPerPixel> table{};
    for (int phase = 0; phase < kPhasesPerPixel; ++phase) table[phase] = WeightsOfPhase(phase);
    return table;
}();

constexpr int PhaseOf(Fixed coordinate) {
    // Masking also suits negative numbers, as the shift in `SamplePixel4x4` rounds down: -0.25 is
    // pixel -1 and phase 96.
    return (coordinate & (kFixedOne - 1)) / (kFixedOne / kPhasesPerPixel);
}

int Filter(const std::array<int, 4>& values, const SampleWeights& weights, int shift) {
    const int half = 1 << (shift - 1);
    return std::inner_product(values.begin(), values.end(), weights.begin(), half) >> shift;
}

template <typename ReadPixel>
Neighbourhood Gather(PixelPlace pixel, ReadPixel read) {
    Neighbourhood pixels{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            pixels[row][column] = read(pixel.row - 1 + row, pixel.column - 1 + column);
        }
    }
    return pixels;
}

}  // namespace

const std::array<SampleWeights, kPhasesPerPixel>& SampleWeightTable() {
    return kWeightTable;
}

Pixel SamplePixel4x4(CPixels& source, PixelPlace limits, Fixed x, Fixed y) {
    const PixelPlace pixel{x >> 16, y >> 16};
    const Phases phases{PhaseOf(x), PhaseOf(y)};
    // The pixels read run from one before to two after. With a width of 10 the limit is 8, so
    // columns 1 to 7 qualify, and 7 reads up to 9.
    const bool inside =
        pixel.column > 0 && pixel.column < limits.column && pixel.row > 0 && pixel.row < limits.row;
    return inside ? SampleInterior4x4(source, pixel, phases)
                  : SampleGathered4x4(GatherClamped4x4(source, limits, pixel), phases);
}

Pixel SampleInterior4x4(CPixels& source, PixelPlace pixel, Phases phases) {
    const auto read = [&](int row, int column) { return source.GetPixel(row, column); };
    return SampleGathered4x4(Gather(pixel, read), phases);
}

Neighbourhood GatherClamped4x4(CPixels& source, PixelPlace limits, PixelPlace pixel) {
    // The last place is the limit plus 1: for a width of 10, 12 becomes 9 and -3 becomes 0.
    const auto clamp = [](int value, int limit) { return std::max(std::min(value, limit + 1), 0); };
    return Gather(pixel, [&](int row, int column) {
        return source.GetPixel(clamp(row, limits.row), clamp(column, limits.column));
    });
}

Pixel SampleGathered4x4(const Neighbourhood& pixels, Phases phases) {
    PixelBytes colour{};
    for (const std::size_t channel : kColourBytes) {
        std::array<int, 4> rows{};
        std::ranges::transform(pixels, rows.begin(), [&](const std::array<Pixel, 4>& row) {
            std::array<int, 4> values{};
            std::ranges::transform(row, values.begin(), [&](Pixel pixel) {
                return std::bit_cast<PixelBytes>(pixel)[channel];
            });
            return Filter(values, kWeightTable[phases.x], kRowShift);
        });
        // No weight is negative, so the result cannot leave the range of a byte.
        colour[channel] = static_cast<Byte>(Filter(rows, kWeightTable[phases.y], kColumnShift));
    }
    return std::bit_cast<Pixel>(colour);
}

}  // namespace movara::zarv
