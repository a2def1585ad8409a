/*
 * Converts a panorama into a video movie whose frames show the same image, each shifted a little
 * further round. The conversion finds the panorama's image track, draws its frames into one world,
 * turns that upright, and compresses one shifted copy per video frame into a temporary movie file.
 * That file is finally copied under the destination's name and deleted. Failures travel as
 * exceptions up to the entry point, which turns them into a result, while scope guards remove
 * whatever is half done.
 */
#include "flattener/scrolling/scrolling_movie.h"

#include "flattener/preview/compression.h"
#include "flattener/preview/frame_grid_drawing.h"
#include "flattener/scrolling/self_contained_copy.h"
#include "library/pixels/bounds.h"
#include "library/pixels/image_file.h"
#include "library/pixels/rotation.h"
#include "library/util/shell/unique_name.h"
#include "library/vr/stored_record.h"
#include "platform/kit/counted_strings.h"
#include "platform/text.h"

namespace movara::zarv {
namespace {

constexpr auto kOperation = ProgressOperation::Export;
constexpr std::int16_t kUprightAngle = 90;
constexpr FourCC kPictureCreator = "8BIM"_cc;

// Each takes a third of the progress.
enum class Stage { Reading, Assembling, Scrolling };
constexpr std::int32_t kStageCount = 3;

// Refers to a track that belongs to the source `CMovieFile`, so it must not outlive that object.
struct PanoramaImage {
    CTrackMedia& track;
    FrameGrid grid;
};

// Follows the panorama track's first sample to the pixels: the record in it holds an index into
// the track's image references, and the grid that tells how the referenced track's frames fit
// together. Only the first panorama track and its first sample are looked at.
PanoramaImage FindPanoramaImage(const CMovieFile& source) {
    CTrackMedia& panorama =
        *Required(source.FindTrackMediaOfType(kPanoramaMedia, 1), Result::InvalidMovie);
    panorama.CollectSamples();
    CMediaSample& sample = *Required(panorama.GetSampleAt(1), Result::InvalidMedia);
    sample.LoadData();
    const PanoDataRecord record = StoredRecord<PanoDataRecord>::Find(sample.Data()).Read();
    CTrackMedia* image = source.FindReferencedTrackMedia(panorama.GetTrack(), kImageReference,
                                                         record.imageReferenceIndex);
    return {*Required(image, Result::InvalidMovie), record.image};
}

// With a proportional height, an image of 384 x 1536 drawn 192 wide gets 192 * 1536 / 384 = 768 as
// its height. The arithmetic is in `double`, so the quotient is not cut short before
// `BoundsOfSize` gets it.
Rect DrawnBounds(const ScrollingMovieSettings& settings, const Rect& image) {
    const double width = settings.drawnWidth;
    const bool proportional = settings.drawnHeight == ScrollingMovieSettings::kProportionalHeight;
    return BoundsOfSize(
        width, proportional ? width * image.Height() / image.Width() : settings.drawnHeight);
}

// The image moved left by so many columns, with those coming in again on the right.
void DrawScrolled(CGWorld& image, int columns, CGWorld& frame) {
    const Rect bounds = image.GetBounds();
    const auto copyColumns = [&](int from, int count, int to) {
        const Rect source = Resized({.left = ToCoordinate(from)}, count, bounds.Height());
        const Rect destination = Resized({.left = ToCoordinate(to)}, count, bounds.Height());
        image.CopyTo(&frame, source, destination, TransferMode::Copy, nullptr);
    };
    // For a width of 100 and 30 columns, columns 30 to 99 land at 0 and columns 0 to 29 land at
    // 70. `columns` must lie between 0 and the width; at either end one of the two copies is
    // empty.
    const int rest = bounds.Width() - columns;
    copyColumns(columns, rest, 0);
    copyColumns(0, columns, rest);
}

// Keeps the movie's folder and changes only the name: frame 7 of "Harbour" becomes "Harbour 7".
// The base is cut to 24 bytes, so with a space and at most five digits the name never exceeds 30.
FileSpec PictureLocation(FileSpec movie, int frameNumber) {
    constexpr std::size_t kBaseLength = 24;
    CountedString digits;
    Text_FormatDecimal(frameNumber, &digits);
    movie.name = CountedString(movie.name.View().substr(0, kBaseLength));
    AppendCountedString(movie.name, CountedString(" "));
    AppendCountedString(movie.name, digits);
    return movie;
}

void WritePictureFile(const FileSpec& location, CGWorld& frame) {
    CImageFile file(location);
    file.CreateFile(kPictureCreator, kPictureType, Script::System);
    // Set up only once the file has been created, so a failure to create it deletes nothing.
    // `Dismiss` keeps the file after all pixels are written.
    ScopeExit deleteHalfWritten([&] { file.DeleteFile(/*throwFailure=*/false); });
    file.WritePixels(nullptr, frame);
    deleteHalfWritten.Dismiss();
}

// The arguments of one conversion, held by reference where they are large, so it must not outlive
// the call that supplied them.
struct Conversion {
    Movie source;
    const FileSpec& destination;
    const Progress& progress;
    const ScrollingMovieSettings& settings;

