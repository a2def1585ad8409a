/*
 * Builds the sample orders that the tests expect and reads the real ones back from the flattened
 * file, so that the two can be compared. The file is read in two ways: through ffprobe for the
 * place of each sample, and through the movie calls for media types, sample data and track
 * references. The fixture's methods work on its flat path, so an export must have succeeded before
 * the result is read or flattened again.
 */
#include "tests/flattener/flattener_test.h"

#include <map>
#include <numeric>
#include <sstream>

#include "platform/tracks.h"

namespace movara::zarv {

void PrintTo(const SampleName& sample, std::ostream* out) {
    *out << sample.track << ':' << sample.number;
}

// A track may be listed more than once, which is how an interleaved order is written: {1, {1, 2}},
// {2, {1}}, {1, {3}} gives 1:1, 1:2, 2:1, 1:3.
SampleOrder InOrder(const std::vector<SamplesOfTrack>& tracks) {
    SampleOrder order;
    for (const auto& [track, numbers] : tracks) {
        for (const int number : numbers) order.push_back({track, number});
    }
    return order;
}

// Zero gives an empty list. A negative number must not be passed, as it becomes the vector's size.
std::vector<int> OneTo(int last) {
    std::vector<int> numbers(last);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

std::vector<int> ZeroTo(int last) {
    std::vector<int> numbers = OneTo(last + 1);
    for (int& number : numbers) --number;
    return numbers;
}

// Looks at one pixel in the middle of each cell, away from blurred edges. A preview 64 wide with 4
// across has cells of 16, seen at x = 8, 24, 40 and 56.
std::vector<int> FramesShownBy(const DecodedFrame& preview, int across, int down) {
    std::vector<DecodedFrame> centres;
    const int width = preview.width / across;
    const int height = preview.height / down;
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            const Colour seen = preview.At(column * width + width / 2, row * height + height / 2);
            centres.push_back({1,
                               1,
                               {static_cast<Byte>(seen.red), static_cast<Byte>(seen.green),
                                static_cast<Byte>(seen.blue)}});
        }
    }
    return FrameNumbersOf(centres);
}

examples::MovieOptions WithSilentTracks(examples::MovieOptions options) {
    // Replaces an adjustment that the options already carry.
    options.adjust = [](Movie movie) {
        constexpr int kTracks = 5;
        for (int i = 0; i < kTracks; ++i) {
            std::ignore = Checked(Track_NewMedia(Checked(Movie_NewTrack(movie, 0, 0, kFullVolume)),
                                                 kSoundMedia, 8000, nullptr, FourCC::None));
        }
    };
    return options;
}

Result FlattenerTest::FlattenAgain() {
    // The old source is overwritten, and the flat path is free again for the new result.
    std::filesystem::rename(flatPath_, sourcePath_);
    return Flatten();
}

void FlattenerTest::TurnPreviewOff() {
    ChangeSetting(flattener_, {"VRWe"_cc, "Prev"_cc}, {0});
}

SampleOrder FlattenerTest::OrderInFile(int trackCount) const {
    // Sorted by offset, whatever order ffprobe lists the packets in. Two samples at one offset are
    // both kept, so that the check below can catch them.
    std::multimap<std::int64_t, std::pair<SampleName, std::int64_t>> byOffset;
    std::istringstream packets(
        Ffprobe({"-ignore_editlist", "1", "-show_entries", "packet=stream_index,size,pos", "-of",
                 "csv=p=0", flatPath_}));
    std::map<int, int> counts;
    int stream = 0;
    char comma = 0;
    for (std::int64_t size = 0, offset = 0;
         packets >> stream >> comma >> size >> comma >> offset;) {
        // Streams count from 0 and tracks from 1. Packets of later streams are dropped, so their
        // data must not lie between those of the first tracks.
        if (stream < trackCount) byOffset.insert({offset, {{stream + 1, ++counts[stream]}, size}});
    }
    SampleOrder order;
    std::int64_t end = 0;
    for (const auto& [offset, sample] : byOffset) {
        // A sample of 200 bytes at 1000 must be followed by one at 1200; an overlap fails as well
        // as a gap.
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
        // The new element is filled in place by the call.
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
