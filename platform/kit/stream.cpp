/*
 * Strings and memory blocks travel as a length and then raw bytes, through the derived stream's
 * `WriteBlock` and `ReadBlock`, so each reader must match its writer's field order and widths.
 */
#include "platform/kit/stream.h"

#include "platform/kit/handle_locker.h"

namespace movara {
namespace {

// Differs from size 0, so an empty block reads back as a block and not as null.
constexpr std::uint32_t kNullBlockSize = 0xFFFFFFFF;

}  // namespace

void LStream::WriteCountedString(const CountedString& text) {
    WriteValue(text.length);
    WriteBlock(text.characters.data(), text.length);
}

CountedString LStream::ReadCountedString() {
    CountedString text;
    text.length = ReadValue<std::uint8_t>();
    ReadBlock(text.characters.data(), text.length);
    return text;
}

void LStream::WriteHandleBlock(Block block) {
    if (!block) return WriteValue(kNullBlockSize);
    const HandleLocker lock(block);
    const std::span<Byte> bytes = BytesOf(block);
    WriteValue(static_cast<std::uint32_t>(bytes.size()));
    WriteBlock(bytes.data(), bytes.size());
}

OwnedBlock LStream::ReadHandleBlock() {
    const auto size = ReadValue<std::uint32_t>();
    if (size == kNullBlockSize) return nullptr;
    OwnedBlock block = MakeBlock(size);
    // Declared after `block`, so when the read throws, the lock ends before the block is disposed.
    const HandleLocker lock(block.get());
    ReadBlock(block->address, size);
    return block;
}

}  // namespace movara
