#pragma once

#include "platform/files.h"

namespace movara::zarv {

// Changes the name to one that is free in its folder, for a temporary file: its first 12
// characters and a number.
void MakeUniqueFileSpec(FileSpec& location);

}  // namespace movara::zarv
