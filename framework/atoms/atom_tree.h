// Reads and edits the tree in a container's block. Nothing in the block is trusted: an `AtomView`
// is only made of an atom that lies wholly inside it. Failures are thrown, and change nothing.
#pragma once

#include <optional>

#include "framework/core/limits.h"
#include "platform/atoms.h"
#include "platform/byte_order.h"

namespace movara {

struct AtomHeader {
    BigEndian<std::uint32_t> size;  // with this header and everything in the atom
    BigEndian<FourCC> type;
    BigEndian<AtomID> id;
    BigEndian<std::uint32_t> childCount;
};
static_assert(sizeof(AtomHeader) == 16);

constexpr FourCC kRootAtomType = "tree"_cc;

// Good until the container changes.
class AtomView {
public:
    static AtomView Root(AtomContainer container);
    static AtomView At(AtomContainer container, Atom atom);

    [[nodiscard]] Atom Offset() const { return offset_; }
    [[nodiscard]] Atom End() const { return static_cast<Atom>(offset_ + bytes_.size()); }
    [[nodiscard]] FourCC Type() const { return header_.type; }
    [[nodiscard]] AtomID ID() const { return header_.id; }
    [[nodiscard]] std::uint32_t ChildCount() const { return header_.childCount; }

    // The children, or the data when there are none.
    [[nodiscard]] std::span<Byte> Contents() const { return bytes_.subspan(sizeof(AtomHeader)); }

    // The first child that `accepts`, which sees them in order.
    template <typename Predicate>
    std::optional<AtomView> FindChild(Predicate accepts) const {
        if (ChildCount() == 0) return std::nullopt;
        Require(ChildCount() <= Contents().size() / sizeof(AtomHeader), Result::DamagedAtom);
        Require(ChildCount() <= limits::kChildrenOfAtom, Result::LimitExceeded);
        std::size_t next = sizeof(AtomHeader);
        for (std::uint32_t left = ChildCount(); left > 0; --left) {
            const AtomView child(bytes_.subspan(next), static_cast<Atom>(offset_ + next));
            if (accepts(child)) return child;
            next += child.bytes_.size();
        }
        Require(next == bytes_.size(), Result::DamagedAtom);
        return std::nullopt;
    }

    template <typename Visit>
    void ForEachChild(Visit visit) const {
        FindChild([&](const AtomView& child) {
            visit(child);
            return false;
        });
    }

private:
    // The atom that `room` begins with.
    AtomView(std::span<Byte> room, Atom offset)
        : header_(RecordFromBytes<AtomHeader>(room, Result::DamagedAtom)), offset_(offset) {
        const std::uint32_t size = header_.size;
        Require(size >= sizeof(AtomHeader) && size <= room.size(), Result::DamagedAtom);
        bytes_ = room.first(size);
    }

    AtomHeader header_;
    Atom offset_;
    std::span<Byte> bytes_;
};

// Puts `count` whole atoms among the children of `parent`; `place` is where a child starts, or the
// parent ends.
void InsertAtoms(AtomContainer container, Atom parent, Atom place, std::span<const Byte> atoms,
                 std::uint32_t count);

void RemoveAtom(AtomContainer container, Atom atom);

}  // namespace movara
