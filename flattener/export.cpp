/*
 * Exports a VR movie by finding out its kind and handing it to the writer for that kind. The data
 * reference entry works out a file location and then goes through the file entry. Only the two
 * panorama kinds get a preview, whose settings are gathered, with a question to the user if need
 * be, before the writer is called.
 */
#include "flattener/export.h"

#include "flattener/writers/writers.h"
#include "library/movie/movie_kind.h"
#include "library/pixels/importable.h"
#include "platform/catalog.h"

namespace movara::zarv {
namespace {

// In the sense of a file filter: true hides the file, because no importer takes it.
bool IsImportablePictureFile(const CountedString& name, FourCC fileType) {
    return !ImporterTakesFile(name, fileType);
}

bool PictureFileFilter(const CatalogInfo* candidate) {
    return IsImportablePictureFile(*candidate->name, candidate->fileType);
}

std::optional<FileSpec> ChoosePreviewPicture() {
    OpenFileReply reply;
    File_AskForFileToOpen(PictureFileFilter, 0, nullptr, &reply);
    return reply.chosen ? std::optional(reply.file) : std::nullopt;
}

// Asks the user for the picture file when the settings want one.
std::optional<PreviewBlock> PreviewToMake(const FlattenerInstance& storage) {
    const PreviewSettings& settings = storage.preview;
    // An empty answer tells the writer to make no preview, which is different from a cancelled
    // dialog.
    if (!settings.makePreview) return std::nullopt;
    PreviewBlock block{.resolutionDivisor = settings.resolutionDivisor,
                       .spatial = storage.spatial,
                       .blur = settings.blur,
                       .usePicture = settings.usePicture};
    if (block.usePicture) {
        // Cancelling the dialog fails the whole export with Cancelled. The writer has not been
        // called by then, because this runs while its arguments are worked out.
        block.pictureLocation = *Required(ChoosePreviewPicture(), Result::Cancelled);
    }
    return block;
}

}  // namespace

Result FlattenerExportToFile(FlattenerInstance* storage, const FileSpec* destination, Movie movie,
                             Track /*track*/, Time /*start*/, Time /*duration*/) {
    const FlattenJob job{Required(movie, Result::InvalidMovie), *Required(destination),
                         storage->progress};
    // Lives until the function returns, so it covers both the test of the movie's kind and the
    // writing.
    const WholeMovieActive active(movie);
    switch (GetZarvMovieKind(movie)) {
        case kPanoramaMovie1: return FlattenPanoramaMovie1(job, PreviewToMake(*storage));
        case kPanoramaMovie2: return FlattenPanoramaMovie2(job, PreviewToMake(*storage));
        case kObjectMovie1: return FlattenObjectMovie1(job);
        case kObjectMovie2: return FlattenObjectMovie2(job);
        case kNotAVrMovie: return Result::InvalidMovie;
        // Any other kind, such as a movie of several nodes, is answered with Ok and no writer
        // runs.
        default: return Result::Ok;
    }
}

Result FlattenerExportToDataRef(FlattenerInstance* storage, DataRef dataRef, FourCC dataRefType,
                                Movie movie, Track track, Time start, Time duration) {
    const FileSpec destination = LocationOfDataRef(dataRef, dataRefType);
    return FlattenerExportToFile(storage, &destination, movie, track, start, duration);
}

}  // namespace movara::zarv
