#include "flattener/order/tile_order.h"

#include <cmath>
#include <numbers>

#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pair;

// A window of 320 x 240 pixels with a field of view of 60 degrees sees about 48 degrees around.
DefaultView ViewAt(float pan, float tilt) {
    return {{pan, tilt, 60}, 320, 240};
}

constexpr CylinderLimits kFullTurn{
    .wraps = true, .minPan = 0, .maxPan = 360, .minTilt = -40, .maxTilt = 40};

TEST(TileOrderTest, CylinderTilesComeNearestToTheViewFirst) {
    const CylinderLimits halfTurn{.minPan = 0, .maxPan = 180, .minTilt = -40, .maxTilt = 40};
    EXPECT_THAT(OrderVerticalCylinderTiles({1, 8}, kFullTurn, ViewAt(100, 0)),
                ElementsAre(3, 2, 4, 1, 5, 8, 6, 7));
    EXPECT_THAT(OrderVerticalCylinderTiles({1, 8}, halfTurn, ViewAt(170, 0)),
                ElementsAre(8, 7, 6, 5, 4, 3, 2, 1));
    // Rows split the tangent of the tilt, so these two meet at the horizon.
    EXPECT_THAT(OrderVerticalCylinderTiles({2, 4}, kFullTurn, ViewAt(10, 10)),
                ElementsAre(1, 2, 7, 8, 3, 4, 5, 6));
    EXPECT_THAT(OrderHorizontalCylinderTiles({4, 2}, kFullTurn, ViewAt(10, 10)),
                ElementsAre(4, 8, 1, 5, 3, 7, 2, 6));

    EXPECT_THAT(OrderVerticalCylinderTiles({1, 1}, kFullTurn, ViewAt(0, 0)), ElementsAre(1));
    EXPECT_TRUE(OrderHorizontalCylinderTiles({0, 5}, kFullTurn, ViewAt(0, 0)).empty());
    EXPECT_TRUE(OrderVerticalCylinderTiles({-2, 3}, kFullTurn, ViewAt(0, 0)).empty());
}

TEST(TileOrderTest, AWrappingPanoramaIsMeasuredTheShorterWay) {
    constexpr float kDegree = std::numbers::pi_v<float> / 180;
    const CylinderTile tile{350 * kDegree, 0, 0};
    EXPECT_NEAR(CylinderTileDistance({10 * kDegree, 0, 0, 360 * kDegree}, tile), 20 * kDegree,
                1e-5);
    EXPECT_NEAR(CylinderTileDistance({10 * kDegree, 0, 0, 0}, tile), 340 * kDegree, 1e-5);
}

TEST(TileOrderTest, CubeFacesComeNearestToTheViewFirst) {
    EXPECT_THAT(OrderCubeTilesInDegrees({1, 1}, {}, ViewAt(30, 20)), ElementsAre(1, 4, 5, 6, 2, 3));

    // The four faces around the front are equally near, up to rounding.
    const TileOrder ahead = OrderCubeTilesInDegrees({1, 1}, {}, ViewAt(0, 0));
    EXPECT_EQ(ahead.front(), 1);
    EXPECT_EQ(ahead.back(), 3);

    constexpr double kDegree = std::numbers::pi / 180;
    const DefaultView inRadians{{static_cast<float>(30 * kDegree), static_cast<float>(20 * kDegree),
                                 static_cast<float>(60 * kDegree)},
                                320,
                                240};
    EXPECT_THAT(OrderCubeTiles({2, 2}, {}, inRadians, false),
                ElementsAre(1, 14, 19, 3, 2, 16, 20, 4, 21, 13, 17, 5, 15, 22, 7, 18, 10, 23, 6, 12,
                            9, 24, 8, 11));
}

// A face turned `degrees` about `axis`, as a panorama's own tile records may turn it.
struct FaceTurn {
    std::array<double, 3> axis;
    double degrees = 0;
};

std::array<double, 3> UnitAxis(const FaceTurn& turn) {
    const double length = std::hypot(turn.axis[0], turn.axis[1], turn.axis[2]);
    return {turn.axis[0] / length, turn.axis[1] / length, turn.axis[2] / length};
}

// The right-hand tile of a front face of 2 x 1 tiles. The face is turned by the quaternion
// (cos(a/2), n sin(a/2)).
CubeTileRecord RightTileOf(const FaceTurn& turn) {
    const std::array<double, 3> n = UnitAxis(turn);
    const double half = turn.degrees * std::numbers::pi / 360;
    const double sine = std::sin(half);
    return {{static_cast<float>(std::cos(half)), static_cast<float>(n[0] * sine),
             static_cast<float>(n[1] * sine), static_cast<float>(n[2] * sine)},
            0.5F,
            0};
}

// What the turn does to a direction, by Rodrigues' formula.
std::array<double, 3> Turned(const std::array<double, 3>& v, const FaceTurn& turn) {
    const std::array<double, 3> k = UnitAxis(turn);
    const double angle = turn.degrees * std::numbers::pi / 180;
    const double along = (k[0] * v[0] + k[1] * v[1] + k[2] * v[2]) * (1 - std::cos(angle));
    const std::array<double, 3> across{k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2],
                                       k[0] * v[1] - k[1] * v[0]};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = v[i] * std::cos(angle) + across[i] * std::sin(angle) + k[i] * along;
    }
    return out;
}

