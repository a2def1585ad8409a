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

bool HasThemedFrames() {
    constexpr std::int32_t kThemedFramesBit = 1;
    std::int32_t appearance = 0;
    return Sys_QueryAttribute(kAppearanceAttribute, &appearance) == Result::Ok &&
           (appearance & kThemedFramesBit) != 0;
}

void ObjectExporterOpen(ObjectExporterInstance* /*self*/, ComponentInstance instance) {
    auto& self = AttachNewStorage<ObjectExporterInstance>(instance);
    Component base = Comp_FindNext(nullptr, &kBaseMovieExporter);
    Check(Comp_OpenInstanceChecked(base, Out(self.baseExporter)));
    self.themedFrames = HasThemedFrames();
}

void ObjectExporterClose(ObjectExporterInstance* self, ComponentInstance /*instance*/) {
    if (!self) return;
    ResetDataSources(*self);
    FreeDataSources(*self);
    DisposeStorage(self);
}

ComponentResult ObjectExporterGetVersion(ObjectExporterInstance* /*self*/) {
    return kVersion;
}

ComponentResult ObjectExporterCanDo(ObjectExporterInstance* self, Selector selector);

void ObjectExporterSetProgressProc(ObjectExporterInstance* self, ProgressProc proc,
                                   RefValue refValue) {
    self->progress = {proc, refValue};
}

void ObjectExporterAddDataSource(ObjectExporterInstance* self, FourCC mediaType, TimeScale scale,
                                 TrackID* trackID, SourcePropertyProc propertyProc,
                                 SourceDataProc dataProc, RefValue refValue) {
    Require(scale > 0 && dataProc && propertyProc && mediaType == kVideoMedia,
            Result::BadParameter);
    self->dataSources.push_front({.mediaType = mediaType,
                                  .trackID = self->dataSourceCount + 1,
                                  .timeScale = scale,
                                  .procs = SourceProcs{propertyProc, dataProc, refValue}});
    ++self->dataSourceCount;
    if (trackID) *trackID = self->dataSourceCount;
}

void ObjectExporterValidate(ObjectExporterInstance* /*self*/, Movie movie, Track track,
                            bool* valid) {
    *Required(valid) = MediaTypeOf(track) != kVideoMedia && LastTrackOfType(movie, kVideoMedia) &&
                       LastTrackOfType(movie, kObjectMedia);
}

void ObjectExporterGetFileExtension(ObjectExporterInstance* /*self*/, FourCC* extension) {
    *Required(extension) = kMovieFileExtension;
}

Result ObjectExporterGetShortFileTypeString(ObjectExporterInstance* self, CountedString* text) {
    return Comp_GetResourceString(self->instance, text, kFileTypeStrings, kShortFileTypeString);
}

void ObjectExporterGetSourceMediaType(ObjectExporterInstance* /*self*/, FourCC* type) {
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

ComponentResult ObjectExporterCanDo(ObjectExporterInstance* /*self*/, Selector selector) {
    return kObjectExporterTable.CanDo(selector);
}

}  // namespace

MOVARA_DISPATCHER ComponentResult SpitVRObjectComponentDispatch(const ComponentCall* call,
                                                                void* storage) {
    return kObjectExporterTable.Dispatch(call, storage);
}

}  // namespace movara::zarv
