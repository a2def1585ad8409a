#include "tests/flattener/flattener_test.h"

#include <map>
#include <numeric>

#include "platform/tracks.h"

namespace movara::zarv {

void PrintTo(const SampleName& sample, std::ostream* out) {
    *out << sample.track << ':' << sample.number;
}

SampleOrder InOrder(const std::vector<SamplesOfTrack>& tracks) {
    SampleOrder order;
    for (const auto& [track, numbers] : tracks) {
        for (const int number : numbers) order.push_back({track, number});
    }
    return order;
}

std::vector<int> OneTo(int last) {
    std::vector<int> numbers(last);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

Result FlattenerTest::FlattenAgain() {
    std::filesystem::rename(flatPath_, sourcePath_);
    return Flatten();
}

void FlattenerTest::TurnPreviewOff() {
    ChangeSetting(flattener_, {"VRWe"_cc, "Prev"_cc}, {0});
}

SampleOrder FlattenerTest::OrderInFile(int trackCount) const {
    std::multimap<std::int64_t, std::pair<SampleName, std::int64_t>> byOffset;
    for (int track = 1; track <= trackCount; ++track) {
        int number = 0;
        for (const Packet& packet : ProbePackets(flatPath_, std::to_string(track - 1))) {
            byOffset.insert({packet.offset, {{track, ++number}, packet.size}});
        }
    }
    SampleOrder order;
    std::int64_t end = 0;
    for (const auto& [offset, sample] : byOffset) {
        EXPECT_TRUE(order.empty() || offset == end) << "a gap before " << offset;
        order.push_back(sample.first);
        end = offset + sample.second;
    }
    return order;
}

std::vector<FourCC> FlattenerTest::MediaTypesOfResult() const {
    const OwnedMovie movie = LoadMovie(flatPath_);
    std::vector<FourCC> types;
    for (int index = 1; index <= Movie_GetTrackCount(movie.get()); ++index) {
        Check(Media_GetHandlerType(Track_GetMedia(Movie_GetTrackByIndex(movie.get(), index)),
                                   &types.emplace_back(), nullptr, nullptr));
    }
    return types;
}

FirstSample::FirstSample(Movie movie, FourCC mediaType) {
    Media media = Track_GetMedia(Movie_GetTrackOfType(movie, 1, mediaType, kByMediaType));
    Check(Media_GetSample(media, data.get(), 0, nullptr, 0, nullptr, nullptr, description.get(),
                          nullptr, 1, nullptr, nullptr));
}

std::vector<TrackID> ReferencesOf(Movie movie, FourCC mediaType, FourCC referenceType) {
    Track track = Movie_GetTrackOfType(movie, 1, mediaType, kByMediaType);
    std::vector<TrackID> ids;
    for (int index = 1; index <= Track_GetReferenceCount(track, referenceType); ++index) {
        ids.push_back(Track_GetID(Track_GetReference(track, referenceType, index)));
    }
    return ids;
}

}  // namespace movara::zarv
