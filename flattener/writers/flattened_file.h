// The bytes of a flattened file:
//
//     0              the movie header
//                    a pad atom
//     reserve - 8    the header of a media-data atom that runs to the end of the file
//     reserve + 16   the samples of the rebuilt tracks, in viewing order
//                    the media of the tracks that are copied whole
#pragma once

#include "library/movie/movie_file.h"
#include "library/util/shell/progress.h"

namespace movara::zarv {

std::size_t GetMovieHeaderSize(const CMovieFile& movie);

// Room for the header of a movie like this one, and more room for one that did not fit.
FileOffset GetHeaderReserve(const CMovieFile& movie);
FileOffset GrowHeaderReserve(FileOffset reserve);

FileOffset FirstSampleOffset(FileOffset reserve);

// Replaces a file of the same name, and leaves the data fork open. A failure leaves no new file.
void CreateFlattenedFile(FileOffset reserve, CFile& file);

// Answers `DoesNotFit` unless the two atom headers fit in the reserve as well.
Result WriteMovieHeader(const CMovieFile& file, FileOffset reserve);

// To be called right after the movie header is written. The pad repeats the filler.
void WritePadAndDataHeader(const CFile& file, FileOffset reserve, FourCC filler);

// Writing the samples of all tracks is the second half of an export's progress.
struct WritePhase {
    Movie movie = nullptr;
    Progress progress;
    std::int32_t total = 0;  // listed samples
    std::int32_t begun = 0;
};

// Writes each sample at its offset. One that holds no data is read for the moment.
void WriteTrackSamples(const CFile& file, CTrackMedia& track, WritePhase& phase);

}  // namespace movara::zarv
