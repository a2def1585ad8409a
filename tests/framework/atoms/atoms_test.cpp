/*
 * Edits an atom container through the Atom calls and compares its raw bytes. The container is one
 * block in which nested atoms lie one after another, each behind a 16-byte header of size, type,
 * ID and child count. The fixture gives each test a fresh copy of kTree. Tests of edits compare
 * Stored() with the expected bytes, so that a stale size or count in an enclosing atom shows up.
 * The last tests overwrite single bytes or build extreme trees from bare headers and look at the
 * error that is left.
 */
#include "platform/atoms.h"

#include "framework/core/limits.h"
#include "platform/byte_order.h"
#include "tests/support/framework_test.h"

namespace movara {
namespace {

constexpr FourCC kA = "aaaa"_cc;
constexpr FourCC kB = "bbbb"_cc;

// 'aaaa' 1 holds 'bbbb' 7 with the data "xyz"; an empty 'bbbb' 2 follows it.
const Bytes kTree = FromHex(
    "00000043 74726565 00000000 00000002"
    "00000023 61616161 00000001 00000001"
    "00000013 62626262 00000007 00000000 78797A"
    "00000010 62626262 00000002 00000000");
// An Atom is the byte offset of its header. The container's own header fills bytes 0 to 15, so
// 'aaaa' starts at 16 and its first child 16 bytes later. An insertion or removal in front of an
// atom changes its offset.
constexpr Atom kParent = 16;
constexpr Atom kLeaf = 32;

// Writes a header alone. The caller's size must already count the 16 header bytes and everything
// nested below.
void AppendHeader(Bytes& bytes, std::uint32_t size, FourCC type, AtomID id, std::uint32_t count) {
    const std::array<BigEndian<std::uint32_t>, 4> header{size, static_cast<std::uint32_t>(type), id,
                                                         count};
    std::ranges::copy(BytesOfRecord(header), std::back_inserter(bytes));
}

class AtomsTest : public FrameworkTest {
protected:
    AtomContainer Tree() { return tree_.get(); }
    Bytes Stored() { return ToBytes(BytesOf(Tree())); }

    // Looks only at direct children of the root, in stored order. Indices start at 1, hence i + 1.
    std::vector<AtomID> IDsOf(FourCC type) {
        std::vector<AtomID> ids(Atom_CountChildrenOfType(Tree(), kRootAtom, type));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Atom_FindChildByIndex(Tree(), kRootAtom, type, i + 1, &ids[i]);
        }
        return ids;
    }

