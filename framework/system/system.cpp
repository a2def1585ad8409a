/*
 * Answers queries about system attributes and provides a clock of sixty ticks a second. Both can
 * be overridden through the controls functions: an attribute can be given another value or made
 * unknown, and setting the tick count stops the clock, which from then on advances by waiting. The
 * overrides last until the reset hook clears them.
 */
#include "platform/system.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "framework/controls.h"
#include "framework/core/call_boundary.h"
#include "framework/core/reset.h"

namespace movara {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 60>>;

std::map<FourCC, std::optional<std::int32_t>> changedAttributes;
std::optional<std::uint32_t> stoppedClock;

const OnReset kReset([] {
    changedAttributes.clear();
    stoppedClock.reset();
});

std::optional<std::int32_t> ValueOf(FourCC attribute) {
    // A stored nullopt is an override as well: it hides a built-in value instead of falling
    // through to it.
    if (changedAttributes.contains(attribute)) return changedAttributes.at(attribute);
    switch (attribute) {
        case kSystemVersionAttribute: return 0x1000;
        case kGraphicsVersionAttribute: return 0x0100;
        case kFrameworkVersionAttribute: return 0x03000000;
        case kAppearanceAttribute: return 1;
        default: return std::nullopt;
    }
}

}  // namespace

Result Sys_QueryAttribute(FourCC attribute, std::int32_t* value) noexcept {
    return CatchFailure([&] { *Required(value) = *Required(ValueOf(attribute)); });
}

void Sys_ShowDebugText(const CountedString* text) noexcept {
    if (text) std::fprintf(stderr, "%.*s\n", text->length, text->characters.data());
}

std::uint32_t Evt_GetTicks() noexcept {
    if (stoppedClock) return *stoppedClock;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps after about 828 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<Ticks>(now).count());
}

void Evt_WaitTicks(std::uint32_t ticks, std::uint32_t* end) noexcept {
    // A stopped clock jumps ahead without sleeping: at 100, a wait of 30 returns at once with 130.
    if (stoppedClock) {
        *stoppedClock += ticks;
    } else {
        std::this_thread::sleep_for(Ticks(ticks));
    }
    SetIfWanted(end, Evt_GetTicks());
}

void controls::SetSystemAttribute(FourCC attribute, std::optional<std::int32_t> value) {
    changedAttributes[attribute] = value;
}

void controls::SetTickCount(std::uint32_t ticks) {
    stoppedClock = ticks;
}

}  // namespace movara
