/*
 * Turns a node's temporary movie into its final file. `WriteNodeMovie` owns the temporary file,
 * checks the name, opens the movie for reading and hands it to the exporter or flattens it.
 * Because of that ownership, the temporary file goes on a return and on a throw alike.
 */
#include "splitter/node_output.h"

#include "platform/system.h"
#include "platform/text.h"

namespace movara::zarv {
namespace {

// Stricter than `FileSpecExists`: a look-up that fails is no licence to overwrite.
void RequireFreeName(const FileSpec& location) {
    FileSpec found;
    const Result lookUp = File_MakeSpec(location.volume, location.folder, &location.name, &found);
    // Only "not found" lets the split go on. A name that is found becomes `FileBusy`; another
    // failure is thrown as it came.
    if (lookUp != Result::FileNotFound) Fail(lookUp == Result::Ok ? Result::FileBusy : lookUp);
}

void WriteThrough(ComponentInstance exporter, AtomContainer settings, Movie movie,
                  const FileSpec& location) {
    if (settings) Check(CodeOf(Exporter_SetSettings(exporter, settings)));
    Check(CodeOf(Exporter_WriteFile(exporter, &location, movie, nullptr, 0, 0)));
}

void WriteDirectly(Movie movie, const FileSpec& location) {
    std::int16_t resourceID = -1;
    Check(Movie_FlattenToFile(movie, kHeaderInDataFork | kHeaderBeforeData, &location,
                              kMovieCreator, Script::Current,
                              kReplaceExistingFile | kWithoutResourceFork, &resourceID, nullptr));
}

}  // namespace

TemporaryMovieFile::TemporaryMovieFile(const FileSpec& location) : CMovieFile(location) {
    // A throw here keeps this class's destructor from running, so a file that was there before is
    // not deleted.
    Check(File_Create(&location, kMovieCreator, kMovieFileType, Script::Roman));
}

TemporaryMovieFile::~TemporaryMovieFile() {
    // The movie is closed first, so that its file is not deleted while open.
    CloseMovie();
    DeleteFile(false);
}

void WriteNodeMovie(std::unique_ptr<TemporaryMovieFile> temporary, const CountedString& name,
                    const NodeOutput& output) {
    FileSpec location = temporary->GetFileSpec();
    location.name = name;
    if (!output.overwriteFiles) RequireFreeName(location);

    temporary->OpenMovie(Permission::Read);
    const OwnedInstance exporter(output.useExporter ? Comp_OpenInstance(output.exporter) : nullptr);
    // Only an exporter that does not open leads to the direct way. One that opens and then fails
    // throws.
    if (exporter) {
        WriteThrough(exporter.get(), output.exporterSettings, temporary->GetMovie(), location);
    } else {
        WriteDirectly(temporary->GetMovie(), location);
    }
}

void ShowDebugNumber(std::int32_t number) {
    CountedString text;
    Text_FormatDecimal(number, &text);
    Sys_ShowDebugText(&text);
}

}  // namespace movara::zarv
