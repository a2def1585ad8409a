/*
 * Translates result codes into sentences for the user and prints them on standard error. Explain
 * looks a code up in one table, whose rows hold a text and the side of the export it concerns.
 * ProblemWith uses only the text, since its caller names the file; ProblemOfExport also uses the
 * side to choose between the request's source and destination. Print filters both the file name
 * and the text through Printable.
 */
#include "host/problem.h"

#include <cstdio>
#include <optional>

namespace movara::host {
namespace {

enum class About { Source, Destination };

struct Explanation {
    Result code;
    About about;  // when an export answers it
    const char* text;
    std::optional<Command> only;  // the one export that means this by the code
};

// The order of rows matters where a code appears twice, because the first match wins. The
// InvalidMovie row limited to Split has to stand before the general one, or a split would never
// get its longer text.
constexpr Explanation kExplanations[] = {
    {Result::Cancelled, About::Destination, "cancelled"},
    {Result::DiskFull, About::Destination, "the disk is full"},
    {Result::InputOutput, About::Destination, "reading or writing failed"},
    {Result::BadName, About::Destination, "the name is too long or is no file name"},
    {Result::FileNotFound, About::Destination, "there is no such file"},
    {Result::FolderNotFound, About::Destination, "its folder does not exist"},
    {Result::NotAFile, About::Destination, "this is not an ordinary file"},
    {Result::NameInUse, About::Destination, "something else has that name"},
    {Result::PermissionDenied, About::Destination, "permission denied"},
    {Result::FileBusy, About::Destination,
     "a file to be written exists and may not be replaced, or is the source"},
    {Result::OutOfMemory, About::Source, "there is not enough memory"},
    {Result::LimitExceeded, About::Source, "a size or count is beyond what can be handled"},
    {Result::NotAMovie, About::Source, "this is not a movie file, or it is cut short"},
    {Result::DamagedMovie, About::Source, "the movie is damaged or cut short"},
    {Result::EndOfData, About::Source, "the movie ends too early"},
    {Result::UnsupportedMovie, About::Source,
     "the movie has data in other files, reordered frames or fragments"},
    {Result::InvalidMovie, About::Source,
     "two nodes would be written under one name, or a track or frame that a VR movie needs is "
     "missing",
     Command::Split},
    {Result::InvalidMovie, About::Source, "a track or frame that a VR movie needs is missing"},
    {Result::InvalidMedia, About::Source,
     "the movie is an object with sound, or one of its tracks is damaged"},
    {Result::AtomNotFound, About::Source, "a record that a VR movie needs is missing"},
    {Result::UserDataNotFound, About::Source, "the object's navigation record is missing"},
    {Result::DamagedAtom, About::Source, "a record of the VR movie is damaged"},
    {Result::CodecNotFound, About::Source, "there is no codec for its pictures"},
    {Result::DamagedImage, About::Source, "a picture is damaged"},
    {Result::UnsupportedImage, About::Source, "a picture is of a kind that cannot be handled"},
    {Result::NoDialogEvents, About::Source, "--dialog needs a terminal"},
    {Result::ComponentNotFound, About::Source, "the plug-in libzarvexport.so cannot be loaded"},
    {Result::ResourceNotFound, About::Source, "the plug-in's resource file is incomplete"},
    {Result::DamagedResourceFile, About::Source, "the plug-in's resource file is damaged"},
};

// The first explanation of the code that holds for the export, if one is named.
Explanation Explain(Result code, std::optional<Command> command = std::nullopt) {
    for (const Explanation& explanation : kExplanations) {
        // A row with a command matches just that command; an absent command differs from it and
        // skips the row. InvalidMovie with Split gives the first of its rows, with Flatten or no
        // command the second.
        if (explanation.code == code && (!explanation.only || explanation.only == command)) {
            return explanation;
        }
    }
    // A code without a row still gets a text and is blamed on the source.
    return {code, About::Source, "the movie cannot be exported"};
}

const char* NeedOf(Command command) {
    switch (command) {
        case Command::Flatten: return "flatten needs a VR movie of one panorama or one object";
        case Command::Split: return "split needs a second-generation VR movie of several nodes";
        case Command::Object: break;
    }
    return "object needs a second-generation VR movie of one object with one view state";
}

}  // namespace

Problem ProblemWith(const std::filesystem::path& file, Result code) {
    return {file, Explain(code).text, code};
}

Problem ProblemOfExport(const Request& request, Result code) {
    // BadParameter has no row in the table and would get the general text; for the object export
    // the requirement on the source is told instead.
    if (request.command == Command::Object && code == Result::BadParameter) {
        return UnsuitableSource(request, code);
    }
    const Explanation explanation = Explain(code, request.command);
    return {explanation.about == About::Source ? request.source : request.destination,
            explanation.text, code};
}

Problem UnsuitableSource(const Request& request, Result code) {
    return {request.source, NeedOf(request.command), code};
}

void Print(const Problem& problem) {
    std::fprintf(stderr, "zarv-export: %s: %s (%d)\n", Printable(problem.file).c_str(),
                 Printable(problem.text).c_str(), static_cast<int>(problem.code));
}

std::string Printable(std::string text) {
    // The character is taken as unsigned because a signed char would make bytes from 0x80 up
    // negative, thus less than a space, and turn UTF-8 letters outside ASCII into question marks.
    // A newline, 10, is replaced; 0xC3, 195, stays.
    std::ranges::replace_if(
        text, [](unsigned char character) { return character < ' ' || character == 0x7F; }, '?');
    return text;
}

}  // namespace movara::host
