// Copies what one track shows into another, samples and all.
#include "framework/core/call_boundary.h"
#include "framework/movies/packed_bytes.h"
#include "framework/movies/records.h"
#include "platform/tracks.h"

namespace movara {
namespace {

// Samples that are copied in one piece, and where in time they go.
struct Piece {
    SampleRange samples;
    // The media time of the first sample in the source. The two times below are in the
    // destination's media.
    Time sourceTime = 0;
    Time copyTime = 0;
    Time copyEnd = 0;
};

// The samples that the edits need, each once and in the order of the media.
std::vector<Piece> PiecesFor(const TrackRecord& track, const EditList& edits) {
    const SampleTable& samples = track.media->samples;
    std::vector<SampleRange> needed;
    for (const Edit& edit : edits.All()) {
        // Starting at the key frame brings along samples that the edit does not show but that its
        // first one is decoded from.
        if (!edit.IsEmpty()) needed.push_back(samples.FromKeyFrame(track.SamplesShownBy(edit)));
    }
    // Edits may show the media in any order, while the merging below needs rising starts.
    std::ranges::sort(needed, {}, &SampleRange::first);

    std::vector<Piece> pieces;
    for (const SampleRange& range : needed) {
        // Ranges that meet or overlap become one piece: 0-5, 3-8 and 8-9 give 0-9, while 12-15
        // starts another.
        if (pieces.empty() || range.first > pieces.back().samples.end) {
            pieces.push_back({.samples = range, .sourceTime = samples.At(range.first).time});
        }
        pieces.back().samples.end = std::max(pieces.back().samples.end, range.end);
    }
    return pieces;
}

// Hands out copies, because the table may grow meanwhile.
template <typename Visit>
void ForEachRun(const SampleTable& samples, SampleRange range, Visit visit) {
    while (range.Count() > 0) {
        SampleRun run = samples.At(range.first).run;
        // The run goes on to its own end, which can lie past the range.
        run.count = std::min(run.count, range.Count());
        range.first += run.count;
        visit(run);
    }
}

PackedBytes PackBytes(MediaRecord& media, std::span<const Piece> pieces) {
    std::vector<PackedBytes::Extent> extents;
    for (const Piece& piece : pieces) {
        ForEachRun(media.samples, piece.samples, [&](const SampleRun& run) {
            extents.push_back({run.offset, run.EndOffset()});
        });
    }
    return {media.store.ForReading(), std::move(extents)};
}

// Notes in the pieces where they went.
void CopySamples(MediaRecord& source, MediaRecord& destination, std::span<Piece> pieces) {
    // With only empty edits to copy, the destination is not even asked for a file to write to.
    if (pieces.empty()) return;
    OpenFile& file = destination.store.ForWriting();
    const PackedBytes bytes = PackBytes(source, pieces);
    // Taken before the copy makes the file grow. The bytes go behind all that the file holds, so
    // even a copy within one file cannot overwrite what it reads.
    const std::uint64_t start = file.Size();
    bytes.CopyTo(file, start);
    if (!destination.isEditing) file.Flush();

    // Descriptions count from 1, so slot 0 stays unused, and a value of 0 means that the
    // description has not been carried over yet.
    std::vector<std::uint16_t> newDescriptions(source.descriptions.Count() + 1);
    for (Piece& piece : pieces) {
        piece.copyTime = destination.samples.Duration();
        ForEachRun(source.samples, piece.samples, [&](SampleRun run) {
            std::uint16_t& description = newDescriptions[run.description];
            if (description == 0) {
                description =
                    destination.descriptions.FindOrAdd(source.descriptions.At(run.description));
            }
            run.offset = start + bytes.OffsetOf(run);
            run.description = description;
            destination.samples.Append(run);
        });
        piece.copyEnd = destination.samples.Duration();
    }
}

Edit ShowingTheCopy(Edit edit, std::span<const Piece> pieces) {
    if (edit.IsEmpty()) return edit;
    const Piece& piece =
        *std::prev(std::ranges::upper_bound(pieces, edit.mediaTime, {}, &Piece::sourceTime));
    // With a piece from 100 that was copied to 40, media time 130 becomes 70.
    edit.mediaTime = piece.copyTime + (edit.mediaTime - piece.sourceTime);
    // Rounding can let an edit reach a little into a sample that was not copied, so it is cut at
    // the end of its piece.
    edit.mediaDuration = std::min(edit.mediaDuration, piece.copyEnd - edit.mediaTime);
    return edit;
}

void InsertSegment(TrackRecord& source, TrackRecord& destination, TimeRange range, Time start) {
    MediaRecord& from = source.RequiredMedia();
    MediaRecord& to = destination.RequiredMedia();
    // With equal scales, media times and durations carry over without conversion.
    Require(from.type == to.type && from.scale == to.scale, Result::InvalidMedia);
    if (start == kAfterTrackEnd) start = destination.edits.Duration();
    Require(range.start >= 0 && range.duration >= 0 && start >= 0, Result::BadTime);

    // The slice is a list of its own, so it stays as it is even when both tracks are the same and
    // the destination's edits change.
    const EditList shown = source.edits.Slice(range.start, range.duration);
    std::vector<Piece> pieces = PiecesFor(source, shown);
    CopySamples(from, to, pieces);

    EditList copied(source.movie->scale, from.scale);
    for (const Edit& edit : shown.All()) copied.Append(ShowingTheCopy(edit, pieces));
    // The edits go in last, when the samples that they show are already in the destination's
    // table.
    destination.edits.Insert(start, copied.InMovieScale(destination.movie->scale));
}

}  // namespace

Result Track_InsertSegment(Track source, Track destination, Time sourceStart, Time sourceDuration,
                           Time destinationStart) noexcept {
    return movieError.Run([&] {
        InsertSegment(*Required(source), *Required(destination), {sourceStart, sourceDuration},
                      destinationStart);
    });
}

}  // namespace movara
