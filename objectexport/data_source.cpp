/*
 * Pulls frames from a source's data procedure and leaves each in the source's sample, either
 * copied as it came or recompressed. FetchFrame comes first: it makes the output track at the
 * first frame, rebuilds the codec when the image description changes, and decodes or copies the
 * frame. CompressFrame then encodes the decoded pixels, which stay in the codec's world between
 * the two calls. What an export builds here hangs on the ExportDataSource, so ResetDataSources can
 * release it after success and failure alike.
 */
#include "objectexport/data_source.h"

#include "objectexport/instance.h"
#include "objectexport/settings.h"
#include "platform/kit/handle_locker.h"
#include "platform/tracks.h"

namespace movara::zarv {
namespace {

void SetSampleData(Sample& sample, const Byte* bytes, std::uint32_t size) {
    Check(Mem_SetBlockSize(sample.data.get(), size));
    const HandleLocker lock(sample.data.get());
    Mem_MoveBytes(bytes, sample.data->address, size);
}

// Fills in a missing width or height each for itself: settings of 160 by 0 and a first frame of
// 320 by 240 give 160 by 240. The result is written back to the settings, from which StartDecoding
// takes its size.
void MakeOutputTrack(ExportDataSource& source, const ImageDescription& firstFrame) {
    SourceSettings& settings = source.settings;
    if (settings.width == 0) settings.width = Math_IntToFixed(firstFrame.width);
    if (settings.height == 0) settings.height = Math_IntToFixed(firstFrame.height);

    Output& output = source.output;
    output.track = Checked(Movie_NewTrack(output.movie.get(), settings.width, settings.height, 0));
    output.media =
        Checked(Track_NewMedia(output.track, kVideoMedia, source.timeScale, nullptr, FourCC::None));
    Check(Media_BeginEdits(output.media));
}

PixelMap DecodedPixels(const SourceCodec& codec) {
    return Gfx_GetPixelMapOfWorld(codec.decodeWorld.get());
}

// Frames are decoded into a world of the output's size.
void StartDecoding(SourceCodec& codec, const SourceSettings& settings, const FrameRequest& frame) {
    constexpr std::uint32_t kPixelFormat = 32;
    const ImageDescription description = ImageDescriptionOf(codec.sourceDescription.get());
    const Rect frameBounds{.bottom = description.height, .right = description.width};
    const Rect bounds{.bottom = static_cast<std::int16_t>(Math_FixedToInt(settings.height)),
                      .right = static_cast<std::int16_t>(Math_FixedToInt(settings.width))};
    // Stretches the whole frame onto the output's bounds, each axis on its own: 640 by 480 into
    // 320 by 480 halves only the width.
    Matrix scaling;
    Math_MatrixFromRects(&scaling, &frameBounds, &bounds);

    Check(Gfx_NewOffscreenByFormat(Out(codec.decodeWorld), kPixelFormat, &bounds, nullptr, nullptr,
                                   kWorldKeepsPixelsLocal));
    codec.decodePixels.emplace(DecodedPixels(codec));
    Check(Image_StartDecodeSequenceWithData(
        Out(codec.decodeSequence), codec.sourceDescription.get(), frame.data, frame.dataSize,
        codec.decodeWorld.get(), nullptr, nullptr, &scaling, TransferMode::DitherCopy, nullptr, 0,
        kHighQuality, kAnyCodec));
}

void BeginSequence(SourceCodec& codec) {
    Check(Compress_BeginSequence(codec.compressor.get(), DecodedPixels(codec), nullptr,
                                 &codec.compressedDescription));
}

void StartCompressing(SourceCodec& codec, const SourceSettings& settings) {
    codec.compressor = OpenCompressor();
    ComponentInstance compressor = codec.compressor.get();
    Check(Compress_SetSetting(compressor, kSpatialSetting, &settings.spatial));
    Check(Compress_SetSetting(compressor, kTemporalSetting, &settings.temporal));
    if (settings.dataRate.dataRate != 0) {
        Check(Compress_SetSetting(compressor, kDataRateSetting, &settings.dataRate));
    }
    Block codecSettings = settings.codecSettings.get();
    Check(Compress_SetSetting(compressor, kCodecSetting, &codecSettings));
    BeginSequence(codec);

    // Has to follow BeginSequence, as the conversion starts from the description that the sequence
    // supplies.
    if (settings.spatial.codecType == kRawCodec) {
        Check(Image_BeginFormatConversion(Out(codec.formatConversion), codec.compressedDescription,
                                          kBottomUpRawCodec, Out(codec.convertedDescription),
                                          nullptr, 0));
    }
}

void SetUpSourceCodec(ExportDataSource& source, const FrameRequest& frame) {
    TearDownSourceCodec(source);
    // The codec is put into the source while still empty, so that a failure in the steps below
    // leaves its parts where TearDownSourceCodec finds them.
    source.codec = std::make_unique<SourceCodec>();
    SourceCodec& codec = *source.codec;
    codec.descriptionSeed = frame.descriptionSeed;
    codec.sourceDescription.reset(CheckAllocation(Mem_NewCopyOfBlock(frame.description)));
    if (!source.settings.HasCodec()) return;
    StartDecoding(codec, source.settings, frame);
    StartCompressing(codec, source.settings);
}

void ConvertIntoSample(const SourceCodec& codec, const Byte* frame, std::uint32_t size,
                       Sample& sample) {
    FormatConversion conversion = codec.formatConversion.get();
    Byte* converted = nullptr;
    std::uint32_t convertedSize = 0;
    Check(Image_ConvertFrameFormat(conversion, frame, size, &converted, &convertedSize));
    const ScopeExit freeFrame([&] { Image_FreeConvertedFrame(conversion, converted); });
    SetSampleData(sample, converted, convertedSize);
    sample.description = codec.convertedDescription.get();
}

}  // namespace

ExportDataSource* FindDataSource(ObjectExporterInstance& storage, FourCC mediaType) {
    const auto found =
        std::ranges::find(storage.dataSources, mediaType, &ExportDataSource::mediaType);
    return found == storage.dataSources.end() ? nullptr : &*found;
}

void ResetDataSources(ObjectExporterInstance& storage) {
    for (ExportDataSource& source : storage.dataSources) {
        // The sample goes before the codec because its description may point into it. Type, track
        // ID, scale and procedures are left alone, so the source itself outlasts the export.
        source.sample = {};
        TearDownSourceCodec(source);
        source.output = {};
        source.settings = {};
    }
}

void FreeDataSources(ObjectExporterInstance& storage) {
    storage.dataSources.clear();
}

bool FetchFrame(ExportDataSource& source, Time time) {
    FrameRequest frame{.timeScale = source.timeScale, .requestedTime = time};
    const Result answer = source.procs->data(source.procs->refValue, &frame);
    // The end of the data is an answer and not a failure, and it leaves the source as it was.
    if (answer == Result::EndOfData) return false;
    Check(answer);
    Require(frame.mediaType == kVideoMedia, Result::BadParameter);

    // Must precede the codec's setup, which needs the final size, and needs the output movie to be
    // there already.
    if (!source.output.track) MakeOutputTrack(source, ImageDescriptionOf(frame.description));
    // The seed stands for the description: while it stays at, say, 7 the codec is kept, and a
    // frame with seed 8 gets a new one, whose first frame has no predecessor.
    if (!source.codec || source.codec->descriptionSeed != frame.descriptionSeed) {
        SetUpSourceCodec(source, frame);
    }

    if (source.settings.HasCodec()) {
        Check(Image_DecodeSequenceFrame(source.codec->decodeSequence.get(), frame.data,
                                        frame.dataSize, 0, nullptr, nullptr));
    } else {
        SetSampleData(source.sample, frame.data, frame.dataSize);
        source.sample.flags = frame.flags;
        source.sample.description = source.codec->sourceDescription.get();
    }
    return true;
}

void CompressFrame(ExportDataSource& source, bool restart) {
    if (!source.settings.HasCodec()) return;
    SourceCodec& codec = *source.codec;
    // A fresh sequence knows no earlier frame, so this one is coded as a key frame. Only the
    // compressor restarts; the decoded pixels and the decoding sequence are kept.
    if (restart) {
        Check(Compress_EndSequence(codec.compressor.get()));
        BeginSequence(codec);
    }

    Block frame = nullptr;
    std::uint32_t size = 0;
    Check(Compress_EncodeFrame(codec.compressor.get(), DecodedPixels(codec), nullptr, &frame, &size,
                               &source.sample.flags));
    // Keeps the address valid while the sample's own block is resized.
    const HandleLocker lock(frame);
    if (codec.formatConversion) {
        ConvertIntoSample(codec, frame->address, size, source.sample);
    } else {
        SetSampleData(source.sample, frame->address, size);
        source.sample.description = codec.compressedDescription;
    }
}

void TearDownSourceCodec(ExportDataSource& source) {
    // Without a description no sequence was begun, as when the setup failed early or frames are
    // merely copied. The result of ending is ignored, so a failure there does not stop the
    // teardown.
    if (source.codec && source.codec->compressedDescription) {
        Compress_EndSequence(source.codec->compressor.get());
    }
    source.codec.reset();
}

}  // namespace movara::zarv
