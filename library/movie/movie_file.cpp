/*
 * Manages the lifetime of a movie and of the file behind it, and lists, finds, creates and copies
 * its tracks. The ownership flag decides whether opening, saving and closing do anything, so a
 * borrowed movie passes through them untouched. Look-ups ask the framework for a track and then
 * match its identifier against the list, which is empty until the tracks are collected. The opener
 * at the end lends an open movie to a scope.
 */
#include "library/movie/movie_file.h"

#include "platform/system.h"

namespace movara::zarv {
namespace {

constexpr std::int32_t kFreeBytesToOpenMovie = 819'200;
constexpr std::int32_t kLastOldFrameworkVersion = 0x02508000;

// Old frameworks want a movie that is only worked on to be marked as inactive.
std::uint32_t MovieFlagsForFramework() {
    // If the query writes nothing, the 0 counts as an old framework.
    std::int32_t version = 0;
    Sys_QueryAttribute(kFrameworkVersionAttribute, &version);
    return version > kLastOldFrameworkVersion ? 0 : kInactiveMovie;
}

}  // namespace

CMovieFile::CMovieFile(LStream& stream) : CStreamableFile(stream) {
    // The base class has read its own fields by now, and this class's version follows them.
    stream.ReadValue<std::int16_t>();  // the version
}

CMovieFile::~CMovieFile() {
    // The listed objects were made from the movie's tracks, so they go before the movie does.
    DeleteTrackList();
    CloseMovie();
}

void CMovieFile::WriteToStream(LStream& stream) const {
    CStreamableFile::WriteToStream(stream);
    stream.WriteValue(kStreamVersion);
}

void CMovieFile::NewMovie() {
    // Does nothing to a borrowed movie, which is then just replaced by one that this object owns.
    CloseMovie();
    movie_ = Checked(Movie_New(0));
    ownsMovie_ = true;
}

void CMovieFile::CreateMovieFile(FourCC creator, const FileSpec* reference) {
    CloseMovie();
    SettleInAliasFolder(reference);
    const std::uint32_t flags =
        kReplaceExistingFile | kWithoutResourceFork | MovieFlagsForFramework();
    Check(File_CreateMovieFile(&location_, creator, Script::Roman, flags, &movieFile_, &movie_));
}

void CMovieFile::OpenMovie(Permission permission) {
    // Returns without a failure, so coming back from here does not prove that a movie is open.
    if (!ownsMovie_ || !locationKnown_) return;
    if (permission == Permission::Read) {
        std::int32_t freeBytes = 0;
        Mem_QueryFreeSpace(&freeBytes, nullptr);
        // Asked for reading only: 819,200 bytes is 800 times 1,024. Too little throws before the
        // current movie is closed, so that one stays usable.
        Require(freeBytes >= kFreeBytesToOpenMovie, Result::OutOfMemory);
    }
    CloseMovie();
    // Covers a file that opens but whose movie does not load: the file is closed again before the
    // failure leaves.
    ScopeExit closeOnFailure([this] { CloseMovie(); });
    Check(File_OpenMovieFile(&location_, &movieFile_, permission));
    std::int16_t resourceID = 0;
    Check(Movie_LoadFromFile(&movie_, movieFile_, &resourceID, nullptr, MovieFlagsForFramework(),
                             nullptr));
    closeOnFailure.Dismiss();
}

void CMovieFile::SaveMovie(std::uint32_t /*flags*/) {
    if (ownsMovie_) Check(Movie_UpdateInFile(movie_, movieFile_, 0, nullptr));
}

void CMovieFile::CloseMovie() {
    // Past this test each member is emptied as it is released, so a second call finds nothing to
    // do.
    if (!ownsMovie_) return;
    if (movie_) Movie_Dispose(std::exchange(movie_, nullptr));
    if (movieFile_ != kNoMovieFile) File_CloseMovieFile(std::exchange(movieFile_, kNoMovieFile));
}

void CMovieFile::CopySettingsFrom(Movie source) {
    Check(Movie_CopySettings(source, movie_));
    Check(Movie_SetTimeScale(movie_, Movie_GetTimeScale(source)));
}

void CMovieFile::CollectTracks() {
    // Destroys the earlier entries, so pointers obtained from the list before this call must not
    // be used after it.
    DeleteTrackList();
    const std::int32_t count = CountAllTracks();
    for (std::int32_t index = 1; index <= count; ++index) {
        tracks_.Adopt(MakeTrackMediaByIndex(index));
    }
}

CTrackMedia* CMovieFile::FindTrackMediaByID(TrackID id) const {
    for (CTrackMedia* listed : tracks_) {
        if (Track_GetID(listed->GetTrack()) == id) return listed;
    }
    return nullptr;
}

CTrackMedia* CMovieFile::FindListed(Track track) const {
    // A track that exists in the movie but was not collected also gives null.
    return track ? FindTrackMediaByID(Track_GetID(track)) : nullptr;
}

CTrackMedia* CMovieFile::FindTrackMediaOfType(FourCC mediaType, std::int32_t index) const {
    return FindListed(Movie_GetTrackOfType(movie_, index, mediaType, kByMediaType));
}

CTrackMedia* CMovieFile::FindReferencedTrackMedia(Track referrer, FourCC referenceType,
                                                  std::int32_t index) const {
    return FindListed(Track_GetReference(referrer, referenceType, index));
}

std::int32_t CMovieFile::CountTracks(FourCC mediaType) const {
    if (mediaType == FourCC::None) return Movie_GetTrackCount(movie_);
    // Asks for track 1, 2, 3 and so on until there is none: with two tracks of the type the third
    // request fails and the count is 2.
    std::int32_t count = 0;
    while (Movie_GetTrackOfType(movie_, count + 1, mediaType, kByMediaType)) ++count;
    return count;
}

bool CMovieFile::HasTrackOfType(FourCC mediaType) {
    bool found = false;
    CatchFailure([&] {
        // Made inside the guarded call, so a failure to open is caught as well, and the answer
        // stays false.
        const MovieOpener open(*this);
        found = Movie_GetTrackOfType(movie_, 1, mediaType, kByMediaType) != nullptr;
    });
    return found;
}

std::unique_ptr<CTrackMedia> CMovieFile::MakeTrackMediaByIndex(std::int32_t index) const {
    return std::make_unique<CTrackMedia>(movie_, index, false);
}

std::unique_ptr<CTrackMedia> CMovieFile::MakeTrackMediaOfType(FourCC mediaType,
                                                              std::int32_t index) const {
    return std::make_unique<CTrackMedia>(movie_, mediaType, index);
}

std::unique_ptr<CTrackMedia> CMovieFile::NewTrackMedia(TrackSize size,
                                                       const NewMediaSettings& settings) {
    return std::make_unique<CTrackMedia>(movie_, size, settings);
}

std::unique_ptr<CTrackMedia> CMovieFile::CopyTrack(CTrackMedia& source, bool enabled,
                                                   std::int16_t layer, DataRef dataRef,
                                                   FourCC dataRefType) {
    Track from = source.GetTrack();
    auto copy = NewTrackMedia(source.GetDimensions(),
                              {source.GetMediaType(), Media_GetTimeScale(source.GetMedia()),
                               dataRef, dataRefType, Track_GetVolume(from)});
    Track to = copy->GetTrack();
    Check(Track_CopySettings(from, to));

    const Time duration = source.GetDuration();
    EditSession edits(copy->GetMedia());
    Check(Track_InsertSegment(from, to, 0, duration, 0));
    // Ended by hand so that a failure to end the session is thrown.
    Check(edits.End());
    // Stretches the copy to the source's number of units: a copy measuring 599 becomes 600 if the
    // source says 600. Equal numbers mean equal time only if both movies share a time scale, which
    // `CopySettingsFrom` sets.
    Check(Track_ScaleSegment(to, 0, copy->GetDuration(), duration));

    copy->SetEnabled(enabled);
    Track_SetAttr16_0x51(to, layer != 0 ? layer : Track_GetAttr16_0x50(from));
    return copy;
}

// Null means that the movie was open already, and then both constructor and destructor leave it
// alone.
MovieOpener::MovieOpener(CMovieFile& file) : opened_(file.GetMovie() ? nullptr : &file) {
    if (opened_) opened_->OpenMovie(Permission::Read);
}

MovieOpener::~MovieOpener() {
    if (opened_) opened_->CloseMovie();
}

std::unique_ptr<CMovieFile> MakeMovieFileFromStream(LStream& stream) {
    return std::make_unique<CMovieFile>(stream);
}

std::unique_ptr<CTrackMedia> MakeReferencedTrackMedia(Track referrer, FourCC referenceType,
                                                      std::int32_t index) {
    return std::make_unique<CTrackMedia>(referrer, referenceType, index);
}

}  // namespace movara::zarv
