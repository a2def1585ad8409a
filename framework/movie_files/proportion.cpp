/*
 * Refuses movies that ask for more samples, bytes or descriptions than the size of their file
 * justifies. The stored tables are charged first, then what the edits show, each check with
 * budgets of its own that the movie's tracks share. The first amount that exceeds what is left
 * ends the check with LimitExceeded.
 */
#include "framework/core/limits.h"
#include "framework/movie_files/header.h"

namespace movara {
namespace {

class Budget {
public:
    Budget(const limits::Allowance& allowance, std::uint64_t fileSize)
        : left_(allowance.base + allowance.perByteOfFile * fileSize) {}

    void Spend(std::uint64_t amount) {
        // Compared before subtracting, since the unsigned remainder would wrap. With a base of 100
        // and 2 per byte, a file of 50 bytes allows 200: after 150, a further 60 is refused.
        Require(amount <= left_, Result::LimitExceeded);
        left_ -= amount;
    }

private:
    std::uint64_t left_;
};

void RequireStoredInProportion(const MovieRecord& movie, std::uint64_t fileSize) {
    Budget count(limits::kSampleCount, fileSize);
    Budget bytes(limits::kSampleBytes, fileSize);
    for (const auto& track : movie.tracks) {
        if (!track->media) continue;
        const SampleTable& samples = track->media->samples;
        count.Spend(samples.Count());
        bytes.Spend(samples.SizeOf({0, samples.Count()}));
    }
}

// Edits can show the same samples again and again, so each edit is charged anew, however small the
// stored tables are.
void RequireShownInProportion(const MovieRecord& movie, std::uint64_t fileSize) {
    Budget count(limits::kSampleCount, fileSize);
    Budget bytes(limits::kSampleBytes, fileSize);
    Budget descriptionBytes(limits::kDescriptionBytes, fileSize);
    for (const auto& track : movie.tracks) {
        if (!track->media) continue;
        const SampleTable& samples = track->media->samples;
        const std::uint64_t descriptionSize = track->media->descriptions.LargestSize();
        for (const Edit& edit : track->edits.All()) {
            if (edit.IsEmpty()) continue;
            const SampleRange shown = track->SamplesShownBy(edit);
            const SampleRange needed = samples.FromKeyFrame(shown);

            // A walk along the track meets at most one sample in each unit of time, which leaves
            // room for a short sound that is looped. Difference frames cannot be passed over.
            const std::int32_t met =
                samples.AreAllKeyFrames() ? std::min(shown.Count(), edit.duration) : needed.Count();
            // 1000 key frames shown for 600 units count as 600, while their bytes are charged for
            // the whole needed range.
            count.Spend(met);
            bytes.Spend(samples.SizeOf(needed));
            descriptionBytes.Spend(descriptionSize * met);
        }
    }
}

}  // namespace

void RequireInProportion(const MovieRecord& movie, std::uint64_t fileSize) {
    RequireStoredInProportion(movie, fileSize);
    RequireShownInProportion(movie, fileSize);
}

}  // namespace movara
