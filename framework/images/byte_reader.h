#pragma once

#include <span>

#include "platform/memory.h"

namespace movara {

// Reads an image's bytes from the front. Reading past their end is `DamagedImage`.
class ByteReader {
public:
    explicit ByteReader(std::span<const Byte> bytes) : rest_(bytes) {}

    [[nodiscard]] std::size_t Left() const { return rest_.size(); }

    std::span<const Byte> Take(std::size_t count) {
        Require(count <= Left(), Result::DamagedImage);
        return std::exchange(rest_, rest_.subspan(count)).first(count);
    }

    template <typename Record>
    Record Read() {
        return RecordFromBytes<Record>(Take(sizeof(Record)), Result::DamagedImage);
    }

private:
    std::span<const Byte> rest_;
};

}  // namespace movara
