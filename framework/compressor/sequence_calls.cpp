/*
 * Carries the begin, encode and end calls over to the instance's `CompressionSequence`. A begin
 * must succeed before frames are accepted, and it fixes the rules from the settings and the map's
 * size at that moment. Descriptions and frames are handed out in blocks that the instance owns and
 * refills, so a caller must copy a frame it wants to keep past the next one.
 */
#include "framework/compressor/compressor.h"
#include "framework/core/call_boundary.h"
#include "framework/memory/fill_block.h"

namespace movara {
namespace {

// Makes the block the first time, and keeps it the same one from then on.
Block Refill(OwnedBlock& block, std::span<const Byte> bytes) {
    if (!block) block = MakeBlock();
    FillBlock(block.get(), bytes);
    return block.get();
}

}  // namespace

Result Compress_BeginSequence(ComponentInstance compressor, PixelMap map, Unused,
                              Block* description) noexcept {
    return CatchFailure([&] {
        Compressor& self = CompressorOf(compressor);
        // Cleared first, so that after a failed begin frames are refused instead of continuing the
        // earlier sequence.
        self.isCompressing = false;
        const SequenceRules rules(self.settings, CheckImageSize(SizeOf(Required(map)->bounds)));
        // With equal rules the encoder and the qualities found for the latest run are reused.
        if (!self.sequence || self.sequence->Rules() != rules) self.sequence.emplace(rules);
        self.sequence->Restart();
        SetIfWanted(description,
                    Refill(self.description, BytesOfRecord(self.sequence->Description())));
        self.isCompressing = true;
    });
}

Result Compress_EncodeFrame(ComponentInstance compressor, PixelMap map, Unused, Block* data,
                            std::uint32_t* size, SampleFlags* flags) noexcept {
    return CatchFailure([&] {
        Compressor& self = CompressorOf(compressor);
        Require(self.isCompressing && map && data, Result::BadParameter);

        // No frame may be the difference from one that the caller never got.
        ScopeExit restartOnFailure([&] { self.sequence->Restart(); });
        const EncodedFrame frame = self.sequence->Encode(PixelsOf(*map, map->bounds).View());
        *data = Refill(self.frame, frame.data);
        restartOnFailure.Dismiss();

        SetIfWanted(size, static_cast<std::uint32_t>(frame.data.size()));
        SetIfWanted(flags, frame.flags);
    });
}

Result Compress_EndSequence(ComponentInstance compressor) noexcept {
    // Only the flag changes, so the last frame's block stays readable until it is refilled or the
    // instance is closed.
    return CatchFailure([&] { CompressorOf(compressor).isCompressing = false; });
}

}  // namespace movara
