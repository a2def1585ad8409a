/*
 * Turns settings into rules for frames of one size, then encodes frames in runs of a key frame and
 * the difference frames after it. Without a byte limit a frame is encoded once, at the wanted
 * quality. Under a limit, a frame that comes out too large has its quality searched by halving,
 * and each new try first encodes the kept frames of the run again to bring the encoder back to the
 * same point. `nextIndex_` places the next frame in its run, and `run_` holds the pixels and
 * qualities that such a replay needs.
 */
#include "framework/compressor/sequence.h"

#include <limits>

namespace movara {
namespace {

// To try a frame at another quality its whole run is encoded again, so such runs are kept short.
constexpr std::size_t kLongestLimitedRun = 8;

// How close the search comes to the best quality that fits.
constexpr Quality kQualityStep = 16;

// Ensures that `least` never exceeds `wanted`, which the search relies on: a least of 600 with a
// wanted 500 gives 500 for both, if lossless is no lower.
SequenceRules::QualityRange RangeOf(Quality least, Quality wanted) {
    wanted = std::min(wanted, kLosslessQuality);
    return {std::min(least, wanted), wanted};
}

// A difference frame that is better than its key frame would spend its bytes on the key's flaws.
Quality DifferenceQualityOf(const CompressionSettings& settings) {
    const Quality spatial = settings.spatial.quality;
    const Quality temporal = settings.temporal.quality;
    return temporal == 0 ? spatial : std::min(spatial, temporal);
}

// 0 means no limit. The frame rate is preferred to the duration, and `kFixedOne` cancels its
// fixed-point scale: 90000 bytes a second at 30 frames a second allow 3000 a frame. Without a
// rate, a duration of 40 ms allows 90000 * 40 / 1000 = 3600.
std::uint64_t BytesPerFrameOf(const CompressionSettings& settings) {
    constexpr std::uint64_t kMillisecondsPerSecond = 1000;
    const std::uint64_t dataRate = settings.dataRate.dataRate;
    const Fixed frameRate = settings.temporal.frameRate;
    const std::uint32_t frameDuration = settings.dataRate.frameDuration;
    if (dataRate == 0 || (frameRate <= 0 && frameDuration == 0)) return 0;
    const std::uint64_t bytes = frameRate > 0
                                    ? dataRate * kFixedOne / static_cast<std::uint64_t>(frameRate)
                                    : dataRate * frameDuration / kMillisecondsPerSecond;
    // A tiny data rate can round down to 0, which would lift the limit altogether.
    return std::max<std::uint64_t>(bytes, 1);
}

// A key frame rate of 0 sets no bound of its own. A rate of 24 gives runs of 24, or of 8 under a
// data rate.
std::size_t LongestRunOf(const Compression& compression, std::uint32_t keyFrameRate, bool limited) {
    if (!compression.hasDifferenceFrames) return 1;
    const std::size_t longest =
        limited ? kLongestLimitedRun : std::numeric_limits<std::size_t>::max();
    return keyFrameRate == 0 ? longest : std::min<std::size_t>(keyFrameRate, longest);
}

// Sizes are not compared, since `Encode` has already held both frames to the size in the rules.
bool AreEqual(const PixelView& first, const PixelView& second) {
    const std::ptrdiff_t count = PaddedRowBytes(first.size.width, kDirectDepth);
    for (int y = 0; y < first.size.height; ++y) {
        if (!std::equal(first.Row(y), first.Row(y) + count, second.Row(y))) return false;
    }
    return true;
}

}  // namespace

// The order of the members matters: the depth needs `compression`, and the longest run needs
// `bytesPerFrame`. A lossless codec gets no limit, so its runs are not shortened for a search
// either.
SequenceRules::SequenceRules(const CompressionSettings& settings, Extent frameSize)
    : compression(&CompressionOf(settings.spatial.codecType)),
      size(frameSize),
      depth(compression->FormatFor(frameSize, settings.spatial.depth).depth),
      keyQuality(RangeOf(settings.dataRate.minSpatialQuality, settings.spatial.quality)),
      differenceQuality(
          RangeOf(settings.dataRate.minTemporalQuality, DifferenceQualityOf(settings))),
      bytesPerFrame(compression->isLossless ? 0 : BytesPerFrameOf(settings)),
      longestRun(LongestRunOf(*compression, settings.temporal.keyFrameRate, bytesPerFrame != 0)) {}

CompressionSequence::CompressionSequence(const SequenceRules& rules)
    : rules_(rules), encoder_(rules.compression->newEncoder({rules.size, rules.depth})) {}

ImageDescription CompressionSequence::Description() const {
    ImageDescription description =
        rules_.compression->Describe({rules_.size, rules_.depth}, rules_.keyQuality.wanted);
    if (rules_.longestRun > 1) description.temporalQuality = rules_.differenceQuality.wanted;
    return description;
}

EncodedFrame CompressionSequence::Encode(const PixelView& pixels) {
    Require(pixels.size == rules_.size, Result::BadParameter);
    // Zeroed before encoding and set again only on success, so a throw leaves the next frame to be
    // a key frame.
    const std::size_t index = std::exchange(nextIndex_, 0);
    const Quality wanted = (index == 0 ? rules_.keyQuality : rules_.differenceQuality).wanted;
    const EncodedFrame frame = rules_.bytesPerFrame == 0 ? EncodeAt(index, pixels, wanted)
                                                         : EncodeWithinLimit(index, pixels);
    nextIndex_ = (index + 1) % rules_.longestRun;
    return frame;
}

EncodedFrame CompressionSequence::EncodeAt(std::size_t index, const PixelView& pixels,
                                           Quality quality) {
    return encoder_->Encode(pixels, quality,
                            index == 0 ? SampleFlags::KeyFrame : SampleFlags::DifferenceFrame);
}

EncodedFrame CompressionSequence::EncodeWithinLimit(std::size_t index, const PixelView& pixels) {
    // A match here means that the run's earlier frames matched too, because a frame that differs
    // cuts off all those kept after it. The kept quality therefore gives the same bytes again.
    if (index < run_.size() && AreEqual(run_[index].pixels.View(), pixels)) {
        return EncodeAt(index, pixels, run_[index].quality);
    }
    run_.resize(index);

    // A frame begins at the quality of the one before it, which mostly fits at once.
    const auto range =
        index == 0 ? rules_.keyQuality
                   : RangeOf(rules_.differenceQuality.least,
                             std::min(rules_.differenceQuality.wanted, run_.back().quality));
    Quality quality = range.wanted;
    EncodedFrame frame = EncodeAt(index, pixels, quality);
    const auto fits = [&] { return frame.data.size() <= rules_.bytesPerFrame; };
    if (!fits()) {
        // `tooHigh` is known not to fit, while `acceptable` fits or is the untested least. From
        // 200 to 600 with 450 the highest that fits, the tries are 400, 500, 450, 475 and 462, and
        // the search settles on 450. If even the least does not fit, it is used all the same and
        // the frame exceeds the limit.
        Quality acceptable = range.least;
        Quality tooHigh = range.wanted;
        while (tooHigh - acceptable > kQualityStep) {
            quality = (acceptable + tooHigh) / 2;
            frame = EncodeAgain(pixels, quality);
            (fits() ? acceptable : tooHigh) = quality;
        }
        // The last try may not be the quality settled on, as with 462 above. Encoding once more
        // makes both the returned frame and the encoder's state match the quality that is kept.
        if (std::exchange(quality, acceptable) != acceptable) frame = EncodeAgain(pixels, quality);
    }
    run_.push_back({CopyOf(pixels), quality});
    return frame;
}

// Takes back the frame that was encoded after the kept ones.
EncodedFrame CompressionSequence::EncodeAgain(const PixelView& pixels, Quality quality) {
    // The key frame at index 0 starts the run over, and the rest follow at their kept qualities;
    // their output is dropped. With three frames kept, one try costs four encodings.
    for (std::size_t index = 0; index < run_.size(); ++index) {
        EncodeAt(index, run_[index].pixels.View(), run_[index].quality);
    }
    return EncodeAt(run_.size(), pixels, quality);
}

}  // namespace movara
