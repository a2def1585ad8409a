/*
 * Turns a media time into bytes and a description that make sense without any other frame. If the
 * samples are all key frames, the stored bytes go out as they are; otherwise frames are decoded
 * and described as raw pixels. One decoder moves forward from where it last stopped, and copies of
 * recent frames spare it from starting over when times go backwards. The seed rises when the
 * description's bytes change, so equal seeds from one reader mean equal descriptions.
 */
#include "framework/exporters/frame_reader.h"

#include <vector>

#include "framework/images/description.h"
#include "framework/movies/records.h"

namespace movara {
namespace {

constexpr std::size_t kRecentFrames = 32;
constexpr std::int64_t kRecentPixels = 16'000'000;

}  // namespace

FrameReader::Frame FrameReader::Read(Time mediaTime) {
    const std::span<const Byte> data =
        media_->samples.AreAllKeyFrames() ? ReadStored(mediaTime) : ReadDecoded(mediaTime);
    return {data, description_.get(), descriptionSeed_};
}

std::span<const Byte> FrameReader::ReadStored(Time mediaTime) {
    Describe(StoredDescriptionOf(FrameAt(media_, mediaTime, data_.get())));
    return BytesOf(data_.get());
}

std::span<const Byte> FrameReader::ReadDecoded(Time mediaTime) {
    const PixelView pixels = PixelsOfFrame(FrameAt(media_, mediaTime));
    const FrameFormat format{pixels.size, kDirectDepth};
    Describe(BytesOfRecord(CompressionOf(kRawCodec).Describe(format, kLosslessQuality)));
    return {pixels.topRow, static_cast<std::size_t>(pixels.rowBytes * pixels.size.height)};
}

PixelView FrameReader::PixelsOfFrame(const FrameInfo& frame) {
    const auto recent = std::ranges::find(recentFrames_, frame.start, &DecodedFrame::start);
    if (recent != recentFrames_.end()) return recent->pixels.View();

    Pixels pixels = CopyOf(Decode(frame));
    // The new frame's area stands for that of all the kept ones. At 1920 by 1080, 8 frames exceed
    // 16,000,000 pixels, so 7 stay and the new one makes 8; at 640 by 480 the limit of 32 frames
    // comes first. A single larger frame empties the queue and is still kept.
    while (!recentFrames_.empty() &&
           (recentFrames_.size() >= kRecentFrames ||
            std::ssize(recentFrames_) * pixels.View().size.Area() > kRecentPixels)) {
        recentFrames_.pop_front();
    }
    recentFrames_.push_back({frame.start, std::move(pixels)});
    return recentFrames_.back().pixels.View();
}

// Goes on from the frame last decoded if that lies on the way, and else begins at the key frame.
PixelView FrameReader::Decode(const FrameInfo& frame) {
    // Cleared until the decoding has succeeded: after a failure the decoder's state is unknown,
    // and the next call must begin at a key frame.
    const std::optional<Time> reached = std::exchange(lastDecoded_, std::nullopt);
    std::vector<Time> earlierFrames;  // the latest first
    bool goesOn = false;
    // If frame 4 is wanted and frame 1 was decoded last, this gathers 3 and 2, stops at 1, and the
    // loop below skips 2 and then 3. Without such a meeting the key frame itself is gathered last
    // and so skipped first.
    for (FrameInfo earlier = frame; earlier.NeedsEarlierFrame() && !goesOn;) {
        Require(earlierFrames.size() < limits::kFramesFromKeyFrame, Result::LimitExceeded);
        earlier = FrameBefore(media_, earlier);
        goesOn = earlier.start == reached;
        if (!goesOn) earlierFrames.push_back(earlier.start);
    }

    const std::span<const Byte> description = StoredDescriptionOf(frame);
    if (!goesOn) decoder_ = NewDecoder(description);
    for (; !earlierFrames.empty(); earlierFrames.pop_back()) {
        FrameAt(media_, earlierFrames.back(), data_.get());
        decoder_->Skip(BytesOf(data_.get()));
    }
    FrameAt(media_, frame.start, data_.get());
    const PixelView pixels =
        decoder_->Decode(BytesOf(data_.get()), SizeOf(FixedPartOf(description)));
    lastDecoded_ = frame.start;
    return pixels;
}

std::span<const Byte> FrameReader::StoredDescriptionOf(const FrameInfo& frame) {
    Check(Media_GetSampleDescription(media_, frame.descriptionIndex, storedDescription_.get()));
    return BytesOf(storedDescription_.get());
}

void FrameReader::Describe(std::span<const Byte> description) {
    if (description_ && std::ranges::equal(description, BytesOf(description_.get()))) return;
    description_ = MakeBlock(description);
    ++descriptionSeed_;
}

}  // namespace movara
