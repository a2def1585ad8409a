// Reading back what the world and node classes put into their containers.
#pragma once

#include "library/vr/stored_record.h"
#include "tests/support/framework_test.h"

namespace movara::zarv {

// The n-th child of that type, counted from 1; the test fails when there is none.
inline Atom ChildAt(AtomContainer container, Atom parent, FourCC type, std::int32_t index = 1) {
    const Atom atom = Atom_FindChildByIndex(container, parent, type, index, nullptr);
    EXPECT_NE(atom, kNoAtom) << ToText(type) << " " << index;
    return atom;
}

inline AtomID IdOf(AtomContainer container, Atom atom) {
    AtomID id = 0;
    EXPECT_OK(Atom_GetID(container, atom, &id));
    return id;
}

inline Bytes DataOf(AtomContainer container, Atom atom) {
    return ToBytes(AtomData(container, atom));
}

// In host order.
template <typename Record>
Record RecordAt(AtomContainer container, Atom atom) {
    return StoredRecord<Record>::At(container, atom).Read();
}

template <typename Record>
Record RecordIn(AtomContainer container, Atom parent = kRootAtom) {
    return StoredRecord<Record>::Find(container, parent).Read();
}

}  // namespace movara::zarv
