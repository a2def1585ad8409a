/*
 * Builds the tree of boxes for a movie's header from its record and turns it into bytes. The
 * movie's box collects one box per track, and a track with media adds its edits, the media's
 * settings and the sample tables. The placement is handed down through these steps to the sample
 * tables, where it decides which offset is written for each run, so the same code serves data that
 * stays where it is and data that is being moved.
 */
#include "framework/movie_files/header.h"
#include "framework/movie_files/sample_boxes.h"

namespace movara {
namespace {

DataInformationBox DataInThisFile() {
    BoxWriter flags;
    flags.Number(DataInformationBox::kInThisFile);
    DataInformationBox box;
    box.references.entries.push_back({"url "_cc, flags.TakeBytes()});
    return box;
}

MediaBox MakeMediaBox(MediaRecord& media, const Placement& offsetOf) {
    MediaBox box{.header = {media.scale, media.samples.Duration()}, .handler = {media.type}};
    MediaInformationBox& information = box.information;
    switch (media.type) {
        case kVideoMedia: information.videoHeader.emplace(); break;
        case kSoundMedia: information.soundHeader.emplace(); break;
        default: information.otherHeader.emplace();
    }
    information.data = DataInThisFile();
    // The sample tables deal with runs and do not pass on the media, so it is bound here for
    // placements that depend on the media's file.
    information.samples =
        MakeSampleTables(media, [&](const SampleRun& run) { return offsetOf(media, run); });
    return box;
}

EditBox MakeEditBox(const EditList& edits) {
    EditListBox list;
    for (const Edit& edit : edits.All()) {
        list.entries.push_back({edit.duration, edit.mediaTime, edit.rate});
    }
    return {std::move(list)};
}

OpaqueBox MakeReferenceBox(const ReferenceList& list) {
    BoxWriter ids;
    // A null target is written as 0, so the targets behind it keep their positions in the list.
    for (Track target : list.targets) ids.Number(target ? target->id : TrackID{0});
    return {list.type, ids.TakeBytes()};
}

TrackBox MakeTrackBox(const TrackRecord& track, const Placement& offsetOf) {
    const std::uint32_t flags =
        TrackHeaderBox::kInMovie | (track.enabled ? TrackHeaderBox::kEnabled : 0);
    TrackBox box{.header = {{flags}, track.id, track.edits.Duration(), track.settings}};
    for (const ReferenceList& list : track.references) {
        // Made with the first list, so a track without references gets no box for them.
        if (!box.references) box.references.emplace();
        box.references->entries.push_back(MakeReferenceBox(list));
    }
    if (track.media) {
        // Also without edits, because a track that has no list shows its whole media.
        box.edits = MakeEditBox(track.edits);
        box.media = MakeMediaBox(*track.media, offsetOf);
    }
    return box;
}

}  // namespace

std::vector<Byte> MakeHeader(const MovieRecord& movie) {
    // Keeps the offsets of the record, for a header whose samples are already in place.
    return MakeHeader(movie, [](MediaRecord&, const SampleRun& run) { return run.offset; });
}

std::vector<Byte> MakeHeader(const MovieRecord& movie, const Placement& offsetOf) {
    const MovieSettings& settings = movie.settings;
    MovieBox box{.header = {.scale = movie.scale,
                            .duration = movie.Duration(),
                            .preferredRate = settings.preferredRate,
                            .preferredVolume = settings.preferredVolume,
                            .matrix = settings.matrix,
                            .nextTrackID = movie.highestTrackID + 1}};
    for (const auto& track : movie.tracks) box.tracks.push_back(MakeTrackBox(*track, offsetOf));
    if (!settings.userData.items.empty()) box.userData = {settings.userData.items};

    BoxWriter writer;
    writer.Children(box);
    return writer.TakeBytes();
}

}  // namespace movara
