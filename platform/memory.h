// Relocatable and fixed blocks of memory. Every call that takes or makes one sets
// `Mem_GetLastError`; a call that answers null has failed.
#pragma once

#include <span>

#include "platform/owned.h"
#include "platform/result.h"
#include "platform/types.h"

namespace movara {

// A relocatable block. Its bytes may move whenever it grows, unless it is locked.
struct BlockRecord {
    Byte* address = nullptr;
};
using Block = BlockRecord*;

enum class BlockState : std::uint8_t { Unlocked = 0, Locked = 0x80 };

MOVARA_CALL Result Mem_GetLastError() noexcept;

MOVARA_CALL Block Mem_NewBlock(std::size_t size) noexcept;
MOVARA_CALL Block Mem_NewClearedBlock(std::size_t size) noexcept;

// From temporary memory, a pool that does not count against the free figures below.
MOVARA_CALL Block Mem_NewTempBlock(std::size_t size, Result* error) noexcept;

MOVARA_CALL Result Mem_NewBlockFromBytes(const void* bytes, Block* block,
                                         std::size_t size) noexcept;
MOVARA_CALL Block Mem_NewCopyOfBlock(Block block) noexcept;

// Replaces `*block` by a new copy of it. The original stays its owner's.
MOVARA_CALL Result Mem_DuplicateBlock(Block* block) noexcept;

MOVARA_CALL void Mem_DisposeBlock(Block block) noexcept;

MOVARA_CALL std::size_t Mem_GetBlockSize(Block block) noexcept;

// Added bytes are not cleared. A failure changes nothing, and a locked block cannot grow.
MOVARA_CALL Result Mem_SetBlockSize(Block block, std::size_t size) noexcept;
MOVARA_CALL Result Mem_AppendBytes(const void* bytes, Block block, std::size_t size) noexcept;

// Locks do not nest: save the state first where the block may be locked already.
MOVARA_CALL void Mem_LockBlock(Block block) noexcept;
MOVARA_CALL void Mem_UnlockBlock(Block block) noexcept;
MOVARA_CALL BlockState Mem_GetBlockState(Block block) noexcept;
MOVARA_CALL void Mem_SetBlockState(Block block, BlockState state) noexcept;

// A lock that is meant to be held for longer. `Mem_UnlockBlock` ends it.
MOVARA_CALL void Mem_PinBlock(Block block) noexcept;

// Asks that a resource's bytes are never dropped to make room. This framework drops none.
MOVARA_CALL void Mem_KeepBlockLoaded(Block block) noexcept;

// Fixed blocks never move, and are aligned for any type.
MOVARA_CALL void* Mem_NewFixedBlock(std::size_t size) noexcept;
MOVARA_CALL void* Mem_NewClearedFixedBlock(std::size_t size) noexcept;
MOVARA_CALL void Mem_DisposeFixedBlock(void* block) noexcept;

// Both allow the ranges to overlap.
MOVARA_CALL void Mem_CopyBytes(const void* source, void* destination, std::size_t count) noexcept;
MOVARA_CALL void Mem_MoveBytes(const void* source, void* destination, std::size_t count) noexcept;

// How many more bytes can be had from ordinary memory, in all and in one piece.
MOVARA_CALL std::int32_t Mem_GetFreeBytes() noexcept;
MOVARA_CALL void Mem_QueryFreeSpace(std::int32_t* total, std::int32_t* largestBlock) noexcept;

// Asks that memory is tidied until `size` bytes are free in one piece. Here free memory always is.
MOVARA_CALL void Mem_MakeRoom(std::int32_t size) noexcept;

using OwnedBlock = Owned<Block, Mem_DisposeBlock>;

template <typename T>
using OwnedFixedBlock = Owned<T*, Mem_DisposeFixedBlock>;

// Valid until the block is resized or disposed.
inline std::span<Byte> BytesOf(Block block) {
    if (!block) return {};
    return {block->address, Mem_GetBlockSize(block)};
}

// Throws the reason why an allocation answered null.
template <typename Pointer>
Pointer CheckAllocation(Pointer allocated) {
    if (allocated) return allocated;
    Check(Mem_GetLastError());
    Fail(Result::OutOfMemory);
}

inline OwnedBlock MakeBlock(std::size_t size = 0) {
    return OwnedBlock(CheckAllocation(Mem_NewBlock(size)));
}

inline OwnedBlock MakeBlock(std::span<const Byte> bytes) {
    OwnedBlock block;
    Check(Mem_NewBlockFromBytes(bytes.data(), Out(block), bytes.size()));
    return block;
}

inline OwnedBlock MakeClearedBlock(std::size_t size) {
    return OwnedBlock(CheckAllocation(Mem_NewClearedBlock(size)));
}

// A record or a number as the bytes it occupies.
template <typename Record>
std::span<const Byte> BytesOfRecord(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record> && !std::is_pointer_v<Record>);
    return {reinterpret_cast<const Byte*>(&record), sizeof(Record)};
}

inline std::span<const Byte> BytesOfText(std::string_view text) {
    return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

inline std::string_view TextOfBytes(std::span<const Byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A copy of the record that the bytes begin with. Throws `tooShort` when they do not hold one.
template <typename Record>
Record RecordFromBytes(std::span<const Byte> bytes, Result tooShort) {
    static_assert(std::is_trivially_copyable_v<Record>);
    Require(bytes.size() >= sizeof(Record), tooShort);
    Record record{};
    std::copy_n(bytes.data(), sizeof(Record), reinterpret_cast<Byte*>(&record));
    return record;
}

}  // namespace movara
