/*
 * Builds a movie that holds one node of the source. `BuildNodeMovie` creates the file, fills it
 * between the begin and the end of a save, and closes it. In between, `AddTracks` makes the
 * tracks, links them by track references, writes the indices of those references into the node's
 * loaded sample, and only then copies the samples. That order matters: the indices are not known
 * before the references exist, and a sample copied earlier would still carry those of the source.
 */
#include "splitter/node_movie.h"

#include "library/movie/sample_iterator.h"
#include "library/util/shell/component_support.h"
#include "library/vr/stored_record.h"
#include "platform/kit/handle_locker.h"
#include "platform/user_data.h"

namespace movara::zarv {
namespace {

// Attributes for the browser's viewer, as they would stand in the page.
constexpr FourCC kPlugInItem = "plug"_cc;

// The new movie's tracks, each modelled on the source's.
struct NodeTracks {
    // The hot-spot track is made only when the source node has one. The later steps test this
    // optional, not the source, to decide whether hot spots take part.
    NodeTracks(Movie movie, DataRef alias, const SourceNode& source)
        : world(movie, source.information.Owner().GetTrack(), alias, kAliasDataRef),
          node(movie, source.sample.Owner().GetTrack(), alias, kAliasDataRef),
          image(movie, source.image.GetTrack(), alias, kAliasDataRef) {
        if (source.hotSpots) {
            hotSpots.emplace(movie, source.hotSpots->GetTrack(), alias, kAliasDataRef);
        }
    }

