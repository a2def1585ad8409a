#include "splitter/settings.h"

#include "library/util/shell/settings_atom.h"

namespace movara::zarv {
namespace {

struct FlagAtom {
    FourCC type;
    std::uint8_t SplitterSettings::*flag;
};

constexpr std::array kFlagAtoms{
    FlagAtom{kWriteHtmlPageAtom, &SplitterSettings::writeHtmlPage},
    FlagAtom{kOverwriteFilesAtom, &SplitterSettings::overwriteFiles},
    FlagAtom{kUseExporterAtom, &SplitterSettings::useExporter},
    FlagAtom{kShowControllerAtom, &SplitterSettings::showController},
    FlagAtom{kTargetMyselfAtom, &SplitterSettings::targetMyself},
};

}  // namespace

void SplitterGetSettings(SplitterInstance* storage, AtomContainer* settings) {
    Required(settings);
    OwnedBlock container = MakeAtomContainer();
    const SettingsAtom own = SettingsAtom::Insert(container.get(), kSplitterSettingsAtom);
    for (const auto& [type, flag] : kFlagAtoms) own.Put(type, storage->settings.*flag);
    *settings = container.release();
}

void SplitterSetSettings(SplitterInstance* storage, AtomContainer settings) {
    const SettingsAtom own = SettingsAtom::Find(settings, kSplitterSettingsAtom);
    for (const auto& [type, flag] : kFlagAtoms) {
        storage->settings.*flag = own.Get<std::uint8_t>(type).value_or(1);
    }
}

}  // namespace movara::zarv
