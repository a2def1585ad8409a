/*
 * Checks the block allocator through the test controls, which count live locks, set the free bytes
 * of two separate pools and make a chosen allocation fail.
 */
#include "platform/memory.h"

#include "tests/support/framework_test.h"

namespace movara {
namespace {

using MemoryTest = FrameworkTest;
using controls::Fault;

TEST_F(MemoryTest, ALockedBlockStaysWhereItIs) {
    const OwnedBlock block = MakeBlock(ToBytes("abcdef"));
    Mem_LockBlock(block.get());
    const Byte* address = block->address;
    EXPECT_EQ(controls::CountAlive(controls::Alive::Lock), 1);
    // Growing could move the block, so the lock forbids it; shrinking to 3 bytes keeps the address
    // and is allowed.
    EXPECT_EQ(Mem_AppendBytes("g", block.get(), 1), Result::BlockLocked);
    EXPECT_OK(Mem_SetBlockSize(block.get(), 3));
    EXPECT_EQ(block->address, address);

    Mem_UnlockBlock(block.get());
    EXPECT_OK(Mem_AppendBytes("12345", block.get(), 5));
    EXPECT_EQ(ToText(BytesOf(block.get())), "abc12345");
}

TEST_F(MemoryTest, EachPoolHasItsOwnFreeBytes) {
    controls::SetFreeMemory(1000, 5000);
    OwnedBlock block = MakeBlock(600);
    // 1000 - 600 leaves 400, so 401 is one byte too many. The failed resize below must leave the
    // block at 600.
    EXPECT_EQ(Mem_GetFreeBytes(), 400);
    EXPECT_EQ(Mem_NewFixedBlock(401), nullptr);
    EXPECT_EQ(Mem_GetLastError(), Result::OutOfMemory);
    EXPECT_EQ(Mem_SetBlockSize(block.get(), 1001), Result::OutOfMemory);
    EXPECT_EQ(Mem_GetBlockSize(block.get()), 600U);

    // Takes the whole second pool while the first has only 400 bytes left.
    const OwnedBlock temporary(Mem_NewTempBlock(5000, nullptr));
    EXPECT_NE(temporary, nullptr);
    block.reset();
    EXPECT_EQ(Mem_GetFreeBytes(), 1000);
}

TEST_F(MemoryTest, AFaultStrikesOnce) {
    controls::FailAt(Fault::Allocation, 1);
    EXPECT_EQ(Mem_NewBlock(1), nullptr);
    EXPECT_FALSE(controls::IsFaultPending(Fault::Allocation));
    EXPECT_NE(OwnedBlock(Mem_NewBlock(1)), nullptr);
}

}  // namespace
}  // namespace movara
