/*
 * Keeps the one event source in use, and falls back on one that shows nothing when none is chosen
 * or after a reset.
 */
#include "framework/dialogs/event_source.h"

#include "framework/core/reset.h"

namespace movara {
namespace {

EventSource nobody;
std::unique_ptr<EventSource> chosen;

const OnReset kReset([] { chosen.reset(); });

}  // namespace

EventSource& CurrentEventSource() {
    return chosen ? *chosen : nobody;
}

void UseEventSource(std::unique_ptr<EventSource> source) {
    chosen = std::move(source);
}

}  // namespace movara
