#pragma once

#include "framework/graphics/canvas.h"
#include "framework/images/codec.h"

namespace movara {

// Which part of an image is drawn, and where.
struct Placement {
    Rect source;
    Rect destination;
};

// Draws the frames of one description, each decoded at no more than the size that it needs.
class FramePainter {
public:
    explicit FramePainter(std::span<const Byte> description);

    // The described size, at (0, 0).
    [[nodiscard]] const Rect& Bounds() const { return bounds_; }

    void Draw(std::span<const Byte> frame, const Placement& placement, const Canvas& canvas);

    // For a frame that only matters to those after it.
    void Skip(std::span<const Byte> frame) { decoder_->Skip(frame); }

private:
    Rect bounds_;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace movara
