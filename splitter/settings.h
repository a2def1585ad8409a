// The splitter's settings as an atom container. The exporter's own are not part of it.
#pragma once

#include "splitter/instance.h"

namespace movara::zarv {

constexpr FourCC kSplitterSettingsAtom = "VRSp"_cc;

// Its children, of one byte each.
constexpr FourCC kWriteHtmlPageAtom = "Ghtm"_cc;
constexpr FourCC kOverwriteFilesAtom = "Owfi"_cc;
constexpr FourCC kUseExporterAtom = "Usef"_cc;
constexpr FourCC kShowControllerAtom = "Shco"_cc;
constexpr FourCC kTargetMyselfAtom = "Tgtm"_cc;

void SplitterGetSettings(SplitterInstance* storage, AtomContainer* settings);

// A flag that the container does not hold is turned on.
void SplitterSetSettings(SplitterInstance* storage, AtomContainer settings);

}  // namespace movara::zarv
