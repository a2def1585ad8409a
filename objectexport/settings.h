// The exporter's settings: the standard compressor's, the block size and the target size.
#pragma once

#include "objectexport/instance.h"

namespace movara::zarv {

// Root atoms beside the compressor's own. Each holds a big-endian 32-bit number.
constexpr FourCC kBlockSizeAtom = "bsiz"_cc;
constexpr FourCC kTargetSizeAtom = "tsiz"_cc;  // whole kilobytes

void ObjectExporterGetSettings(ObjectExporterInstance* storage, AtomContainer* settings);

// What the container leaves out stays as it is. A damaged size is answered after the rest is read.
Result ObjectExporterSetSettings(ObjectExporterInstance* storage, AtomContainer settings);

OwnedInstance OpenCompressor();

// Null when the system has no standard compressor. Any other failure is thrown.
OwnedInstance OpenCompressorIfPresent();

// Gives a compressor the preferences and, unless it is null, a whole state.
void SetCompressorState(ComponentInstance compressor, AtomContainer state,
                        std::uint32_t preferences = kCompressorPreferences);
OwnedBlock GetCompressorState(ComponentInstance compressor);

void BuiltInCompressionDefaults(ComponentInstance compressor);

// A new state: the built-in defaults, or the compressor's own if it refuses those.
OwnedBlock MakeDefaultSettings();

void PushSettingsToBaseExporter(const ObjectExporterInstance& storage);

// The compression settings, and in their place whatever the source answers for itself.
SourceSettings ReadSourceSettings(const ObjectExporterInstance& storage,
                                  const ExportDataSource& source);

}  // namespace movara::zarv
