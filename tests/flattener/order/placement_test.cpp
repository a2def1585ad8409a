/*
 * Checks how a track's samples are given their offsets in the output file, and in what order. The
 * fixture builds a track from times and sizes; the tests place or sort its samples and read the
 * offsets back in list order. A cursor runs through the placing calls: a placed sample takes its
 * value and moves it on by the sample's size. Sample numbers start at 1 and mean positions in the
 * list as it is sorted at that moment, so sorting comes before placing by number.
 */
#include "flattener/order/placement.h"

#include <cmath>

#include "flattener/order/object_views.h"
#include "flattener/order/sample_comparators.h"
#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;

class PlacementTest : public FrameworkTest {
protected:
    void AddSample(Time trackTime, std::uint32_t size) {
        track_.AppendSample(std::make_unique<CMediaSample>(
            track_, SampleInfo{.trackTime = trackTime, .size = size}));
    }

    std::vector<FileOffset> Offsets() {
        std::vector<FileOffset> offsets;
        for (CMediaSample* sample : track_.Samples()) offsets.push_back(sample->OutputOffset());
        return offsets;
    }

    // Which samples come first, second and so on, of a track that has one every 60 units.
    std::vector<int> ViewOrder(const ObjectGrid& grid, int sampleCount) {
        track_.DeleteSampleList();
        for (int i = 0; i < sampleCount; ++i) AddSample(60 * i, 1);
        SortSamples<CSampleTimeComparator>(track_);
        // With one-byte samples and a cursor starting at 1, an offset is the sample's place in the
        // order: the sample at offset 3 was placed third.
        FileOffset cursor = 1;
        PlaceObjectViews(track_, grid, cursor);
        std::vector<int> order(sampleCount);
        int number = 0;
        // Offsets 2, 3, 1 become the order 3, 1, 2. An offset outside 1 to sampleCount makes at()
        // throw, and a shared offset leaves a 0 behind, which no expected order contains.
        for (const FileOffset offset : Offsets()) order.at(offset - 1) = ++number;
        return order;
    }

    const OwnedMovie movie_{Movie_New(0)};
    CTrackMedia track_{movie_.get(), TrackSize{}, NewMediaSettings{kVideoMedia, 600}};
};

TEST_F(PlacementTest, AnOrderPlacesEachSampleOnceAndTheRestFollow) {
    for (const std::uint32_t size : {100, 0, 50, 7}) AddSample(0, size);
    FileOffset cursor = 1516;
    PlaceSamplesInOrder(std::vector{0, 3, 5, 3, -1, INT32_MAX}, track_, cursor);
    PlaceRemainingSamples(track_, cursor);
    // Sample 3 takes 1516 and moves the cursor to 1566; 0, 5 and the second 3 place nothing.
    // Samples 1, 2 and 4 follow in list order, and the empty sample 2 shares 1666 with sample 4.
    EXPECT_THAT(Offsets(), ElementsAre(1566, 1666, 1516, 1666));
    EXPECT_EQ(cursor, 1673);

    // An order longer than the list is read only as far as the list is long.
    track_.DeleteSampleList();
    for (int i = 0; i < 3; ++i) AddSample(0, 10);
    cursor = 100;
    // The entries read are 5, 4 and 3, of which 3 names a sample and takes 100. Samples 1 and 2
    // then follow in list order; had the entries 2 and 1 been read, their offsets would be
    // swapped.
    PlaceSamplesInOrder(std::vector{5, 4, 3, 2, 1}, track_, cursor);
    EXPECT_THAT(Offsets(), ElementsAre(110, 120, 100));
}

TEST_F(PlacementTest, AnOffsetNeverWraps) {
    AddSample(0, 100);
    AddSample(1, 1);
    AddSample(2, UINT32_MAX);
    // The first sample ends exactly at INT32_MAX, which is allowed, so a single byte more must
    // fail.
    FileOffset cursor = INT32_MAX - 100;
    PlaceSample(track_, 1, cursor);
    EXPECT_THROWS_CODE(PlaceSample(track_, 2, cursor), Result::LimitExceeded);
    // In 32 bits, 1000 + UINT32_MAX would wrap to 999 and look like a small offset.
    cursor = 1000;
    EXPECT_THROWS_CODE(PlaceSample(track_, 3, cursor), Result::LimitExceeded);
}

TEST_F(PlacementTest, AListIsSortedByTimeToFindSamplesAndByOffsetToWriteThem) {
    for (const Time time : {30, -5, INT32_MAX, 3}) AddSample(time, 10);
    SortSamples<CSampleTimeComparator>(track_);
    EXPECT_EQ(IndexOfSampleAtTime(track_, -5), 1);
    EXPECT_EQ(IndexOfSampleAtTime(track_, 30), 3);
    // The time has to match exactly: 29 does not find the sample at 30, and 0 means none.
    EXPECT_EQ(IndexOfSampleAtTime(track_, 29), 0);

    FileOffset cursor = 100;
    PlaceSamplesInOrder(std::vector{4, 2}, track_, cursor);
    SortSamples<CSampleRefComparator>(track_);
    // In time order the offsets were 120, 110, 130, 100; sorting by offset puts the list in the
    // order of writing.
    EXPECT_THAT(Offsets(), ElementsAre(100, 110, 120, 130));
}

