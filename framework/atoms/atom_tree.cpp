/*
 * Edits a tree that lies flat in one block, where an atom's size covers everything inside it, so a
 * change must be recorded in every atom around it. Both edits first work out that line of holders
 * and make their checks, then move the bytes, and correct the headers last. The line stays good
 * because each holder starts ahead of the changed bytes.
 */
#include "framework/atoms/atom_tree.h"

#include <vector>

#include "platform/text.h"

namespace movara {
namespace {

constexpr std::size_t kLargestTree = INT32_MAX;

// From the root down to the atom itself. An offset at which no atom starts is `BadParameter`.
std::vector<Atom> LineTo(AtomContainer container, Atom atom) {
    std::vector<Atom> line{kRootAtom};
    for (AtomView step = AtomView::Root(container); step.Offset() != atom;) {
        step = *Required(step.FindChild([&](const AtomView& child) { return atom < child.End(); }));
        line.push_back(step.Offset());
    }
    return line;
}

// The atoms of `line` have grown by `bytes`, and the last of them by `children`. Either may be
// negative.
void RecordGrowth(AtomContainer container, std::span<const Atom> line, std::int64_t bytes,
                  std::int64_t children) {
    for (const Atom atom : line) {
        const std::span<Byte> stored = BytesOf(container).subspan(atom);
        auto header = RecordFromBytes<AtomHeader>(stored, Result::DamagedAtom);
        header.size = static_cast<std::uint32_t>(header.size + bytes);
        if (atom == line.back()) {
            header.childCount = static_cast<std::uint32_t>(header.childCount + children);
        }
        std::ranges::copy(BytesOfRecord(header), stored.begin());
    }
}

}  // namespace

AtomView AtomView::Root(AtomContainer container) {
    const AtomView root(BytesOf(Required(container)), kRootAtom);
    Require(root.Type() == kRootAtomType && root.bytes_.size() <= kLargestTree &&
                (root.ChildCount() > 0 || root.Contents().empty()),
            Result::DamagedAtom);
    return root;
}

AtomView AtomView::At(AtomContainer container, Atom atom) {
    const AtomView root = Root(container);
    // Only the header at this offset is looked at. Both edits also call LineTo, which walks there
    // from the root.
    Require(atom >= kRootAtom && atom < root.End(), Result::BadParameter);
    return {root.bytes_.subspan(atom), atom};
}

void InsertAtoms(AtomContainer container, Atom parent, Atom place, std::span<const Byte> atoms,
                 std::uint32_t count) {
    const std::vector<Atom> line = LineTo(container, parent);
    const AtomView holder = AtomView::At(container, parent);
    // An atom holds either data or children, so one with data cannot take a child.
    Require(holder.ChildCount() > 0 || holder.Contents().empty(), Result::BadParameter);
    Require(holder.ChildCount() + count <= limits::kChildrenOfAtom &&
                atoms.size() <= kLargestTree - AtomView::Root(container).End(),
            Result::LimitExceeded);
    Check(Text_ReplaceInBlock(container, place, nullptr, 0, atoms.data(), atoms.size()));
    RecordGrowth(container, line, std::ssize(atoms), count);
}

void RemoveAtom(AtomContainer container, Atom atom) {
    Require(atom != kRootAtom, Result::AtomNotFound);
    std::vector<Atom> ancestors = LineTo(container, atom);
    // The atom's own header goes with it, so its parent must come last in the line and lose the
    // child.
    ancestors.pop_back();
    const std::int32_t size = AtomView::At(container, atom).End() - atom;
    Check(Text_ReplaceInBlock(container, atom, nullptr, size, nullptr, 0));
    RecordGrowth(container, ancestors, -size, -1);
}

}  // namespace movara
