/*
 * Puts 32-bit pixels into a map, scaled to a rectangle and clipped to the map's bounds and an
 * optional region. A part of an image is first cut to the pixels that exist, with its target
 * shrunk in proportion, and then takes the same path.
 */
#include "framework/graphics/canvas.h"

#include <span>

#include "framework/graphics/scaling.h"

namespace movara {

Canvas::Canvas(Port world)
    : map_(*Required(Gfx_GetPixelMapOfWorld(world))), region_(world->clipRegion) {}

bool Canvas::Shows(const Rect& rect) const {
    return HasPixels(Overlap(rect, map_.bounds));
}

void Canvas::Draw(const PixelView& pixels, const Rect& rect) const {
    if (!Shows(rect)) return;
    const Pixels scaled = Scaled(pixels, SizeOf(rect));
    const Rect inBounds = Overlap(rect, map_.bounds);
    for (const Rect& allowed : region_ ? std::span(region_->rects) : std::span(&inBounds, 1)) {
        const Rect piece = Overlap(inBounds, allowed);
        if (!HasPixels(piece)) continue;
        // Each piece is cut from the one scaled image, so neighbouring clip rectangles meet
        // without a seam. For a `rect` from column 10 and a piece from 15, the part starts at
        // column 5.
        StorePixels(scaled.View().Part(piece.left - rect.left, piece.top - rect.top, SizeOf(piece)),
                    map_, piece);
    }
}

void Canvas::DrawPart(const PixelView& pixels, const Rect& part, const Rect& rect) const {
    const Rect present = Overlap(part, RectOf(pixels.size));
    if (!HasPixels(present)) return;
    Draw(pixels.Part(present.left, present.top, SizeOf(present)), Transformed(present, part, rect));
}

Rect Transformed(Rect part, const Rect& from, const Rect& to) {
    if (part == from) return to;
    Gfx_TransformRect(&part, &from, &to);
    return part;
}

}  // namespace movara
