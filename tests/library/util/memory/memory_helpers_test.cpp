/*
 * Sets the amounts of free and temporary memory and checks which requests the allocation helpers
 * grant, refuse, repeat or shrink.
 */
#include "library/util/memory/memory_helpers.h"

#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

using MemoryHelpersTest = FrameworkTest;

TEST_F(MemoryHelpersTest, ALargeRequestNeedsAMegabyteFree) {
    // From 262,144 bytes on, a request needs 1,048,576 bytes free, even if it would fit many times
    // over; a smaller one just has to fit.
    const std::tuple<int, int, bool> cases[] = {{100, 100, true},
                                                {100, 101, false},
                                                {1'048'575, 262'143, true},
                                                {1'048'575, 262'144, false},
                                                {1'048'576, 262'144, true}};
    for (const auto& [freeBytes, request, granted] : cases) {
        controls::SetFreeMemory(freeBytes, 0);
        EXPECT_EQ(HasMemoryFor(request), granted) << request << " of " << freeBytes;
    }
}

TEST_F(MemoryHelpersTest, TemporaryMemoryServesOnlyWhenAllowedAndIsClearedToo) {
    controls::SetFreeMemory(0, 500);
    EXPECT_THROWS_CODE(NewBlockOrThrow(500), Result::OutOfMemory);
    EXPECT_THROWS_CODE(NewClearedBlockOrThrow(500), Result::OutOfMemory);
    EXPECT_THROWS_CODE(NewClearedPointerOrThrow(500), Result::OutOfMemory);
    EXPECT_THROWS_CODE(NewBlockOrThrow(501, TempMemory::Allowed), Result::OutOfMemory);

    // The block is filled with 0xAA and released at the end of the statement, which makes room for
    // the next one in the same 500 bytes and leaves something to clear.
    std::ranges::fill(BytesOf(NewBlockOrThrow(500, TempMemory::Allowed).get()), 0xAA);
    EXPECT_EQ(ToBytes(BytesOf(NewClearedBlockOrThrow(500, TempMemory::Allowed).get())), Bytes(500));
}

TEST_F(MemoryHelpersTest, AFailedAllocationIsTriedOnceMore) {
    // The first attempt fails and the repeated one succeeds, without the caller noticing.
    controls::FailAt(controls::Fault::Allocation, 1);
    const auto pointer = NewClearedPointerOrThrow(40);
    EXPECT_EQ(Bytes(pointer.get(), pointer.get() + 40), Bytes(40));
}

// The size tried goes from 90 to 60, 40 and 27, so 39 free bytes yield 27. The argument is changed
// to the size obtained, and with nothing free the result is 0 and no exception.
TEST_F(MemoryHelpersTest, AShrinkingRequestGivesUpAThirdAtATime) {
    for (const auto& [freeBytes, got] : {std::pair{90, 90}, {89, 60}, {39, 27}, {1, 1}, {0, 0}}) {
        controls::SetFreeMemory(freeBytes, 0);
        std::int32_t bytes = 90;
        EXPECT_EQ(Mem_GetBlockSize(NewBlockShrinking(bytes).get()), got);
        EXPECT_EQ(bytes, got);
    }
}

}  // namespace
}  // namespace movara::zarv
