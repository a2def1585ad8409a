// How near a panorama's tile is to a view. Angles are in radians. Pan 0, tilt 0 looks along -z,
// y is up, and pan grows toward -x.
#pragma once

#include <vector>

#include "flattener/maths/quaternions.h"

namespace movara::zarv {

// Both for a picture that is `size` pixels across.
float FocalLengthFromFieldOfView(int size, float fieldOfView);
float FieldOfViewFromFocalLength(int size, float focalLength);

// ---- Cylinders: views and tiles are discs in the plane of pan and tilt.

struct CylinderView {
    float pan = 0;
    float tilt = 0;
    float radius = 0;
    float wrapPeriod = 0;  // 0: the panorama has two ends
};

struct CylinderTile {
    float pan = 0;
    float tilt = 0;
    float radius = 0;
};

// The gap between the two discs; negative when they overlap.
float CylinderTileDistance(const CylinderView& view, const CylinderTile& tile);

// ---- Cubes: views and tiles are cones of directions.

// Where a tile lies, in units of half a tile's height.
struct CubeTileRecord {
    Quaternion orientation{};  // of its face; the squared length is the face's distance
    float u = 0;               // its centre on the face, to the right and upward
    float v = 0;
    std::array<float, 2> unread{1, 0};
};
static_assert(sizeof(CubeTileRecord) == 32);

// The cone of half-angle a about the unit axis n.
struct Cone {
    float cotangent = 0;  // cot a
    Vector3 axis{};       // n / sin a
};

// Face by face, each row by row from its top left: front, right, back, left, top, bottom.
std::vector<CubeTileRecord> BuildCubeTileRecords(int columns, int rows);

Vector3 SetVector3(double x, double y, double z);
Vector3 ViewDirection(float pan, float tilt);

Cone MakeViewCone(float pan, float tilt, float halfAngle);

// The cone through the tile's two corners that are farthest apart. Of pairs about as far apart,
// the one whose bisector lies nearest the tile's centre is taken, and of those about as near, the
// first when each corner is paired with every earlier one: bottom left, bottom right, top left,
// top right.
Cone MakeTileCone(const CubeTileRecord& tile, float halfWidth);

// At most 1 when the cones meet, and the smaller the more they overlap.
float ConeSeparation(const Cone& a, const Cone& b);
bool ConesOverlap(const Cone& a, const Cone& b);

}  // namespace movara::zarv
