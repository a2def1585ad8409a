// The calls that draw images.
#include "framework/core/call_boundary.h"
#include "framework/core/census.h"
#include "framework/images/description.h"
#include "framework/images/frame_painter.h"
#include "framework/pictures/recording.h"

namespace movara {

// The painter, and the decoder in it, last as long as the sequence, so a frame can build on those
// before it. The world is only borrowed: ending the sequence does not dispose of it, and it has to
// stay valid while frames are drawn.
struct DecodeSequenceRecord {
    FramePainter painter;
    OffscreenWorld world = nullptr;
    Rect destination;
    Counted<Alive::Sequence> counted{};
};

namespace {

// `Math_FixedToInt` rounds halves away from zero, so 2.5 becomes 3. Only the upper end is then
// capped, at `kImageSide`.
std::int16_t RoundedSide(Fixed side) {
    return static_cast<std::int16_t>(std::min(Math_FixedToInt(side), limits::kImageSide));
}

// Works out where a sequence draws. Without a matrix, that is the image's own bounds.
Rect Mapped(const Rect& bounds, const Matrix* matrix) {
    if (!matrix) return bounds;
    // Only scaling and shifting are accepted. Rotation, skew and mirroring are refused, since a
    // `Rect` cannot express them.
    Require(matrix->a >= 0 && matrix->b == 0 && matrix->c == 0 && matrix->d >= 0,
            Result::BadParameter);
    // Left and top stay zero, which relies on `bounds` starting at (0, 0), as
    // `FramePainter::Bounds` does. A width of 100 with a scale of 1.5 and a shift of 10 gives left
    // 10 and right 160, before any cap.
    FixedRect rect{.right = Math_IntToFixed(bounds.right),
                   .bottom = Math_IntToFixed(bounds.bottom)};
    Math_MapFixedRect(matrix, &rect);
    return {RoundedSide(rect.top), RoundedSide(rect.left), RoundedSide(rect.bottom),
            RoundedSide(rect.right)};
}

}  // namespace

Result Image_DecompressToPixels(const Byte* data, Block description, PixelMap map,
                                const Rect* sourceRect, const Rect* destinationRect,
                                TransferMode /*mode*/, Region mask) noexcept {
    return CatchFailure([&] {
        Require(data && description && map && destinationRect, Result::BadParameter);
        const ImageDescription fixed = ImageDescriptionOf(description);
        // The call takes no length, so `data` must hold at least as many bytes as the description
        // states.
        const std::span frame(data, fixed.dataSize);
        // No source rectangle means the whole image.
        const Placement placement{sourceRect ? *sourceRect : RectOf(SizeOf(fixed)),
                                  *destinationRect};
        // While a picture is being recorded, the still compressed frame goes into the picture with
        // its placement. Nothing is drawn, and the map and mask play no part.
        if (IsRecordingPicture()) return RecordImage(BytesOf(description), frame, placement);
        // This painter lives for a single frame, so it has no earlier one to build on. Frames that
        // are differences need a sequence.
        FramePainter(BytesOf(description)).Draw(frame, placement, Canvas(*map, mask));
    });
}

Result Image_StartDecodeSequence(DecodeSequence* sequence, Block description, OffscreenWorld world,
                                 Device /*device*/, Unused, const Matrix* matrix,
                                 TransferMode /*mode*/, Unused, std::uint32_t /*flags*/,
                                 Quality /*accuracy*/, CodecID /*codec*/) noexcept {
    return CatchFailure([&] {
        Require(sequence && description && Gfx_GetPixelMapOfWorld(world), Result::BadParameter);
        FramePainter painter(BytesOf(description));
        // Worked out once for the whole sequence. The matrix is not kept, so changing it later has
        // no effect on frames still to come.
        const Rect destination = Mapped(painter.Bounds(), matrix);
        // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): the call boundary answers it
        *sequence = new DecodeSequenceRecord{std::move(painter), world, destination};
    });
}

// Every decoder here learns what it needs from the description and the frames as they come.
Result Image_StartDecodeSequenceWithData(DecodeSequence* sequence, Block description,
                                         const Byte* /*data*/, std::uint32_t /*size*/,
                                         OffscreenWorld world, Device device, Unused,
                                         const Matrix* matrix, TransferMode mode, Unused,
                                         std::uint32_t flags, Quality accuracy,
                                         CodecID codec) noexcept {
    return Image_StartDecodeSequence(sequence, description, world, device, nullptr, matrix, mode,
                                     nullptr, flags, accuracy, codec);
}

Result Image_DecodeSequenceFrame(DecodeSequence sequence, const Byte* data, std::uint32_t size,
                                 std::uint32_t /*flags*/, std::uint32_t* outFlags,
                                 Unused) noexcept {
    return CatchFailure([&] {
        Require(sequence && data, Result::BadParameter);
        SetIfWanted(outFlags, 0);
        FramePainter& painter = sequence->painter;
        // The source is the whole image, which lets `FramePainter::Draw` ask for a reduced frame.
        // A 640 by 480 image shown at 320 by 240 need only be decoded at the latter size. Frames
        // have to arrive in decoding order, because the decoder carries over from call to call.
        painter.Draw({data, size}, {painter.Bounds(), sequence->destination},
                     Canvas(sequence->world));
    });
}

void Image_EndSequence(DecodeSequence sequence) noexcept {
    delete sequence;
}

}  // namespace movara
