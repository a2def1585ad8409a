/*
 * Checks how views are grouped into blocks and how the views of a block depend on each other. A
 * block has one key view at its centre, and another view is reached from it through a chain of
 * neighbouring views. The tests first verify the reference tables of single blocks, then plans for
 * whole objects: their order, their chains and the way uneven sizes are divided.
 */
#include "objectexport/view_plan.h"

#include "objectexport/reference_table.h"
#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;
using Views = std::vector<View>;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The chain runs from the key to the view itself, so its first entry identifies the block.
Views ChainOf(const ViewPlan& plan, View view) {
    const ReferenceChain chain = GetReferenceChain(plan, plan.positionOfView[view]);
    return {chain.Views().begin(), chain.Views().end()};
}

TEST(ViewPlanTest, EveryCellRefersOneStepTowardTheCentreInStoredAndComputedTables) {
    for (int width = 1; width <= 10; ++width) {
        for (int height = 1; height <= 10; ++height) {
            // For an even width this picks the left one of the two middle columns: 4 gives 1, and
            // 5 gives 2.
            const int centreX = (width + 1) / 2 - 1;
            const int centreY = (height + 1) / 2 - 1;
            ReferenceTable expected{.keyCell = centreY * width + centreX};
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // A step may be diagonal, and the centre refers to itself. At 5 x 3 the key is
                    // cell 7; cell 0 refers to 6, and 6 to 7.
                    expected.references.push_back((y - Sign(y - centreY)) * width + x -
                                                  Sign(x - centreX));
                }
            }
            EXPECT_EQ(BuildReferenceTree(width, height), expected) << width << " x " << height;
            EXPECT_EQ(ReferenceTableOf(width, height), expected) << width << " x " << height;
        }
    }
    EXPECT_THROWS_CODE(BuildReferenceTree(0, 3), Result::BadParameter);
    EXPECT_THROWS_CODE(BuildReferenceTree(3, 101), Result::BadParameter);
}

TEST(ViewPlanTest, KeysComeFirstAndThenEachBlocksOtherViews) {
    const ViewPlan plan = BuildViewPlan(5, 12, 3);
    Views order;
    Views references;
    for (const PlannedView& planned : plan.order) {
        order.push_back(planned.view);
        // Keys have no reference, so this list is three shorter than the order and starts with
        // that of view 0.
        if (planned.reference) references.push_back(*planned.reference);
    }
    EXPECT_EQ(order, (Views{13, 16, 21, 0,  1, 2, 12, 14, 24, 25, 26, 3,  4,  5,  6,  15, 17, 18,
                            27, 28, 29, 30, 7, 8, 9,  10, 11, 19, 20, 22, 23, 31, 32, 33, 34, 35}));
    EXPECT_EQ(references, (Views{13, 13, 13, 13, 13, 13, 13, 13, 16, 16, 16, 17, 16, 16, 17, 16, 16,
                                 16, 17, 20, 21, 21, 21, 22, 20, 21, 21, 22, 20, 21, 21, 21, 22}));
    EXPECT_THAT(ChainOf(plan, 13), ElementsAre(13));
    EXPECT_THAT(ChainOf(plan, 6), ElementsAre(16, 17, 6));
}

// A remainder below half the block width is pooled with one full block and halved: 11 at width 5
// gives 3, 3 and 5. A larger one stays a block of its own, as 8 gives 3 and 5. With no full block
// to share with, 2 stays 2.
TEST(ViewPlanTest, ASmallRemainderSharesTheViewsOfTheNextBlock) {
    const struct {
        int blockWidth;
        std::uint32_t views;
        std::vector<int> blocks;
    } cases[] = {
        {1, 3, {1, 1, 1}},  {3, 4, {2, 2}},  {3, 5, {2, 3}},  {5, 2, {2}},    {5, 10, {5, 5}},
        {5, 11, {3, 3, 5}}, {5, 7, {3, 4}},  {5, 8, {3, 5}},  {7, 8, {4, 4}}, {7, 9, {4, 5}},
        {7, 10, {5, 5}},    {7, 11, {4, 7}}, {7, 13, {6, 7}},
    };
    for (const auto& [blockWidth, views, blocks] : cases) {
        // The same division must hold along columns and along rows.
        for (const ViewPlan& plan :
             {BuildViewPlan(blockWidth, views, 1), BuildViewPlan(blockWidth, 1, views)}) {
            std::vector<int> found;
            for (View view = 0; view < views; ++view) {
                // A new block begins where neighbouring views have different keys.
                if (view == 0 || ChainOf(plan, view)[0] != ChainOf(plan, view - 1)[0]) {
                    found.push_back(0);
                }
                ++found.back();
            }
            EXPECT_EQ(found, blocks) << views << " views at width " << blockWidth;
        }
    }
}

TEST(ViewPlanTest, ViewZeroCanBeAKey) {
    // Four views at width 3 split into two and two, and the centre of a 2 x 2 block is its first
    // cell. View 0 as a reference must therefore not be mistaken for having none.
    const ViewPlan plan = BuildViewPlan(3, 4, 4);
    for (const View view : {1U, 4U, 5U}) EXPECT_THAT(ChainOf(plan, view), ElementsAre(0, view));
}

TEST(ViewPlanTest, OnlyOddWidthsUpToSevenArePlanned) {
    for (const int width : {-1, 0, 2, 9}) {
        EXPECT_THROWS_CODE(BuildViewPlan(width, 4, 4), Result::BadParameter) << width;
    }
}

}  // namespace
}  // namespace movara::zarv
