#include "flattener/order/tile_order.h"

#include <cmath>
#include <numbers>

#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;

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
