// The base movie exporter. It writes nothing itself: other exporters get a movie's frames from it.
#include <list>

#include "framework/components/registry.h"
#include "framework/compressor/settings.h"
#include "framework/core/call_boundary.h"
#include "framework/exporters/frame_reader.h"
#include "platform/exporters.h"

namespace movara {
namespace {

constexpr FourCC kObjectMedia = "obje"_cc;
constexpr FourCC kImageReference = "imgt"_cc;

struct BaseExporter;

// What the reference value of a pair of source procedures stands for.
struct TrackSource {
    // Leads to the exporter's settings when they are asked for, so settings that change after the
    // source was made still count.
    const BaseExporter* exporter;
    Track track;
    Time start;  // these two are in the movie's time scale
    // The first time that is no longer part of the source.
    Time end;
    FrameReader reader;
};

struct BaseExporter {
    std::optional<CompressionSettings> settings;
    // A list, because the address of each source is its reference value and must not change when
    // others are added or erased.
    std::list<TrackSource> sources;
};

RefValue RefValueOf(const TrackSource& source) {
    return reinterpret_cast<RefValue>(&source);
}

// Only null is caught here. The reference value must belong to a source that has not been freed.
TrackSource& SourceOf(RefValue refValue) {
    return *Required(reinterpret_cast<TrackSource*>(refValue));
}

// Follows the first image reference of the movie's first object track. Either one missing is
// answered with InvalidMedia.
Track ObjectImageTrackOf(Movie movie) {
    Track object = Checked(Movie_GetTrackOfType(movie, 1, kObjectMedia, kByMediaType));
    return Required(object ? Track_GetReference(object, kImageReference, 1) : nullptr,
                    Result::InvalidMedia);
}

// Turns the requested time, counted from the start of the source, into movie time and then into
// media time. For time 1 at scale 30 in a movie of scale 1000, a frame begins at 33.3: rounding up
// gives (1000 + 29) / 30 = 34, while 33 would still be in the frame before.
Time MediaTimeOf(const TrackSource& source, const FrameRequest& request) {
    Require(request.timeScale > 0 && request.requestedTime >= 0, Result::BadParameter);
    const std::int64_t movieScale = Checked(Movie_GetTimeScale(Track_GetMovie(source.track)));

    // Rounded up, so that the time at which a frame begins does not fall into the frame before it.
    const std::int64_t time =
        source.start +
        (request.requestedTime * movieScale + request.timeScale - 1) / request.timeScale;
    // This is how the receiver learns that the frames have run out. It also keeps the time below a
    // value of type Time, so the cast that follows does not cut it.
    Require(time < source.end, Result::EndOfData);
    const Time mediaTime = Checked(Track_MapToMediaTime(static_cast<Time>(time), source.track));
    Require(mediaTime != kNoTime, Result::BadTime);
    return mediaTime;
}

// The request is filled in only after the frame has been read, so a failed read leaves it as it
// was. It receives a pointer to the data, not a copy, and each frame is marked as a key frame.
Result DeliverFrame(RefValue refValue, FrameRequest* request) {
    return CatchFailure([&] {
        TrackSource& source = SourceOf(refValue);
        const FrameReader::Frame frame =
            source.reader.Read(MediaTimeOf(source, *Required(request)));
        request->data = frame.data.data();
        request->dataSize = static_cast<std::uint32_t>(frame.data.size());
        request->description = frame.description;
        request->descriptionSeed = frame.descriptionSeed;
        request->mediaType = kVideoMedia;
        request->flags = SampleFlags::KeyFrame;
    });
}

// The type behind the value pointer depends on the property: width and height are written as
// Fixed. The compression properties can be answered only after SetSettings, and until then give
// BadParameter, as unknown properties do.
Result AnswerProperty(RefValue refValue, TrackID /*trackID*/, FourCC property, void* value) {
    return CatchFailure([&] {
        const TrackSource& source = SourceOf(refValue);
        const std::optional<CompressionSettings>& settings = source.exporter->settings;
        switch (property) {
            case kWidthProperty:
                return Track_GetDimensions(source.track, static_cast<Fixed*>(value), nullptr);
            case kHeightProperty:
                return Track_GetDimensions(source.track, nullptr, static_cast<Fixed*>(value));
            case kSpatialSetting:
            case kTemporalSetting:
            case kDataRateSetting:
                if (!settings) return Result::BadParameter;
                CopySettingOut(*settings, property, value);
                return Result::Ok;
            default: return Result::BadParameter;
        }
    });
}

void SetSettings(BaseExporter* self, AtomContainer settings) {
    // The atoms are read before the assignment, so a failure there keeps the earlier settings.
    self->settings = SettingsFromAtoms(settings);
}

void NewSourceProcs(BaseExporter* self, FourCC mediaType, TimeScale* scale, Movie movie,
                    Track track, Time start, Time duration, SourcePropertyProc* propertyProc,
                    SourceDataProc* dataProc, RefValue* refValue) {
    Require(mediaType == kVideoMedia && start >= 0 && scale && propertyProc && dataProc && refValue,
            Result::BadParameter);
    // Without a track, the frames come from the image track of the movie's object.
    if (!track) track = ObjectImageTrackOf(movie);
    Media media = VideoMediaOf(track);
    Time end = Checked(Track_GetDuration(track));
    // A duration of 0, or one that reaches past the track, means up to the track's end. In a track
    // of 600, start 100 and duration 200 end at 300, but start 500 and duration 200 end at 600.
    // Comparing with what is left avoids adding first, which could overflow.
    if (duration > 0 && duration < end - start) end = start + duration;

    *scale = Checked(Media_GetTimeScale(media));
    // Added only once the queries above have succeeded, so a failure leaves no source that nobody
    // could free.
    self->sources.push_back({self, track, start, end, FrameReader(media)});
    *propertyProc = AnswerProperty;
    *dataProc = DeliverFrame;
    *refValue = RefValueOf(self->sources.back());
}

void FreeSourceProcs(BaseExporter* self, SourcePropertyProc /*propertyProc*/,
                     SourceDataProc /*dataProc*/, RefValue refValue) {
    // Compares addresses without following the given value, so one that is unknown or already
    // freed gives BadParameter. The two procedures are the same for all sources and cannot tell
    // them apart.
    const auto source = std::ranges::find(self->sources, refValue, RefValueOf);
    Require(source != self->sources.end(), Result::BadParameter);
    self->sources.erase(source);
}

// There are no entries for writing a file or running a dialog: this component takes settings, and
// hands out and takes back source procedures.
constexpr DispatchTable kBaseExporterTable{
    Entry<&CloseBuiltIn<BaseExporter>>(Selector::Close),
    Entry<&OpenBuiltIn<BaseExporter>>(Selector::Open),
    Entry<&SetSettings>(Selector::SetSettings),
    Entry<&NewSourceProcs>(Selector::NewSourceProcs),
    Entry<&FreeSourceProcs>(Selector::FreeSourceProcs),
};

const BuiltInComponent kBaseExporter(kBaseMovieExporter, [](const ComponentCall* call, void* self) {
    return kBaseExporterTable.Dispatch(call, self);
});

}  // namespace
}  // namespace movara
