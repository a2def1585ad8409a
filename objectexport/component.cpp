/*
 * Turns component calls into calls of the exporter's functions by way of one dispatch table, and
 * keeps the state that lasts from the opening of an instance to its closing. Opening attaches the
 * storage and opens the base movie exporter in it; the calls that follow receive that storage.
 * Added sources wait in its list until an export takes the newest video source from it. Closing
 * releases the sources before the storage that holds them.
 */
#include "objectexport/component.h"

#include "objectexport/export.h"
#include "objectexport/settings.h"
#include "objectexport/settings_dialog.h"
#include "platform/resources.h"
#include "platform/system.h"

namespace movara::zarv {
namespace {

constexpr ComponentResult kVersion = 0x00010003;
constexpr ResourceID kFileTypeStrings = -19174;
constexpr std::int16_t kShortFileTypeString = 11;

// A failed query counts as no themed frames, so a system without the attribute is no error.
bool HasThemedFrames() {
    constexpr std::int32_t kThemedFramesBit = 1;
    std::int32_t appearance = 0;
    return Sys_QueryAttribute(kAppearanceAttribute, &appearance) == Result::Ok &&
           (appearance & kThemedFramesBit) != 0;
}

void ObjectExporterOpen(ObjectExporterInstance* /*storage*/, ComponentInstance instance) {
    auto& storage = AttachNewStorage<ObjectExporterInstance>(instance);
    Component base = Comp_FindNext(nullptr, &kBaseMovieExporter);
    Check(Comp_OpenInstanceChecked(base, Out(storage.baseExporter)));
    storage.themedFrames = HasThemedFrames();
}

void ObjectExporterClose(ObjectExporterInstance* storage, ComponentInstance /*instance*/) {
    // Closing can come without storage, for instance when opening failed before any was attached,
    // and then there is nothing to release.
    if (!storage) return;
    // Resetting comes first because it ends running compression sequences; clearing the list would
    // release the compressors without that.
    ResetDataSources(*storage);
    FreeDataSources(*storage);
    DisposeStorage(storage);
}

ComponentResult ObjectExporterGetVersion(ObjectExporterInstance* /*storage*/) {
    return kVersion;
}

// Declared ahead because the table needs its address, while its body needs the finished table.
ComponentResult ObjectExporterCanDo(ObjectExporterInstance* storage, Selector selector);

void ObjectExporterSetProgressProc(ObjectExporterInstance* storage, ProgressProc proc,
                                   RefValue refValue) {
    storage->progress = {proc, refValue};
}

void ObjectExporterAddDataSource(ObjectExporterInstance* storage, FourCC mediaType, TimeScale scale,
                                 TrackID* trackID, SourcePropertyProc propertyProc,
                                 SourceDataProc dataProc, RefValue refValue) {
    Require(scale > 0 && dataProc && propertyProc && mediaType == kVideoMedia,
            Result::BadParameter);
    // New sources go to the front, which is why FindDataSource meets the newest first. IDs count
    // from 1: with two sources added, the third gets 2 + 1 = 3. The count rises only after the
    // insertion, so an insertion that throws leaves list and count in step.
    storage->dataSources.push_front({.mediaType = mediaType,
                                     .trackID = storage->dataSourceCount + 1,
                                     .timeScale = scale,
                                     .procs = SourceProcs{propertyProc, dataProc, refValue}});
    ++storage->dataSourceCount;
    if (trackID) *trackID = storage->dataSourceCount;
}

// A movie qualifies only if it has both a video and an object track, and the track passed in is
// not itself a video track.
void ObjectExporterValidate(ObjectExporterInstance* /*storage*/, Movie movie, Track track,
                            bool* valid) {
    *Required(valid) = MediaTypeOf(track) != kVideoMedia && LastTrackOfType(movie, kVideoMedia) &&
                       LastTrackOfType(movie, kObjectMedia);
}

void ObjectExporterGetFileExtension(ObjectExporterInstance* /*storage*/, FourCC* extension) {
    *Required(extension) = kMovieFileExtension;
}

Result ObjectExporterGetShortFileTypeString(ObjectExporterInstance* storage, CountedString* text) {
    return Comp_GetResourceString(storage->instance, text, kFileTypeStrings, kShortFileTypeString);
}

void ObjectExporterGetSourceMediaType(ObjectExporterInstance* /*storage*/, FourCC* type) {
    *Required(type) = kWholeMoviesOnly;
}

constexpr DispatchTable kObjectExporterTable{
    Entry<&ObjectExporterGetVersion>(Selector::GetVersion),
    Entry<&ObjectExporterCanDo>(Selector::CanDo),
    Entry<&ObjectExporterClose>(Selector::Close),
    Entry<&ObjectExporterOpen>(Selector::Open),
    Entry<&ObjectExporterExportToFile>(Selector::ExportToFile),
    Entry<&ObjectExporterSetProgressProc>(Selector::SetProgressProc),
    Entry<&ObjectExporterSettingsDialog>(Selector::RunDialog),
    Entry<&ObjectExporterExportToDataRef>(Selector::ExportToDataRef),
    Entry<&ObjectExporterExportFromSources>(Selector::ExportFromSources),
    Entry<&ObjectExporterAddDataSource>(Selector::AddDataSource),
    Entry<&ObjectExporterValidate>(Selector::Validate),
    Entry<&ObjectExporterGetSettings>(Selector::GetSettings),
    Entry<&ObjectExporterSetSettings>(Selector::SetSettings),
    Entry<&ObjectExporterGetFileExtension>(Selector::GetFileExtension),
    Entry<&ObjectExporterGetShortFileTypeString>(Selector::GetShortFileTypeString),
    Entry<&ObjectExporterGetSourceMediaType>(Selector::GetSourceMediaType),
};

ComponentResult ObjectExporterCanDo(ObjectExporterInstance* /*storage*/, Selector selector) {
    return kObjectExporterTable.CanDo(selector);
}

}  // namespace

MOVARA_DISPATCHER ComponentResult SpitVRObjectComponentDispatch(const ComponentCall* call,
                                                                void* storage) {
    return kObjectExporterTable.Dispatch(call, storage);
}

}  // namespace movara::zarv