    CTrackMedia world;
    CTrackMedia node;
    CTrackMedia image;
    std::optional<CTrackMedia> hotSpots;
};

// What the node's sample must say to reach its image and hot spots. `hotSpots` stays empty without
// such a track, and `PatchIndex` then writes nothing.
struct ReferenceIndices {
    std::int32_t image = 0;
    std::optional<std::int32_t> hotSpots;
};

// Maps the track's own rectangle through its matrix to learn where it is shown, then shifts the
// matrix by the opposite of the left and top edges. An image shown at (100, 50) is moved by (-100,
// -50); its scale is kept.
void MoveToOrigin(const CTrackMedia& track) {
    Matrix matrix;
    Check(Track_GetMatrix(track.GetTrack(), &matrix));
    const TrackSize size = track.GetDimensions();
    FixedRect bounds{.right = size.width, .bottom = size.height};
    Math_MapFixedRect(&matrix, &bounds);

    // The lowest `Fixed` has no opposite.
    const auto opposite = [](Fixed value) { return -std::max(value, -INT32_MAX); };
    Math_OffsetMatrix(&matrix, opposite(bounds.left), opposite(bounds.top));
    Check(Track_SetMatrix(track.GetTrack(), &matrix));
}

// In the source an object sits somewhere in the frame that all nodes share. Alone, it fills its
// own.
void FitMovieToObject(const NodeTracks& tracks, TrackSize size) {
    // The world and node tracks take the image's dimensions, which `SourceNode::Size` answers for
    // an object.
    Check(Track_SetDimensions(tracks.world.GetTrack(), size.width, size.height));
    Check(Track_SetDimensions(tracks.node.GetTrack(), size.width, size.height));
    MoveToOrigin(tracks.image);
    if (tracks.hotSpots) MoveToOrigin(*tracks.hotSpots);
}

ReferenceIndices AddReferences(const NodeTracks& tracks) {
    ReferenceIndices indices;
    // The world refers to the node under the node's media type. The index is not asked for, as
    // nothing here stores it.
    Check(tracks.world.AddTrackReference(tracks.node, tracks.node.GetMediaType(), nullptr));
    Check(tracks.node.AddTrackReference(tracks.image, kImageReference, &indices.image));
    if (tracks.hotSpots) {
        // `emplace` makes the optional hold a value and hands out its address, so the index is
        // filled in place.
        Check(tracks.node.AddTrackReference(*tracks.hotSpots, kHotSpotReference,
                                            &indices.hotSpots.emplace()));
    }
    return indices;
}

// A record that has no such field is left alone, and so is the index of a track that is not copied.
template <typename Record, typename Field>
void PatchIndex(const StoredRecord<Record>& record, Field Record::*field,
                std::optional<std::int32_t> index) {
    if (index && record.Holds(field)) record.Set(field, *index);
}

// An object names its image and its hot spots in two separate atoms. Either may be missing: the
// record found is then empty, holds no field, and `PatchIndex` passes over it.
void PointObjectAtTracks(AtomContainer sample, const ReferenceIndices& indices) {
    using Reference = StoredRecord<TrackReferenceRecord>;
    const BlockPin pin(sample);
    PatchIndex(Reference::FindOrEmpty(sample, kRootAtom, kImageTrackAtom),
               &TrackReferenceRecord::index, indices.image);
    PatchIndex(Reference::FindOrEmpty(sample, kRootAtom, kHotSpotTrackAtom),
               &TrackReferenceRecord::index, indices.hotSpots);
}

// A panorama keeps both indices in one record, and unlike for an object, a missing atom is an
// error that throws. Without a hot-spot track, the hot-spot index stays as the source had it.
void PointPanoramaAtTracks(AtomContainer sample, const ReferenceIndices& indices) {
    const BlockPin pin(sample);
    const Atom atom =
        Checked(Atom_FindChildByID(sample, kRootAtom, kPanoDataAtom, kOnlyAtom, nullptr));
    const StoredRecord<PanoDataRecord> panorama(AtomData(sample, atom));
    PatchIndex(panorama, &PanoDataRecord::imageReferenceIndex, indices.image);
    PatchIndex(panorama, &PanoDataRecord::hotSpotReferenceIndex, indices.hotSpots);
}

// The sample's duration in the movie's time scale. It is the track that converts it, so that one
// node ends exactly where the next begins however the scales round.
Time ShownDuration(const CMediaSample& sample) {
    Time duration = 0;
    Check(Track_FindNextTime(sample.Owner().GetTrack(), SampleSearchFlags(false),
                             sample.Info().trackTime, kFixedOne, nullptr, &duration));
    return duration;
}

void InsertOnlySample(CTrackMedia& track, const CMediaSample& sample) {
    // This is the sample's own duration, not the one converted to movie time that `CopySamples`
    // uses for segments.
    track.InsertSample(0, sample.Data(), sample.Info().duration, sample.Description());
}

// The world and the node give one sample each, while the image and hot spots give the stretch of
// their tracks that lies under the node. With a start of 1200 and a duration of 600, the stretch
// from 1200 to 1800 lands at 0 to 600 in the new movie.
void CopySamples(NodeTracks& tracks, const SourceNode& node) {
    InsertOnlySample(tracks.world, node.information);
    InsertOnlySample(tracks.node, node.sample);

    const Time start = node.sample.Info().trackTime;
    const Time duration = ShownDuration(node.sample);
    tracks.image.InsertSegmentFrom(node.image.GetTrack(), start, duration, 0);
    if (tracks.hotSpots) {
        tracks.hotSpots->InsertSegmentFrom(node.hotSpots->GetTrack(), start, duration, 0);
    }
}

void AddTracks(const CMovieFile& file, const SourceNode& node) {
    // The new tracks get the movie file itself as the place of their data.
    const OwnedBlock alias = MakeAliasDataRef(file.GetFileSpec());
    NodeTracks tracks(file.GetMovie(), alias.get(), node);
    const ReferenceIndices indices = AddReferences(tracks);
    // Only an object is resized and moved; a panorama's tracks keep what they were made with.
    if (node.IsObject()) {
        FitMovieToObject(tracks, node.Size());
        PointObjectAtTracks(node.sample.Data(), indices);
    } else {
        PointPanoramaAtTracks(node.sample.Data(), indices);
    }
    CopySamples(tracks, node);
}

void SetUserData(Movie movie, bool showController) {
    UserData items = Movie_GetUserData(movie);
    // Stored in big-endian order whatever the host's own order is.
    const BigEndian<FourCC> controller = kWorldController;
    Check(UserData_SetItem(items, &controller, sizeof controller, kControllerTypeItem, 0));
    const std::string_view attribute =
        showController ? R"(controller="true")" : R"(controller="false")";
    // The size leaves out a final null, so the item holds the bare attribute text.
    Check(UserData_SetItem(items, attribute.data(), attribute.size(), kPlugInItem, 0));
}

}  // namespace

// The caller must have reduced the world and converted the links already, since the description
// and data of `node.information` are copied as they stand.
void BuildNodeMovie(CMovieFile& file, Movie source, const SourceNode& node, bool showController) {
    file.CreateMovieFile(kMovieCreator);
    file.BeginSave(CMovieFile::kSaveFlags);
    file.CopySettingsFrom(source);
    AddTracks(file, node);
    SetUserData(file.GetMovie(), showController);
    file.SaveMovie(CMovieFile::kSaveFlags);
    // `WriteNodeMovie` expects the movie closed and opens it again for reading.
    file.CloseMovie();
}

}  // namespace movara::zarv
