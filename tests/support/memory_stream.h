/*
 * Keeps a stream's contents in a plain vector with one position shared by reading and writing. A
 * test can inspect or fill bytes directly and lower capacity to make the stream run full.
 */
#pragma once

#include "platform/kit/stream.h"
#include "tests/support/framework_test.h"

namespace movara {

// A stream over bytes that the test can look at. They do not count as the framework's memory.
class MemoryStream : public LStream {
public:
    explicit MemoryStream(Bytes contents = {}) : bytes(std::move(contents)) {}

    void WriteBlock(const void* data, std::size_t count) override {
        // Checked before anything changes, so a refused write leaves contents and position as they
        // were.
        Require(position_ + count <= capacity, Result::DiskFull);
        // Grows but never shrinks: with 10 bytes, writing 3 at position 4 keeps the size at 10,
        // and writing 5 at position 8 makes it 13.
        bytes.resize(std::max(bytes.size(), position_ + count));
        std::copy_n(static_cast<const Byte*>(data), count, bytes.begin() + position_);
        position_ += count;
    }

    void ReadBlock(void* data, std::size_t count) override {
        // A read gets all of its bytes or none.
        Require(position_ + count <= bytes.size(), Result::EndOfData);
        std::copy_n(bytes.begin() + position_, count, static_cast<Byte*>(data));
        position_ += count;
    }

    void SetPosition(std::int32_t offset, SeekOrigin origin) override {
        // With 10 bytes, an offset of -4 from the end gives position 6.
        position_ = (origin == SeekOrigin::End ? bytes.size() : 0) + offset;
    }

    [[nodiscard]] std::int32_t GetPosition() const override {
        return static_cast<std::int32_t>(position_);
    }

    Bytes bytes;
    std::size_t capacity = SIZE_MAX;

private:
    std::size_t position_ = 0;
};

}  // namespace movara
