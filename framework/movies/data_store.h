// The file in which a media keeps its samples.
#pragma once

#include <optional>

#include "framework/files/open_file.h"
#include "platform/movies.h"

namespace movara {

// `BadParameter` for a type of reference that is not understood.
FileSpec LocationOfDataRef(DataRef dataRef, FourCC dataRefType);

// A location is opened at its first use, since the file need not exist before. Using a store that
// has neither a location nor a file is `InvalidMedia`.
class DataStore {
public:
    DataStore() = default;
    explicit DataStore(const FileSpec& location) : location_(location) {}
    explicit DataStore(std::shared_ptr<OpenFile> file) : file_(std::move(file)) {}

    OpenFile& ForReading();
    OpenFile& ForWriting();

private:
    std::optional<FileSpec> location_;  // until the file is open for writing
    std::shared_ptr<OpenFile> file_;
};

}  // namespace movara
