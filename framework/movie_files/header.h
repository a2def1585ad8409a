// A movie, to and from the header of a file.
#pragma once

#include <functional>

#include "framework/movies/records.h"

namespace movara {

// `NotAMovie` for a file without a header. The movie claims the file.
std::unique_ptr<MovieRecord> ReadMovie(const std::shared_ptr<OpenFile>& file);

// Tells at which offset of the file that is being written a media's run lies.
using Placement = std::function<std::uint64_t(MediaRecord&, const SampleRun&)>;

// The whole 'moov' box. Without a placement the samples are named where they are.
std::vector<Byte> MakeHeader(const MovieRecord& movie);
std::vector<Byte> MakeHeader(const MovieRecord& movie, const Placement& offsetOf);

// `LimitExceeded` for a movie that stands for far more work than the size of its file suggests.
void RequireInProportion(const MovieRecord& movie, std::uint64_t fileSize);

}  // namespace movara
