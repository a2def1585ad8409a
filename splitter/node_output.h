// From the temporary movie of a node to the file that stays.
#pragma once

#include "library/movie/movie_file.h"
#include "platform/exporters.h"

namespace movara::zarv {

// A movie file that lasts as long as this object.
class TemporaryMovieFile : public CMovieFile {
public:
    // Throws `NameInUse` rather than take the place of anything that is there.
    explicit TemporaryMovieFile(const FileSpec& location);
    ~TemporaryMovieFile() override;
};

struct NodeOutput {
    bool overwriteFiles = true;
    bool useExporter = false;
    Component exporter = nullptr;
    AtomContainer exporterSettings = nullptr;  // null: its defaults
};

// Writes the closed temporary movie as a self-contained file beside it: through the exporter where
// that is wanted and opens, else directly. A file that may not be replaced throws `FileBusy`. The
// temporary file is gone afterwards in any case.
void WriteNodeMovie(std::unique_ptr<TemporaryMovieFile> temporary, const CountedString& name,
                    const NodeOutput& output);

// A debugging aid.
void ShowDebugNumber(std::int32_t number);

}  // namespace movara::zarv
