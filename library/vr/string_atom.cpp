/*
 * Lays out a text as a string atom's bytes and inserts them under an ID that the container picks.
 */
#include "library/vr/string_atom.h"

#include "library/vr/codes.h"
#include "platform/byte_order.h"

namespace movara::zarv {
namespace {

// The characters follow, and then a zero byte.
struct StringHeader {
    BigEndian<std::uint16_t> usage = 1;
    BigEndian<std::uint16_t> length;
};
static_assert(sizeof(StringHeader) == 4);

}  // namespace

// The vector starts zeroed and the copies stop one byte short, which leaves the closing zero:
// "abc" takes 4 + 3 + 1 = 8 bytes.
CZarvStringAtom::CZarvStringAtom(const CountedString& text)
    : data_(sizeof(StringHeader) + text.length + 1) {
    const StringHeader header{.length = text.length};
    std::ranges::copy(text.View(), std::ranges::copy(BytesOfRecord(header), data_.begin()).out);
}

AtomID CZarvStringAtom::InsertInto(AtomContainer container, Atom parent) const {
    const Atom atom = InsertAtom(container, parent, kStringAtom, kAnyFreeID, kLastAtom, data_);
    AtomID id = 0;
    Check(Atom_GetID(container, atom, &id));
    return id;
}

}  // namespace movara::zarv
