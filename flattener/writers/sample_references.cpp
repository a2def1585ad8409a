#include "flattener/writers/sample_references.h"

#include <optional>

#include "flattener/order/lead_ins.h"
#include "library/util/memory/temp_block.h"

namespace movara::zarv {
namespace {

// A stretch of the new track that runs through the new media at a steady rate.
struct Edit {
    Time start = 0;
    Time end = 0;
    Time mediaTime = 0;
    Fixed rate = kFixedOne;
};

// The new media gets the samples in the order in which they are shown, each behind the frames that
// it is decoded from. An edit goes on for as long as it meets every sample at that sample's time,
// so rounding cannot add up, and the new track has no more edits than it needs.
class TrackBuilder {
public:
    TrackBuilder(CTrackMedia& source, CTrackMedia& destination)
        : source_(source),
          destination_(destination),
          movieScale_(Movie_GetTimeScale(Track_GetMovie(destination.GetTrack()))),
          mediaScale_(Media_GetTimeScale(destination.GetMedia())) {}

    void Show(const CMediaSample& sample) {
        AddLeadIn(sample);
        const SampleInfo& info = sample.Info();
        const Fixed rate = Checked(Track_GetEditRate(source_.GetTrack(), info.trackTime));
        if (!EditLeadsInto(info, rate)) {
            Finish();
            edit_ = {info.trackTime, info.trackTime, Narrow(mediaEnd_ + info.skipped), rate};
        }
        edit_->end = info.trackTime + info.shownFor;

        // A track may go on showing its last sample after that is over.
        const std::int64_t needed = MediaTimeAt(edit_->end - 1) + 1 - mediaEnd_;
        AddReference(sample, std::max(info.duration, Narrow(needed)));
    }

    void Finish() {
        if (!edit_) return;
        // The framework would join the edit to one that it nearly continues, and so shift it. And
        // it makes an edit as long as its media. So it is inserted apart, and cut to fit.
        constexpr Time kClearance = 2;
        const std::int64_t clear = std::int64_t{destination_.GetDuration()} + kClearance;
        const Time apart = std::max(edit_->start, Narrow(clear));
        const Time mediaDuration = Narrow(MediaTimeAt(edit_->end - 1) + 1 - edit_->mediaTime);
        Check(Track_InsertMedia(destination_.GetTrack(), apart, edit_->mediaTime, mediaDuration,
                                edit_->rate));
        Cut(edit_->start, apart);
        Cut(edit_->end, destination_.GetDuration());
    }

private:
    static Time Narrow(std::int64_t time) {
        Require(std::in_range<Time>(time), Result::LimitExceeded);
        return static_cast<Time>(time);
    }

    void AddLeadIn(const CMediaSample& sample) {
        const CMediaSample* added = std::exchange(lastLeadIn_, sample.LeadIn());
        const auto isAdded = [&](const CMediaSample& frame) { return &frame == added; };
        for (const CMediaSample* frame : LeadInOf(sample, isAdded)) {
            AddReference(*frame, frame->Info().duration);
        }
    }

    void AddReference(const CMediaSample& sample, Time duration) {
        const SampleInfo& info = sample.Info();
        Check(Media_AddSampleReference(destination_.GetMedia(), sample.OutputOffset(), info.size,
                                       duration, DescriptionOf(sample), info.count, info.flags,
                                       nullptr));
        mediaEnd_ += duration;
    }

    Block DescriptionOf(const CMediaSample& sample) {
        if (sample.Description()) return sample.Description();
        const std::int32_t index = sample.Info().descriptionIndex;
        if (std::exchange(descriptionIndex_, index) != index) {
            Check(Media_GetSampleDescription(source_.GetMedia(), index, description_.get()));
        }
        return description_.get();
    }

    // Whether the edit, going on as it is, would come to the sample that is added next at its time.
    [[nodiscard]] bool EditLeadsInto(const SampleInfo& next, Fixed rate) const {
        if (!edit_ || edit_->end != next.trackTime || edit_->rate != rate) return false;
        const std::int64_t intoSample = MediaTimeAt(next.trackTime) - mediaEnd_;
        return intoSample >= 0 && intoSample < next.duration;
    }

    // Rounds down, as the framework does. The product of all three factors might not fit.
    [[nodiscard]] std::int64_t MediaTimeAt(Time time) const {
        const std::int64_t passed = std::int64_t{time - edit_->start} * edit_->rate;
        const std::int64_t seconds = passed / movieScale_;
        const std::int64_t rest = passed % movieScale_;
        Require(seconds < INT64_MAX / 2 / mediaScale_, Result::LimitExceeded);
        return edit_->mediaTime +
               (seconds * mediaScale_ + rest * mediaScale_ / movieScale_) / kFixedOne;
    }

    void Cut(Time from, Time to) const {
        Check(Track_ScaleSegment(destination_.GetTrack(), from, to - from, 0));
    }

    CTrackMedia& source_;
    CTrackMedia& destination_;
    TimeScale movieScale_;
    TimeScale mediaScale_;
    OwnedBlock description_ = NewBlockPreferTemp();
    std::optional<std::int32_t> descriptionIndex_;
    const CMediaSample* lastLeadIn_ = nullptr;
    std::int64_t mediaEnd_ = 0;
    std::optional<Edit> edit_;  // not inserted yet
};

}  // namespace

void CopySampleReferences(CTrackMedia& source, CTrackMedia& destination) {
    TrackBuilder builder(source, destination);
    for (const CMediaSample* sample : source.Samples()) builder.Show(*sample);
    builder.Finish();
}

}  // namespace movara::zarv
