// A stream of bytes. The caller of a class that takes one supplies it.
#pragma once

#include "platform/files.h"
#include "platform/memory.h"

namespace movara {

// Every operation throws its failure. Numbers travel in host order.
class LStream {
public:
    virtual ~LStream() = default;

    virtual void WriteBlock(const void* bytes, std::size_t count) = 0;
    virtual void ReadBlock(void* bytes, std::size_t count) = 0;
    virtual void SetPosition(std::int32_t offset, SeekOrigin origin) = 0;
    [[nodiscard]] virtual std::int32_t GetPosition() const = 0;

    template <typename Number>
    void WriteValue(Number value) {
        WriteBlock(&value, sizeof value);
    }

    template <typename Number>
    Number ReadValue() {
        Number value{};
        ReadBlock(&value, sizeof value);
        return value;
    }

    // The length byte, then the characters.
    void WriteCountedString(const CountedString& text);
    CountedString ReadCountedString();

    // A 32-bit size, then the bytes. A null block travels as the size 0xFFFFFFFF.
    void WriteHandleBlock(Block block);
    OwnedBlock ReadHandleBlock();
};

}  // namespace movara
