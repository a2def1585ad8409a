/*
 * Flattens a movie into a new file beside it, then deletes the original once that has succeeded
 * and the movie is closed.
 */
#include "flattener/scrolling/self_contained_copy.h"

#include "platform/text.h"

namespace movara::zarv {
namespace {

void FlattenMovieOf(CMovieFile& source, const FileSpec& location) {
    const ScopeExit close([&] { source.CloseMovie(); });
    // An existing file is replaced, so the same name would overwrite the movie being read. The
    // guard above is already set, so a refusal closes the source too.
    Require(!Text_StringsMatch(&source.GetFileSpec().name, &location.name, false, false),
            Result::BadParameter);
    source.OpenMovie(Permission::Read);
    Check(Movie_FlattenDataToFile(source.GetMovie(), kHeaderInDataFork | kHeaderBeforeData,
                                  &location, kMovieCreator, Script::Current, kReplaceExistingFile));
}

}  // namespace

void SaveSelfContainedCopy(CMovieFile& source, const CountedString& name) {
    FileSpec location = source.GetFileSpec();
    location.name = name;
    FlattenMovieOf(source, location);
    source.DeleteFile(/*throwFailure=*/false);
}

}  // namespace movara::zarv
