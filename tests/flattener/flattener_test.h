// The fixture of the tests that go through the real flattener.
#pragma once

#include "tests/support/plug_in.h"

namespace movara::zarv {

// A sample of a file, as ffprobe finds it. Both numbers count from 1.
struct SampleName {
    int track = 0;
    int number = 0;

    bool operator==(const SampleName&) const = default;
};
void PrintTo(const SampleName& sample, std::ostream* out);

using SampleOrder = std::vector<SampleName>;

struct SamplesOfTrack {
    int track = 0;
    std::vector<int> numbers;
};
SampleOrder InOrder(const std::vector<SamplesOfTrack>& tracks);

std::vector<int> OneTo(int last);
std::vector<int> ZeroTo(int last);

// Of the makers' panorama: eight tiles around, and the default view at 100 degrees.
inline const std::vector<int> kTileOrder{3, 2, 4, 1, 5, 8, 6, 7};

// The makers' frames that a preview shows, cell by cell along its rows.
std::vector<int> FramesShownBy(const DecodedFrame& preview, int across, int down);

// Tracks of sound that hold no samples yet. The first-generation panorama writer adds an empty twin
// of each track that it copies whole, so with a handful of them the new header outgrows the room
// that the source's header gives it.
examples::MovieOptions WithSilentTracks(examples::MovieOptions options);

class FlattenerTest : public FrameworkTest {
protected:
    Result Flatten() { return ExportMovie(flattener_, sourcePath_, flatPath_); }

    // Flattens the result of the last export once more.
    Result FlattenAgain();

    void TurnPreviewOff();

    // The samples of the result's first tracks by offset. They must follow each other without gaps.
    [[nodiscard]] SampleOrder OrderInFile(int trackCount) const;

    [[nodiscard]] std::vector<FourCC> MediaTypesOfResult() const;

    const Path sourcePath_ = PathOf("source.mov");
    const Path flatPath_ = PathOf("flat.mov");
    const FileSpec source_ = LocationOf("source.mov");
    const OwnedInstance flattener_ = OpenComponent(FlattenerComponent());
};

// The data of a track's first sample, and its description.
struct FirstSample {
    FirstSample(Movie movie, FourCC mediaType);

    OwnedBlock data = MakeBlock();
    OwnedBlock description = MakeBlock();
};

// The ID of each track that a track refers to; 0 for an empty slot.
std::vector<TrackID> ReferencesOf(Movie movie, FourCC mediaType, FourCC referenceType);

}  // namespace movara::zarv
