/*
 * Hands out heap memory while counting it against two pools, each with a ceiling of its own, under
 * one limit for both together. An `Allocation` adds its size to its pool when made, adjusts it on
 * `Resize`, and takes it off when destroyed.
 */
#include "framework/memory/allocation.h"

#include <cstdlib>

#include "framework/controls.h"
#include "framework/core/limits.h"
#include "framework/core/reset.h"

namespace movara {
namespace {

struct PoolUse {
    std::size_t used = 0;
    std::size_t ceiling = limits::kMemoryInUse;
};

PoolUse ordinary;
PoolUse temporary;

PoolUse& UseOf(Pool pool) {
    return pool == Pool::Ordinary ? ordinary : temporary;
}

void RequireRoom(Pool pool, std::size_t bytes) {
    Require(!controls::TakeFault(controls::Fault::Allocation) && bytes <= FreeBytesOf(pool),
            Result::OutOfMemory);
}

// The C library may answer null for no bytes.
std::size_t AtLeastOne(std::size_t size) {
    return std::max<std::size_t>(size, 1);
}

const OnReset kReset([] { ordinary.ceiling = temporary.ceiling = limits::kMemoryInUse; });

}  // namespace

std::size_t FreeBytesOf(Pool pool) {
    const PoolUse& use = UseOf(pool);
    // Neither subtraction can wrap, because use grows only within this room and ceilings are never
    // set below it.
    return std::min(use.ceiling - use.used, limits::kMemoryInUse - ordinary.used - temporary.used);
}

Allocation::Allocation(Pool pool, std::size_t size, Contents contents) : pool_(pool), size_(size) {
    RequireRoom(pool, size);
    void* bytes = contents == Contents::Zeros ? std::calloc(AtLeastOne(size), 1)
                                              : std::malloc(AtLeastOne(size));
    bytes_ = static_cast<Byte*>(Required(bytes, Result::OutOfMemory));
    // Counted only once the memory is held: a constructor that throws gets no destructor call to
    // take the size off again.
    UseOf(pool).used += size;
}

Allocation::~Allocation() {
    std::free(bytes_);
    UseOf(pool_).used -= size_;
}

// The source is left with no bytes and size zero, so its destructor changes nothing and the pool's
// count stays right.
Allocation::Allocation(Allocation&& source) noexcept
    : pool_(source.pool_),
      size_(std::exchange(source.size_, 0)),
      bytes_(std::exchange(source.bytes_, nullptr)) {}

void Allocation::Resize(std::size_t size) {
    const bool grows = size > size_;
    if (grows) RequireRoom(pool_, size - size_);
    // If shrinking fails, the old block still serves and is kept. If growing fails, the block and
    // its size stay as they were.
    if (void* moved = std::realloc(bytes_, AtLeastOne(size))) {
        bytes_ = static_cast<Byte*>(moved);
    } else if (grows) {
        Fail(Result::OutOfMemory);
    }
    // Shrinking relies on unsigned wraparound: from 100 to 40 adds 40 - 100, which lowers the
    // count by 60.
    UseOf(pool_).used += size - std::exchange(size_, size);
}

// The amounts are on top of what is already in use. Capping them first keeps the sums from
// overflowing.
void controls::SetFreeMemory(std::size_t ordinaryBytes, std::size_t temporaryBytes) {
    ordinary.ceiling = ordinary.used + std::min(ordinaryBytes, limits::kMemoryInUse);
    temporary.ceiling = temporary.used + std::min(temporaryBytes, limits::kMemoryInUse);
}

}  // namespace movara
