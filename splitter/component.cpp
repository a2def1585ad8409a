/*
 * Answers the calls that the splitter component receives. The dispatcher passes each call to a
 * table, which picks the handler by selector. Opening attaches a storage to the instance, and the
 * later calls share it: they keep the progress procedure there, and an export reads it together
 * with the settings. Both export calls end in the same handler, which splits only a multi-node
 * movie of the second generation.
 */
#include "splitter/component.h"

#include "library/movie/movie_kind.h"
#include "platform/resources.h"
#include "splitter/settings.h"
#include "splitter/settings_dialog.h"
#include "splitter/split.h"

namespace movara::zarv {
namespace {

constexpr ComponentResult kSplitterVersion = 0x00010006;
constexpr ComponentDescription kNodeExporter{kExporterType, kMovieExporterSubtype, "vrwe"_cc};

void SplitterOpen(SplitterInstance* /*storage*/, ComponentInstance instance) {
    // The parameter has no name because the storage is made only here; the other handlers receive
    // what this call attaches.
    auto& storage = AttachNewStorage<SplitterInstance>(instance);
    storage.exporter = Comp_FindNext(nullptr, &kNodeExporter);
    storage.exporterFound = storage.exporter != nullptr;
    // The exporter starts switched on only when the search found one.
    storage.settings.useExporter = storage.exporterFound;
    storage.identity = ReadComponentIdentity(instance);
}

void SplitterClose(SplitterInstance* storage, ComponentInstance /*instance*/) {
    DisposeStorage(storage);
}

ComponentResult SplitterGetVersion(SplitterInstance* /*storage*/) {
    return kSplitterVersion;
}

ComponentResult SplitterCanDo(SplitterInstance* /*storage*/, Selector selector) {
    return kSplitterTable.CanDo(selector);
}

// Kept for the exports that follow. A further call replaces both the procedure and its value.
void SplitterSetProgressProc(SplitterInstance* storage, ProgressProc proc, RefValue refValue) {
    storage->progress = {proc, refValue};
}

void SplitterGetFileExtension(SplitterInstance* /*storage*/, FourCC* extension) {
    *Required(extension) = kMovieFileExtension;
}

void SplitterGetSourceMediaType(SplitterInstance* /*storage*/, FourCC* mediaType) {
    *Required(mediaType) = kWholeMoviesOnly;
}

// Accepts just the kind that an export would split. For other VR movies this answers false, while
// the export answers `Ok` and writes nothing.
void SplitterValidate(SplitterInstance* /*storage*/, Movie movie, Track /*track*/, bool* valid) {
    *Required(valid) = KindOfWholeMovie(movie) == kMultiNodeMovie2;
}

// Any setting other than 0 counts as on. The exporter's settings stay owned by the storage, so the
// storage must outlive the options.
SplitOptions OptionsOf(const SplitterInstance& storage) {
    const SplitterSettings& settings = storage.settings;
    return {.writeHtmlPage = settings.writeHtmlPage != 0,
            .showController = settings.showController != 0,
            .targetMyself = settings.targetMyself != 0,
            .output = {.overwriteFiles = settings.overwriteFiles != 0,
                       .useExporter = settings.useExporter != 0,
                       .exporter = storage.exporter,
                       .exporterSettings = storage.exporterSettings.get()}};
}

// `Ok` means that this is a VR movie of another kind, and that nothing was written.
Result SplitterExportToFile(SplitterInstance* storage, const FileSpec* location, Movie movie,
                            Track /*track*/, Time /*start*/, Time /*duration*/) {
    // Stays in place until the function returns, so it covers both the question about the kind and
    // the split itself.
    const WholeMovieActive active(movie);
    const FourCC kind = GetZarvMovieKind(movie);
    if (kind == kNotAVrMovie) return Result::InvalidMovie;
    if (kind != kMultiNodeMovie2) return Result::Ok;

    // Resource look-ups go to the current file alone, so this must live until the split is done.
    // Its status is not asked for: an export goes on even if the file cannot be opened.
    const OwnResourceFile resources(storage->instance);  // for the page's header
    // A null location throws `BadParameter` only here, so a movie of another kind is answered
    // before the location matters.
    SplitNodeMovies(movie, *Required(location), storage->progress, OptionsOf(*storage));
    // Success is not `Ok`: passing this answer to `Check` would throw, so a caller has to compare
    // it with `SplitCompleted`.
    return Result::SplitCompleted;
}

// Track, start and duration are handed on but not used there: the movie is always split as a
// whole.
Result SplitterExportToDataRef(SplitterInstance* storage, DataRef dataRef, FourCC dataRefType,
                               Movie movie, Track track, Time start, Time duration) {
    const FileSpec location = LocationOfDataRef(dataRef, dataRefType);
    return SplitterExportToFile(storage, &location, movie, track, start, duration);
}

}  // namespace

// `constinit` has the table built at compile time, so it is ready before any code runs. A new
// handler needs an entry here to be reached through the dispatcher.
constinit const DispatchTable kSplitterTable{
    Entry<&SplitterGetVersion>(Selector::GetVersion),
    Entry<&SplitterCanDo>(Selector::CanDo),
    Entry<&SplitterClose>(Selector::Close),
    Entry<&SplitterOpen>(Selector::Open),
    Entry<&SplitterExportToFile>(Selector::ExportToFile),
    Entry<&SplitterSetProgressProc>(Selector::SetProgressProc),
    Entry<&SplitterRunDialog>(Selector::RunDialog),
    Entry<&SplitterExportToDataRef>(Selector::ExportToDataRef),
    Entry<&SplitterValidate>(Selector::Validate),
    Entry<&SplitterGetSettings>(Selector::GetSettings),
    Entry<&SplitterSetSettings>(Selector::SetSettings),
    Entry<&SplitterGetFileExtension>(Selector::GetFileExtension),
    Entry<&SplitterGetSourceMediaType>(Selector::GetSourceMediaType),
};

ComponentResult ZarvSplitterComponentDispatch(const ComponentCall* call, void* storage) {
    return kSplitterTable.Dispatch(call, storage);
}

}  // namespace movara::zarv
