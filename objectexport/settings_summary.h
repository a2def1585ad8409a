#pragma once

#include "platform/dialogs.h"

namespace movara::zarv {

constexpr ItemNumber kSettingsSummaryItem = 5;

// The user-item procedure that describes the working settings of the instance whose dialog this is.
// In any other item than the summary it describes the compressor's defaults, dimmed.
void DrawSettingsSummary(Dialog dialog, ItemNumber item);

}  // namespace movara::zarv
