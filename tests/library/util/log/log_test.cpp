/*
 * Joins pieces of text in a log, makes one piece fail for lack of memory, and replaces and deletes
 * the global log.
 */
#include "library/util/log/log.h"

#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

using LogTest = FrameworkTest;

TEST_F(LogTest, JoinsPiecesAndCutsALongOne) {
    CLog log;
    log.Printf("%d pears", 3);
    log.Append({});
    log.Append(ToBytes(", "));
    // The padding comes first, so the cut after 1,023 characters leaves nothing but spaces.
    log.Printf("%2000s", "never reached");
    EXPECT_EQ(ToText(log.Text()), "3 pears, " + std::string(1023, ' '));
}

TEST_F(LogTest, APieceWithoutRoomIsAFailureThatChangesNothing) {
    CLog log;
    log.Printf("kept");
    // One byte too few for the four of "lost".
    controls::SetFreeMemory(3, 0);
    EXPECT_THROWS_CODE(log.Printf("lost"), Result::OutOfMemory);
    EXPECT_EQ(ToText(log.Text()), "kept");
}

TEST_F(LogTest, ANewGlobalLogLeavesTheOldOneAlive) {
    const std::unique_ptr<CLog> first(&NewGlobalLog());
    const CLog* second = &NewGlobalLog();
    EXPECT_EQ(GetGlobalLog(), second);

    DeleteGlobalLog();
    DeleteGlobalLog();
    EXPECT_EQ(GetGlobalLog(), nullptr);
    // The block still alive belongs to the first log, which the test itself owns.
    EXPECT_EQ(controls::CountAlive(controls::Alive::Block), 1);
}

}  // namespace
}  // namespace movara::zarv
