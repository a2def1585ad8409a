/*
 * Builds a MovieRecord from a file in two stages: the 'moov' box is found and parsed whole into a
 * MovieBox, then carried over track by track. Within a track the order is fixed: the media, its
 * sample tables, and then the edits, which need the samples' duration. References come after all
 * tracks, since one may name a later track. ReadMovie alone holds the movie until the end, so a
 * failure on the way leaves none.
 */
#include "framework/movie_files/header.h"
#include "framework/movie_files/sample_boxes.h"

namespace movara {
namespace {

// The payload of the file's first 'moov' box.
std::vector<Byte> ReadHeaderBytes(OpenFile& file) {
    // Steps from box to box by their sizes, reading only headers until the movie is found. Each
    // size is at least 8 and fits the room, so the offset grows and never passes the end. There,
    // no header can be parsed and the answer is NotAMovie.
    for (std::uint64_t offset = 0;;) {
        const std::uint64_t room = file.Size() - offset;
        std::array<Byte, BoxHeader::kLongSize> buffer{};
        const auto start = std::span(buffer).first(std::min<std::uint64_t>(room, buffer.size()));
        file.Read(offset, start);
        const BoxHeader box = *Required(BoxHeader::Parse(start, room), Result::NotAMovie);

        // A movie that was cut short ends in one of its two large boxes.
        const bool ofMovie = box.type == MovieBox::kType || box.type == kMediaDataBox;
        Require(box.FitsInto(room), ofMovie ? Result::DamagedMovie : Result::NotAMovie);
        if (box.type == MovieBox::kType) {
            // Checked before the payload is allocated.
            Require(box.size <= limits::kMovieHeaderSize, Result::LimitExceeded);
            std::vector<Byte> payload(box.size - box.headerSize);
            file.Read(offset + box.headerSize, payload);
            return payload;
        }
        offset += box.size;
    }
}

MovieBox ReadMovieBox(OpenFile& file) {
    const std::vector<Byte> payload = ReadHeaderBytes(file);
    BoxReader reader(payload);
    MovieBox box;
    box.Layout(reader);
    return box;
}

void RequireSelfContained(const DataInformationBox& box) {
    for (const OpaqueBox& reference : box.references.entries) {
        std::uint32_t flags = 0;
        BoxReader(reference.payload).Fields(flags);
        // The word holds the version too, which the mask leaves out. A reference too short for the
        // word is DamagedMovie.
        Require(flags & DataInformationBox::kInThisFile, Result::UnsupportedMovie);
    }
}

void ReadMedia(const MediaBox& box, const std::shared_ptr<OpenFile>& file, TrackRecord& track) {
    Require(box.header.scale > 0, Result::DamagedMovie);
    if (box.information.data) RequireSelfContained(*box.information.data);
    track.CreateMedia(box.handler.mediaType, box.header.scale, DataStore(file));
    ReadSampleTables(box.information.samples, file->Size(), *track.media);
}

void ReadEdit(const EditListBox::Entry& entry, TrackRecord& track) {
    Require(entry.duration >= 0 && entry.mediaTime >= kNoTime, Result::DamagedMovie);
    // Begins as an empty edit, which still takes up its duration in the track. The media is filled
    // in only when there is some to show.
    Edit edit{.duration = ToTime(entry.duration)};

    // An edit that begins beyond the media has nothing to show, like an empty one.
    const Time available = track.media->samples.Duration();
    if (edit.duration > 0 && entry.mediaTime != kNoTime && entry.mediaTime < available) {
        Require(entry.rate > 0, Result::UnsupportedMovie);
        edit.rate = entry.rate;
        edit.mediaTime = ToTime(entry.mediaTime);
        // What is shown stops where the media ends: from 900 in a media of 1000, an edit that
        // passes 300 gets 100. MediaPassed is given the edit, so its rate and start are set first.
        edit.mediaDuration = ToTime(
            std::min(track.edits.MediaPassed(edit, edit.duration), available - entry.mediaTime));
    }
    track.edits.Append(edit);
}

void ReadTrack(const TrackBox& box, const std::shared_ptr<OpenFile>& file, MovieRecord& movie) {
    const TrackHeaderBox& header = box.header;
    Require(header.id != 0 && !movie.TrackByID(header.id), Result::DamagedMovie);
    TrackRecord& track = movie.AddTrack(header.id, header.settings);
    track.enabled = header.version.word & TrackHeaderBox::kEnabled;
    // A track without media stays in the movie, and its edits are ignored.
    if (!box.media) return;

    ReadMedia(*box.media, file, track);
    if (box.edits && box.edits->list) {
        for (const auto& entry : box.edits->list->entries) ReadEdit(entry, track);
    } else {
        // Without an edit list the whole media plays from the start at normal rate. A list that is
        // there but empty leaves the track without edits.
        track.edits.InsertMedia(0, 0, track.media->samples.Duration(), kFixedOne);
    }
}

// An ID that no track has gives an empty slot.
void ReadReferenceList(const OpaqueBox& box, TrackRecord& track) {
    auto& lists = track.references;
    const bool isNew = std::ranges::count(lists, box.type, &ReferenceList::type) == 0;
    Require(isNew && box.type != FourCC::None, Result::DamagedMovie);

    // Bytes at the end that make no whole ID are ignored.
    ReferenceList list{box.type, std::vector<Track>(box.payload.size() / sizeof(TrackID))};
    BoxReader reader(box.payload);
    for (Track& target : list.targets) {
        TrackID id = 0;
        reader.Fields(id);
        target = track.movie->TrackByID(id);
    }
    if (!list.targets.empty()) lists.push_back(std::move(list));
}

void ReadReferences(const MovieBox& box, MovieRecord& movie) {
    // Counted over the whole movie, and checked before each list is built.
    std::size_t count = 0;
    for (const TrackBox& track : box.tracks) {
        if (!track.references) continue;
        for (const OpaqueBox& list : track.references->entries) {
            count += list.payload.size() / sizeof(TrackID);
            Require(count <= limits::kReferencesPerMovie, Result::LimitExceeded);
            ReadReferenceList(list, *movie.TrackByID(track.header.id));
        }
    }
}

}  // namespace

std::unique_ptr<MovieRecord> ReadMovie(const std::shared_ptr<OpenFile>& file) {
    MovieBox box = ReadMovieBox(*file);
    const MovieHeaderBox& header = box.header;
    Require(header.scale > 0, Result::DamagedMovie);

    auto movie = std::make_unique<MovieRecord>();
    movie->scale = header.scale;
    movie->settings = {header.preferredRate, header.preferredVolume, header.matrix};
    if (box.userData) movie->settings.userData.items = std::move(box.userData->entries);
    for (const TrackBox& track : box.tracks) ReadTrack(track, file, *movie);
    ReadReferences(box, *movie);
    RequireInProportion(*movie, file->Size());

    movie->defaultStore = DataStore(file);
    // Claimed last, when reading and checks have succeeded.
    movie->claim.emplace(file);
    return movie;
}

}  // namespace movara
