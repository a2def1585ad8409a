/*
 * Blocks four signals and reports them through a descriptor instead, until the destructor puts the
 * old mask back.
 */
#include "framework/dialogs/held_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include "platform/result.h"

namespace movara {

HeldSignals::HeldSignals() {
    sigset_t signals{};
    sigemptyset(&signals);
    for (const int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&signals, number);
    descriptor_ = signalfd(-1, &signals, SFD_CLOEXEC);
    Require(descriptor_ != -1, Result::NoDialogEvents);
    // Comes last: a constructor that throws gets no destructor call to restore the mask.
    pthread_sigmask(SIG_BLOCK, &signals, &previousMask_);
}

HeldSignals::~HeldSignals() {
    close(descriptor_);
    // A signal still pending is delivered here.
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace movara
