#pragma once

#include <csignal>

#include "platform/owned.h"

namespace movara {

// Holds back the signals that ask a process to end, and lets them through at the end of its scope.
// Whatever they then do, their handlers or the system, finds the terminal restored.
class HeldSignals : NonCopyable {
public:
    HeldSignals();
    ~HeldSignals();

    // Readable from the moment that one of the signals has come.
    [[nodiscard]] int Descriptor() const { return descriptor_; }

private:
    sigset_t previousMask_{};
    int descriptor_ = -1;
};

}  // namespace movara
