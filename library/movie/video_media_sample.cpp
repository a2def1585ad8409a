/*
 * Decodes single frames of a video track into pictures, turned if an angle is set, and keeps the
 * picture until it is released. `GetPixels` runs `Decode` or `DecodeTurned` on demand; both load
 * the compressed data, draw it through `DrawInto` and dispose of it again. `DrawInto` does not
 * load anything, so its other callers must have loaded the data first.
 */
#include "library/movie/video_media_sample.h"

#include "library/movie/sample_iterator.h"
#include "library/movie/track_media.h"
#include "library/pixels/bounds.h"
#include "library/pixels/rotation.h"
#include "platform/images.h"
#include "platform/kit/handle_locker.h"

namespace movara::zarv {

std::unique_ptr<CVideoMediaSample> SampleIterator::NextVideoSample(float angle) {
    const std::optional<SampleInfo> info = Next();
    if (!info) return nullptr;
    return std::make_unique<CVideoMediaSample>(track, info->trackTime, info->mediaTime,
                                               info->duration, angle);
}

CVideoMediaSample::CVideoMediaSample(CTrackMedia& owner, Time trackTime, Time mediaTime,
                                     Time duration, float angle)
    : CMediaSample(owner, {.trackTime = trackTime, .mediaTime = mediaTime, .duration = duration}),
      angle_(angle) {}

Rect CVideoMediaSample::GetBounds(bool rotated) const {
    const TrackSize size = Owner().GetDimensions();
    const Rect bounds = BoundsOfSize(size.WidthInPixels(), size.HeightInPixels());
    return rotated ? GetRotatedRectBounds(bounds, angle_) : bounds;
}

FourCC CVideoMediaSample::GetCodecType() {
    // Set up before loading, so that the handles are disposed of even when `LoadData` throws. The
    // format is copied into the return value before that happens.
    const ScopeExit unload([this] { DisposeHandles(); });
    LoadData();
    return ImageDescriptionOf(Description()).header.dataFormat;
}

CGWorld* CVideoMediaSample::GetPixels(std::int16_t depth) {
    if (!pixels_) {
        // A failure ends here and leaves `pixels_` null, so the next request tries again.
        CatchFailure([&] { pixels_ = angle_ == 0 ? Decode(depth) : DecodeTurned(depth); });
    }
    return pixels_.get();
}

bool CVideoMediaSample::ReleasePixels() {
    return std::exchange(pixels_, nullptr) != nullptr;
}

void CVideoMediaSample::DrawInto(PixelMap map, const Rect* sourceRect, const Rect& destinationRect,
                                 TransferMode mode, Region mask) const {
    // The decoder gets a raw address, so the block must stay locked until it is done. Without
    // loaded data `Required` throws.
    const HandleLocker lock(Required(Data()));
    Check(Image_DecompressToPixels(Data()->address, Description(), map, sourceRect,
                                   &destinationRect, mode, mask));
}

std::unique_ptr<CGWorld> CVideoMediaSample::Decode(std::int16_t depth) {
    const ScopeExit unload([this] { DisposeHandles(); });
    LoadData();
    const ImageDescription description = ImageDescriptionOf(Description());
    storedBounds_ = BoundsOfSize(description.width, description.height);

    auto picture = std::make_unique<CGWorld>(GetBounds(/*rotated=*/false), depth);
    const DrawingScope drawing(*picture);
    // Scales from the stored size to the track's: a frame stored 720 wide in a track 640 wide
    // comes out at 640.
    DrawInto(picture->GetPixMap(), &storedBounds_, picture->GetBounds(), TransferMode::DitherCopy,
             nullptr);
    return picture;
}

// Only 32-bit pixels can be turned, so another depth is reached afterwards.
std::unique_ptr<CGWorld> CVideoMediaSample::DecodeTurned(std::int16_t depth) {
    const Rect bounds = GetBounds(/*rotated=*/true);
    auto turned = std::make_unique<CGWorld>(bounds);
    // Decodes at full depth whatever was asked for. A request for 16 bits is met by the dithered
    // copy below.
    RotatePixels(nullptr, *Decode(kFullDepth), *turned, angle_);
    if (depth == kFullDepth) return turned;

    auto converted = std::make_unique<CGWorld>(bounds, depth);
    turned->CopyTo(converted.get(), bounds, bounds, TransferMode::DitherCopy, nullptr);
    return converted;
}

}  // namespace movara::zarv
