#pragma once

#include "platform/exporters.h"

namespace movara::zarv {

// The caller's progress procedure, if it has one.
struct Progress {
    ProgressProc proc = nullptr;
    RefValue refValue = 0;

    // Answers what the procedure does, and `Ok` without one.
    Result Send(Movie movie, ProgressMessage message, ProgressOperation operation,
                Fixed fraction) const {
        return proc ? proc(movie, message, operation, fraction, refValue) : Result::Ok;
    }
};

// Sends an update for step / total, and throws an answer that asks to stop.
void ReportProgress(std::int32_t step, std::int32_t total, Movie movie, const Progress& progress,
                    ProgressOperation operation);

}  // namespace movara::zarv
