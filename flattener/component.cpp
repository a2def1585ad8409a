/*
 * Connects the flattener to its host: each call arrives at one entry point, and a constant table
 * picks the handler by selector. Open attaches a new FlattenerInstance to the component instance,
 * later calls are handed it as their storage, and Close disposes of it. The small queries are
 * answered here without using that storage, while exports and settings are handled elsewhere and
 * merely listed in the table.
 */
#include "flattener/component.h"

#include "flattener/export.h"
#include "flattener/settings.h"
#include "flattener/settings_dialog.h"
#include "library/movie/movie_kind.h"

namespace movara::zarv {
namespace {

constexpr ComponentResult kFlattenerVersion = 0x00010007;

ComponentResult FlattenerGetVersion(FlattenerInstance* /*storage*/) {
    return kFlattenerVersion;
}

// Answers from the table itself, so a selector added there is reported without a change here.
ComponentResult FlattenerCanDo(FlattenerInstance* /*storage*/, Selector selector) {
    return kFlattenerTable.CanDo(selector);
}

// The storage argument goes unused because Open is what creates the storage.
void FlattenerOpen(FlattenerInstance* /*storage*/, ComponentInstance instance) {
    auto& storage = AttachNewStorage<FlattenerInstance>(instance);
    storage.identity = ReadComponentIdentity(instance);
}

void FlattenerClose(FlattenerInstance* storage, ComponentInstance /*instance*/) {
    DisposeStorage(storage);
}

// Replaces any earlier procedure and its reference value together, so the two stay a pair.
void FlattenerSetProgressProc(FlattenerInstance* storage, ProgressProc proc, RefValue refValue) {
    storage->progress = {proc, refValue};
}

// The movie is judged as a whole and the track ignored, which agrees with the source type reported
// below.
void FlattenerValidate(FlattenerInstance* /*storage*/, Movie movie, Track /*track*/, bool* valid) {
    const FourCC kind = KindOfWholeMovie(movie);
    *Required(valid) = kind == kPanoramaMovie1 || kind == kPanoramaMovie2 ||
                       kind == kObjectMovie1 || kind == kObjectMovie2;
}

void FlattenerGetFileExtension(FlattenerInstance* /*storage*/, FourCC* extension) {
    *Required(extension) = kMovieFileExtension;
}

void FlattenerGetSourceMediaType(FlattenerInstance* /*storage*/, FourCC* mediaType) {
    *Required(mediaType) = kWholeMoviesOnly;
}

}  // namespace

// constinit has the table built at compile time, so no call can come before it is ready. A new
// handler needs an entry here to be reached.
constinit const DispatchTable kFlattenerTable{
    Entry<&FlattenerGetVersion>(Selector::GetVersion),
    Entry<&FlattenerCanDo>(Selector::CanDo),
    Entry<&FlattenerClose>(Selector::Close),
    Entry<&FlattenerOpen>(Selector::Open),
    Entry<&FlattenerExportToFile>(Selector::ExportToFile),
    Entry<&FlattenerSetProgressProc>(Selector::SetProgressProc),
    Entry<&FlattenerSettingsDialog>(Selector::RunDialog),
    Entry<&FlattenerExportToDataRef>(Selector::ExportToDataRef),
    Entry<&FlattenerValidate>(Selector::Validate),
    Entry<&FlattenerGetSettings>(Selector::GetSettings),
    Entry<&FlattenerSetSettings>(Selector::SetSettings),
    Entry<&FlattenerGetFileExtension>(Selector::GetFileExtension),
    Entry<&FlattenerGetSourceMediaType>(Selector::GetSourceMediaType),
};

ComponentResult ZarvFlattenerComponentDispatch(const ComponentCall* call, void* storage) {
    return kFlattenerTable.Dispatch(call, storage);
}

}  // namespace movara::zarv
