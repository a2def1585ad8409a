/*
 * Shows an export's progress and turns signals into a cancel. A signal handler only sets a flag;
 * the exporter calls Report, which draws the bar and answers Cancelled once the flag is set.
 */
#include "host/progress_bar.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace movara::host {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void NoteInterrupt(int /*signal*/) {
    interrupted = 1;
}

}  // namespace

void CatchSignals() {
    std::signal(SIGINT, NoteInterrupt);
    std::signal(SIGTERM, NoteInterrupt);
    // Ignoring this signal lets a write beyond the file-size limit fail with an error instead of
    // ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool IsInterrupted() {
    return interrupted != 0;
}

ProgressBar::ProgressBar(ComponentInstance exporter)
    : exporter_(exporter), onTerminal_(isatty(STDERR_FILENO) != 0) {
    // The exporter is given this address for Report, so the object must stay in place until its
    // destructor takes the procedure away.
    Check(CodeOf(Exporter_SetProgressProc(exporter, Report, reinterpret_cast<RefValue>(this))));
}

ProgressBar::~ProgressBar() {
    Exporter_SetProgressProc(exporter_, nullptr, 0);
    if (shownPercent_ >= 0) std::fputs("\r\x1b[K", stderr);
}

Result ProgressBar::Report(Movie /*movie*/, ProgressMessage message,
                           ProgressOperation /*operation*/, Fixed fraction, RefValue self) {
    // By the close there is nothing left to cancel.
    if (message == ProgressMessage::Close) return Result::Ok;
    reinterpret_cast<ProgressBar*>(self)->Draw(std::clamp(fraction, 0, kFixedOne) * 100 /
                                               kFixedOne);
    return IsInterrupted() ? Result::Cancelled : Result::Ok;
}

void ProgressBar::Draw(int percent) {
    if (!onTerminal_ || percent == shownPercent_) return;
    shownPercent_ = percent;
    constexpr std::string_view kFullBar = "########################################";
    constexpr int kWidth = kFullBar.size();
    // The precision cuts the bar and the width pads it: at 50 percent half of the marks are
    // printed, then blanks up to kWidth.
    std::fprintf(stderr, "\r[%-*.*s] %3d%%", kWidth, kWidth * percent / 100, kFullBar.data(),
                 percent);
}

}  // namespace movara::host
