/*
 * Hands out memory in two kinds and keeps the outcome in the shared memoryError. Relocatable
 * blocks are objects behind a Block handle, whose address is renewed on resizing, so it must be
 * read again after a call that may resize. Fixed blocks are bare pointers with their record in
 * front. The work runs inside memoryError's Answer or Run, and some calls are built on others,
 * which write the same result.
 */
#include <cstring>
#include <new>

#include "framework/core/call_boundary.h"
#include "framework/core/census.h"
#include "framework/memory/allocation.h"
#include "platform/memory.h"

namespace movara {
namespace {

using Contents = Allocation::Contents;

class RelocatableBlock : public BlockRecord {
public:
    RelocatableBlock(Pool pool, std::size_t size, Contents contents)
        : memory_(pool, size, contents), size_(size) {
        address = memory_.Bytes();
    }

    [[nodiscard]] std::size_t Size() const { return size_; }

    void Resize(std::size_t size) {
        // An unlocked block may move, and its memory follows the size exactly. A locked one keeps
        // its allocation: locked at 100 bytes, it can shrink to 40 and grow back to 100, but 101
        // is BlockLocked. size_ changes last, so a failure leaves the old size standing.
        if (!lock_) {
            memory_.Resize(size);
            address = memory_.Bytes();
        }
        Require(size <= memory_.Size(), Result::BlockLocked);
        size_ = size;
    }

    [[nodiscard]] BlockState State() const {
        return lock_ ? BlockState::Locked : BlockState::Unlocked;
    }

    void SetState(BlockState state) {
        if (state == BlockState::Locked) {
            // Locks do not nest: a second one replaces the first, and one unlock ends it however
            // often the block was locked.
            lock_.emplace();
        } else {
            lock_.reset();
        }
    }

private:
    Allocation memory_;
    std::size_t size_;  // less than the memory's only when it has shrunk while locked
    std::optional<Counted<Alive::Lock>> lock_;
    Counted<Alive::Block> counted_;
};

// A fixed block's record stands in front of its bytes, in the same allocation. So the plug-in's
// `new`, which takes fixed blocks, costs one allocation and no search.
struct FixedBlock {
    static constexpr std::uint32_t kMark = 0x46495844;  // 'FIXD', while the block is alive

    explicit FixedBlock(Allocation&& whole) : memory(std::move(whole)) {}

