#pragma once

#include "platform/four_cc.h"
#include "platform/types.h"

namespace movara::zarv {

// Whether a registered image importer takes such a file, by its type or by its name's extension.
// The extension is all that follows the first '.'.
bool ImporterTakesFile(const CountedString& name, FourCC fileType);

}  // namespace movara::zarv
