#pragma once

#include "platform/media.h"

namespace movara::zarv {

class CTrackMedia;

// Where a sample, or a run of samples that are stored together, lies in its track and media.
struct SampleInfo {
    Time trackTime = 0;  // in the movie's time scale; `kNoTime` for a sample that is not shown
    Time mediaTime = 0;
    Time duration = 0;       // of one sample, in the media's time scale
    std::uint32_t size = 0;  // of the whole run
    std::int32_t descriptionIndex = 0;
    std::int32_t count = 1;
    SampleFlags flags = SampleFlags::KeyFrame;
    Time shownFor = 0;  // the first sample, in the movie's time scale
    Time skipped = 0;   // how far `mediaTime` lies into it

    [[nodiscard]] Time StartInMedia() const { return mediaTime - skipped; }
};

// A position in a file that is being laid out.
using FileOffset = std::int32_t;
constexpr FileOffset kNotPlaced = 0;

// One entry of a track's sample list. It may hold the sample's bytes and description.
class CMediaSample : NonCopyable {
public:
    CMediaSample(CTrackMedia& owner, const SampleInfo& info) : owner_(owner), info_(info) {}
    CMediaSample(CTrackMedia& owner, OwnedBlock description, OwnedBlock data,
                 const SampleInfo& info);
    virtual ~CMediaSample() = default;

    [[nodiscard]] CTrackMedia& Owner() const { return owner_; }
    [[nodiscard]] const SampleInfo& Info() const { return info_; }

    // Null unless loaded.
    [[nodiscard]] Block Data() const { return data_.get(); }
    [[nodiscard]] Block Description() const { return description_.get(); }

    [[nodiscard]] FileOffset OutputOffset() const { return outputOffset_; }
    void SetOutputOffset(FileOffset offset) { outputOffset_ = offset; }

    // The last of the unshown frames that this one is decoded from, or null. Each of those names
    // the one before it in the same way.
    [[nodiscard]] CMediaSample* LeadIn() const { return leadIn_; }
    void SetLeadIn(CMediaSample* frame) { leadIn_ = frame; }

    // Reads from the media anew, which also refreshes the duration and size.
    void LoadData(bool descriptionOnly = false);
    void DisposeHandles();

    // To be called after the loaded data has been resized.
    void UpdateDataSize();

private:
    CTrackMedia& owner_;
    OwnedBlock data_;
    OwnedBlock description_;
    SampleInfo info_;
    FileOffset outputOffset_ = kNotPlaced;
    CMediaSample* leadIn_ = nullptr;
};

}  // namespace movara::zarv
