// How a call answers in a caller's block.
#pragma once

#include "platform/memory.h"

namespace movara {

inline std::span<Byte> ResizeBlock(Block block, std::size_t size) {
    Check(Mem_SetBlockSize(Required(block), size));
    return {block->address, size};
}

inline void FillBlock(Block block, std::span<const Byte> bytes) {
    std::ranges::copy(bytes, ResizeBlock(block, bytes.size()).begin());
}

}  // namespace movara
