// Whoever sees the dialogs and works them.
#pragma once

#include <memory>
#include <optional>

#include "platform/dialogs.h"

namespace movara {

// As it stands this is nobody: nothing is shown, and no event ever comes.
class EventSource : NonCopyable {
public:
    virtual ~EventSource() = default;

    virtual void Show(DialogRecord& /*dialog*/) {}

    // Shows the dialog and waits. No value when no more events can come.
    virtual std::optional<Event> NextEvent(DialogRecord& /*dialog*/) { return std::nullopt; }

    virtual void SoundAlert() noexcept {}

    // The last dialog has gone.
    virtual void Leave() noexcept {}
};

EventSource& CurrentEventSource();
void UseEventSource(std::unique_ptr<EventSource> source);

}  // namespace movara
