// Movie exporters. Each call here sends the selector that it names, with the same parameters.
#pragma once

#include "platform/atoms.h"
#include "platform/components.h"
#include "platform/files.h"
#include "platform/media.h"

namespace movara {

constexpr FourCC kExporterType = "spit"_cc;
constexpr FourCC kMovieExporterSubtype = "MooV"_cc;

// The framework's own exporter, which other exporters ask for a movie's frames.
constexpr ComponentDescription kBaseMovieExporter{kExporterType, kMovieExporterSubtype, "talv"_cc,
                                                  0x00088000, 0x00088000};

enum class ProgressMessage : std::int16_t { Open = 0, Update = 1, Close = 2 };
enum class ProgressOperation : std::int16_t { Flatten = 1, Export = 12 };

// Any answer but `Ok` asks the work to stop with that result.
using ProgressProc = Result (*)(Movie movie, ProgressMessage message, ProgressOperation operation,
                                Fixed fraction, RefValue refValue);

// One frame asked of a data source. What the source fills in is its own, until the next request.
struct FrameRequest {
    std::uint32_t recordSize = sizeof(FrameRequest);
    TrackID trackID = 0;
    TimeScale timeScale = 0;
    Time requestedTime = 0;
    Time actualTime = 0;
    const Byte* data = nullptr;         // out
    std::uint32_t dataSize = 0;         // out
    Block description = nullptr;        // out
    FourCC mediaType = FourCC::None;    // out
    std::uint32_t descriptionSeed = 0;  // out: never 0, and changes when the description does
    std::array<std::uint32_t, 2> reserved{};
    std::int32_t frameCount = 1;
    SampleFlags flags = SampleFlags::KeyFrame;  // out
    std::uint16_t unused = 0;
};
static_assert(sizeof(void*) != 4 || sizeof(FrameRequest) == 56);

// Answers `EndOfData` for a time past the last frame.
using SourceDataProc = Result (*)(RefValue refValue, FrameRequest* request);

// Answers `Ok` when it has filled in the value: a `Fixed` for these two, or one of the compressor's
// settings.
constexpr FourCC kWidthProperty = "wdth"_cc;
constexpr FourCC kHeightProperty = "hegt"_cc;
using SourcePropertyProc = Result (*)(RefValue refValue, TrackID trackID, FourCC property,
                                      void* value);

// Selector::Validate
MOVARA_CALL ComponentResult Exporter_Validate(ComponentInstance exporter, Movie movie, Track track,
                                              bool* valid) noexcept;

// Selector::GetSettings and SetSettings. The container is the caller's in both.
MOVARA_CALL ComponentResult Exporter_GetSettings(ComponentInstance exporter,
                                                 AtomContainer* settings) noexcept;
MOVARA_CALL ComponentResult Exporter_SetSettings(ComponentInstance exporter,
                                                 AtomContainer settings) noexcept;

// Selector::RunDialog
MOVARA_CALL ComponentResult Exporter_RunDialog(ComponentInstance exporter, Movie movie, Track track,
                                               Time start, Time duration, bool* cancelled) noexcept;

// Selector::SetProgressProc. A null procedure turns the reports off.
MOVARA_CALL ComponentResult Exporter_SetProgressProc(ComponentInstance exporter, ProgressProc proc,
                                                     RefValue refValue) noexcept;

// Selector::ExportToFile and ExportToDataRef
MOVARA_CALL ComponentResult Exporter_WriteFile(ComponentInstance exporter, const FileSpec* location,
                                               Movie movie, Track track, Time start,
                                               Time duration) noexcept;
MOVARA_CALL ComponentResult Exporter_WriteDataRef(ComponentInstance exporter, DataRef dataRef,
                                                  FourCC dataRefType, Movie movie, Track track,
                                                  Time start, Time duration) noexcept;

// Selector::AddDataSource and ExportFromSources
MOVARA_CALL ComponentResult Exporter_AddSource(ComponentInstance exporter, FourCC mediaType,
                                               TimeScale scale, TrackID* trackID,
                                               SourcePropertyProc propertyProc,
                                               SourceDataProc dataProc, RefValue refValue) noexcept;
MOVARA_CALL ComponentResult Exporter_WriteFromSources(ComponentInstance exporter, DataRef dataRef,
                                                      FourCC dataRefType) noexcept;

// Selector::NewSourceProcs and FreeSourceProcs, which the base exporter answers. The procedures
// deliver the frames of the track, or with none given of an object's image track, in any order, at
// the track's own size and in its media's time scale. Requested times count from `start` and follow
// the track's edits; duration 0 is the whole track. The properties are the exporter's latest
// settings. The movie must outlive the procedures.
MOVARA_CALL ComponentResult Exporter_NewSourceProcs(ComponentInstance exporter, FourCC mediaType,
                                                    TimeScale* scale, Movie movie, Track track,
                                                    Time start, Time duration,
                                                    SourcePropertyProc* propertyProc,
                                                    SourceDataProc* dataProc,
                                                    RefValue* refValue) noexcept;
MOVARA_CALL ComponentResult Exporter_FreeSourceProcs(ComponentInstance exporter,
                                                     SourcePropertyProc propertyProc,
                                                     SourceDataProc dataProc,
                                                     RefValue refValue) noexcept;

}  // namespace movara
