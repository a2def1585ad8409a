// What an open object-movie exporter remembers from one call to the next.
#pragma once

#include <forward_list>
#include <optional>

#include "library/util/shell/component_support.h"
#include "objectexport/data_source.h"
#include "objectexport/source_movie.h"

namespace movara::zarv {

struct ObjectExporterInstance : ExporterInstance {
    // In views. It is wide enough for any block size that a settings container may bring.
    [[nodiscard]] std::int64_t BlockWidth() const { return 2 * std::int64_t{blockSize} - 1; }

    OwnedInstance baseExporter;                       // supplies the frames of a movie
    std::forward_list<ExportDataSource> dataSources;  // the newest first
    TrackID dataSourceCount = 0;

    // Both are the standard compressor's whole state. The first is null until it is first needed,
    // and the second is the settings dialog's copy, which exists only while the dialog runs.
    OwnedBlock compressionSettings;
    OwnedBlock workingSettings;

    std::int32_t blockSize = 3;
    float targetSize = 0;  // in kilobytes; only the settings dialog acts on it
    bool themedFrames = false;

    Fixed frameRateEstimate = 0;  // of the movie last exported; 0: none

    // Of the movie last analysed; no value if that analysis failed.
    std::optional<SourceFigures> analysed;

    // The caller may dispose its movie between two calls, so this is set only within one.
    const SourceMovie* sourceMovie = nullptr;
};

}  // namespace movara::zarv
