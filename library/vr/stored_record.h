// Building, reading and patching the records in atoms.
#pragma once

#include "library/vr/records.h"
#include "platform/movies.h"

namespace movara::zarv {

// Inserts a host-order record in stored order.
template <typename Record>
Atom InsertRecord(AtomContainer container, Atom parent, AtomID id, std::int32_t index,
                  Record record) {
    Record::kSwap(record);
    return InsertAtom(container, parent, Record::kAtomType, id, index, BytesOfRecord(record));
}

// A record where it lies in its container, good until the container changes. The atom may be
// shorter than the record: reaching for what it does not hold throws `DamagedAtom`.
template <typename Record>
class StoredRecord {
    template <typename Field>
    struct ValueOf {
        static_assert(std::is_scalar_v<Field>);
        using Type = Field;
    };

    template <typename Value>
    struct ValueOf<BigEndian<Value>> {
        using Type = Value;
    };

public:
    explicit StoredRecord(std::span<Byte> bytes) : bytes_(bytes) {}

    // Throws when the atom's data cannot be reached.
    static StoredRecord At(AtomContainer container, Atom atom) {
        std::size_t size = 0;
        Byte* data = nullptr;
        Check(Atom_GetDataPointer(container, atom, &size, &data));
        return StoredRecord({data, size});
    }

    // The parent's one atom of the type. Throws when it is missing or its data cannot be reached.
    static StoredRecord Find(AtomContainer container, Atom parent = kRootAtom,
                             FourCC type = Record::kAtomType) {
        return At(container,
                  Checked(Atom_FindChildByID(container, parent, type, kOnlyAtom, nullptr)));
    }

    // The same, but what cannot be found is a record that holds no field.
    static StoredRecord FindOrEmpty(AtomContainer container, Atom parent = kRootAtom,
                                    FourCC type = Record::kAtomType) {
        const Atom atom = Atom_FindChildByID(container, parent, type, kOnlyAtom, nullptr);
        return StoredRecord(AtomData(container, atom));
    }

    [[nodiscard]] bool IsWhole() const { return bytes_.size() >= sizeof(Record); }

    // The whole record in host order.
    [[nodiscard]] Record Read() const {
        auto record = RecordFromBytes<Record>(bytes_, Result::DamagedAtom);
        Record::kSwap(record);
        return record;
    }

    // Writes those fields of a host-order record over their stored forms, all of them or, when the
    // atom is too short for one, none. The rest stays as stored, which may be what somebody else
    // patched.
    template <typename... Field>
    void Patch(Record record, Field Record::*... fields) const {
        Require((Holds(fields) && ...), Result::DamagedAtom);
        Record::kSwap(record);
        (std::ranges::copy(BytesOfRecord(record.*fields), AddressOf(fields)), ...);
    }

    template <typename Field>
    [[nodiscard]] bool Holds(Field Record::*field) const {
        return OffsetOf(field) + sizeof(Field) <= bytes_.size();
    }

    template <typename Field>
    [[nodiscard]] auto Get(Field Record::*field) const {
        return LoadBigEndian<typename ValueOf<Field>::Type>(AddressOf(field));
    }

    template <typename Field>
    void Set(Field Record::*field, typename ValueOf<Field>::Type value) const {
        StoreBigEndian(AddressOf(field), value);
    }

private:
    template <typename Field>
    static std::size_t OffsetOf(Field Record::*field) {
        static const Record kModel{};
        return reinterpret_cast<const Byte*>(&(kModel.*field)) - BytesOfRecord(kModel).data();
    }

    template <typename Field>
    [[nodiscard]] Byte* AddressOf(Field Record::*field) const {
        Require(Holds(field), Result::DamagedAtom);
        return bytes_.data() + OffsetOf(field);
    }

    std::span<Byte> bytes_;
};

}  // namespace movara::zarv
