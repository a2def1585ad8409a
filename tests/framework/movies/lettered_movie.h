// Movies whose samples are short texts, so that what a track shows can be read as a string.
#pragma once

#include "platform/media.h"
#include "platform/movie_files.h"
#include "platform/tracks.h"
#include "tests/support/framework_test.h"

namespace movara {

constexpr FourCC kLetterMedia = "lett"_cc;

OwnedBlock MakeDescription(FourCC format = "abcd"_cc);

// A movie in a file of its own.
class LetteredMovie : NonCopyable {
public:
    explicit LetteredMovie(const FileSpec& location);
    ~LetteredMovie();

    [[nodiscard]] Movie Get() const { return movie_.get(); }

    // A track without edits. Each letter is a sample: a capital a key frame, a small one a
    // difference frame.
    [[nodiscard]] Track AddTrack(std::string_view letters, Time duration = 10,
                                 TimeScale scale = 600) const;

    // The same, showing all its media.
    [[nodiscard]] Track AddShownTrack(std::string_view letters, Time duration = 10,
                                      TimeScale scale = 600) const;

    [[nodiscard]] Result Save() const { return Movie_UpdateInFile(Get(), file_, 0, nullptr); }

private:
    FileRef file_ = kClosedFile;
    OwnedMovie movie_;
};

// All the samples of the media, each in capitals when it is a key frame and else in small letters.
std::string Stored(Track track);

// Each sample that the track shows with its time, such as "A0 b10".
std::string Shown(Track track);

// Where the first box of this type begins.
std::size_t OffsetOfBox(const Bytes& file, std::string_view type);

// The types of the boxes that make up the file, such as "moov mdat".
std::string TopLevelBoxes(const Path& path);

}  // namespace movara
