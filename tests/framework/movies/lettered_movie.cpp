/*
 * Stores each letter as a one-byte sample and turns tracks back into strings through the same
 * calls that a player would use. AddTrack fills the media within an edit session, AddShownTrack
 * then makes it visible, and Stored and Shown read it by media time and by track time. The box
 * helpers look at raw file bytes instead.
 */
#include "tests/framework/movies/lettered_movie.h"

#include <cctype>

#include "platform/byte_order.h"

namespace movara {
namespace {

std::string ReadSample(Media media, Time time, Time* duration = nullptr) {
    const OwnedBlock data = MakeBlock();
    SampleFlags flags{};
    Check(Media_GetSample(media, data.get(), 0, nullptr, time, nullptr, duration, nullptr, nullptr,
                          1, nullptr, &flags));
    std::string text = ToText(BytesOf(data.get()));
    // The case comes from the sample's flag and not from the stored byte, so a small letter
    // referred to as a key frame reads as a capital.
    for (char& letter : text) {
        letter = flags == SampleFlags::KeyFrame ? std::toupper(letter) : std::tolower(letter);
    }
    return text;
}

}  // namespace

OwnedBlock MakeDescription(FourCC format) {
    return MakeBlock(BytesOfRecord(SampleDescriptionHeader{.dataFormat = format}));
}

LetteredMovie::LetteredMovie(const FileSpec& location) {
    Check(File_CreateMovieFile(&location, "test"_cc, Script::Roman, kReplaceExistingFile, &file_,
                               Out(movie_)));
}

LetteredMovie::~LetteredMovie() {
    // Runs before the movie itself is released, and saves nothing: changes reach the file's header
    // only through Save.
    File_CloseMovieFile(file_);
}

Track LetteredMovie::AddTrack(std::string_view letters, Time duration, TimeScale scale) const {
    Track track = Checked(Movie_NewTrack(Get(), 0, 0, 0));
    Media media = Checked(Track_NewMedia(track, kLetterMedia, scale, nullptr, FourCC::None));
    const OwnedBlock data = MakeBlock(ToBytes(letters));
    Check(Media_BeginEdits(media));
    for (std::uint32_t i = 0; i < letters.size(); ++i) {
        const auto flags =
            std::isupper(letters[i]) ? SampleFlags::KeyFrame : SampleFlags::DifferenceFrame;
        // Letter i is the single byte at offset i of the shared block and starts at i * duration
        // in the media.
        Check(Media_AddSample(media, data.get(), i, 1, duration, MakeDescription().get(), 1, flags,
                              nullptr));
    }
    Check(Media_EndEdits(media));
    return track;
}

Track LetteredMovie::AddShownTrack(std::string_view letters, Time duration, TimeScale scale) const {
    Track track = AddTrack(letters, duration, scale);
    Check(Track_InsertMedia(track, 0, 0, Media_GetDuration(Track_GetMedia(track)), kFixedOne));
    return track;
}

std::string Stored(Track track) {
    Media media = Checked(Track_GetMedia(track));
    std::string stored;
    for (Time time = 0, duration = 0; time < Media_GetDuration(media); time += duration) {
        stored += ReadSample(media, time, &duration);
    }
    return stored;
}

std::string Shown(Track track) {
    std::string shown;
    Time time = 0;
    // Only the first search may answer its own start time. Later ones would otherwise find the
    // same sample again and never end.
    for (TimeSearchFlags flags = kNextSample | kIncludeStartTime;; flags = kNextSample) {
        Check(Track_FindNextTime(track, flags, time, kFixedOne, &time, nullptr));
        if (time == kNoTime) return shown;
        if (!shown.empty()) shown += ' ';
        shown += ReadSample(Track_GetMedia(track), Track_MapToMediaTime(time, track));
        shown += std::to_string(time);
    }
}

std::size_t OffsetOfBox(const Bytes& file, std::string_view type) {
    const std::size_t found = ToText(file).find(type);
    Require(found != std::string::npos, Result::EndOfData);
    // A box begins with its four-byte size, and its type follows. The search takes the first match
    // anywhere, also within the data of another box.
    return found - sizeof(std::uint32_t);
}

std::string TopLevelBoxes(const Path& path) {
    const Bytes file = ReadFile(path);
    std::string types;
    for (std::size_t offset = 0; offset < file.size();) {
        const auto size = LoadBigEndian<std::uint32_t>(&file.at(offset));
        // A size below 8 cannot even cover the box's own header, and zero would keep the walk in
        // place.
        if (size < 8 || size > file.size() - offset) return types + " and a broken one";
        types += (types.empty() ? "" : " ") + ToText(std::span(file).subspan(offset + 4, 4));
        offset += size;
    }
    return types;
}

}  // namespace movara
