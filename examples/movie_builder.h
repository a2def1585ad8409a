// What the makers of both generations share: the file, and the tracks of pictures and sound.
#pragma once

#include "examples/makers.h"
#include "library/movie/movie_file.h"

namespace movara::zarv::examples {

constexpr float kObjectTiltLimit = 30;
constexpr float kCylinderTiltLimit = 40;

class MovieBuilder {
public:
    // Makes the file with its image, hot-spot and sound tracks.
    MovieBuilder(const FileSpec& location, const std::vector<Node>& nodes,
                 const MovieOptions& options);

    [[nodiscard]] Movie GetMovie() const { return file_.GetMovie(); }
    [[nodiscard]] CTrackMedia& Image() const { return *image_; }
    [[nodiscard]] CTrackMedia* HotSpots() const { return hotSpots_.get(); }
    [[nodiscard]] TrackSize FrameSize() const;

    // In the image media's time scale.
    [[nodiscard]] Time FrameDuration() const;

    std::unique_ptr<CTrackMedia> NewNodeTrack(FourCC mediaType, TrackSize size);

    void Save(FourCC controllerType);

private:
    using FrameMaker = std::function<CompressedFrame(int number)>;

    std::unique_ptr<CTrackMedia> NewVideoTrack(int frameCount, const FrameMaker& makeFrame);
    void AddSoundTrack();

    const MovieOptions& options_;
    CMovieFile file_;
    std::unique_ptr<CTrackMedia> image_;
    std::unique_ptr<CTrackMedia> hotSpots_;
};

constexpr TrackSize kViewSize{kViewWidth * kFixedOne, kViewHeight* kFixedOne};

}  // namespace movara::zarv::examples
