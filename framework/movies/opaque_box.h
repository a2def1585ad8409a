// A piece of a movie header whose content the framework carries without looking into it.
#pragma once

#include <vector>

#include "platform/four_cc.h"
#include "platform/types.h"

namespace movara {

struct OpaqueBox {
    FourCC type = FourCC::None;
    std::vector<Byte> payload;
};

}  // namespace movara
