#pragma once

#include "library/movie/media_sample.h"
#include "library/pixels/world_pixels.h"

namespace movara::zarv {

// A sample of a video track that can decode itself, turned by an angle, and keep the picture.
class CVideoMediaSample : public CMediaSample {
public:
    // The angle is in degrees, clockwise.
    CVideoMediaSample(CTrackMedia& owner, Time trackTime, Time mediaTime, Time duration,
                      float angle);

    // The track's size, at (0, 0).
    [[nodiscard]] Rect GetBounds(bool rotated) const;

    // The size that the sample is stored in; empty until it has been decoded.
    [[nodiscard]] const Rect& StoredBounds() const { return storedBounds_; }

    // Leaves the sample without loaded data, as decoding a picture does.
    FourCC GetCodecType();

    // The picture stays this object's, and keeps the depth of the first request until it is
    // released. Null for any failure.
    CGWorld* GetPixels(std::int16_t depth);

    // Answers whether there was a picture.
    bool ReleasePixels();

    // Decodes the loaded data, unturned. A null source rectangle is all of it.
    void DrawInto(PixelMap map, const Rect* sourceRect, const Rect& destinationRect,
                  TransferMode mode, Region mask) const;

private:
    std::unique_ptr<CGWorld> Decode(std::int16_t depth);
    std::unique_ptr<CGWorld> DecodeTurned(std::int16_t depth);

    float angle_;
    std::unique_ptr<CGWorld> pixels_;
    Rect storedBounds_;
};

}  // namespace movara::zarv
