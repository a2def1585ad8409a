// The splitter's five flags: in a settings container, and as check boxes of its dialog. The
// exporter's own settings are not part of them.
#pragma once

#include "platform/dialogs.h"
#include "splitter/instance.h"

namespace movara::zarv {

constexpr FourCC kSplitterSettingsAtom = "VRSp"_cc;

// Its children, of one byte each.
constexpr FourCC kWriteHtmlPageAtom = "Ghtm"_cc;
constexpr FourCC kOverwriteFilesAtom = "Owfi"_cc;
constexpr FourCC kUseExporterAtom = "Usef"_cc;
constexpr FourCC kShowControllerAtom = "Shco"_cc;
constexpr FourCC kTargetMyselfAtom = "Tgtm"_cc;

// The dialog's check boxes.
constexpr ItemNumber kWriteHtmlPageBox = 3;
constexpr ItemNumber kOverwriteFilesBox = 4;
constexpr ItemNumber kUseExporterBox = 5;
constexpr ItemNumber kShowControllerBox = 7;
constexpr ItemNumber kTargetMyselfBox = 8;

struct SplitterFlag {
    FourCC atom;
    ItemNumber checkBox;
    std::uint8_t SplitterSettings::*value;
};

// In the order of the atoms in a container.
inline constexpr std::array kSplitterFlags{
    SplitterFlag{kWriteHtmlPageAtom, kWriteHtmlPageBox, &SplitterSettings::writeHtmlPage},
    SplitterFlag{kOverwriteFilesAtom, kOverwriteFilesBox, &SplitterSettings::overwriteFiles},
    SplitterFlag{kUseExporterAtom, kUseExporterBox, &SplitterSettings::useExporter},
    SplitterFlag{kShowControllerAtom, kShowControllerBox, &SplitterSettings::showController},
    SplitterFlag{kTargetMyselfAtom, kTargetMyselfBox, &SplitterSettings::targetMyself},
};

void SplitterGetSettings(SplitterInstance* storage, AtomContainer* settings);

// A flag that the container does not hold is turned on.
void SplitterSetSettings(SplitterInstance* storage, AtomContainer settings);

}  // namespace movara::zarv
