/*
 * Runs an export from the opening progress message to the closing one and leaves the steps that
 * differ to a derived writer. Tracks are found and listed once; after that, attempts are repeated
 * with a growing reserve until the movie header fits. An attempt builds the movie, places the
 * samples, copies the other tracks and writes the header, and only a fitting header is followed by
 * the samples themselves. The marks on source tracks decide which are rebuilt and which are
 * copied, so every claim must come before `ListOtherTracks`.
 */
#include "flattener/writers/fast_start_writer.h"

#include "flattener/order/lead_ins.h"
#include "flattener/order/sample_comparators.h"
#include "flattener/writers/flattened_file.h"
#include "library/util/shell/component_support.h"

namespace movara::zarv {
namespace {

constexpr ProgressOperation kOperation = ProgressOperation::Flatten;

// Sample indexes start at 1. The first sample gives the track's lowest offset only once the track
// is sorted by offset, and a track without samples answers `kNotPlaced`.
FileOffset StartOf(const CTrackMedia* track) {
    const CMediaSample* first = track->GetSampleAt(1);
    return first ? first->OutputOffset() : kNotPlaced;
}

}  // namespace

FastStartWriter::FastStartWriter(const FlattenJob& job, const WriterTraits& traits)
    : traits_(traits), progress_(job.progress), source_(job.movie), destination_(job.destination) {}

Result FastStartWriter::Write() {
    Movie movie = source_.GetMovie();
    const Result result = CatchFailure([&] {
        Check(progress_.Send(movie, ProgressMessage::Open, kOperation, 0));
        WriteFile();
    });
    // The closing message is sent after a failure too. Its answer is checked outside
    // `CatchFailure`, so a refusal leaves this method as an exception, even when `result` already
    // holds a failure.
    const Result answer = progress_.Send(movie, ProgressMessage::Close, kOperation, kFixedOne);
    if (traits_.heedsCloseAnswer) Check(answer);
    return result;
}

void FastStartWriter::WriteFile() {
    source_.CollectTracks();
    FindTracks();
    FileOffset reserve = GetHeaderReserve(source_);
    ListSamples();
    ReportStep();
    ListOtherTracks();

    CreateFlattenedFile(reserve, destination_);
    // `CreateFlattenedFile` cleans up after its own failures; from here on, an exception in any
    // later step deletes the file.
    ScopeExit deleteOnFailure([this] { destination_.DeleteFile(false); });
    const OwnedBlock alias = MakeAliasDataRef(destination_.GetFileSpec());
    MakeOwnSamples();

    // The steps of a failed attempt are taken back, because `ProgressTotal` counts the two steps
    // of one attempt only.
    const std::int32_t stepBeforeAttempts = step_;
    while (!TryToWriteWithin(reserve, alias.get())) {
        // Nothing has been written below the room that was too small. What lies behind it goes, or
        // the copied tracks' bytes might show through the new pad. A length of 0 would do as well,
        // but ext4 writes out a file that was cut to nothing as soon as it is closed, and then the
        // export waits for the disk.
        destination_.SetLength(reserve);
        // Each round adds half: a header measured at 1000 bytes starts with a reserve of 1500, and
        // the next one is 2250.
        reserve = GrowHeaderReserve(reserve);
        step_ = stepBeforeAttempts;
    }
    destination_.CloseDataFork();
    deleteOnFailure.Dismiss();
}

void FastStartWriter::FindTracks() {
    const std::span<const Stage> stages = FindingStages();
    for (const Stage& stage : stages) {
        if (&stage != &stages.front()) ReportStep();
        (this->*stage)();
    }
}

void FastStartWriter::ListOtherTracks() {
    for (CTrackMedia* track : source_.Tracks()) {
        // A marked track has been claimed by the writer and will be rebuilt, so copying it here
        // would put it into the movie twice.
        if (track->IsMarked()) continue;
        Require(traits_.acceptsSound || track->GetMediaType() != kSoundMedia, Result::InvalidMedia);
        otherTracks_.push_back(track);
    }
}

bool FastStartWriter::TryToWriteWithin(FileOffset reserve, DataRef alias) {
    // The attempt must live until the samples are written, since its destructor clears their
    // offsets. On `false` the same destructor closes the movie, so the next attempt starts afresh.
    BuildAttempt attempt(source_, destination_, alias);
    if (!BuildAndWriteHeader(attempt, reserve)) return false;
    WritePadAndDataHeader(destination_, reserve, traits_.padFiller);
    ReportStep();
    WriteSamples(attempt.PlacedTracks());
    return true;
}

bool FastStartWriter::BuildAndWriteHeader(BuildAttempt& attempt, FileOffset reserve) {
    AddTracks(attempt);
    Reach(AttemptStage::TracksAdded);

    FileOffset cursor = FirstSampleOffset(reserve);
    PlaceSamples(cursor);
    // Copied tracks go to the end of the file, so the file must first reach past the room of the
    // placed samples, whose bytes are not written yet.
    destination_.SetLength(cursor);
    Reach(AttemptStage::SamplesPlaced);

    attempt.AddSampleReferences();
    attempt.CopyWhole(otherTracks_);
    if (traits_.generation == FormatGeneration::Second) attempt.References().CopyReferences();
    Reach(AttemptStage::MovieComplete);

    const Result written = WriteMovieHeader(destination_, reserve);
    Reach(AttemptStage::HeaderWritten);
    // Only this result leads to another attempt with more room; any other failure is thrown and
    // ends the export.
    if (written == Result::DoesNotFit) return false;
    Check(written);
    return true;
}

// Takes the vector by value because it reorders the tracks. Samples are sorted within each track
// first, since `StartOf` looks only at the first one, and the total must be complete before the
// first sample reports progress.
void FastStartWriter::WriteSamples(std::vector<CTrackMedia*> tracks) {
    WritePhase phase{source_.GetMovie(), progress_};
    for (CTrackMedia* track : tracks) {
        SortSamples<CSampleRefComparator>(*track);
        phase.total += track->GetSampleCount();
    }
    std::ranges::sort(tracks, {}, StartOf);
    for (CTrackMedia* track : tracks) WriteTrackSamples(destination_, *track, phase);
}

void FastStartWriter::Reach(AttemptStage stage) {
    if (stage == AttemptStage::SamplesPlaced) ReportStep();
    if (stage == traits_.alsoReportsAt) ReportStep();
}

// The steps up to the header that fits make half of the total: one between each two stages of
// finding the tracks, one once the samples are listed, two in each attempt and one at the end.
std::int32_t FastStartWriter::ProgressTotal() const {
    // One step for the listed samples, two in the attempt and one at the end. With three finding
    // stages the total is 2 * (3 - 1 + 4) = 12, and the sixth step reaches exactly half.
    constexpr std::int32_t kStepsAfterFinding = 1 + 2 + 1;
    const auto finding = static_cast<std::int32_t>(FindingStages().size());
    return 2 * (finding - 1 + kStepsAfterFinding);
}

void FastStartWriter::ReportStep() {
    ReportProgress(++step_, ProgressTotal(), source_.GetMovie(), progress_, kOperation);
}

CTrackMedia* FastStartWriter::Follow(const CTrackMedia& from,
                                     std::optional<TrackReference> reference) const {
    if (!reference) return nullptr;
    return source_.FindReferencedTrackMedia(from.GetTrack(), reference->type, reference->index);
}

CTrackMedia* FastStartWriter::ClaimOptional(CTrackMedia* track) {
    // A mark means that the track already has a role. `Claim` builds on this, so a required track
    // that is missing or named for two roles ends in `InvalidMovie`.
    if (!track || track->IsMarked()) return nullptr;
    track->Mark();
    return track;
}

CTrackMedia* FastStartWriter::Claim(CTrackMedia* track) {
    return Required(ClaimOptional(track), Result::InvalidMovie);
}

void FastStartWriter::ListSamplesOf(CTrackMedia& track) {
    track.CollectSamples();
    // The lead-ins are collected from a list that is already in time order.
    SortSamples<CSampleTimeComparator>(track);
    CollectLeadIns(track);
}

CMediaSample& FastStartWriter::LoadNodeSample(CTrackMedia& track) {
    ListSamplesOf(track);
    CMediaSample& sample = *Required(track.GetSampleAt(1), Result::InvalidMovie);
    sample.LoadData();
    return sample;
}

}  // namespace movara::zarv
