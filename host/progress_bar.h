#pragma once

#include "platform/exporters.h"

namespace movara::host {

// From now on Ctrl-C and SIGTERM only ask for a cancel, and a file-size limit is an error.
void CatchSignals();
bool IsInterrupted();

// An exporter's progress procedure: it passes a cancel on, and draws a bar when standard error is
// a terminal.
class ProgressBar : NonCopyable {
public:
    explicit ProgressBar(ComponentInstance exporter);
    ~ProgressBar();

private:
    static Result Report(Movie movie, ProgressMessage message, ProgressOperation operation,
                         Fixed fraction, RefValue self);
    void Draw(int percent);

    ComponentInstance exporter_;
    bool onTerminal_;
    int shownPercent_ = -1;
};

}  // namespace movara::host
