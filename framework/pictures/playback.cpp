/*
 * Plays a picture by performing its operations in order, from the header to the end opcode.
 * `Player` keeps the reader, the frame painter and the budget from one operation to the next, so a
 * description has to come before the frames that use it. Images to be drawn are mapped from the
 * picture's coordinates to the canvas, and their cost is charged before they are decoded.
 */
#include "framework/pictures/playback.h"

#include <optional>
#include <vector>

#include "framework/graphics/port.h"
#include "framework/images/description.h"
#include "framework/pictures/direct_pixels.h"
#include "platform/pictures.h"

namespace movara {
namespace {

using StoredWord = BigEndian<std::uint16_t>;

Rect BoundsIn(const PictureHeader& header) {
    Require(header.version.IsVersion2(), Result::UnsupportedImage);
    const Rect bounds = header.Bounds();
    Require(HasPixels(bounds), Result::DamagedImage);
    Require(std::max(bounds.Width(), bounds.Height()) <= limits::kImageSide, Result::LimitExceeded);
    return bounds;
}

class Player {
public:
    Player(std::span<const Byte> picture, const Placement& placement, const Canvas& canvas)
        : reader_(picture), size_(picture.size()), placement_(placement), canvas_(canvas) {
        const Rect bounds = BoundsIn(reader_.Read<PictureHeader>());
        // Callers count the source from the top left corner, while operations use the header's
        // coordinates. With bounds that begin at left 10 and top 20, a source at 0, 0 moves to 10,
        // 20.
        Gfx_MoveRect(&placement_.source, bounds.left, bounds.top);
    }

    void Play() {
        for (Opcode opcode = NextOpcode(); opcode != Opcode::End; opcode = NextOpcode()) {
            Perform(opcode);
        }
    }

private:
    Opcode NextOpcode() {
        // The bytes read so far give the offset. After 43 bytes one filler byte is skipped, and
        // the opcode is read at 44.
        reader_.Take((size_ - reader_.Left()) % 2);
        return reader_.Read<BigEndian<Opcode>>();
    }

    void Perform(Opcode opcode) {
        switch (opcode) {
            case Opcode::Nothing:
            case Opcode::DefaultHighlight: return;
            case Opcode::Clip: return SkipRegion();
            case Opcode::ShortComment:
            case Opcode::LongComment: return SkipComment(opcode);
            case Opcode::DirectPixels: return DrawDirectPixels();
            case Opcode::Description: return TakeDescription(SizedBytes());
            case Opcode::HiddenFrame: return PainterForFrame({}).Skip(SizedBytes());
            case Opcode::Frame: return DrawFrame(ByteReader(SizedBytes()));
            // The length of an operation that is not listed is unknown here, so playback can't
            // step over it.
            default: Fail(Result::UnsupportedImage);
        }
    }

    std::span<const Byte> SizedBytes() {
        return reader_.Take(reader_.Read<BigEndian<std::uint32_t>>());
    }

    void SkipRegion() {
        const std::size_t size = reader_.Read<StoredWord>();
        // The size counts its own two bytes: a size of 10 leaves 8 to skip. Below 2 the
        // subtraction would wrap around to a huge length.
        Require(size >= sizeof(StoredWord), Result::DamagedImage);
        reader_.Take(size - sizeof(StoredWord));
    }

    void SkipComment(Opcode opcode) {
        reader_.Read<StoredWord>();
        if (opcode == Opcode::LongComment) reader_.Take(reader_.Read<StoredWord>());
    }

    void DrawDirectPixels() {
        const auto header = reader_.Read<DirectPixelsHeader>();
        const Rect bounds = header.bounds;
        Placement shown = Shown(header.placement);
        // The decoded pixels start at 0, 0, but the stored source rectangle is in the coordinates
        // of the image's bounds.
        Gfx_MoveRect(&shown.source, -bounds.left, -bounds.top);
        // This comes before the rows are read, because reading allocates the whole image. The rows
        // are read even if no part of them is shown, since no stored size tells where the next
        // operation begins.
        Spend(bounds, shown.destination);
        canvas_.DrawPart(ReadDirectPixels(header, reader_).View(), shown.source, shown.destination);
    }

    void TakeDescription(std::span<const Byte> stored) {
        // Nothing but a frame pays for the decoder that a description makes.
        Require(!std::exchange(awaitsFrame_, true), Result::DamagedImage);
        std::vector<Byte> description(stored.begin(), stored.end());
        // Only the fixed part changes its byte order. The codec's own bytes behind it stay as they
        // were copied.
        std::ranges::copy(BytesOfRecord(SwappedWithHeader(FixedPartOf(stored))),
                          description.begin());
        painter_.emplace(description);
    }

    void DrawFrame(ByteReader operation) {
        const Placement shown = Shown(operation.Read<StoredPlacement>());
        // A frame outside the wanted part still goes to the painter, with an empty placement.
        PainterForFrame(shown.destination).Draw(operation.Take(operation.Left()), shown, canvas_);
    }

    FramePainter& PainterForFrame(const Rect& destination) {
        Require(painter_.has_value(), Result::DamagedImage);
        // From here on another description is allowed, as this one has its frame.
        awaitsFrame_ = false;
        Spend(painter_->Bounds(), destination);
        return *painter_;
    }

    void Spend(const Rect& bounds, const Rect& destination) {
        // Decoding costs the size of the image and drawing the size of the destination, so a small
        // image stretched over a large area is charged for both. A hidden frame has an empty
        // destination and adds nothing here.
        const std::int64_t drawn = HasPixels(destination) ? SizeOf(destination).Area() : 0;
        budget_.SpendOnImage(MostPixelsOf(CheckImageSize(SizeOf(bounds))) + drawn);
    }

    // The part of an image that lies in the wanted part of the picture, and its place on the
    // canvas.
    [[nodiscard]] Placement Shown(const StoredPlacement& image) const {
        // Along one axis, take an image from 0 to 200 placed at 0 to 100, and a wanted part from
        // 50 to 150 shown at 0 to 100. The overlap is 50 to 100, which gives 100 to 200 of the
        // image and 0 to 50 on the canvas.
        const Rect wanted = Overlap(image.destination, placement_.source);
        if (!HasPixels(wanted)) return {};
        return {Transformed(wanted, image.destination, image.source),
                Transformed(wanted, placement_.source, placement_.destination)};
    }

    ByteReader reader_;
    // The full length, from which `NextOpcode` works out its offset.
    std::size_t size_;
    Placement placement_;
    // Held by reference, so the canvas has to outlive the player.
    const Canvas& canvas_;
    std::optional<FramePainter> painter_;
    bool awaitsFrame_ = false;
    PictureBudget budget_;
};

}  // namespace

void DrawPicture(std::span<const Byte> picture, const Placement& placement, const Canvas& canvas) {
    Player(picture, placement, canvas).Play();
}

Extent SizeOfPicture(std::span<const Byte> picture) {
    return SizeOf(BoundsIn(ByteReader(picture).Read<PictureHeader>()));
}

Result Gfx_RenderPicture(Picture picture, const Rect* rect) noexcept {
    return CatchFailure([&] {
        const auto bytes = BytesOf(Required(picture));
        // The source covers the whole picture, so it is scaled to fill the given rectangle.
        DrawPicture(bytes, {RectOf(SizeOfPicture(bytes)), *Required(rect)},
                    Canvas(GraphicsPort::current));
    });
}

}  // namespace movara