TEST_F(PlacementTest, ViewsBeginWithARingAroundTheDefaultRow) {
    const ObjectGrid base{.rows = 3,
                          .columns = 6,
                          .viewDuration = 60,
                          .timeScale = 600,
                          .tiltBoundA = -30,
                          .tiltBoundB = 30,
                          .panEnd = 360,
                          .defaultPan = 180};
    // Six columns of 60 degrees put pan 180 in column 4, and tilt 0 lies in the second of three
    // rows, so the first view is 6 + 4 = 10. The row wraps from 12 to 7, and the other rows start
    // at column 4 too.
    const std::vector<int> usual{10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3, 16, 17, 18, 13, 14, 15};
    const struct {
        const char* name;
        void (*change)(ObjectGrid&);
        // Nine columns of 40 degrees put pan 180 in column 5. Steps of two give 5, 7, 9 and, past
        // the end, 11 - 9 = 2; the rest follow in list order. With two samples to a view, the
        // first ones, 3, 5 and 1, precede the second ones, 2, 4 and 6. With three states of 2 x 2
        // views, state 2 owns samples 5 to 8 and goes first.
        std::vector<int> order;
    } cases[] = {
        {"as it is", [](ObjectGrid&) {}, usual},
        {"a view duration in another scale",
         [](ObjectGrid& g) { g.viewDuration = 100, g.timeScale = 1000; }, usual},
        {"both tilt bounds negative",
         [](ObjectGrid& g) { g.tiltBoundA = -10, g.tiltBoundB = -70, g.defaultTilt = -40; }, usual},
        {"a ring with steps",
         [](ObjectGrid& g) { g.rows = 1, g.columns = 9; },
         {5, 7, 9, 2, 1, 3, 4, 6, 8}},
        {"extra samples", [](ObjectGrid& g) { g.rows = 1, g.columns = 3; }, {2, 3, 1, 4, 5, 6}},
        {"missing samples", [](ObjectGrid&) {}, {10, 7, 8, 9, 4, 5, 6, 1, 2, 3}},
        {"two samples to a view",
         [](ObjectGrid& g) { g.rows = 1, g.columns = 3, g.viewDuration = 120; },
         {3, 5, 1, 2, 4, 6}},
        {"a default pan beyond the row",
         [](ObjectGrid& g) { g.rows = 2, g.columns = 3, g.defaultTilt = 30, g.defaultPan = 500; },
         {5, 3, 1, 2, 6, 4}},
        {"the default state first",
         [](ObjectGrid& g) { g.rows = g.columns = g.defaultState = 2, g.viewStates = 3; },
         {8, 7, 6, 5, 2, 1, 4, 3, 10, 9, 12, 11}},
        {"no such default state",
         [](ObjectGrid& g) { g.rows = g.columns = g.viewStates = 2, g.defaultState = 3; },
         {2, 1, 4, 3, 6, 5, 8, 7}},
        {"no columns", [](ObjectGrid& g) { g.columns = 0; }, {1, 2, 3}},
        {"a negative view duration", [](ObjectGrid& g) { g.viewDuration = -60; }, {1, 2, 3}},
        {"an absurd grid",
         [](ObjectGrid& g) {
             // Rows times columns times states is near 2 to the power 78, beyond 64 bits, so a
             // plain product would overflow.
             g.rows = g.columns = INT32_MAX, g.viewStates = 65535, g.viewDuration = 1;
             g.defaultPan = 1e30F, g.defaultTilt = NAN;
         },
         {1, 2, 3}},
    };
    for (const auto& test : cases) {
        ObjectGrid grid = base;
        test.change(grid);
        // As many samples are made as the order has entries, which is how a case gets more or
        // fewer samples than views.
        EXPECT_EQ(ViewOrder(grid, test.order.size()), test.order) << test.name;
    }
}

TEST(ObjectViewCellTest, TheEndOfARangeBelongsToTheLastCell) {
    ObjectGrid grid{.rows = 4, .columns = 12, .tiltBoundA = 60, .tiltBoundB = -60, .panEnd = 360};
    EXPECT_EQ(ObjectViewCell(grid, 0, 0), (ViewCell{3, 1}));
    EXPECT_EQ(ObjectViewCell(grid, 360, -60), (ViewCell{4, 12}));
    // Angles outside the range are not clamped: 400 / 30 = 13.3 gives column 14, and (60 - 100) /
    // 30 = -1.3 is cut towards zero to -1, which gives row 0.
    EXPECT_EQ(ObjectViewCell(grid, 400, 100), (ViewCell{0, 14}));
    std::swap(grid.panStart, grid.panEnd);
    // The range now runs down from 360, so 350 is 10 degrees from its start.
    EXPECT_EQ(ObjectViewCell(grid, 350, 60), (ViewCell{1, 1}));
    // Without ranges there is nothing to divide by, and the first cell is the answer.
    EXPECT_EQ(ObjectViewCell({.rows = 4, .columns = 12}, 200, -20), (ViewCell{1, 1}));
}

}  // namespace
}  // namespace movara::zarv
