/*
 * Moves one band of pixel rows between memory and a stream. A band gets its place in the stream at
 * its first write or through SetStreamOffset, and later writes reuse it. While a block is loaded,
 * it is the current copy, and the bytes in the stream may be stale.
 */
#include "library/pixels/tile_band.h"

#include "library/util/memory/memory_helpers.h"
#include "platform/kit/handle_locker.h"
#include "platform/system.h"

namespace movara::zarv {

TileBand::TileBand(std::int32_t bytesPerPixel, const Rect& bounds)
    : bounds_(bounds), size_(bounds.Height() * bounds.Width() * bytesPerPixel) {}

TileBand::~TileBand() = default;

void TileBand::SetStreamOffset(std::int32_t offset) {
    RequireRoomAt(offset);
    streamOffset_ = offset;
}

void TileBand::RequireRoomAt(std::int32_t offset) const {
    // Subtracting from the limit avoids an overflow of offset + size_. For a band of 25600 bytes
    // the last offset allowed is 2147458047.
    Require(offset <= INT32_MAX - size_, Result::LimitExceeded);
}

void TileBand::NoteUse() {
    lastUse_ = Evt_GetTicks();
}

void TileBand::Lock() {
    if (block_) LockBlock(block_.get());
}

void TileBand::Unlock() {
    if (block_) UnlockBlock(block_.get());
}

void TileBand::AllocateBlock() {
    if (block_) return;
    block_ = NewClearedBlockOrThrow(size_);
    NoteUse();
}

void TileBand::ReadIn(LStream& stream) {
    // The caller makes sure that the band is not loaded, since the read below would replace newer
    // bytes in memory with those of the stream.
    AllocateBlock();
    if (!IsInStream()) return;
    // A half-read band would pass for the real one, and later be written over it.
    ScopeExit unload([this] { block_.reset(); });
    const HandleLocker lock(block_.get());
    ReadFromStream(BytesOf(block_.get()), stream);
    unload.Dismiss();
    NoteUse();
}

std::int32_t TileBand::WriteOut(LStream& stream) {
    if (!block_) return 0;
    stream.SetPosition(streamOffset_.value_or(0),
                       streamOffset_ ? SeekOrigin::Start : SeekOrigin::End);
    const std::int32_t offset = stream.GetPosition();
    RequireRoomAt(offset);
    {
        Lock();
        const ScopeExit unlock([this] { Unlock(); });
        stream.WriteBlock(Address(), size_);
    }
    // Set only after the write has succeeded, so a failure leaves both the block and the old
    // offset in place.
    streamOffset_ = offset;
    block_.reset();
    return size_;
}

void TileBand::CopyStartTo(std::span<Byte> destination, LStream& stream) const {
    destination = destination.first(std::min<std::size_t>(destination.size(), size_));
    if (IsLoaded()) {
        Mem_CopyBytes(Address(), destination.data(), destination.size());
    } else if (IsInStream()) {
        ReadFromStream(destination, stream);
    } else {
        std::ranges::fill(destination, 0);
    }
}

void TileBand::ReadFromStream(std::span<Byte> destination, LStream& stream) const {
    stream.SetPosition(*streamOffset_, SeekOrigin::Start);
    stream.ReadBlock(destination.data(), destination.size());
}

}  // namespace movara::zarv
