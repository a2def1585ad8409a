// Atom containers: a tree of typed, numbered atoms whose bytes are one relocatable block, so that
// a sample's data is a container as it stands. Every call sets `Movie_GetLastError`, and answers
// `DamagedAtom` for bytes that are no such tree.
#pragma once

#include "platform/four_cc.h"
#include "platform/memory.h"

namespace movara {

using AtomContainer = Block;

// An atom's byte offset in its container. An insertion or removal moves the atoms behind it, but
// not its own ancestors.
using Atom = std::int32_t;
constexpr Atom kRootAtom = 0;
constexpr Atom kNoAtom = 0;

using AtomID = std::uint32_t;
constexpr AtomID kAnyFreeID = 0;  // one more than the highest among the siblings of that type

// Indices count from 1 among the siblings of one type.
constexpr std::int32_t kLastAtom = 0;

MOVARA_CALL Result Atom_NewContainer(AtomContainer* container) noexcept;
MOVARA_CALL void Atom_DisposeContainer(AtomContainer container) noexcept;

// Inserts a copy of the data before the index-th sibling of the type, or last when there is none.
// The parent must hold no data. `inserted` may be null.
MOVARA_CALL Result Atom_InsertChild(AtomContainer container, Atom parent, FourCC type, AtomID id,
                                    std::int32_t index, std::size_t size, const void* data,
                                    Atom* inserted) noexcept;

// Appends copies of all the root atoms of `source`.
MOVARA_CALL Result Atom_InsertChildren(AtomContainer container, Atom parent,
                                       AtomContainer source) noexcept;

MOVARA_CALL Result Atom_Remove(AtomContainer container, Atom atom) noexcept;

// Finding nothing answers `kNoAtom` with the last error `AtomNotFound`. The out parameter may be
// null.
MOVARA_CALL Atom Atom_FindChildByID(AtomContainer container, Atom parent, FourCC type, AtomID id,
                                    std::int32_t* index) noexcept;
MOVARA_CALL Atom Atom_FindChildByIndex(AtomContainer container, Atom parent, FourCC type,
                                       std::int32_t index, AtomID* id) noexcept;
MOVARA_CALL std::int32_t Atom_CountChildrenOfType(AtomContainer container, Atom parent,
                                                  FourCC type) noexcept;

MOVARA_CALL Result Atom_GetID(AtomContainer container, Atom atom, AtomID* id) noexcept;

// The pointer is good until the container changes, and may be written through. The root has no
// data (`AtomNotFound`, so a failed look-up can be passed straight on), nor has any other parent.
MOVARA_CALL Result Atom_GetDataPointer(AtomContainer container, Atom atom, std::size_t* size,
                                       Byte** data) noexcept;

// Copies `size` bytes. Shorter data is `DamagedAtom`; so is longer data, unless `allowLonger`.
// `copied` may be null.
MOVARA_CALL Result Atom_CopyDataToBuffer(AtomContainer container, Atom atom, bool allowLonger,
                                         std::size_t size, void* buffer,
                                         std::size_t* copied) noexcept;

inline OwnedBlock MakeAtomContainer() {
    OwnedBlock container;
    Check(Atom_NewContainer(Out(container)));
    return container;
}

// `Atom_InsertChild` that throws its failure.
inline Atom InsertAtom(AtomContainer container, Atom parent, FourCC type, AtomID id,
                       std::int32_t index, std::span<const Byte> data = {}) {
    Atom inserted = kNoAtom;
    Check(
        Atom_InsertChild(container, parent, type, id, index, data.size(), data.data(), &inserted));
    return inserted;
}

// The atom's data; empty when it has none or cannot be reached.
inline std::span<Byte> AtomData(AtomContainer container, Atom atom) {
    std::size_t size = 0;
    Byte* data = nullptr;
    if (Atom_GetDataPointer(container, atom, &size, &data) != Result::Ok) return {};
    return {data, size};
}

}  // namespace movara
