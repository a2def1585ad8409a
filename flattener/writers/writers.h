// One writer for each kind of one-node movie. A failure leaves no file behind, except that a
// refusal of the closing progress message comes when the file is complete.
#pragma once

#include <optional>

#include "flattener/preview/preview_block.h"
#include "library/util/shell/progress.h"

namespace movara::zarv {

struct FlattenJob {
    Movie movie = nullptr;
    FileSpec destination;
    Progress progress;
};

Result FlattenObjectMovie1(const FlattenJob& job);
Result FlattenObjectMovie2(const FlattenJob& job);
Result FlattenPanoramaMovie1(const FlattenJob& job, const std::optional<PreviewBlock>& preview);
Result FlattenPanoramaMovie2(const FlattenJob& job, const std::optional<PreviewBlock>& preview);

}  // namespace movara::zarv
