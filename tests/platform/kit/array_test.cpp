/*
 * Exercises the list of plain items and its cursors through small helpers that hide counts and
 * pointers. Indices start at 1, and 0 is the answer for a refused insertion, a search without a
 * match or a cursor at its end. The fixture's one array_ is filled first, then changed, and its
 * whole contents are compared, so a wrong shift of the later items shows as well.
 */
#include "platform/kit/typed_array.h"
#include "tests/support/framework_test.h"

namespace movara {
namespace {

using testing::ElementsAre;

class ArrayTest : public FrameworkTest {
protected:
    void Fill(std::initializer_list<std::int32_t> items) {
        for (const std::int32_t item : items) array_.Append(item);
    }
    std::int32_t Insert(std::int32_t item, std::int32_t index, std::int32_t count = 1) {
        return array_.InsertItems(count, index, &item);
    }
    std::int32_t IndexOf(std::int32_t item) { return array_.IndexOfItem(&item); }
    std::vector<std::int32_t> Items() { return {array_.begin(), array_.end()}; }

    TArray<std::int32_t> array_;
};

// 0 at the end.
std::int32_t Next(LArrayCursor& cursor) {
    std::int32_t item = 0;
    return cursor.Next(&item) ? item : 0;
}

TEST_F(ArrayTest, InsertionsAreClampedAndBadIndicesRefused) {
    EXPECT_EQ(Insert(1, LArray::kLast), 1);
    EXPECT_EQ(Insert(2, -5), 1);
    // Index 99 on two items is taken as the end, so the new item is number 3.
    EXPECT_EQ(Insert(3, 99), 3);
    EXPECT_EQ(Insert(4, 2, 2), 2);
    EXPECT_THAT(Items(), ElementsAre(2, 4, 4, 1, 3));

    std::int32_t item = 0;
    EXPECT_FALSE(array_.CopyItemOut(0, &item) || array_.CopyItemOut(6, &item));
    EXPECT_TRUE(array_.CopyItemOut(LArray::kLast, &item));
    EXPECT_EQ(item, 3);

    // With five items, index 6 removes nothing. A count of 99 from index 4 stops at the end,
    // taking 1 and 3, so the later removal of 3 finds no match.
    array_.RemoveItems(1, 6);
    array_.RemoveItems(99, 4);
    array_.RemoveItem(&item);
    EXPECT_THAT(Items(), ElementsAre(2, 4, 4));
}

TEST_F(ArrayTest, ALockOrALackOfMemoryLeavesTheItemsAsTheyAre) {
    Fill({1, 2});
    array_.Lock();
    EXPECT_EQ(Insert(3, 1), 0);
    array_.RemoveItems(1, 1);
    array_.Unlock();
    controls::SetFreeMemory(0, 0);
    EXPECT_THROWS_CODE(Insert(3, 1, 1000), Result::OutOfMemory);
    EXPECT_THAT(Items(), ElementsAre(1, 2));
}

TEST_F(ArrayTest, ASearchFindsTheFirstItemUntilSortedAndThenHalves) {
    // INT32_MAX and INT32_MIN are here because subtracting one from the other would overflow in a
    // comparison.
    Fill({INT32_MAX, 7, 7, 7, INT32_MIN});
    EXPECT_EQ(IndexOf(7), 2);
    array_.SortItems();
    EXPECT_THAT(Items(), ElementsAre(INT32_MIN, 7, 7, 7, INT32_MAX));
    // Halving tries the middle of the five items first, so it answers 3 and not 2, the first of
    // the equal items.
    EXPECT_EQ(IndexOf(7), 3);
    EXPECT_EQ(IndexOf(INT32_MAX), 5);
    EXPECT_EQ(IndexOf(8), 0);

    array_.SetComparator(LComparator::Shared().Duplicate());
    EXPECT_FALSE(array_.IsSorted());
}

TEST_F(ArrayTest, TheSortLeavesEqualItemsInTheOrderThatItsGapsGive) {
    struct Item {
        char key;
        char label;
    };
    struct ByKey : LComparator {
        int CompareItems(const void* a, const void* b, std::size_t, std::size_t) const override {
            return static_cast<const Item*>(a)->key - static_cast<const Item*>(b)->key;
        }
    };
    constexpr std::string_view kLabels = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRS";

    // The first gap goes from 1 to 4 at 18 items, and to 13 at 45.
    for (const std::string_view wanted : {
             "adgjmpcfilobehknq",
             "ajgdmpfcirolebkhqn",
             "ajgdmvspyHEBKQNfircluDoxGPAJMebhqnktCzwFOLIR",
             "aBpdEsgHvjKymNQocrfGuiJxlMASPDebthIwkLznOCqRF",
         }) {
        TArray<Item> items;
        items.SetComparator(std::make_unique<ByKey>());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            // The keys run 0, 2, 1 over and over. With 17 items equal keys keep their order: a, d,
            // g, j, m, p all have key 0.
            items.Append({static_cast<char>(i * 5 % 3), kLabels[i]});
        }
        items.SortItems();
        std::string labels;
        for (const Item& item : items) labels += item.label;
        EXPECT_EQ(labels, wanted);
    }
}

TEST_F(ArrayTest, ACursorKeepsItsPlaceWhileTheArrayChanges) {
    Fill({1, 2, 3, 4, 5, 6});
    LArrayCursor cursor(array_, 2);
    // Two items go in before the cursor's place, so it moves from 2 to 4 and still gives 3 next.
    Insert(9, 1, 2);
    EXPECT_EQ(Next(cursor), 3);
    array_.RemoveItems(3, 1);
    EXPECT_EQ(Next(cursor), 4);

    // Removing 4, which was just given, moves the cursor back by one. Removing 5, which is still
    // ahead, doesn't move it, so 6 comes next.
    array_.RemoveItems(1, IndexOf(4));
    array_.RemoveItems(1, IndexOf(5));
    Insert(9, 1);
    EXPECT_EQ(Next(cursor), 6);
    array_.RemoveItems(1, LArray::kLast);
    EXPECT_EQ(Next(cursor), 0);
}

TEST_F(ArrayTest, CursorsAndTheirArrayMayEndInAnyOrder) {
    auto array = std::make_unique<TArray<std::int32_t>>();
    array->Append(1);
    LArrayCursor first(*array);
    auto middle = std::make_unique<LArrayCursor>(*array);
    LArrayCursor last(*array);
    // The middle cursor goes first, while its neighbours still live, and then the array goes
    // before both of them. They must then report the end and not touch the freed array.
    middle.reset();
    array.reset();
    EXPECT_EQ(Next(first), 0);
    EXPECT_EQ(Next(last), 0);
}

}  // namespace
}  // namespace movara
