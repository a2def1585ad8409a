#include "framework/images/frame_painter.h"

#include "framework/images/description.h"

namespace movara {

FramePainter::FramePainter(std::span<const Byte> description)
    : bounds_(RectOf(SizeOf(FixedPartOf(description)))), decoder_(NewDecoder(description)) {}

void FramePainter::Draw(std::span<const Byte> frame, const Placement& placement,
                        const Canvas& canvas) {
    const auto& [source, destination] = placement;
    if (!canvas.Shows(destination)) return Skip(frame);

    // The edges of a part might fall between the pixels of a reduced frame.
    const Extent leastSize = SizeOf(source == bounds_ ? destination : bounds_);
    const PixelView pixels = decoder_->Decode(frame, leastSize);
    canvas.DrawPart(pixels, Transformed(source, bounds_, RectOf(pixels.size)), destination);
}

}  // namespace movara
