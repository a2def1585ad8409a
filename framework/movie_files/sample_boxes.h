// A media's samples and descriptions, to and from the tables of a file.
#pragma once

#include <functional>

#include "framework/movie_files/boxes.h"

namespace movara {

// `DamagedMovie` when the tables contradict each other or name bytes that the file lacks.
void ReadSampleTables(const SampleTableBox& box, std::uint64_t fileSize, MediaRecord& media);

// Tells at which offset of the file that is being written a run lies.
using RunPlacement = std::function<std::uint64_t(const SampleRun&)>;

SampleTableBox MakeSampleTables(const MediaRecord& media, const RunPlacement& offsetOf);

}  // namespace movara
