/*
 * Renders a panorama's image track into offscreen worlds, reduces and optionally blurs the pixels,
 * compresses them, and packs the result in one of two forms. Second-generation previews become new
 * media samples, owned by a PreviewSamples list: one for a cylinder, one per frame for a cube. A
 * first-generation preview becomes a picture atom at the end of an existing sample. Within each
 * path the order is fixed: draw, reduce, blur, then compress, since each step reads the pixels
 * that the one before it left in the world.
 */
#include "flattener/preview/builders.h"

#include "flattener/preview/compression.h"
#include "flattener/preview/frame_grid_drawing.h"
#include "flattener/preview/scaler.h"
#include "library/movie/sample_iterator.h"
#include "library/pixels/graphic.h"
#include "library/pixels/smoothing.h"
#include "library/util/memory/temp_block.h"
#include "platform/kit/handle_locker.h"
#include "platform/text.h"

namespace movara::zarv {
namespace {

constexpr std::int16_t kPreviewDepth = 32;
constexpr float kBlurFactor = 0.5F;

// How each atom of a first-generation sample begins.
struct PlainAtomHeader {
    BigEndian<std::uint32_t> size;
    BigEndian<FourCC> type;
};
static_assert(sizeof(PlainAtomHeader) == 8);

int DivisorOf(const PreviewBlock& preview) {
    return Required(preview.resolutionDivisor);
}

OwnedWorld NewPreviewWorld(int width, int height) {
    Require(width > 0 && height > 0, Result::InvalidMovie);
    // Rectangles hold 16-bit coordinates, so this must precede the narrowing casts below.
    Require(std::in_range<std::int16_t>(std::max(width, height)), Result::LimitExceeded);
    return NewOffscreenWorldWithFallback(
        kPreviewDepth, {0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)});
}

template <typename Draw>
void DrawInto(const OwnedWorld& world, Draw draw) {
    const CurrentWorldSaver saver;
    const PixelsHolder hold(Gfx_GetPixelMapOfWorld(world.get()));
    Gfx_SetCurrentWorld(world.get(), nullptr);
    // Cleared first, so that parts the drawing does not cover have a known content.
    Check(Gfx_ClearRect(&world->bounds));
    draw(world->bounds);
}

OwnedWorld DrawCylinder(const PreviewBlock& preview, CTrackMedia& image, const FrameGrid& grid) {
    if (preview.usePicture) {
        const CGraphic picture(preview.pictureLocation);
        const Rect source = picture.GetBounds();
        OwnedWorld world = NewPreviewWorld(source.Width(), source.Height());
        DrawInto(world, [&](const Rect& bounds) { picture.Draw(source, bounds); });
        return world;
    }
    const Rect full = BoundsOfGrid(grid);
    // The divisor applies only to a drawn grid; a supplied picture keeps its own size. The
    // division truncates, so an image smaller than the divisor ends up with a zero side and is
    // refused by NewPreviewWorld.
    const int divisor = DivisorOf(preview);
    OwnedWorld world = NewPreviewWorld(full.Width() / divisor, full.Height() / divisor);
    DrawInto(world, [&](const Rect& bounds) { DrawFrameGrid(image, grid, bounds); });
    return world;
}

// Turns what a world holds into the next sample of a second-generation preview.
class SampleMaker {
public:
    // Keeps references to the preview settings and the track, and the world's pixel map, so all
    // three must outlive the maker. The world may be redrawn between calls of Make.
    SampleMaker(const PreviewBlock& preview, CTrackMedia& image, const OwnedWorld& world)
        : preview_(preview), image_(image), map_(Gfx_GetPixelMapOfWorld(world.get())) {
        if (preview.blur) PrepareScaler(scaler_, world.get(), kBlurFactor);
    }