    Allocation memory;  // this record and the bytes behind it
    Counted<Alive::Block> counted;
    std::uint32_t mark = kMark;
};

// Rounded up to the strictest alignment, so that the bytes behind the record are aligned for any
// type. With an alignment of 16, a record of 40 bytes would take 48.
constexpr std::size_t kFixedRecordSize = (sizeof(FixedBlock) + alignof(std::max_align_t) - 1) /
                                         alignof(std::max_align_t) * alignof(std::max_align_t);

Block NewBlock(Pool pool, std::size_t size, Contents contents) {
    return memoryError.Answer(
        [&]() -> Block { return new RelocatableBlock(pool, size, contents); });
}

void* NewFixedBlock(std::size_t size, Contents contents) {
    return memoryError.Answer([&]() -> void* {
        // Without this the sum below could wrap round to a small allocation.
        Require(size <= SIZE_MAX - kFixedRecordSize, Result::OutOfMemory);
        Allocation whole(Pool::Ordinary, kFixedRecordSize + size, contents);
        // Read before the move, which leaves `whole` empty and makes the record own the memory it
        // stands in.
        Byte* record = whole.Bytes();
        new (record) FixedBlock(std::move(whole));
        return record + kFixedRecordSize;
    });
}

void DisposeFixedBlock(void* bytes) {
    // The record is found by distance alone, so the pointer must be the very one that
    // NewFixedBlock answered. The mark is checked before anything is freed.
    auto* block =
        std::launder(reinterpret_cast<FixedBlock*>(static_cast<Byte*>(bytes) - kFixedRecordSize));
    Require(block->mark == FixedBlock::kMark, Result::BadParameter);
    block->mark = 0;
    // Once moved out, the record's own member holds nothing, so its destructor does not free the
    // memory it is running in.
    const Allocation whole(std::move(block->memory));  // frees the record last
    block->~FixedBlock();
}

}  // namespace

Result Mem_GetLastError() noexcept {
    return memoryError.Get();
}

Block Mem_NewBlock(std::size_t size) noexcept {
    return NewBlock(Pool::Ordinary, size, Contents::Any);
}

Block Mem_NewClearedBlock(std::size_t size) noexcept {
    return NewBlock(Pool::Ordinary, size, Contents::Zeros);
}

Block Mem_NewTempBlock(std::size_t size, Result* error) noexcept {
    Block block = NewBlock(Pool::Temporary, size, Contents::Any);
    SetIfWanted(error, memoryError.Get());
    return block;
}

Result Mem_NewBlockFromBytes(const void* bytes, Block* block, std::size_t size) noexcept {
    return memoryError.Run([&] {
        Require(block && (bytes || size == 0), Result::BadParameter);
        *block = CheckAllocation(Mem_NewBlock(size));
        Mem_CopyBytes(bytes, (*block)->address, size);
    });
}

Block Mem_NewCopyOfBlock(Block block) noexcept {
    // `block` is this function's own copy of the handle, so the caller's still names the original.
    return Mem_DuplicateBlock(&block) == Result::Ok ? block : nullptr;
}

Result Mem_DuplicateBlock(Block* block) noexcept {
    return memoryError.Run([&] {
        // A reference to the object and not to the caller's handle, so address and size are still
        // the original's when the handle is replaced. The original is not disposed of.
        const auto& original = ObjectOf<RelocatableBlock>(*Required(block));
        return Mem_NewBlockFromBytes(original.address, block, original.Size());
    });
}

void Mem_DisposeBlock(Block block) noexcept {
    memoryError.Run([&] { delete static_cast<RelocatableBlock*>(block); });
}

std::size_t Mem_GetBlockSize(Block block) noexcept {
    return memoryError.Answer([&] { return ObjectOf<RelocatableBlock>(block).Size(); });
}

Result Mem_SetBlockSize(Block block, std::size_t size) noexcept {
    return memoryError.Run([&] { ObjectOf<RelocatableBlock>(block).Resize(size); });
}

Result Mem_AppendBytes(const void* bytes, Block block, std::size_t size) noexcept {
    return memoryError.Run([&] {
        auto& grown = ObjectOf<RelocatableBlock>(block);
        // The old size is where the new bytes go: 4 appended to 10 resize to 14 and land at offset
        // 10. The address is read after resizing, which may move the bytes.
        const std::size_t end = grown.Size();
        Require(bytes || size == 0, Result::BadParameter);
        Require(size <= SIZE_MAX - end, Result::OutOfMemory);
        grown.Resize(end + size);
        Mem_CopyBytes(bytes, grown.address + end, size);
    });
}

void Mem_LockBlock(Block block) noexcept {
    Mem_SetBlockState(block, BlockState::Locked);
}

void Mem_UnlockBlock(Block block) noexcept {
    Mem_SetBlockState(block, BlockState::Unlocked);
}

BlockState Mem_GetBlockState(Block block) noexcept {
    return memoryError.Answer([&] { return ObjectOf<RelocatableBlock>(block).State(); });
}

void Mem_SetBlockState(Block block, BlockState state) noexcept {
    memoryError.Run([&] { ObjectOf<RelocatableBlock>(block).SetState(state); });
}

void Mem_PinBlock(Block block) noexcept {
    Mem_LockBlock(block);
}

void Mem_KeepBlockLoaded(Block block) noexcept {
    memoryError.Set(block ? Result::Ok : Result::BadParameter);
}

void* Mem_NewFixedBlock(std::size_t size) noexcept {
    return NewFixedBlock(size, Contents::Any);
}

void* Mem_NewClearedFixedBlock(std::size_t size) noexcept {
    return NewFixedBlock(size, Contents::Zeros);
}

void Mem_DisposeFixedBlock(void* block) noexcept {
    memoryError.Run([&] {
        if (block) DisposeFixedBlock(block);
    });
}

void Mem_CopyBytes(const void* source, void* destination, std::size_t count) noexcept {
    // memmove lets the ranges overlap, so Mem_MoveBytes needs nothing of its own. A null on either
    // side copies nothing and reports nothing.
    if (source && destination) std::memmove(destination, source, count);
}

void Mem_MoveBytes(const void* source, void* destination, std::size_t count) noexcept {
    Mem_CopyBytes(source, destination, count);
}

std::int32_t Mem_GetFreeBytes() noexcept {
    return static_cast<std::int32_t>(std::min<std::size_t>(FreeBytesOf(Pool::Ordinary), INT32_MAX));
}

void Mem_QueryFreeSpace(std::int32_t* total, std::int32_t* largestBlock) noexcept {
    SetIfWanted(total, Mem_GetFreeBytes());
    SetIfWanted(largestBlock, Mem_GetFreeBytes());
}

void Mem_MakeRoom(std::int32_t size) noexcept {
    // Nothing is freed or moved to make room; the size is only compared.
    memoryError.Set(size <= Mem_GetFreeBytes() ? Result::Ok : Result::OutOfMemory);
}

}  // namespace movara
