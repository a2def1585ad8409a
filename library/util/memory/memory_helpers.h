// Allocation that succeeds or throws `OutOfMemory`. Before it gives up, it asks the tiled pixel
// buffers to give memory back.
#pragma once

#include "platform/memory.h"

namespace movara::zarv {

// Whether so many bytes of ordinary memory can be had. A large request is refused whenever little
// is free, even if it would fit.
bool HasMemoryFor(std::int32_t bytes);

// Writes out bands of tiled buffers until `HasMemoryFor` agrees, and answers whether it does.
bool ReleaseCacheMemory(std::int32_t bytes);

// What to do when ordinary memory is short.
enum class TempMemory : bool { Forbidden, Allowed };

OwnedBlock NewBlockOrThrow(std::int32_t bytes, TempMemory temp = TempMemory::Forbidden);
OwnedBlock NewClearedBlockOrThrow(std::int32_t bytes, TempMemory temp = TempMemory::Forbidden);
OwnedFixedBlock<Byte> NewClearedPointerOrThrow(std::int32_t bytes);

// Asks for a third less until it gets a block, and leaves that block's size in `bytes`.
OwnedBlock NewBlockShrinking(std::int32_t& bytes);

inline void DisposeBlock(Block block) {
    Mem_DisposeBlock(block);
}

inline void DisposePointer(void* pointer) {
    Mem_DisposeFixedBlock(pointer);
}

inline Byte* LockBlock(Block block) {
    Mem_LockBlock(block);
    return block->address;
}

inline Byte* PinBlock(Block block) {
    Mem_PinBlock(block);
    return block->address;
}

inline void UnlockBlock(Block block) {
    Mem_UnlockBlock(block);
}

}  // namespace movara::zarv
