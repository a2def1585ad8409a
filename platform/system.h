// The system's attributes and its clock.
#pragma once

#include "platform/four_cc.h"
#include "platform/result.h"
#include "platform/types.h"

namespace movara {

constexpr FourCC kSystemVersionAttribute = "sysv"_cc;
constexpr FourCC kGraphicsVersionAttribute = "gfxv"_cc;
constexpr FourCC kFrameworkVersionAttribute = "mvra"_cc;
constexpr FourCC kAppearanceAttribute = "appr"_cc;  // bit 0: dialogs have themed frames

// An attribute that the system does not have is `BadParameter`, and leaves `*value` alone.
MOVARA_CALL Result Sys_QueryAttribute(FourCC attribute, std::int32_t* value) noexcept;

// Writes one line to standard error.
MOVARA_CALL void Sys_ShowDebugText(const CountedString* text) noexcept;

// Sixtieths of a second since some moment in the past.
MOVARA_CALL std::uint32_t Evt_GetTicks() noexcept;

// `end`, when given, receives the tick count after the wait.
MOVARA_CALL void Evt_WaitTicks(std::uint32_t ticks, std::uint32_t* end) noexcept;

}  // namespace movara
