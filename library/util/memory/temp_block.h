#pragma once

#include "platform/memory.h"

namespace movara::zarv {

// A scratch block from temporary memory or, failing that, from ordinary memory.
inline OwnedBlock NewBlockPreferTemp(std::size_t size = 0) {
    OwnedBlock block(Mem_NewTempBlock(size, nullptr));
    return block ? std::move(block) : MakeBlock(size);
}

}  // namespace movara::zarv
