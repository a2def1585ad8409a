/*
 * Draws a picture once into an offscreen world and compresses those pixels anew for each set of
 * settings asked about, reporting a failure at either stage as a missing value rather than an
 * error.
 */
#include "framework/compressor/picture_cost.h"

#include "framework/images/codec.h"
#include "framework/pictures/playback.h"

namespace movara {
namespace {

OwnedWorld Render(Picture picture) {
    const Extent size = SizeOfPicture(BytesOf(Required(picture)));
    const Rect bounds{.bottom = static_cast<std::int16_t>(size.height),
                      .right = static_cast<std::int16_t>(size.width)};
    OwnedWorld world;
    Check(Gfx_NewOffscreenWorld(Out(world), kDirectDepth, &bounds, nullptr, nullptr, 0));
    // Puts the caller's current world back on every way out, also when drawing fails.
    const CurrentWorldSaver saver;
    Gfx_SetCurrentWorld(world.get(), nullptr);
    Check(Gfx_RenderPicture(picture, &bounds));
    return world;
}

}  // namespace

PictureCost::PictureCost(Picture picture) {
    CatchFailure([&] { world_ = Render(picture); });
}

std::optional<std::size_t> PictureCost::With(const SpatialSettings& settings) const {
    if (!world_) return std::nullopt;
    std::optional<std::size_t> cost;
    CatchFailure([&] {
        const Pixels pixels = PixelsOf(*Gfx_GetPixelMapOfWorld(world_.get()), world_->bounds);
        const Compression& compression = CompressionOf(settings.codecType);
        const auto encoder =
            compression.newEncoder(compression.FormatFor(pixels.View().size, settings.depth));
        // The encoder is new for each question, so no earlier frame affects the size. The quality
        // is used as given, without regard to a data rate.
        cost = encoder->Encode(pixels.View(), settings.quality, SampleFlags::KeyFrame).data.size();
    });
    return cost;
}

}  // namespace movara
