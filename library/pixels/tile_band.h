#pragma once

#include <optional>

#include "platform/kit/stream.h"

namespace movara::zarv {

// Whole rows of a tiled buffer. They are in memory, in the buffer's stream, or, until they are
// first needed, nowhere and all zeros.
class TileBand : NonCopyable {
public:
    TileBand(std::int32_t bytesPerPixel, const Rect& bounds);

    // Gives the band's memory back; what it wrote to the stream stays there.
    ~TileBand();

    // New bounds leave the size and the layout of the bytes as they are.
    [[nodiscard]] const Rect& Bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds) { bounds_ = bounds; }
    [[nodiscard]] std::int32_t Size() const { return size_; }

    [[nodiscard]] bool IsLoaded() const { return block_ != nullptr; }
    [[nodiscard]] bool IsInStream() const { return streamOffset_.has_value(); }

    // Throws `LimitExceeded` when the band would end beyond the reach of a stream's positions.
    void SetStreamOffset(std::int32_t offset);

    [[nodiscard]] std::uint32_t LastUse() const { return lastUse_; }
    void NoteUse();

    // Of a loaded band.
    [[nodiscard]] Byte* Address() const { return block_->address; }

    // A lock keeps a loaded band from moving, not from being written out.
    void Lock();
    void Unlock();

    void AllocateBlock();

    // A band that cannot be read stays unloaded.
    void ReadIn(LStream& stream);

    // Answers the bytes freed. The first time, the band takes its place at the stream's end. A band
    // that cannot be written stays loaded.
    std::int32_t WriteOut(LStream& stream);

    // The band's first bytes, from wherever they are. Nothing is loaded for it.
    void CopyStartTo(std::span<Byte> destination, LStream& stream) const;

private:
    void RequireRoomAt(std::int32_t offset) const;
    void ReadFromStream(std::span<Byte> destination, LStream& stream) const;

    Rect bounds_;
    std::int32_t size_;
    OwnedBlock block_;
    std::uint32_t lastUse_ = 0;  // in ticks
    std::optional<std::int32_t> streamOffset_;
};

}  // namespace movara::zarv
