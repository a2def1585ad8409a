#pragma once

#include "library/files/streamable_file.h"
#include "library/movie/track_media.h"
#include "platform/movie_files.h"

namespace movara::zarv {

// The creator of every movie file that the library writes.
constexpr FourCC kMovieCreator = "MVPL"_cc;

using TrackList = TOwningArray<CTrackMedia>;

// A movie with a list of its tracks: either the caller's movie, which is only borrowed, or one in
// a file that this object creates or opens. Failures are thrown, and indices count from 1.
class CMovieFile : public CStreamableFile {
public:
    static constexpr FourCC kClassTag = "move"_cc;

    // What callers pass to `BeginSave` and `SaveMovie`; neither reads it.
    static constexpr std::uint32_t kSaveFlags = 0x80;

    explicit CMovieFile(const FileSpec& location) : CStreamableFile(location) {}
    explicit CMovieFile(Movie movie) : movie_(movie), ownsMovie_(false) {}
    explicit CMovieFile(LStream& stream);
    CMovieFile(const CMovieFile&) = delete;
    ~CMovieFile() override;

    void WriteToStream(LStream& stream) const override;

    // ---- The movie

    [[nodiscard]] Movie GetMovie() const { return movie_; }

    // A movie without a file, for a caller that writes the file itself.
    void NewMovie();

    // Replaces a file of the same name.
    void CreateMovieFile(FourCC creator, const FileSpec* reference = nullptr);

    // These four leave a borrowed movie alone. Saving needs no preparation, so `BeginSave` only
    // marks where it starts.
    void OpenMovie(Permission permission);
    void BeginSave(std::uint32_t /*flags*/) {}
    void SaveMovie(std::uint32_t flags);
    void CloseMovie();

    // Takes the settings, user data and time scale of another movie.
    void CopySettingsFrom(Movie source);

    // ---- The track list. A look-up answers null when it finds nothing.

    void CollectTracks();
    void DeleteTrackList() { tracks_.DeleteAll(); }

    [[nodiscard]] const TrackList& Tracks() const { return tracks_; }
    [[nodiscard]] std::int32_t GetTrackMediaCount() const { return tracks_.GetCount(); }
    [[nodiscard]] CTrackMedia* GetTrackMediaAt(std::int32_t index) const {
        return tracks_.At(index);
    }

    [[nodiscard]] CTrackMedia* FindTrackMediaByID(TrackID id) const;
    [[nodiscard]] CTrackMedia* FindTrackMediaOfType(FourCC mediaType, std::int32_t index) const;
    [[nodiscard]] CTrackMedia* FindReferencedTrackMedia(Track referrer, FourCC referenceType,
                                                        std::int32_t index) const;

    // ---- The movie's tracks, listed or not. What is made here is not listed.

    // `None` counts all.
    [[nodiscard]] std::int32_t CountTracks(FourCC mediaType) const;
    [[nodiscard]] std::int32_t CountAllTracks() const { return CountTracks(FourCC::None); }

    // Opens the movie for the moment if it has to. Any failure answers false.
    bool HasTrackOfType(FourCC mediaType);

    [[nodiscard]] std::unique_ptr<CTrackMedia> MakeTrackMediaByIndex(std::int32_t index) const;
    [[nodiscard]] std::unique_ptr<CTrackMedia> MakeTrackMediaOfType(FourCC mediaType,
                                                                    std::int32_t index) const;
    std::unique_ptr<CTrackMedia> NewTrackMedia(TrackSize size, const NewMediaSettings& settings);

    // Copies a track of another movie with its samples, to last exactly as long as it does there.
    // Layer 0 keeps the source's.
    std::unique_ptr<CTrackMedia> CopyTrack(CTrackMedia& source, bool enabled, std::int16_t layer,
                                           DataRef dataRef = nullptr,
                                           FourCC dataRefType = FourCC::None);

protected:
    [[nodiscard]] FourCC ClassTag() const override { return kClassTag; }

private:
    static constexpr FileRef kNoMovieFile = 0;

    [[nodiscard]] CTrackMedia* FindListed(Track track) const;

    Movie movie_ = nullptr;
    FileRef movieFile_ = kNoMovieFile;
    bool ownsMovie_ = true;
    TrackList tracks_;
};

// Has a file's movie open for reading in a scope, and closes it only if it was not open before.
class MovieOpener : NonCopyable {
public:
    explicit MovieOpener(CMovieFile& file);
    ~MovieOpener();

private:
    CMovieFile* opened_;
};

// The caller has read the class tag.
std::unique_ptr<CMovieFile> MakeMovieFileFromStream(LStream& stream);

std::unique_ptr<CTrackMedia> MakeReferencedTrackMedia(Track referrer, FourCC referenceType,
                                                      std::int32_t index);

}  // namespace movara::zarv
