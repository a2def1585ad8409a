// The memory behind blocks and pixels: counted against a pool, and open to the tests' faults.
#pragma once

#include "platform/owned.h"
#include "platform/types.h"

namespace movara {

enum class Pool { Ordinary, Temporary };

std::size_t FreeBytesOf(Pool pool);

// Failures are `OutOfMemory`, and leave the bytes as they were.
class Allocation : NonCopyable {
public:
    enum class Contents { Any, Zeros };

    Allocation(Pool pool, std::size_t size, Contents contents);
    ~Allocation();

    // The source is left empty: no bytes, counted for none.
    Allocation(Allocation&& source) noexcept;

    // Never null, and aligned for any type.
    [[nodiscard]] Byte* Bytes() const { return bytes_; }
    [[nodiscard]] std::size_t Size() const { return size_; }

    // May move the bytes. Shrinking cannot fail.
    void Resize(std::size_t size);

private:
    Pool pool_;
    std::size_t size_;
    Byte* bytes_ = nullptr;
};

}  // namespace movara
