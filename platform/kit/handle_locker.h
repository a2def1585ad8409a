#pragma once

#include "platform/memory.h"

namespace movara {

// Keeps a block from moving for a scope, and then leaves it as it found it.
class HandleLocker : NonCopyable {
public:
    explicit HandleLocker(Block block) : block_(block), state_(Mem_GetBlockState(block)) {
        Mem_LockBlock(block);
    }
    ~HandleLocker() { Mem_SetBlockState(block_, state_); }

private:
    Block block_;
    BlockState state_;
};

// Pins a block that is not locked, for a scope in which pointers into it are held.
class BlockPin : NonCopyable {
public:
    explicit BlockPin(Block block) : block_(block) { Mem_PinBlock(block); }
    ~BlockPin() { Mem_UnlockBlock(block_); }

private:
    Block block_;
};

}  // namespace movara
