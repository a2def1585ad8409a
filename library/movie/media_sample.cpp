/*
 * Loads and drops the bytes and description of one sample entry, asking the owning track for them
 * by the entry's stored times.
 */
#include "library/movie/media_sample.h"

#include "library/movie/track_media.h"

namespace movara::zarv {

CMediaSample::CMediaSample(CTrackMedia& owner, OwnedBlock description, OwnedBlock data,
                           const SampleInfo& info)
    : owner_(owner), data_(std::move(data)), description_(std::move(description)), info_(info) {}

void CMediaSample::LoadData(bool descriptionOnly) {
    // Dropped before the read, so a read that throws leaves the entry unloaded, with its earlier
    // duration and size.
    DisposeHandles();
    SampleContents contents =
        info_.trackTime == kNoTime
            ? owner_.GetSampleAtMediaTime(info_.mediaTime, info_.count, !descriptionOnly)
            : owner_.GetSampleAtTime(info_.trackTime, info_.count, !descriptionOnly);
    data_ = std::move(contents.data);
    description_ = std::move(contents.description);
    info_.duration = contents.duration;
    info_.size = contents.size;
}

void CMediaSample::DisposeHandles() {
    data_.reset();
    description_.reset();
}

void CMediaSample::UpdateDataSize() {
    if (data_) info_.size = static_cast<std::uint32_t>(Mem_GetBlockSize(data_.get()));
}

}  // namespace movara::zarv
