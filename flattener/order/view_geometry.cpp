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

std::array<Vector3, 4> CornerDirections(const CubeTileRecord& tile, float halfWidth) {
    Quaternion turn = tile.orientation;
    const float length = VectorNormalize(turn, turn);
    const float z = -length * length;
    std::array<Vector3, 4> corners{{{tile.u - halfWidth, tile.v - 1, z},
                                    {tile.u + halfWidth, tile.v - 1, z},
                                    {tile.u - halfWidth, tile.v + 1, z},
                                    {tile.u + halfWidth, tile.v + 1, z}}};
    for (Vector3& corner : corners) {
        corner = QuaternionRotateVector(corner, turn);
        VectorNormalize(corner, corner);
    }
    return corners;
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
    const std::array<Vector3, 4> corners = CornerDirections(tile, halfWidth);
    float smallestDot = 1;
    Vector3 axis = corners[0];
    for (std::size_t i = 1; i < corners.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const float dot = VectorDot(corners[i], corners[j]);
            if (dot < smallestDot) {
                smallestDot = dot;
                VectorAdd(corners[i], corners[j], axis);
            }
        }
    }
    VectorNormalize(axis, axis);
    const double cosineSquared = (smallestDot + 1.0) / 2;
    return MakeCone(axis, std::sqrt(1 - cosineSquared), std::sqrt(cosineSquared));
}

float ConeSeparation(const Cone& a, const Cone& b) {
    return a.cotangent * b.cotangent - VectorDot(a.axis, b.axis);
}

bool ConesOverlap(const Cone& a, const Cone& b) {
    return ConeSeparation(a, b) <= 1;
}

}  // namespace movara::zarv
