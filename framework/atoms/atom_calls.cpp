/*
 * Wraps the atom tree in calls that throw nothing: each body runs inside movieError, which turns a
 * thrown failure into an answer. Lookups walk the children of one parent, while insertions choose
 * an ID and a place, build the new bytes apart and only then hand them to the tree. An atom is
 * named by its offset in the block, so an insertion or removal shifts those behind it, and offsets
 * kept from before must be looked up again.
 */
#include <set>
#include <vector>

#include "framework/atoms/atom_tree.h"
#include "framework/core/call_boundary.h"
#include "platform/atoms.h"

namespace movara {
namespace {

// Finding nothing is an everyday answer, so it is not thrown. `accepts` sees each child of the type
// with its index.
template <typename Predicate>
Atom FindChildOfType(AtomContainer container, Atom parent, FourCC type, Predicate accepts) {
    // Stays as it is when the search fails on a damaged tree, so the caller gets the same answer
    // as for no match.
    Atom found = kNoAtom;
    movieError.Run([&] {
        std::int32_t index = 0;
        const auto child = AtomView::At(container, parent).FindChild([&](const AtomView& atom) {
            // The type is tested first, so the index counts from 1 among children of this type
            // alone.
            return atom.Type() == type && accepts(atom, ++index);
        });
        if (!child) return Result::AtomNotFound;
        found = child->Offset();
        return Result::Ok;
    });
    return found;
}

// IDs need to differ only among siblings of one type. A free ID is one above the highest, so 1, 2
// and 7 lead to 8 and the gap is not filled; with no such siblings it is 1.
AtomID ChooseID(const AtomView& parent, FourCC type, AtomID wanted) {
    AtomID highest = 0;
    parent.ForEachChild([&](const AtomView& child) {
        if (child.Type() != type) return;
        Require(wanted == kAnyFreeID || child.ID() != wanted, Result::AtomIDInUse);
        highest = std::max(highest, child.ID());
    });
    if (wanted != kAnyFreeID) return wanted;
    // One more would wrap round to 0.
    Require(highest < UINT32_MAX, Result::LimitExceeded);
    return highest + 1;
}

Atom ChoosePlace(const AtomView& parent, FourCC type, std::int32_t index) {
    Require(index >= kLastAtom, Result::BadIndex);
    // The new atom goes ahead of the child that now has this index among its type. With children
    // A, B, A, index 2 for type A gives the second A's offset. Index 3 finds no follower and gives
    // the parent's end, as does zero or less.
    const auto follower = parent.FindChild(
        [&](const AtomView& child) { return child.Type() == type && --index == 0; });
    return follower ? follower->Offset() : parent.End();
}

std::vector<Byte> MakeLeaf(FourCC type, AtomID id, std::span<const Byte> data) {
    // Keeps the sum with the 16-byte header within the 32-bit size field. Ten bytes of data make a
    // leaf of size 26.
    Require(data.size() <= INT32_MAX, Result::LimitExceeded);
    std::vector<Byte> leaf(sizeof(AtomHeader) + data.size());
    const AtomHeader header{static_cast<std::uint32_t>(leaf.size()), type, id, 0};
    std::ranges::copy(data, std::ranges::copy(BytesOfRecord(header), leaf.begin()).out);
    return leaf;
}

void RequireDistinctChildren(const AtomView& a, const AtomView& b) {
    std::set<std::pair<FourCC, AtomID>> taken;
    a.ForEachChild([&](const AtomView& child) { taken.emplace(child.Type(), child.ID()); });
    b.ForEachChild([&](const AtomView& child) {
        Require(!taken.contains({child.Type(), child.ID()}), Result::AtomIDInUse);
    });
}

std::span<Byte> DataOf(AtomContainer container, Atom atom) {
    const AtomView leaf = AtomView::At(container, atom);
    // An atom with children is refused because its contents are their headers, not data. The root
    // is refused even when empty.
    Require(atom != kRootAtom && leaf.ChildCount() == 0, Result::AtomNotFound);
    return leaf.Contents();
}

}  // namespace

Result Atom_NewContainer(AtomContainer* container) noexcept {
    return movieError.Run([&] {
        const AtomHeader root{sizeof(AtomHeader), kRootAtomType, 0, 0};
        return Mem_NewBlockFromBytes(&root, container, sizeof(root));
    });
}

void Atom_DisposeContainer(AtomContainer container) noexcept {
    movieError.Run([&] { Mem_DisposeBlock(container); });
}

Result Atom_InsertChild(AtomContainer container, Atom parent, FourCC type, AtomID id,
                        std::int32_t index, std::size_t size, const void* data,
                        Atom* inserted) noexcept {
    return movieError.Run([&] {
        Require(data || size == 0, Result::BadParameter);
        const AtomView holder = AtomView::At(container, parent);
        // The data is copied into the leaf before the block changes, so it may even lie in the
        // same container.
        const std::vector<Byte> leaf =
            MakeLeaf(type, ChooseID(holder, type, id), {static_cast<const Byte*>(data), size});
        const Atom place = ChoosePlace(holder, type, index);
        InsertAtoms(container, parent, place, leaf, 1);
        SetIfWanted(inserted, place);
    });
}

Result Atom_InsertChildren(AtomContainer container, Atom parent, AtomContainer source) noexcept {
    return movieError.Run([&] {
        const AtomView holder = AtomView::At(container, parent);
        const AtomView added = AtomView::Root(source);
        RequireDistinctChildren(holder, added);
        // Headers hold sizes but no offsets, so whole subtrees can be copied as they are. Only the
        // direct children are counted.
        InsertAtoms(container, parent, holder.End(), added.Contents(), added.ChildCount());
    });
}

Result Atom_Remove(AtomContainer container, Atom atom) noexcept {
    return movieError.Run([&] { RemoveAtom(container, atom); });
}

Atom Atom_FindChildByID(AtomContainer container, Atom parent, FourCC type, AtomID id,
                        std::int32_t* index) noexcept {
    return FindChildOfType(container, parent, type, [&](const AtomView& child, std::int32_t at) {
        if (child.ID() != id) return false;
        SetIfWanted(index, at);
        return true;
    });
}

Atom Atom_FindChildByIndex(AtomContainer container, Atom parent, FourCC type, std::int32_t index,
                           AtomID* id) noexcept {
    return FindChildOfType(container, parent, type, [&](const AtomView& child, std::int32_t at) {
        if (at != index) return false;
        SetIfWanted(id, child.ID());
        return true;
    });
}

std::int32_t Atom_CountChildrenOfType(AtomContainer container, Atom parent, FourCC type) noexcept {
    return movieError.Answer([&] {
        std::int32_t count = 0;
        AtomView::At(container, parent).ForEachChild([&](const AtomView& child) {
            if (child.Type() == type) ++count;
        });
        return count;
    });
}

Result Atom_GetID(AtomContainer container, Atom atom, AtomID* id) noexcept {
    return movieError.Run([&] { *Required(id) = AtomView::At(container, atom).ID(); });
}

Result Atom_GetDataPointer(AtomContainer container, Atom atom, std::size_t* size,
                           Byte** data) noexcept {
    return movieError.Run([&] {
        // The pointer leads into the container's own block, so it is good only until the container
        // changes.
        const std::span<Byte> bytes = DataOf(container, atom);
        SetIfWanted(size, bytes.size());
        SetIfWanted(data, bytes.data());
    });
}

Result Atom_CopyDataToBuffer(AtomContainer container, Atom atom, bool allowLonger, std::size_t size,
                             void* buffer, std::size_t* copied) noexcept {
    return movieError.Run([&] {
        Require(buffer || size == 0, Result::BadParameter);
        const std::span<Byte> bytes = DataOf(container, atom);
        // For a size of 16, a 20-byte atom gives its first 16 bytes if longer ones are allowed and
        // fails otherwise. A 12-byte atom fails either way.
        Require(allowLonger ? bytes.size() >= size : bytes.size() == size, Result::DamagedAtom);
        Mem_CopyBytes(bytes.data(), buffer, size);
        SetIfWanted(copied, size);
    });
}

}  // namespace movara
