#pragma once

#include <optional>

#include "library/vr/codes.h"

namespace movara::zarv {

// A component's own atom at the root of a settings container, with one child for each setting.
// Values go in and come out as the bytes they occupy.
class SettingsAtom {
public:
    static SettingsAtom Insert(AtomContainer container, FourCC type) {
        return {container, InsertAtom(container, kRootAtom, type, kOnlyAtom, kLastAtom)};
    }

    // One that is not there holds no settings.
    static SettingsAtom Find(AtomContainer container, FourCC type) {
        return {container, Atom_FindChildByID(container, kRootAtom, type, kOnlyAtom, nullptr)};
    }

    template <typename Value>
    void Put(FourCC type, const Value& value) const {
        InsertAtom(container_, atom_, type, kOnlyAtom, kLastAtom, BytesOfRecord(value));
    }

    // Nothing unless the setting is there and has exactly the right size.
    template <typename Value>
    [[nodiscard]] std::optional<Value> Get(FourCC type) const {
        if (atom_ == kNoAtom) return std::nullopt;
        const std::span<const Byte> data =
            AtomData(container_, Atom_FindChildByID(container_, atom_, type, kOnlyAtom, nullptr));
        if (data.size() != sizeof(Value)) return std::nullopt;
        return RecordFromBytes<Value>(data, Result::DamagedAtom);
    }

private:
    SettingsAtom(AtomContainer container, Atom atom) : container_(container), atom_(atom) {}

    AtomContainer container_;
    Atom atom_;
};

}  // namespace movara::zarv
