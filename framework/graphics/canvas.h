#pragma once

#include "framework/drawing/region.h"
#include "framework/graphics/pixels.h"

namespace movara {

// The pixels of a map that drawing may change: those inside its bounds and inside a region.
class Canvas {
public:
    // A null region leaves out nothing.
    Canvas(const PixelMapRecord& map, const RegionRecord* region) : map_(map), region_(region) {}

    // Inside the port's clip region. `BadParameter` unless the port is an offscreen world.
    explicit Canvas(Port world);

    // False when drawing into the rectangle would certainly change nothing.
    [[nodiscard]] bool Shows(const Rect& rect) const;

    // Scales the pixels onto the rectangle. They are not the map's own.
    void Draw(const PixelView& pixels, const Rect& rect) const;

    // The same for a part of them. What lies outside the pixels is left out of both rectangles.
    void DrawPart(const PixelView& pixels, const Rect& part, const Rect& rect) const;

private:
    const PixelMapRecord& map_;
    const RegionRecord* region_;
};

// What stands in `to` for the rectangle `part` of `from`.
Rect Transformed(Rect part, const Rect& from, const Rect& to);

}  // namespace movara