    void Run() const;
    [[nodiscard]] std::unique_ptr<CGWorld> AssembleUpright(const PanoramaImage& image) const;
    void AddVideoTrack(CMovieFile& movie, CGWorld& image) const;
    void AddFrame(CTrackMedia& track, const CGWorld& frame) const;
    void Report(Stage stage, std::int32_t step, std::int32_t steps) const;
};

void Conversion::Run() const {
    FileSpec temporaryLocation = destination;
    // Starting from the destination keeps the temporary file in its folder, which the final copy
    // relies on: it takes over only the destination's name.
    MakeUniqueFileSpec(temporaryLocation);
    CMovieFile temporary(temporaryLocation);
    Check(progress.Send(source, ProgressMessage::Open, kOperation, 0));

    CMovieFile panorama(source);
    panorama.CollectTracks();
    // Set up before the file is created, so that it covers every later failure. After a success
    // the file is already closed and deleted, and the failure of a second deletion is ignored.
    const ScopeExit discardTemporary([&] {
        temporary.CloseMovie();
        temporary.DeleteFile(/*throwFailure=*/false);
    });
    temporary.CreateMovieFile(kMovieCreator);
    temporary.BeginSave(CMovieFile::kSaveFlags);

    const PanoramaImage image = FindPanoramaImage(panorama);
    Report(Stage::Reading, 1, 1);
    AddVideoTrack(temporary, *AssembleUpright(image));

    temporary.SaveMovie(CMovieFile::kSaveFlags);
    // `SaveSelfContainedCopy` opens the file again by itself, for reading.
    temporary.CloseMovie();
    SaveSelfContainedCopy(temporary, destination.name);
}

std::unique_ptr<CGWorld> Conversion::AssembleUpright(const PanoramaImage& image) const {
    // `BoundsOfGrid` rejects an unusable grid here, before any world is allocated.
    const Rect bounds = DrawnBounds(settings, BoundsOfGrid(image.grid));
    const std::int32_t frameCount = image.grid.framesAcross * image.grid.framesDown;
    CGWorld assembled(bounds, kFullDepth, TempMemory::Allowed);
    {
        // The inner block ends the drawing into `assembled` before its pixels are read for the
        // rotation.
        const DrawingScope drawing(assembled);
        std::int32_t step = 0;
        DrawFrameGrid(image.track, image.grid, bounds,
                      [&] { Report(Stage::Assembling, ++step, frameCount); });
    }
    auto upright = std::make_unique<CGWorld>(GetRotatedRectBounds(bounds, kUprightAngle),
                                             kFullDepth, TempMemory::Allowed);
    RotatePixelsByQuarterTurns(assembled, *upright, kUprightAngle);
    return upright;
}

void Conversion::AddVideoTrack(CMovieFile& movie, CGWorld& image) const {
    const Rect bounds = image.GetBounds();
    const auto track =
        movie.NewTrackMedia({Math_IntToFixed(bounds.Width()), Math_IntToFixed(bounds.Height())},
                            {kVideoMedia, ScrollingMovieSettings::kTimeScale});
    // One world serves all frames, as each is compressed, and written out if asked, before the
    // next is drawn over it.
    CGWorld frame(bounds, kFullDepth, TempMemory::Allowed);
    track->BeginEdits();

    const int frameCount = std::max<int>(settings.frameCount, 1);
    // An upright image 768 wide in 10 frames moves 768 / 10 = 76 columns a frame, and the last
    // frame starts at column 9 * 76 = 684. With more frames than columns the step is 1, and the
    // `min` below holds the shift at the full width, which looks like no shift.
    const int columnsPerFrame = std::max(bounds.Width() / frameCount, 1);
    for (int number = 0; number < frameCount; ++number) {
        Report(Stage::Scrolling, number + 1, frameCount);
        DrawScrolled(image, std::min(number * columnsPerFrame, bounds.Width()), frame);
        AddFrame(*track, frame);
        if (settings.writePictureFiles)
            WritePictureFile(PictureLocation(destination, number), frame);
    }
    // The samples exist only in the media until this places them in the track, so it has to follow
    // the last `AddSample`.
    track->InsertMedia(0, 0, CTrackMedia::kWholeMedia);
}

void Conversion::AddFrame(CTrackMedia& track, const CGWorld& frame) const {
    const CompressedImage image = CompressPixelMap(frame.GetPixMap(), settings.compression);
    // The block was cut to the image's exact length, so its size is the sample's size.
    const auto size = static_cast<std::uint32_t>(Mem_GetBlockSize(image.data.get()));
    // Each frame is compressed without reference to another, hence a key frame. The duration
    // counts in the media's time scale of 600, so 60 means a tenth of a second.
    track.AddSample(image.data.get(), 0, size, settings.frameDuration, image.description.get(), 1,
                    SampleFlags::KeyFrame);
}

void Conversion::Report(Stage stage, std::int32_t step, std::int32_t steps) const {
    // Keeps `kStageCount * steps` within 32 bits. The third step of 8 while assembling is reported
    // as 1 * 8 + 3 = 11 of 24.
    Require(steps <= INT32_MAX / kStageCount, Result::InvalidMovie);
    ReportProgress(static_cast<std::int32_t>(stage) * steps + step, kStageCount * steps, source,
                   progress, kOperation);
}

}  // namespace

Result ConvertPanoramaToScrollingMovie(Movie source, const FileSpec& destination,
                                       const Progress& progress,
                                       const ScrollingMovieSettings& settings) {
    const Result result = CatchFailure([&] {
        Conversion{source, destination, progress, settings}.Run();
    });
    // Sent after `Run` has unwound, when its cleanup is over. What the procedure answers is
    // ignored, so the conversion's own result is returned.
    progress.Send(source, ProgressMessage::Close, kOperation, kFixedOne);
    return result;
}

}  // namespace movara::zarv
