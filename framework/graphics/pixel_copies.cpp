/*
 * Clears rectangles and copies them between maps, with or without a mask. Each copy first cuts its
 * source to the pixels that exist and shrinks the destination in proportion. Plain copies and
 * clearing then go through a `Canvas`, which scales and clips. Masked copies work out the shown
 * rectangle themselves, blend in temporary pixels and store the result in one go.
 */
#include "framework/graphics/canvas.h"
#include "framework/graphics/port.h"
#include "framework/graphics/scaling.h"

namespace movara {
namespace {

constexpr Byte kWhite = 0xFF;

// The part of a source rectangle that has pixels, and where that part goes.
struct Transfer {
    // `from` must stay declared before `to`, which is worked out from it. When the source has no
    // pixels `to` is empty, and the callers' checks end the copy before `from` is read.
    Transfer(const PixelMapRecord& source, const Rect& sourceRect, const Rect& destinationRect)
        : from(Overlap(sourceRect, source.bounds)),
          to(HasPixels(from) ? Transformed(from, sourceRect, destinationRect) : Rect{}) {}

    Rect from;
    Rect to;
};

// A rectangle of a map at the size of `destination`, of which `shown` is taken.
Pixels ShownPartOf(const PixelMapRecord& map, const Rect& rect, const Rect& destination,
                   const Rect& shown) {
    const Pixels pixels = PixelsOf(map, rect);
    const Pixels scaled = Scaled(pixels.View(), SizeOf(destination));
    // At equal size `scaled` borrows from `pixels`, which may be the map's own rows or a local
    // conversion. The result needs rows of its own, because `MixIn` writes into them.
    return CopyOf(scaled.View().Part(shown.left - destination.left, shown.top - destination.top,
                                     SizeOf(shown)));
}

// Brings as much of the background into the pixels as the mask is white.
void MixIn(const PixelView& background, const PixelView& mask, const PixelView& pixels) {
    for (int y = 0; y < pixels.size.height; ++y) {
        const Byte* behind = background.Row(y);
        const Byte* weights = mask.Row(y);
        Byte* row = pixels.Row(y);
        for (int i = 0; i < pixels.size.width * kBytesPerPixel; ++i) {
            const bool isColour = i % kBytesPerPixel != 0;
            // Each colour is weighed by the same colour of the mask. A background of 200, a source
            // of 100 and a weight of 51 give (10200 + 20400 + 127) / 255 = 120.
            const int weight = weights[isColour ? i : i + 1];  // X goes with red
            row[i] = static_cast<Byte>(
                (behind[i] * weight + row[i] * (kWhite - weight) + kWhite / 2) / kWhite);
        }
    }
}

}  // namespace

Result Gfx_ClearRect(const Rect* rect) noexcept {
    return CatchFailure([&] {
        // Throws when no port is current, so the next line can follow the pointer.
        const Canvas canvas(GraphicsPort::current);
        const Rect area = Overlap(*Required(rect), GraphicsPort::current->bounds);
        if (!HasPixels(area)) return;
        std::vector<Byte> row(PaddedRowBytes(area.Width(), kDirectDepth), kWhite);
        // With `rowBytes` 0 each row of the view is the same white one, whatever the height. The
        // sizes are equal, so `Scaled` hands the view on without resampling.
        canvas.Draw({.topRow = row.data(), .rowBytes = 0, .size = SizeOf(area)}, area);
    });
}

Result Gfx_CopyPixels(PixelMap source, PixelMap destination, const Rect* sourceRect,
                      const Rect* destinationRect, TransferMode /*mode*/, Region mask) noexcept {
    return CatchFailure([&] {
        const Transfer transfer(*Required(source), *Required(sourceRect),
                                *Required(destinationRect));
        const Canvas canvas(*Required(destination), mask);
        if (!canvas.Shows(transfer.to)) return;
        Pixels pixels = PixelsOf(*source, transfer.from);
        // At depth 32 `pixels` are the very rows about to be written, and overlapping rectangles
        // would change the source while it is read.
        if (source == destination) pixels = CopyOf(pixels.View());
        canvas.Draw(pixels.View(), transfer.to);
    });
}

Result Gfx_CopyPixelsMasked(PixelMap source, PixelMap mask, PixelMap destination,
                            const Rect* sourceRect, const Rect* maskRect,
                            const Rect* destinationRect) noexcept {
    return CatchFailure([&] {
        const Transfer ofSource(*Required(source), *Required(sourceRect),
                                *Required(destinationRect));
        const Transfer ofMask(*Required(mask), *Required(maskRect), *destinationRect);
        const Rect shown = Overlap(Overlap(ofSource.to, ofMask.to), Required(destination)->bounds);
        if (!HasPixels(shown)) return;
        const Pixels pixels = ShownPartOf(*source, ofSource.from, ofSource.to, shown);
        const Pixels weights = ShownPartOf(*mask, ofMask.from, ofMask.to, shown);
        MixIn(PixelsOf(*destination, shown).View(), weights.View(), pixels.View());
        StorePixels(pixels.View(), *destination, shown);
    });
}

}  // namespace movara
