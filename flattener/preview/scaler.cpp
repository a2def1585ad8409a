/*
 * Resizes offscreen worlds by describing the source's raw pixels as an image and decoding that
 * into the destination. A prepared scaler chains two such steps through one small world: the first
 * reduces the caller's world into it, the second enlarges the result back over the original. The
 * caller's world must therefore stay alive until the scaler is released.
 */
#include "flattener/preview/scaler.h"

#include <cmath>

#include "library/util/memory/temp_block.h"

namespace movara::zarv {

OwnedWorld NewOffscreenWorldWithFallback(std::int16_t depth, const Rect& bounds) {
    OwnedWorld world;
    // A failure here is not an error yet: an empty `world` leads to the second attempt, and that
    // one throws.
    Gfx_NewOffscreenWorld(Out(world), depth, &bounds, nullptr, nullptr, kWorldInTempMemory);
    if (!world) Check(Gfx_NewOffscreenWorld(Out(world), depth, &bounds, nullptr, nullptr, 0));
    return world;
}

Resampler::Resampler(OffscreenWorld source, OffscreenWorld destination)
    : source_(Gfx_GetPixelMapOfWorld(source)) {
    const OwnedBlock description = NewBlockPreferTemp();
    Check(Image_DescribePixels(source_, description.get()));
    dataSize_ = ImageDescriptionOf(description.get()).dataSize;

    Matrix matrix;
    Math_MatrixFromRects(&matrix, &source->bounds, &destination->bounds);
    Check(Image_StartDecodeSequence(Out(sequence_), description.get(), destination, nullptr,
                                    nullptr, &matrix, TransferMode::Copy, nullptr, 0, kMaxQuality,
                                    kAnyCodec));
}

void Resampler::Run() const {
    // The pixels are read through a plain address, which has to stay valid until the frame is
    // decoded.
    const PixelsHolder hold(source_);
    Check(Image_DecodeSequenceFrame(sequence_.get(), Gfx_GetPixelsAddress(source_), dataSize_, 0,
                                    nullptr, nullptr));
}

void PrepareScaler(PreviewScaler& scaler, OffscreenWorld world, float factor) {
    ClearScaler(scaler);
    const PixelMapRecord& map = *Gfx_GetPixelMapOfWorld(world);
    const auto scaled = [&](int side) {
        // A side of 301 at a factor of 0.5 gives 150.5 and becomes 151, as `lround` rounds halves
        // away from zero.
        return static_cast<std::int16_t>(std::lround(static_cast<float>(side) * factor));
    };
    scaler.reduced = NewOffscreenWorldWithFallback(
        map.pixelSize, {0, 0, scaled(map.bounds.Height()), scaled(map.bounds.Width())});
    scaler.reduce.emplace(world, scaler.reduced.get());
    scaler.enlarge.emplace(scaler.reduced.get(), world);
}

void RunScaler(const PreviewScaler& scaler) {
    // `enlarge` is made last, so its presence means that `reduce` and `reduced` exist too.
    if (!scaler.enlarge) return;
    scaler.reduce->Run();
    scaler.enlarge->Run();
}

void ReleaseScaler(PreviewScaler& scaler) {
    // The decode sequences go before the small world that they draw into and read from.
    scaler.enlarge.reset();
    scaler.reduce.reset();
    scaler.reduced.reset();
}

}  // namespace movara::zarv
