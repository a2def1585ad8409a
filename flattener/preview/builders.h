// The low-resolution preview of a panorama. Besides the framework's failures, the builders throw
// `BadParameter` for a divisor of 0, and `InvalidMovie` for too few frames or no pixels.
#pragma once

#include "flattener/preview/preview_block.h"
#include "flattener/writers/first_generation_records.h"
#include "library/movie/track_media.h"
#include "library/vr/records.h"

namespace movara::zarv {

// The samples for a preview track, each holding its data and description. They have the track times
// of the image's frames, and follow each other in a media with the image media's time scale.
class PreviewSamples {
public:
    explicit PreviewSamples(const Rect& bounds);
    PreviewSamples(PreviewSamples&&) = default;
    ~PreviewSamples();

    [[nodiscard]] const Rect& Bounds() const { return bounds_; }

    // The samples stay this object's: a track that takes them with `AddSamplesFromHandle` must hand
    // them back with `ReleaseSampleList` before it ends.
    [[nodiscard]] Block List() const { return list_.get(); }
    [[nodiscard]] std::span<CMediaSample* const> Samples() const;

    void Add(std::unique_ptr<CMediaSample> sample);

private:
    Rect bounds_;
    OwnedBlock list_;
};

// One sample: the whole image reduced, or the picture file at its own size.
PreviewSamples BuildCylinderPreview(const PreviewBlock& preview, CTrackMedia& image,
                                    const FrameGrid& grid);

// One sample per frame. A cube's preview never comes from a picture file.
PreviewSamples BuildCubePreviews(const PreviewBlock& preview, CTrackMedia& image, int frameWidth,
                                 int frameHeight, std::int32_t frameCount);

// Puts the preview at the end of the panorama's sample, in place of an older one. The description
// and the header at the start of the sample are in host order.
void AddFirstGenerationPreview(const PreviewBlock& preview, CTrackMedia& scene,
                               const PanoDescription& description, Block sample);

// value / divisor, to the nearest multiple of 4.
std::uint32_t ScaleDimension(std::uint32_t value, std::uint32_t divisor);

}  // namespace movara::zarv