    // The sample is to be shown between two times of the image track.
    std::unique_ptr<CMediaSample> Make(Time start, Time end) {
        // Has to come before the compression, which reads the same world.
        RunScaler(scaler_);
        CompressedImage compressed = CompressPixelMap(map_, preview_.spatial);
        const SampleInfo info{
            .trackTime = start,
            .mediaTime = mediaTime_,
            .duration = std::max(image_.ToMediaTime(end) - image_.ToMediaTime(start), 1),
            .size = static_cast<std::uint32_t>(Mem_GetBlockSize(compressed.data.get())),
            .shownFor = std::max(end - start, 1)};
        // Tested before the addition, so that the running media time cannot overflow.
        Require(info.duration <= INT32_MAX - mediaTime_, Result::LimitExceeded);
        mediaTime_ += info.duration;
        return std::make_unique<CMediaSample>(image_, std::move(compressed.description),
                                              std::move(compressed.data), info);
    }

private:
    const PreviewBlock& preview_;
    CTrackMedia& image_;
    PixelMap map_;
    PreviewScaler scaler_;
    Time mediaTime_ = 0;
};

// A picture that holds the world's pixels, compressed.
OwnedPicture RecordCompressed(const OwnedWorld& world, const SpatialSettings& settings) {
    PixelMap map = Gfx_GetPixelMapOfWorld(world.get());
    const CompressedImage image = CompressPixelMap(map, settings);
    // The calls below use the data's raw address, so the block must not move until they are done.
    const HandleLocker lock(image.data.get());

    OwnedPicture picture(CheckAllocation(Gfx_BeginPictureRecording(&world->bounds)));
    const Result drawn =
        Image_DecompressToPixels(image.data->address, image.description.get(), map, nullptr,
                                 &world->bounds, TransferMode::DitherCopy, nullptr);
    // Recording is ended even when drawing failed; only then are both results checked, so that an
    // exception cannot leave the recording open.
    const Result ended = Gfx_EndPictureRecording();
    Check(drawn);
    Check(ended);
    return picture;
}

// The walk stops at a size that it cannot step by.
void RemovePreviewAtom(Block sample) {
    const std::span<const Byte> bytes = BytesOf(sample);
    // The header states its own length, and the atoms are taken to begin right after it.
    std::size_t offset = RecordFromBytes<PanoSampleHeader>(bytes, Result::InvalidMovie).size;
    if (offset < sizeof(PanoSampleHeader)) return;

    while (offset <= bytes.size() - sizeof(PlainAtomHeader)) {
        const auto atom =
            RecordFromBytes<PlainAtomHeader>(bytes.subspan(offset), Result::InvalidMovie);
        // A size below 8 could keep the walk from advancing, and one beyond the remaining bytes
        // would lead it out of the sample.
        if (atom.size < sizeof atom || atom.size > bytes.size() - offset) return;
        if (atom.type == kPreviewPictureAtom) {
            return Check(Text_ReplaceInBlock(sample, offset, nullptr, atom.size, nullptr, 0));
        }
        offset += atom.size;
    }
}

void AppendPreviewAtom(Block sample, Picture picture) {
    // Growing the sample may move memory, while `bytes` points into the picture.
    const HandleLocker lock(picture);
    const std::span<const Byte> bytes = BytesOf(picture);
    // The size includes the header: a picture of 100 bytes makes an atom of 108.
    const PlainAtomHeader header{static_cast<std::uint32_t>(sizeof header + bytes.size()),
                                 kPreviewPictureAtom};
    Check(Mem_AppendBytes(&header, sample, sizeof header));
    Check(Mem_AppendBytes(bytes.data(), sample, bytes.size()));
}

}  // namespace

PreviewSamples::PreviewSamples(const Rect& bounds) : bounds_(bounds), list_(NewBlockPreferTemp()) {}

PreviewSamples::~PreviewSamples() {
    for (const CMediaSample* sample : Samples()) delete sample;
}

