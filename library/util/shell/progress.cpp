/*
 * Turns a step count into a fixed-point fraction and sends it to the progress procedure, if there
 * is one.
 */
#include "library/util/shell/progress.h"

namespace movara::zarv {

void ReportProgress(std::int32_t step, std::int32_t total, Movie movie, const Progress& progress,
                    ProgressOperation operation) {
    if (!progress.proc) return;
    // Step 5 of 4 would give 1.25 and is reported as 1.
    const Fixed fraction = std::min(Math_FixedQuotient(step, total), kFixedOne);
    Check(progress.Send(movie, ProgressMessage::Update, operation, fraction));
}

}  // namespace movara::zarv
