/*
 * Carries the flags between an instance and a settings container. Both directions walk
 * `kSplitterFlags`, so an entry added to that table is written and read without a change here.
 */
#include "splitter/settings.h"

#include "library/util/shell/settings_atom.h"

namespace movara::zarv {

void SplitterGetSettings(SplitterInstance* storage, AtomContainer* settings) {
    Required(settings);
    // Owned here until complete: a throw frees it and leaves `*settings` unset.
    OwnedBlock container = MakeAtomContainer();
    const SettingsAtom own = SettingsAtom::Insert(container.get(), kSplitterSettingsAtom);
    for (const SplitterFlag& flag : kSplitterFlags) {
        own.Put(flag.atom, storage->settings.*flag.value);
    }
    *settings = container.release();
}

void SplitterSetSettings(SplitterInstance* storage, AtomContainer settings) {
    const SettingsAtom own = SettingsAtom::Find(settings, kSplitterSettingsAtom);
    for (const SplitterFlag& flag : kSplitterFlags) {
        storage->settings.*flag.value = own.Get<std::uint8_t>(flag.atom).value_or(1);
    }
}

}  // namespace movara::zarv