// The number of samples is not stored but follows from the block's size. The span is good only
// until the next Add, which may move the block.
std::span<CMediaSample* const> PreviewSamples::Samples() const {
    const std::span<Byte> bytes = BytesOf(list_.get());
    return {reinterpret_cast<CMediaSample**>(bytes.data()), bytes.size() / sizeof(void*)};
}

void PreviewSamples::Add(std::unique_ptr<CMediaSample> sample) {
    // Resizing comes first, so that if it fails the sample still belongs to the caller's pointer.
    // Afterwards Samples() already counts the new slot: going from 2 samples to 3, the pointer is
    // written at index 2.
    Check(Mem_SetBlockSize(list_.get(), (Samples().size() + 1) * sizeof(void*)));
    reinterpret_cast<CMediaSample**>(list_->address)[Samples().size() - 1] = sample.release();
}

PreviewSamples BuildCylinderPreview(const PreviewBlock& preview, CTrackMedia& image,
                                    const FrameGrid& grid) {
    const OwnedWorld world = DrawCylinder(preview, image, grid);
    PreviewSamples samples(world->bounds);
    samples.Add(SampleMaker(preview, image, world).Make(0, image.GetDuration()));
    return samples;
}

PreviewSamples BuildCubePreviews(const PreviewBlock& preview, CTrackMedia& image, int frameWidth,
                                 int frameHeight, std::int32_t frameCount) {
    Require(frameCount > 0, Result::InvalidMovie);
    const int divisor = DivisorOf(preview);
    const OwnedWorld full = NewPreviewWorld(frameWidth, frameHeight);
    const OwnedWorld reduced =
        NewPreviewWorld(ScaleDimension(frameWidth, divisor), ScaleDimension(frameHeight, divisor));
    // One resampler serves all frames, since both worlds are reused. The maker reads only the
    // reduced world.
    const Resampler reduce(full.get(), reduced.get());
    SampleMaker maker(preview, image, reduced);

    PreviewSamples samples(reduced->bounds);
    SampleIterator frames{image};
    // Reads one sample ahead, because a frame lasts until the next begins; the last sample lasts
    // until the end of the track. Running out of samples before `frameCount` is reached is an
    // error.
    std::optional<SampleInfo> next = frames.Next();
    for (std::int32_t i = 0; i < frameCount; ++i) {
        const Time time = Required(next, Result::InvalidMovie)->trackTime;
        next = frames.Next();
        DrawInto(full, [&](const Rect& bounds) { DrawFrame(image, time, bounds); });
        reduce.Run();
        samples.Add(maker.Make(time, next ? next->trackTime : image.GetDuration()));
    }
    return samples;
}

void AddFirstGenerationPreview(const PreviewBlock& preview, CTrackMedia& scene,
                               const PanoDescription& description, Block sample) {
    const auto countOf = [](std::int16_t tiles) {
        // Without the clamp, a count of -1 would turn into 65535 tiles.
        return static_cast<std::uint16_t>(std::max<int>(tiles, 0));
    };
    const OwnedWorld world =
        DrawCylinder(preview, scene,
                     {description.imageWidth, description.imageHeight,
                      countOf(description.tilesAcross), countOf(description.tilesDown)});
    if (preview.blur) {
        const PixelsHolder hold(Gfx_GetPixelMapOfWorld(world.get()));
        SmoothOffscreenWorld(world.get());
    }
    // Made before the sample is touched, so a failure to draw or compress leaves the sample as it
    // was.
    const OwnedPicture picture = RecordCompressed(world, preview.spatial);
    RemovePreviewAtom(sample);
    AppendPreviewAtom(sample, picture.get());
}

std::uint32_t ScaleDimension(std::uint32_t value, std::uint32_t divisor) {
    // Rounds the quotient to the nearest multiple of 4. For 250 and divisor 4, 258 / 16 is 16,
    // which gives 64. A value below twice the divisor gives 0, which NewPreviewWorld refuses.
    return (value + 2 * divisor) / (4 * divisor) * 4;
}

}  // namespace movara::zarv
