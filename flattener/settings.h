// The flattener's settings as an atom container: the standard compressor's own atoms, which carry
// the preview's compression, and one atom with the preview settings as its children.
#pragma once

#include "flattener/instance.h"

namespace movara::zarv {

constexpr FourCC kFlattenerSettingsAtom = "VRWe"_cc;
constexpr FourCC kPreviewResolutionAtom = "PRes"_cc;  // 16 bits
constexpr FourCC kPictureLocationAtom = "ISpe"_cc;    // a file location
constexpr FourCC kMakePreviewAtom = "Prev"_cc;        // these three: one byte, 0 or 1
constexpr FourCC kUsePictureAtom = "IPre"_cc;
constexpr FourCC kBlurAtom = "Blur"_cc;

// The standard compressor; `CodecNotFound` when it cannot be opened.
OwnedInstance OpenCompressorWith(const SpatialSettings& spatial);

// The container is the caller's in both. Whatever a container lacks goes back to its default.
void FlattenerGetSettings(FlattenerInstance* storage, AtomContainer* settings);
Result FlattenerSetSettings(FlattenerInstance* storage, AtomContainer settings);

}  // namespace movara::zarv
