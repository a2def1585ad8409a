// Turns frames into key and difference frames, at the quality that the data rate leaves room for.
#pragma once

#include <vector>

#include "framework/compressor/settings.h"
#include "framework/images/codec.h"

namespace movara {

// What the settings come to for frames of one size.
struct SequenceRules {
    struct QualityRange {
        Quality least = 0;
        Quality wanted = 0;

        bool operator==(const QualityRange&) const = default;
    };

    SequenceRules(const CompressionSettings& settings, Extent frameSize);

    bool operator==(const SequenceRules&) const = default;

    const Compression* compression;
    Extent size;
    std::int16_t depth;
    QualityRange keyQuality;
    QualityRange differenceQuality;
    std::uint64_t bytesPerFrame;  // 0: no limit
    std::size_t longestRun;       // a run is a key frame and the frames up to the next one
};

// A frame's bytes depend on the rules and on the frames of its run, and on nothing else. Callers
// rely on that: they compress a run's first frames again in order to continue it another way.
class CompressionSequence {
public:
    explicit CompressionSequence(const SequenceRules& rules);

    [[nodiscard]] const SequenceRules& Rules() const { return rules_; }
    [[nodiscard]] ImageDescription Description() const;

    // Makes the next frame a key frame, as a failure also does.
    void Restart() { nextIndex_ = 0; }

    EncodedFrame Encode(const PixelView& pixels);

private:
    struct KeptFrame {
        Pixels pixels;
        Quality quality = 0;
    };

    // An index counts the frames of a run from 0.
    EncodedFrame EncodeAt(std::size_t index, const PixelView& pixels, Quality quality);
    EncodedFrame EncodeWithinLimit(std::size_t index, const PixelView& pixels);
    EncodedFrame EncodeAgain(const PixelView& pixels, Quality quality);

    SequenceRules rules_;
    std::unique_ptr<Encoder> encoder_;
    std::size_t nextIndex_ = 0;

    // Only under a data rate: the latest run. It outlasts a restart, so that a run which begins
    // with the same frames need not search for their qualities again.
    std::vector<KeptFrame> run_;
};

}  // namespace movara