    OwnedBlock tree_ = MakeBlock(kTree);
};

TEST_F(AtomsTest, InsertionsAndRemovalsKeepTheStoredFormExact) {
    tree_ = MakeAtomContainer();
    const Bytes empty = FromHex("00000010 74726565 00000000 00000000");
    EXPECT_EQ(Stored(), empty);

    const Atom parent = InsertAtom(Tree(), kRootAtom, kA, 1, kLastAtom);
    // This atom stands at offset 32 until the leaf is inserted before it. The leaf's 19 bytes push
    // it to 51, and the sizes around the leaf must grow too: the parent's from 16 to 35, the
    // container's from 48 to 67.
    InsertAtom(Tree(), kRootAtom, kB, 2, kLastAtom);
    EXPECT_EQ(InsertAtom(Tree(), parent, kB, 7, kLastAtom, ToBytes("xyz")), kLeaf);
    EXPECT_EQ(Stored(), kTree);

    ASSERT_OK(Atom_Remove(Tree(), InsertAtom(Tree(), parent, kB, 8, 1, ToBytes("gone"))));
    EXPECT_EQ(Stored(), kTree);
    ASSERT_OK(Atom_Remove(Tree(), parent));
    // Removing the parent took its child along and moved this atom, so it is looked up again by
    // its ID.
    ASSERT_OK(Atom_Remove(Tree(), Atom_FindChildByID(Tree(), kRootAtom, kB, 2, nullptr)));
    EXPECT_EQ(Stored(), empty);
}

TEST_F(AtomsTest, IndicesAndFreeIDsCountAmongTheSiblingsOfOneType) {
    InsertAtom(Tree(), kRootAtom, kB, 9, 1);
    // The IDs 9 and 2 are taken, and the free ID handed out is 10, not the unused 1.
    InsertAtom(Tree(), kRootAtom, kB, kAnyFreeID, 2);
    // An index far past the end puts the atom last.
    InsertAtom(Tree(), kRootAtom, kB, 1, 99);
    InsertAtom(Tree(), kRootAtom, kA, kAnyFreeID, kLastAtom);
    EXPECT_THAT(IDsOf(kB), testing::ElementsAre(9, 10, 2, 1));
    EXPECT_THAT(IDsOf(kA), testing::ElementsAre(1, 2));

    std::int32_t index = 0;
    EXPECT_NE(Atom_FindChildByID(Tree(), kRootAtom, kB, 2, &index), kNoAtom);
    EXPECT_EQ(index, 3);
    // ID 7 exists, but below 'aaaa', and the search doesn't descend.
    EXPECT_EQ(Atom_FindChildByID(Tree(), kRootAtom, kB, 7, &index), kNoAtom);
    EXPECT_EQ(Movie_GetLastError(), Result::AtomNotFound);
}

TEST_F(AtomsTest, ARefusedChangeChangesNothing) {
    EXPECT_THROWS_CODE(InsertAtom(Tree(), kRootAtom, kB, 2, 1), Result::AtomIDInUse);
    EXPECT_EQ(Atom_InsertChildren(Tree(), kRootAtom, Tree()), Result::AtomIDInUse);
    // The leaf holds data, and an atom has either data or children.
    EXPECT_THROWS_CODE(InsertAtom(Tree(), kLeaf, kB, 1, 1), Result::BadParameter);
    EXPECT_EQ(Atom_Remove(Tree(), kLeaf + 1), Result::BadParameter);
    EXPECT_EQ(Atom_Remove(Tree(), kRootAtom), Result::AtomNotFound);
    EXPECT_EQ(Atom_Remove(nullptr, kLeaf), Result::BadParameter);
    // Comes last because the refusals above must have other reasons than a lack of memory.
    controls::SetFreeMemory(0, 0);
    EXPECT_THROWS_CODE(InsertAtom(Tree(), kParent, kB, 1, 1, Bytes(1000)), Result::OutOfMemory);
    EXPECT_EQ(Stored(), kTree);
}

TEST_F(AtomsTest, WhatIsInsertedMayComeFromTheContainerItself) {
    // The new atom lands at offset 32, just where its source data's atom stood, so the bytes must
    // survive both the shift and a possible move of the block.
    const Atom copy = InsertAtom(Tree(), kParent, kB, 8, 1, AtomData(Tree(), kLeaf));
    EXPECT_EQ(ToText(AtomData(Tree(), copy)), "xyz");

    // The parent is itself part of what is copied into it. It ends up with 'bbbb' 8, 7 and 2,
    // while the root still has only its own 'bbbb' 2.
    ASSERT_OK(Atom_InsertChildren(Tree(), kParent, Tree()));
    EXPECT_EQ(Atom_CountChildrenOfType(Tree(), kParent, kB), 3);
    const Atom nested = Atom_FindChildByID(Tree(), kParent, kA, 1, nullptr);
    EXPECT_EQ(ToText(AtomData(Tree(), Atom_FindChildByID(Tree(), nested, kB, 7, nullptr))), "xyz");
    EXPECT_THAT(IDsOf(kB), testing::ElementsAre(2));
}

TEST_F(AtomsTest, OnlyALeafHasDataAndItMustFillTheBuffer) {
    Bytes buffer(4, '-');
    const auto copy = [&](Atom atom, bool allowLonger, std::size_t size) {
        return Atom_CopyDataToBuffer(Tree(), atom, allowLonger, size, buffer.data(), nullptr);
    };
    EXPECT_EQ(copy(kRootAtom, true, 1), Result::AtomNotFound);
    EXPECT_EQ(copy(kParent, true, 1), Result::AtomNotFound);
    // The leaf has three bytes. Four can't be filled, and two are accepted only when longer data
    // is allowed.
    EXPECT_EQ(copy(kLeaf, true, 4), Result::DamagedAtom);
    EXPECT_EQ(copy(kLeaf, false, 2), Result::DamagedAtom);
    EXPECT_OK(copy(kLeaf, true, 2));
    EXPECT_EQ(ToText(buffer), "xy--");
}

TEST_F(AtomsTest, SizesAndCountsThatDisagreeAreDamage) {
    // Among these are a total size of 68 in a block of 67, a child count of 0, 1 or 3 instead of
    // 2, and a child size of 15, less than its own header.
    const std::pair<std::size_t, Byte> kDamage[]{
        {3, 0x44}, {4, 'x'}, {15, 0}, {15, 1}, {15, 3}, {12, 0xFF}, {19, 0}, {19, 15}, {16, 0xFF},
    };
    for (const auto& [offset, value] : kDamage) {
        tree_ = MakeBlock(kTree);
        tree_->address[offset] = value;
        EXPECT_EQ(Atom_CountChildrenOfType(Tree(), kRootAtom, kB), 0);
        EXPECT_EQ(Movie_GetLastError(), Result::DamagedAtom) << offset << " := " << int{value};
    }
}

// The sanitizers watch the accesses.
TEST_F(AtomsTest, NoDamageAndNoOffsetLeadsOutOfTheBlock) {
    // Steps of 4 from 3 hit the low byte of each header field up to the leaf's data. Those three
    // data bytes shift the last atom to 51, so from there on the high bytes are hit. The offsets
    // tried run from one before the block to one past its end.
    for (std::size_t damaged = 3; damaged < kTree.size(); damaged += 4) {
        for (const Byte value : {0, 17, 255}) {
            for (Atom atom = -1; atom <= std::ssize(kTree); ++atom) {
                tree_ = MakeBlock(kTree);
                tree_->address[damaged] = value;
                const std::span<Byte> data = AtomData(Tree(), atom);
                ASSERT_TRUE(data.empty() || &data.back() <= &BytesOf(Tree()).back());
                Atom_InsertChild(Tree(), atom, kA, kAnyFreeID, 1, 1, "x", nullptr);
                Atom_Remove(Tree(), atom);
            }
        }
    }
}

TEST_F(AtomsTest, DepthCostsNoStackAndBreadthIsLimited) {
    constexpr std::uint32_t kCount = 65'000;
    Bytes deep;
    Bytes broad;
    for (std::uint32_t left = kCount; left > 0; --left) {
        // Each header encloses all that follow it, so removing the innermost atom has to get
        // through 65,000 levels.
        AppendHeader(deep, 16 * left, "tree"_cc, 0, left > 1);
    }
    AppendHeader(broad, 16 * (kCount + 1), "tree"_cc, 0, kCount);
    for (AtomID id = 1; id <= kCount; ++id) AppendHeader(broad, 16, kA, id, 0);

    EXPECT_OK(Atom_Remove(MakeBlock(deep).get(), 16 * (kCount - 1)));
    // Fails the build if the limit is ever raised past the count, as the test would then prove
    // nothing.
    static_assert(kCount > limits::kChildrenOfAtom);
    EXPECT_EQ(Atom_FindChildByIndex(MakeBlock(broad).get(), kRootAtom, kA, 1, nullptr), kNoAtom);
    EXPECT_EQ(Movie_GetLastError(), Result::LimitExceeded);
}

}  // namespace
}  // namespace movara
