// A source of frames, and the work of turning its frames into compressed samples.
#pragma once

#include <optional>

#include "platform/compressor.h"
#include "platform/exporters.h"

namespace movara::zarv {

struct ObjectExporterInstance;

struct SourceProcs {
    SourcePropertyProc property = nullptr;
    SourceDataProc data = nullptr;
    RefValue refValue = 0;
};

struct SourceSettings {
    // Without a codec, frames are copied as they are.
    [[nodiscard]] bool HasCodec() const { return spatial.codecType != FourCC::None; }

    Fixed width = 0;  // of the output frames; 0: the first frame's own
    Fixed height = 0;
    SpatialSettings spatial;
    TemporalSettings temporal;
    DataRateSettings dataRate;
    OwnedBlock codecSettings;
};

// What serves the frames of one image description. The members are released from last to first.
struct SourceCodec {
    std::uint32_t descriptionSeed = 0;
    OwnedBlock sourceDescription;
    OwnedWorld decodeWorld;
    std::optional<PixelsHolder> decodePixels;
    OwnedDecodeSequence decodeSequence;
    OwnedInstance compressor;
    Block compressedDescription = nullptr;  // the compressor's
    OwnedBlock convertedDescription;
    OwnedFormatConversion formatConversion;
};

struct Sample {
    OwnedBlock data;
    SampleFlags flags = SampleFlags::KeyFrame;
    Block description = nullptr;  // good until the next frame is fetched
};

struct Output {
    OwnedMovie movie;
    Track track = nullptr;  // made with the first frame
    Media media = nullptr;
};

// A source that the exporter was given. Its type, track, scale and procedures stay until the
// source is freed; the members from `settings` on serve one export, which resets them at its end.
struct ExportDataSource {
    FourCC mediaType = FourCC::None;
    TrackID trackID = 0;
    TimeScale timeScale = 0;
    std::optional<SourceProcs> procs;  // no value once they have been released

    SourceSettings settings;
    std::unique_ptr<SourceCodec> codec;
    Sample sample;
    Output output;
};

// The newest source of that type, or null.
ExportDataSource* FindDataSource(ObjectExporterInstance& storage, FourCC mediaType);

// Releases all that an export has left in the sources.
void ResetDataSources(ObjectExporterInstance& storage);
void FreeDataSources(ObjectExporterInstance& storage);

// Gets the frame that the source has at a time of its own scale, ready for `CompressFrame`.
// False when the source's data has ended.
bool FetchFrame(ExportDataSource& source, Time time);

// Leaves the fetched frame in the source's sample: after a restart as a key frame, otherwise as
// the difference from the frame before it.
void CompressFrame(ExportDataSource& source, bool restart);

void TearDownSourceCodec(ExportDataSource& source);

}  // namespace movara::zarv
