/*
 * Decides where an export writes and which files it leaves behind. A single movie is written under
 * a temporary name in the destination's folder and renamed over the destination on commit; without
 * a commit, the destructor removes it. A split names its own files, so the folder is listed before
 * and after, and the difference tells what was written.
 */
#include "host/destination.h"

#include <random>

#include "framework/controls.h"
#include "host/problem.h"

namespace movara::host {

namespace fs = std::filesystem;

namespace {

// Hidden, and not to be guessed by whoever else can write into the folder.
std::string TemporaryName() {
    std::random_device random;
    return ".zarv-export-" + std::to_string(random()) + std::to_string(random()) + ".tmp";
}

bool LooksLikeSplitOutput(const std::string& name) {
    return name.ends_with(".mov") || name.ends_with("_HS.html");
}

}  // namespace

FileSpec LocationOf(const fs::path& file) {
    try {
        return controls::LocationOfPath(file);
    } catch (const Failure& failure) {
        throw ProblemWith(file, failure.Code());
    }
}

PendingFile::PendingFile(fs::path destination, const fs::path& source)
    : destination_(std::move(destination)),
      temporary_(destination_.parent_path() / TemporaryName()),
      location_(LocationOf(destination_)) {
    std::error_code unknown;
    // Recognises links and other spellings of the same file. A destination that does not exist yet
    // gives an error, which is ignored and counts as different.
    if (fs::equivalent(source, destination_, unknown)) {
        throw Problem{destination_, "the destination is the source itself", Result::FileBusy};
    }
    const fs::file_status status = fs::status(destination_, unknown);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw ProblemWith(destination_, Result::NotAFile);
    }
    // The location was made from the destination, and just its name is exchanged, as both files
    // share a folder.
    location_.name = CountedString(temporary_.filename().native());
}

PendingFile::~PendingFile() {
    std::error_code alreadyGone;
    // After a commit nothing is left under this name, and the error code keeps the destructor from
    // throwing.
    fs::remove(temporary_, alreadyGone);
}

void PendingFile::Commit() {
    std::error_code error;
    fs::rename(temporary_, destination_, error);
    if (error) {
        throw Problem{destination_, "cannot be replaced: " + error.message(), Result::InputOutput};
    }
}

// The folder has to be set before it is listed, which the order of the members in the class
// ensures.
SplitOutput::SplitOutput(const fs::path& destination)
    : location_(LocationOf(destination)),
      folder_(destination.parent_path()),
      before_(ListFolder()) {
    if (location_.name.View().find('\\') != std::string_view::npos) {
        throw Problem{destination, "the name of a split must not hold a backslash",
                      Result::BadName};
    }
}

std::vector<fs::path> SplitOutput::WrittenFiles() const {
    std::vector<fs::path> written;
    for (const auto& [file, time] : ListFolder()) {
        if (!before_.contains(file) || before_.at(file) != time) written.push_back(file);
    }
    return written;
}

SplitOutput::Listing SplitOutput::ListFolder() const {
    Listing listing;
    std::error_code error;
    // The "." makes an empty folder path, as in plain "tour.mov", mean the current folder. The
    // listed paths still start with the folder as the user wrote it.
    for (fs::directory_iterator entry(folder_ / ".", error), end; entry != end;
         entry.increment(error)) {
        const fs::path name = entry->path().filename();
        if (LooksLikeSplitOutput(name)) listing[folder_ / name] = entry->last_write_time(error);
    }
    return listing;
}

}  // namespace movara::host
