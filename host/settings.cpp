/*
 * Edits an exporter's settings in a container of atoms, which is fetched, changed and handed back
 * as a whole. Single atoms are replaced directly, while codec, quality and data rate go through a
 * compressor component that reads and writes its own atoms. A separate query searches the
 * framework's codec list for a type.
 */
#include "host/settings.h"

#include "platform/compressor.h"
#include "platform/exporters.h"

namespace movara::host {
namespace {

// Every settings atom has this ID.
constexpr AtomID kSettingID = 1;

Atom FindSetting(AtomContainer settings, Atom parent, FourCC type) {
    return Checked(Atom_FindChildByID(settings, parent, type, kSettingID, nullptr));
}

void MakeChange(AtomContainer settings, const SettingChange& change) {
    const Atom parent =
        change.parent == FourCC::None ? kRootAtom : FindSetting(settings, kRootAtom, change.parent);
    Check(Atom_Remove(settings, FindSetting(settings, parent, change.type)));
    InsertAtom(settings, parent, change.type, kSettingID, kLastAtom, change.data);
}

template <typename Record, typename Edit>
void EditCompressorSetting(ComponentInstance compressor, FourCC setting, Edit edit) {
    Record record;
    // The record is read whole before the edit, so fields that the edit leaves alone go back
    // unchanged.
    Check(Compress_GetSetting(compressor, setting, &record));
    edit(record);
    Check(Compress_SetSetting(compressor, setting, &record));
}

// The compressor's atoms are its own business, so they are changed through it.
void ChangeCompression(AtomContainer settings, const Request& request) {
    OwnedInstance owner;
    Check(Comp_OpenDefaultChecked(kCompressorType, kCompressorSubtype, Out(owner)));
    ComponentInstance compressor = owner.get();
    // Loading the exporter's atoms first keeps its values, and not the compressor's defaults, for
    // whatever the request does not name.
    Check(Compress_SettingsFromAtoms(compressor, settings));

    EditCompressorSetting<SpatialSettings>(compressor, kSpatialSetting, [&](auto& spatial) {
        if (request.codecType) spatial.codecType = *request.codecType;
        if (request.quality) spatial.quality = *request.quality;
    });
    EditCompressorSetting<TemporalSettings>(compressor, kTemporalSetting, [&](auto& temporal) {
        if (request.quality) temporal.quality = *request.quality;
    });
    EditCompressorSetting<DataRateSettings>(compressor, kDataRateSetting, [&](auto& rate) {
        if (request.dataRate) rate.dataRate = *request.dataRate;
    });

    OwnedBlock changed;
    Check(Compress_SettingsToAtoms(compressor, Out(changed)));
    // The old atom has to go first, or the insertion would leave two sets of compressor settings
    // side by side.
    Check(Atom_Remove(settings, FindSetting(settings, kRootAtom, kCompressorSettingsAtom)));
    Check(Atom_InsertChildren(settings, kRootAtom, changed.get()));
}

}  // namespace

void ApplySettings(const Request& request, ComponentInstance exporter) {
    OwnedBlock settings;
    Check(CodeOf(Exporter_GetSettings(exporter, Out(settings))));
    for (const SettingChange& change : request.changes) MakeChange(settings.get(), change);
    // This runs after the single changes and starts from their result, so a named codec, quality
    // or data rate wins over a change to the same value. A data rate of 0 counts as named, since
    // only its presence is tested.
    if (request.codecType || request.quality || request.dataRate) {
        ChangeCompression(settings.get(), request);
    }
    Check(CodeOf(Exporter_SetSettings(exporter, settings.get())));
}

bool CanCompressWith(FourCC codecType) {
    OwnedCodecList list;
    Check(Image_ListCodecNames(Out(list), true));
    return std::any_of(list->names, list->names + list->count,
                       [&](const CodecName& codec) { return codec.codecType == codecType; });
}

}  // namespace movara::host
