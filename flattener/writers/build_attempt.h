#pragma once

#include <vector>

#include "library/movie/track_ref_map.h"

namespace movara::zarv {

// Copies a track with its samples, which go to the end of the file that the reference names.
std::unique_ptr<CTrackMedia> CopyTrackTo(CTrackMedia& source, CMovieFile& destination,
                                         DataRef dataRef, FourCC dataRefType);

// One try at the new movie, whose header may turn out not to fit. When it ends, the movie is gone
// and no sample has an offset any more. The tracks that it answers are its own.
class BuildAttempt : NonCopyable {
public:
    // The alias names the destination.
    BuildAttempt(const CMovieFile& source, CMovieFile& destination, DataRef alias);
    ~BuildAttempt();

    // ---- What a writer adds to the movie

    // The track that will show the source track's listed samples.
    CTrackMedia& Rebuild(CTrackMedia& source);

    // A video track for samples that were made in memory. It borrows them from the block of
    // pointers.
    CTrackMedia& AddVideoTrack(TrackSize size, TimeScale timeScale, Block samples);

    // A track that stays without samples.
    CTrackMedia& AddEmptyTrackLike(const CTrackMedia& model);

    [[nodiscard]] CTrackRefMap& References() { return references_; }

    // ---- What follows once the samples are placed

    void AddSampleReferences();
    void CopyWhole(std::span<CTrackMedia* const> tracks);

    // The tracks whose listed samples are to be written.
    [[nodiscard]] std::vector<CTrackMedia*> PlacedTracks() const;

private:
    struct PlacedTrack {
        CTrackMedia* samples;  // the track that lists them
        CTrackMedia* inNewMovie;

        [[nodiscard]] bool BorrowsSamples() const { return samples == inNewMovie; }
    };

    CMovieFile& destination_;
    DataRef alias_;
    CTrackRefMap references_;
    TrackList newTracks_;
    std::vector<PlacedTrack> placed_;
};

}  // namespace movara::zarv