TEST(TileOrderTest, TilesHalfAsWideAsHighAreSeenAboutTheDiagonalNearestTheirCentre) {
    // The right-hand tile of the front face spans a right angle along its inner edge and along
    // both its diagonals. Of these the diagonals lie nearer its centre, and of the two the first,
    // from its bottom right corner to its top left, is taken. Its half-angle is 45 degrees, and its
    // axis over the sine of that is the sum of those two unit corners.
    const double rootThird = 1 / std::sqrt(3.0);
    const double rootHalf = 1 / std::sqrt(2.0);
    const std::array<double, 3> diagonal{rootThird, rootHalf - rootThird, -rootHalf - rootThird};
    // Turned, the two diagonals may lie unequally near the centre by a rounding, and the same one
    // must still be taken.
    const FaceTurn turns[] = {{{1, 0, 0}, 0},   {{1, 0, 0}, 10}, {{0, 0, 1}, 170},
                              {{1, 1, 1}, 110}, {{1, 2, 3}, 90}, {{-2, 1, 1}, 270}};
    for (const FaceTurn& turn : turns) {
        const Cone cone = MakeTileCone(RightTileOf(turn), 0.5F);
        const std::array<double, 3> axis = Turned(diagonal, turn);
        EXPECT_NEAR(cone.cotangent, 1, 1e-5) << turn.degrees;
        EXPECT_THAT(cone.axis, ElementsAre(FloatNear(axis[0], 1e-5), FloatNear(axis[1], 1e-5),
                                           FloatNear(axis[2], 1e-5)))
            << turn.degrees;
    }

    // So tiles equally far from the view come together, in either order.
    const TileOrder order = OrderCubeTilesInDegrees({2, 1}, {}, ViewAt(0, 0));
    ASSERT_EQ(order.size(), 12);
    std::vector<std::pair<int, int>> mirrored;
    for (std::size_t i = 0; i < order.size(); i += 2) {
        mirrored.push_back(std::minmax(order[i], order[i + 1]));
    }
    EXPECT_THAT(mirrored, ElementsAre(Pair(1, 2), Pair(3, 8), Pair(9, 12), Pair(10, 11), Pair(4, 7),
                                      Pair(5, 6)));
}

TEST(TileOrderTest, KeysThatAreNotNumbersGoLastAndEqualKeysKeepTheirOrder) {
    std::vector<TileKey> keys{{NAN, 1}, {2, 2}, {-1, 3}, {2, 4}, {NAN, 5}, {-INFINITY, 6}};
    SortTileKeys(keys);
    std::vector<std::int32_t> tiles;
    for (const TileKey& key : keys) tiles.push_back(key.tile);
    EXPECT_THAT(tiles, ElementsAre(6, 3, 2, 4, 1, 5));

    const CylinderLimits nonsense{.wraps = true, .minPan = NAN, .maxPan = INFINITY};
    EXPECT_THAT(OrderVerticalCylinderTiles({1, 3}, nonsense, ViewAt(0, 0)), ElementsAre(1, 2, 3));
}

class TilePlacementTest : public FrameworkTest {
protected:
    TilePlacementTest() {
        for (int i = 0; i < 8; ++i) {
            track_.AppendSample(
                std::make_unique<CMediaSample>(track_, SampleInfo{.trackTime = 60 * i, .size = 1}));
        }
    }

    // Which sample comes first, second and so on.
    std::vector<int> Placed() {
        std::vector<int> order(track_.GetSampleCount());
        for (int number = 1; const CMediaSample* sample : track_.Samples()) {
            order.at(sample->OutputOffset() - 1) = number++;
        }
        return order;
    }

    const OwnedMovie movie_{Movie_New(0)};
    CTrackMedia track_{movie_.get(), TrackSize{}, NewMediaSettings{kVideoMedia, 600}};
    FileOffset cursor_ = 1;
};

TEST_F(TilePlacementTest, CountsFarBeyondTheTrackGiveListOrder) {
    const std::vector<int> listOrder{1, 2, 3, 4, 5, 6, 7, 8};
    const TileCounts absurd[] = {{INT32_MAX, INT32_MAX}, {65'536, 65'536}, {INT32_MIN, 2}};
    for (const TileCounts counts : absurd) {
        for (CMediaSample* sample : track_.Samples()) sample->SetOutputOffset(0);
        cursor_ = 1;
        PlaceVerticalCylinderTiles(counts, kFullTurn, ViewAt(100, 0), track_, cursor_);
        EXPECT_EQ(Placed(), listOrder) << counts.across;
        cursor_ = 1;
        for (CMediaSample* sample : track_.Samples()) sample->SetOutputOffset(0);
        PlaceCubeTiles(counts, {}, ViewAt(30, 20), track_, cursor_);
        EXPECT_EQ(Placed(), listOrder) << counts.across;
    }

    // A grid smaller than the track places its own tiles first.
    for (CMediaSample* sample : track_.Samples()) sample->SetOutputOffset(0);
    cursor_ = 1;
    PlaceHorizontalCylinderTiles({4, 1}, kFullTurn, ViewAt(10, 10), track_, cursor_);
    EXPECT_EQ(Placed(), (std::vector{4, 1, 3, 2, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace movara::zarv
