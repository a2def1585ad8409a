#pragma once

#include <array>
#include <span>

#include "flattener/writers/build_attempt.h"
#include "flattener/writers/writers.h"
#include "library/vr/node_tracks.h"

namespace movara::zarv {

// Only the second has references between tracks.
enum class FormatGeneration { First, Second };

// The stages of a build attempt, in their order.
enum class AttemptStage { TracksAdded, SamplesPlaced, MovieComplete, HeaderWritten };

// The small ways in which the writers differ.
struct WriterTraits {
    FormatGeneration generation = FormatGeneration::First;
    FourCC padFiller = "olen"_cc;
    bool acceptsSound = false;
    bool heedsCloseAnswer = true;

    // An attempt reports two steps of progress: one when the samples are placed, and one here, even
    // when that is the same stage.
    AttemptStage alsoReportsAt = AttemptStage::MovieComplete;
};

// What all writers share. A writer says which tracks it rebuilds and in what order their samples
// lie; every other track is copied whole behind them. The header is written into room reserved for
// it, so no sample is ever moved: when the room is too small, the movie is built again.
class FastStartWriter : NonCopyable {
public:
    virtual ~FastStartWriter() = default;

    // Throws when the progress procedure refuses the closing message.
    Result Write();

protected:
    FastStartWriter(const FlattenJob& job, const WriterTraits& traits);

    // A writer finds its tracks and reads the node's records in stages, and a step of progress
    // comes between each two. A writer lists its own stages as `kStages<&Writer::First, ...>`.
    using Stage = void (FastStartWriter::*)();
    template <auto first, auto... rest>
    static constexpr std::array<Stage, 1 + sizeof...(rest)> kStages{static_cast<Stage>(first),
                                                                    static_cast<Stage>(rest)...};

    [[nodiscard]] const CMovieFile& Source() const { return source_; }
    [[nodiscard]] std::span<CTrackMedia* const> OtherTracks() const { return otherTracks_; }

    // Null when there is no reference, or no track behind it.
    [[nodiscard]] CTrackMedia* Follow(const CTrackMedia& from,
                                      std::optional<TrackReference> reference) const;

    // A track fills one role, and is then not copied whole. The first answers null for a track that
    // is missing or has a role already; the second throws `InvalidMovie`.
    static CTrackMedia* ClaimOptional(CTrackMedia* track);
    static CTrackMedia* Claim(CTrackMedia* track);

    // Lists, by time, the samples of a track that will be rebuilt.
    static void ListSamplesOf(CTrackMedia& track);

    // The same for a node's track, whose first sample is answered and stays loaded.
    static CMediaSample& LoadNodeSample(CTrackMedia& track);

private:
    // ---- A writer's own steps, in their order

    // The stages that claim the tracks and read the node's records.
    [[nodiscard]] virtual std::span<const Stage> FindingStages() const = 0;
    virtual void ListSamples() = 0;
    virtual void MakeOwnSamples() {}

    // These two run in every attempt.
    virtual void AddTracks(BuildAttempt& attempt) = 0;
    virtual void PlaceSamples(FileOffset& cursor) = 0;

    // ---- The frame

    void WriteFile();
    void FindTracks();
    void ListOtherTracks();
    bool TryToWriteWithin(FileOffset reserve, DataRef alias);
    bool BuildAndWriteHeader(BuildAttempt& attempt, FileOffset reserve);
    void Reach(AttemptStage stage);
    void WriteSamples(std::vector<CTrackMedia*> tracks);
    [[nodiscard]] std::int32_t ProgressTotal() const;
    void ReportStep();

    WriterTraits traits_;
    Progress progress_;
    CMovieFile source_;
    CMovieFile destination_;
    std::vector<CTrackMedia*> otherTracks_;
    std::int32_t step_ = 0;
};

// The first generation's records hold their angles in fixed point.
inline float DegreesOf(Fixed angle) {
    return static_cast<float>(Math_FixedToDouble(angle));
}

}  // namespace movara::zarv
