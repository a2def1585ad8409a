// The two passes that make the new image track.
#pragma once

#include "library/util/shell/progress.h"
#include "objectexport/data_source.h"
#include "objectexport/destination.h"
#include "objectexport/view_timing.h"

namespace movara::zarv {

// Opens the progress reports for a scope. Only an update can stop the export.
class ExportProgress : NonCopyable {
public:
    explicit ExportProgress(const Progress& progress);
    ~ExportProgress();

    [[nodiscard]] Result Update(std::size_t done, std::size_t total) const;

private:
    Result Send(ProgressMessage message, Fixed fraction) const;

    Progress progress_;
};

class ViewWriter {
public:
    ViewWriter(ViewPlan plan, const ViewTiming& timing, ExportDataSource& source);

    // Compresses every view's chain from its key, and writes each frame when it first comes up.
    void WriteFrames(Destination& destination, const ExportProgress& progress);

    // Gives every view its stretch of references to those frames.
    void FillOutputTrack() const;

private:
    // Answers the code of a stop: the end of the source's data, or the progress procedure's wish.
    Result WriteChain(std::span<const View> chain, Destination& destination,
                      const ExportProgress& progress);
    bool RecordFrame(View view, std::optional<View> previous, Destination& destination);
    Block KeepDescription(Block description);

    ViewPlan plan_;
    ViewTiming timing_;
    ExportDataSource& source_;
    std::size_t framesWritten_ = 0;
    std::vector<OwnedBlock> descriptions_;  // one of each; a source may change its own at any frame
};

}  // namespace movara::zarv
