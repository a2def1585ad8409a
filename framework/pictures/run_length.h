#pragma once

#include <span>

#include "platform/types.h"

namespace movara {

// Undoes `Gfx_PackRunLength`. `DamagedImage` unless the runs fill `bytes` exactly.
void UnpackRunLength(std::span<const Byte> packed, std::span<Byte> bytes);

}  // namespace movara
