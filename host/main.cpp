// zarv-export: loads the plug-in and asks one of its components to export a movie.
#include <cstdio>

#include "framework/controls.h"
#include "host/destination.h"
#include "host/plug_in.h"
#include "host/problem.h"
#include "host/progress_bar.h"
#include "host/settings.h"
#include "platform/movie_files.h"

namespace movara::host {
namespace {

namespace fs = std::filesystem;

OwnedInstance OpenExporter(Command command) {
    std::error_code unknown;
    // On Linux this link leads to the running program, so the plug-in is found in the lib folder
    // next to the program's own, whatever the current folder is.
    const fs::path program = fs::read_symlink("/proc/self/exe", unknown);
    const PlugIn plugIn = RegisterPlugIn(program.parent_path() / "../lib");
    OwnedInstance exporter;
    Check(Comp_OpenInstanceChecked(command == Command::Flatten ? plugIn.flattener
                                   : command == Command::Split ? plugIn.splitter
                                                               : plugIn.objectExporter,
                                   Out(exporter)));
    return exporter;
}

OwnedMovie LoadSource(const fs::path& source) {
    const FileSpec location = LocationOf(source);
    OwnedMovie movie;
    FileRef file = kClosedFile;
    Result result = File_OpenMovieFile(&location, &file, Permission::Read);
    if (result == Result::Ok) {
        // The result is kept instead of thrown, so that the file is closed whether or not the
        // movie loads.
        result = Movie_LoadFromFile(Out(movie), file, nullptr, nullptr, 0, nullptr);
        File_CloseMovieFile(file);
    }
    if (result != Result::Ok) throw ProblemWith(source, result);
    return movie;
}

void Validate(const Request& request, ComponentInstance exporter, Movie movie) {
    bool valid = false;
    Check(CodeOf(Exporter_Validate(exporter, movie, nullptr, &valid)));
    // An exporter can fail at the check itself or complete it and refuse the movie. A refusal gets
    // a message that depends on the request.
    if (!valid) throw UnsuitableSource(request, Result::InvalidMovie);
}

void OfferPreviewPicture(const fs::path& picture) {
    std::error_code unknown;
    // Checked here so that a mistyped path is reported by name. The exporter gets the picture as
    // the answer to its open-file dialog.
    if (!fs::exists(picture, unknown)) throw ProblemWith(picture, Result::FileNotFound);
    controls::AnswerOpenFileDialogWith(picture);
}

void ShowDialog(ComponentInstance exporter, Movie movie) {
    controls::UseTerminalForDialogs();
    bool cancelled = false;
    Check(CodeOf(Exporter_RunDialog(exporter, movie, nullptr, 0, 0, &cancelled)));
    // Cancelling is thrown like a failure, which skips the export.
    Require(!cancelled, Result::Cancelled);
}

// The order matters: the codec is checked before the exporter is touched, and the dialog comes
// last, when the exporter already has the settings from the command line.
void Configure(const Request& request, ComponentInstance exporter, Movie movie) {
    if (request.codecType && !CanCompressWith(*request.codecType)) {
        throw Problem{request.destination,
                      "there is no codec '" + ToText(*request.codecType) + "' to compress with",
                      Result::CodecNotFound};
    }
    ApplySettings(request, exporter);
    if (request.previewPicture) OfferPreviewPicture(*request.previewPicture);
    if (request.showDialog) ShowDialog(exporter, movie);
}

void Export(const Request& request, ComponentInstance exporter, Movie movie,
            const FileSpec& location) {
    Configure(request, exporter, movie);
    // Lives until the function is left, so it covers the whole write, also when a failure is
    // thrown.
    const ProgressBar progress(exporter);
    const Result result = CodeOf(Exporter_WriteFile(exporter, &location, movie, nullptr, 0, 0));

    // To the component, a picture that its filter hides looks like a cancelled choice.
    if (result == Result::Cancelled && request.previewPicture && !IsInterrupted()) {
        throw Problem{*request.previewPicture, "this is not a JPEG, PNG or PICT picture",
                      Result::UnsupportedImage};
    }
    // A split reports its success with a code of its own, which must not be thrown as a failure.
    if (result != Result::SplitCompleted) Check(result);
}

// Answers the files that were written.
std::vector<fs::path> Run(const Request& request) {
    // Declared before the exporter and so destroyed after it, which keeps the movie alive while
    // the exporter may still refer to it.
    const OwnedMovie movie = LoadSource(request.source);
    const OwnedInstance exporter = OpenExporter(request.command);
    Validate(request, exporter.get(), movie.get());

    if (request.command == Command::Split) {
        // Must be made before the export, since its constructor takes the listing that
        // WrittenFiles compares with.
        const SplitOutput output(request.destination);
        Export(request, exporter.get(), movie.get(), output.Location());
        return output.WrittenFiles();
    }
    PendingFile output(request.destination, request.source);
    Export(request, exporter.get(), movie.get(), output.Location());
    // Reached only if the export did not throw. Otherwise the destructor removes the partial movie
    // and an existing destination stays as it was.
    output.Commit();
    return {request.destination};
}

// Cancelling has an exit status of its own, so a calling script can tell it from a failure.
ExitStatus Report(const Problem& problem) {
    Print(problem);
    return problem.code == Result::Cancelled ? ExitStatus::Cancelled : ExitStatus::Failed;
}

// A Problem already names the file concerned. A Failure carries just a code, and running out of
// memory not even that, so both are first turned into a Problem with the help of the request.
ExitStatus RunAndReport(const Request& request) {
    try {
        for (const fs::path& file : Run(request))
            std::printf("Wrote %s\n", Printable(file).c_str());
        return ExitStatus::Success;
    } catch (const Problem& problem) {
        return Report(problem);
    } catch (const Failure& failure) {
        return Report(ProblemOfExport(request, failure.Code()));
    } catch (const std::bad_alloc&) {
        return Report(ProblemOfExport(request, Result::OutOfMemory));
    }
}

}  // namespace
}  // namespace movara::host

int main(int argc, char** argv) {
    using namespace movara::host;
    const auto parsed = ParseCommandLine(argc, argv);
    // A status means that parsing has already printed the help, the version or an error, so
    // nothing is left to do.
    if (const auto* status = std::get_if<ExitStatus>(&parsed)) return static_cast<int>(*status);
    // Set up before the export begins, so signals are already being caught when the first output
    // file is created.
    CatchSignals();
    return static_cast<int>(RunAndReport(*std::get_if<Request>(&parsed)));
}
