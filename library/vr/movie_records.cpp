/*
 * Reads one record from the first sample of a movie's first object or panorama track. Both readers
 * share a template and differ in the media type and in the failure thrown when there is no sample.
 */
#include "library/vr/movie_records.h"

#include "library/vr/stored_record.h"

namespace movara::zarv {
namespace {

template <typename Record>
Time ReadFirstRecord(CMovieFile& file, FourCC mediaType, Result noSample, Record& record) {
    // Declared first so that the movie is open before `GetMovie` is called, and is let go only
    // after the track and the sample are destroyed.
    const MovieOpener open(file);
    CTrackMedia track(file.GetMovie(), mediaType, 1);
    const std::unique_ptr<CMediaSample> sample = Required(track.GetFirstSampleFrom(0), noSample);
    sample->LoadData();
    record = StoredRecord<Record>::Find(sample->Data()).Read();
    return sample->Info().duration;
}

}  // namespace

Time ReadObjectInfoRecord(CMovieFile& file, ObjectInfoRecord& record) {
    return ReadFirstRecord(file, kObjectMedia, Result::InvalidMedia, record);
}

void ReadPanoDataRecord(CMovieFile& file, PanoDataRecord& record) {
    ReadFirstRecord(file, kPanoramaMedia, Result::InvalidMovie, record);
}

}  // namespace movara::zarv
