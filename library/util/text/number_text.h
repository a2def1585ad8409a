// Numbers as the text of dialog items.
#pragma once

#include "platform/types.h"

namespace movara::zarv {

// What does not fit is cut off.
CountedString FloatToText(float value, int decimals);

// With one decimal.
CountedString FixedToText(Fixed value);

// Both give 0 for a text that does not begin with a number.
float TextToFloat(const CountedString& text);
Fixed TextToFixed(const CountedString& text);

}  // namespace movara::zarv
