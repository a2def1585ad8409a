#include "flattener/order/view_geometry.h"

#include <cmath>

namespace movara::zarv {
namespace {

// The turn that takes the front face to each face.
struct Face {
    Vector3 axis;
    float degrees;
};

constexpr Face kFaces[] = {
    {{0, 1, 0}, 0},    {{0, 1, 0}, -90}, {{0, 1, 0}, -180},
    {{0, 1, 0}, -270}, {{1, 0, 0}, 90},  {{1, 0, 0}, -90},
};

Cone MakeCone(const Vector3& unitAxis, double sine, double cosine) {
    return {static_cast<float>(cosine / sine),
            SetVector3(unitAxis[0] / sine, unitAxis[1] / sine, unitAxis[2] / sine)};
}

// How far apart two dot products of unit vectors may lie and still count as equal: for the pairs
// of corners farthest apart, and for how near their bisectors lie to the tile's centre.
constexpr float kTie = 1e-5F;

// The directions of a tile's centre and of its four corners, bottom left, bottom right, top left,
// top right.
struct TileDirections {
    Vector3 centre;
    std::array<Vector3, 4> corners;
};

TileDirections DirectionsOf(const CubeTileRecord& tile, float halfWidth) {
    Quaternion turn = tile.orientation;
    const float length = VectorNormalize(turn, turn);
    const float z = -length * length;
    const auto towards = [&](float x, float y) {
        Vector3 direction = QuaternionRotateVector({x, y, z}, turn);
        VectorNormalize(direction, direction);
        return direction;
    };
    return {towards(tile.u, tile.v),
            {towards(tile.u - halfWidth, tile.v - 1), towards(tile.u + halfWidth, tile.v - 1),
             towards(tile.u - halfWidth, tile.v + 1), towards(tile.u + halfWidth, tile.v + 1)}};
}

// What a pair of corners gives: the dot product of their directions, their bisector, normalised,
// and the dot product of that with the tile's centre.
struct CornerPair {
    float dot = 1;
    float nearness = 1;
    Vector3 bisector{};
};

// In the order in which they are weighed against each other: each corner with every earlier one.
std::array<CornerPair, 6> PairsOf(const TileDirections& tile) {
    std::array<CornerPair, 6> pairs;
    auto pair = pairs.begin();
    for (std::size_t i = 1; i < tile.corners.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j, ++pair) {
            pair->dot = VectorDot(tile.corners[i], tile.corners[j]);
            VectorAdd(tile.corners[i], tile.corners[j], pair->bisector);
            VectorNormalize(pair->bisector, pair->bisector);
            pair->nearness = VectorDot(pair->bisector, tile.centre);
        }
    }
    return pairs;
}

// A tile twice as high as wide has three pairs of corners a right angle apart: its inner edge and
// both diagonals. Left to rounding, the choice among them would differ from tile to tile, and
// tiles that mirror each other would be seen about axes that do not.
CornerPair FarthestPair(const TileDirections& tile) {
    // Corners that all coincide make a cone of no width about the first of them.
    const CornerPair none{1, 1, tile.corners[0]};
    const std::array<CornerPair, 6> pairs = PairsOf(tile);
    float smallestDot = 1;
    for (const CornerPair& pair : pairs) {
        if (pair.dot < smallestDot) smallestDot = pair.dot;
    }
    if (smallestDot == 1) return none;

    const auto farthest = [&](const CornerPair& pair) { return pair.dot - smallestDot <= kTie; };
    float greatestNearness = -INFINITY;
    for (const CornerPair& pair : pairs) {
        if (farthest(pair) && pair.nearness > greatestNearness) greatestNearness = pair.nearness;
    }
    for (const CornerPair& pair : pairs) {
        if (farthest(pair) && greatestNearness - pair.nearness <= kTie) return pair;
    }
    // Only a tile whose directions are not numbers comes here.
    return none;
}

}  // namespace

float FocalLengthFromFieldOfView(int size, float fieldOfView) {
    return static_cast<float>((size - 1) * 0.5 / std::tan(fieldOfView * 0.5));
}

float FieldOfViewFromFocalLength(int size, float focalLength) {
    return static_cast<float>(2 * std::atan((size - 1) * 0.5 / focalLength));
}

float CylinderTileDistance(const CylinderView& view, const CylinderTile& tile) {
    double pan = view.pan - tile.pan;
    if (view.wrapPeriod != 0) {
        pan = std::abs(std::fmod(pan, view.wrapPeriod));
        if (pan > view.wrapPeriod / 2) pan = view.wrapPeriod - pan;
    }
    return static_cast<float>(std::hypot(pan, view.tilt - tile.tilt) - view.radius - tile.radius);
}

std::vector<CubeTileRecord> BuildCubeTileRecords(int columns, int rows) {
    std::vector<CubeTileRecord> records;
    for (const Face& face : kFaces) {
        // A face is 2 x rows units high, so at the distance `rows` it fills a right angle.
        const double length = std::sqrt(rows);
        const double halfAngle = face.degrees * kPi / 360;
        Quaternion orientation{static_cast<float>(std::cos(halfAngle) * length)};
        VectorScale(static_cast<float>(std::sin(halfAngle) * length), face.axis,
                    Vector(orientation).subspan(1));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const double u = (2.0 * column + 1 - columns) * rows / columns;
                records.push_back(
                    {orientation, static_cast<float>(u), static_cast<float>(rows - 1 - 2 * row)});
            }
        }
    }
    return records;
}

Vector3 SetVector3(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

Vector3 ViewDirection(float pan, float tilt) {
    return SetVector3(-std::cos(tilt) * std::sin(pan), std::sin(tilt),
                      -std::cos(tilt) * std::cos(pan));
}

Cone MakeViewCone(float pan, float tilt, float halfAngle) {
    return MakeCone(ViewDirection(pan, tilt), std::sin(halfAngle), std::cos(halfAngle));
}

Cone MakeTileCone(const CubeTileRecord& tile, float halfWidth) {
    const CornerPair farthest = FarthestPair(DirectionsOf(tile, halfWidth));
    const double cosineSquared = (farthest.dot + 1.0) / 2;
    return MakeCone(farthest.bisector, std::sqrt(1 - cosineSquared), std::sqrt(cosineSquared));
}

float ConeSeparation(const Cone& a, const Cone& b) {
    return a.cotangent * b.cotangent - VectorDot(a.axis, b.axis);
}

bool ConesOverlap(const Cone& a, const Cone& b) {
    return ConeSeparation(a, b) <= 1;
}

}  // namespace movara::zarv
