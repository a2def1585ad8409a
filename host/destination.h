// Where an export's files go. Failures are thrown as a `Problem`.
#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "platform/files.h"
#include "platform/owned.h"

namespace movara::host {

FileSpec LocationOf(const std::filesystem::path& file);

// A movie that is written under a temporary name beside its destination, and takes that place only
// once it is complete.
class PendingFile : NonCopyable {
public:
    PendingFile(std::filesystem::path destination, const std::filesystem::path& source);
    ~PendingFile();

    [[nodiscard]] const FileSpec& Location() const { return location_; }
    void Commit();

private:
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    FileSpec location_;
};

// Tells which files a split has written. The splitter chooses their names and does not report them.
class SplitOutput {
public:
    explicit SplitOutput(const std::filesystem::path& destination);

    [[nodiscard]] const FileSpec& Location() const { return location_; }
    [[nodiscard]] std::vector<std::filesystem::path> WrittenFiles() const;

private:
    using Listing = std::map<std::filesystem::path, std::filesystem::file_time_type>;

    [[nodiscard]] Listing ListFolder() const;

    FileSpec location_;
    std::filesystem::path folder_;
    Listing before_;
};

}  // namespace movara::host
