#pragma once

#include "platform/result.h"
#include "platform/types.h"

namespace movara::zarv {

// Hears of work that goes row by row, and answers true to stop it. The first two arguments are 0.
// The others are (rows, 1) at the start, (0, the row's number from 1) now and then, and (-1, 0) at
// the end.
using PixelProgressProc = bool (*)(std::int32_t, std::int32_t, std::int32_t total,
                                   std::int32_t row);

// Makes those calls, if there is a procedure, and throws `Stopped` when it asks for that.
class RowProgress {
public:
    RowProgress(PixelProgressProc proc, const Rect& bounds) : proc_(proc), bounds_(bounds) {}

    void Begin() const { Send(bounds_.Height(), 1); }

    // Rows count from 0.
    void BeforeRow(int row) const {
        if ((bounds_.top + row) % kRowsPerCall == 0) Send(0, row + 1);
    }

    void End() const { Send(-1, 0); }

private:
    static constexpr int kRowsPerCall = 31;

    void Send(std::int32_t total, std::int32_t row) const {
        if (proc_ && proc_(0, 0, total, row)) Fail(Result::Stopped);
    }

    PixelProgressProc proc_;
    Rect bounds_;
};

}  // namespace movara::zarv
