// Delivers a video media's frames in any order, each complete in itself.
#pragma once

#include <deque>
#include <optional>

#include "framework/images/codec.h"
#include "framework/images/video_media.h"

namespace movara {

class FrameReader {
public:
    // Good until the next read.
    struct Frame {
        std::span<const Byte> data;
        Block description = nullptr;
        std::uint32_t descriptionSeed = 0;
    };

    explicit FrameReader(Media media) : media_(media) {}

    // The frame as it is stored if the media has only key frames, and otherwise decoded. Then the
    // key frames are decoded too, so that the description does not change from frame to frame.
    Frame Read(Time mediaTime);

private:
    struct DecodedFrame {
        Time start = 0;
        Pixels pixels;
    };

    std::span<const Byte> ReadStored(Time mediaTime);
    std::span<const Byte> ReadDecoded(Time mediaTime);
    PixelView PixelsOfFrame(const FrameInfo& frame);
    PixelView Decode(const FrameInfo& frame);
    std::span<const Byte> StoredDescriptionOf(const FrameInfo& frame);
    void Describe(std::span<const Byte> description);

    Media media_;
    OwnedBlock data_ = MakeBlock();
    OwnedBlock storedDescription_ = MakeBlock();
    OwnedBlock description_;  // of the frame last delivered
    std::uint32_t descriptionSeed_ = 0;

    std::unique_ptr<Decoder> decoder_;
    std::optional<Time> lastDecoded_;

    // The oldest first. Neighbouring views are asked for again and again, and their key frame may
    // lie far back.
    std::deque<DecodedFrame> recentFrames_;
};

}  // namespace movara
