// The two orders of a track's sample list.
#pragma once

#include "library/movie/track_media.h"

namespace movara::zarv {

// Compares the items of a sample list by a signed 32-bit value, to which a key points.
class SampleComparator : public LComparator {
public:
    int CompareItems(const void* a, const void* b, std::size_t sizeA,
                     std::size_t sizeB) const override;
    int CompareItemToKey(const void* item, std::size_t size, const void* key) const override;

private:
    [[nodiscard]] std::int32_t ValueOfItem(const void* item) const;
    [[nodiscard]] virtual std::int32_t ValueOf(const CMediaSample& sample) const = 0;
};

class CSampleTimeComparator : public SampleComparator {
    [[nodiscard]] std::int32_t ValueOf(const CMediaSample& sample) const override {
        return sample.Info().trackTime;
    }
};

class CSampleRefComparator : public SampleComparator {
    [[nodiscard]] std::int32_t ValueOf(const CMediaSample& sample) const override {
        return sample.OutputOffset();
    }
};

template <typename Comparator>
void SortSamples(CTrackMedia& track) {
    track.Samples().SetComparator(std::make_unique<Comparator>());
    track.Samples().SortItems();
}

// 0 when no sample begins at exactly that time. The list must be sorted by time.
std::int32_t IndexOfSampleAtTime(const CTrackMedia& track, Time trackTime);

}  // namespace movara::zarv
