// Finding the views in the movie that is to be exported.
#pragma once

#include "library/vr/records.h"
#include "platform/media.h"

namespace movara::zarv {

struct ObjectExporterInstance;

constexpr double kBytesPerKilobyte = 1000;

// What relates a target size to a data rate. Unlike a `SourceMovie`, it may outlive the movie.
struct SourceFigures {
    float sourceSize = 0;  // of the movie's media data, in kilobytes
    TimeScale imageTimeScale = 0;
    Time imageDuration = 0;  // of the image media; never 0
};

struct SourceMovie {
    Movie movie = nullptr;
    Track objectTrack = nullptr;
    Track imageTrack = nullptr;
    Track hotSpotTrack = nullptr;  // may stay null
    ObjectInfoRecord objectRecord;
    std::uint32_t viewCount = 0;
    TimeScale imageTimeScale = 0;
    Time viewDuration = 0;  // in that scale; all the views together fit a `Time`
};

// `BadParameter` unless the movie is one second-generation object with one view state. The instance
// keeps the movie's figures, or none after a failure.
SourceMovie AnalyseSourceMovie(Movie movie, ObjectExporterInstance& storage);

// In host order, from the sample that the object track begins with.
ObjectInfoRecord ReadObjectRecord(Track objectTrack, Media objectMedia);

// Frames per second over the movie's first steps; 0 when they give no likely rate.
Fixed EstimateFrameRate(Movie movie);

// `None` for no track, and for one without media.
FourCC MediaTypeOf(Track track);

// Null when the movie has none.
Track LastTrackOfType(Movie movie, FourCC mediaType);

}  // namespace movara::zarv
