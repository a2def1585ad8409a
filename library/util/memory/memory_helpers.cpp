/*
 * Allocates blocks in stages: ordinary memory first, then temporary memory if the caller allows
 * it, and last a second try at ordinary memory after cached pixels have been released.
 * `NewBlockShrinking` goes another way and lowers its request instead of releasing the cache.
 */
#include "library/util/memory/memory_helpers.h"

#include "library/pixels/tiled_pixels.h"

namespace movara::zarv {
namespace {

constexpr std::int32_t kLargeRequest = 256 * 1024;
constexpr std::int32_t kFreeBytesForLargeRequest = 1024 * 1024;

template <typename Pointer>
Pointer RetryAfterRelease(Pointer (*allocate)(std::size_t), std::int32_t bytes) {
    // Enough free bytes do not guarantee that the allocation succeeds, so the second attempt is
    // checked as well.
    Require(ReleaseCacheMemory(bytes), Result::OutOfMemory);
    return Required(allocate(bytes), Result::OutOfMemory);
}

Block NewTempBlock(std::int32_t bytes, TempMemory temp) {
    return temp == TempMemory::Allowed ? Mem_NewTempBlock(bytes, nullptr) : nullptr;
}

}  // namespace

bool HasMemoryFor(std::int32_t bytes) {
    // A request for 300 KB is refused while 900 KB are free, although one for 200 KB goes on to
    // the ordinary test below.
    if (bytes >= kLargeRequest) {
        std::int32_t freeBytes = 0;
        Mem_QueryFreeSpace(&freeBytes, nullptr);
        if (freeBytes < kFreeBytesForLargeRequest) return false;
    }
    if (Mem_GetFreeBytes() >= bytes) return true;
    Mem_MakeRoom(bytes);
    // The free bytes are measured again, since making room may yield less than was asked for.
    return Mem_GetFreeBytes() >= bytes;
}

bool ReleaseCacheMemory(std::int32_t bytes) {
    return ReleaseTiledMemory(bytes, nullptr);
}

OwnedBlock NewBlockOrThrow(std::int32_t bytes, TempMemory temp) {
    if (Block block = Mem_NewBlock(bytes)) return OwnedBlock(block);
    if (Block block = NewTempBlock(bytes, temp)) return OwnedBlock(block);
    return OwnedBlock(RetryAfterRelease(Mem_NewBlock, bytes));
}

OwnedBlock NewClearedBlockOrThrow(std::int32_t bytes, TempMemory temp) {
    if (Block block = Mem_NewClearedBlock(bytes)) return OwnedBlock(block);
    if (Block block = NewTempBlock(bytes, temp)) {
        // The temporary block is not requested as a cleared one, so it is zeroed here to match the
        // other two paths.
        std::ranges::fill(BytesOf(block), 0);
        return OwnedBlock(block);
    }
    return OwnedBlock(RetryAfterRelease(Mem_NewClearedBlock, bytes));
}

OwnedFixedBlock<Byte> NewClearedPointerOrThrow(std::int32_t bytes) {
    void* pointer = Mem_NewClearedFixedBlock(bytes);
    if (!pointer) pointer = RetryAfterRelease(Mem_NewClearedFixedBlock, bytes);
    return OwnedFixedBlock<Byte>(static_cast<Byte*>(pointer));
}

OwnedBlock NewBlockShrinking(std::int32_t& bytes) {
    // A request for 900 bytes goes on to 600, 400 and 267. The step is at least 1, because a third
    // of 2 rounds down to 0 and the loop would never end.
    for (; bytes > 0; bytes -= std::max(bytes / 3, 1)) {
        if (Block block = Mem_NewBlock(bytes)) return OwnedBlock(block);
    }
    return MakeBlock(bytes);
}

}  // namespace movara::zarv
