/*
 * Carries the export of an object movie from its location down to the stored result. The
 * data-reference step analyses the movie, registers a video track as a source and publishes the
 * analysis in the instance; the step after it picks up that source and runs ExportViews. What the
 * steps share lies in the instance, and scope guards withdraw the analysis and the procedures on
 * return, because both are good for one call only.
 */
#include "objectexport/export.h"

#include "objectexport/movie_structure.h"
#include "objectexport/settings.h"
#include "objectexport/view_writer.h"
#include "platform/data_handlers.h"

namespace movara::zarv {
namespace {

constexpr std::uint32_t kKeyFrameRateOfChains = 100;  // more than any chain is long

// The base exporter's procedures for a track, as one of the instance's sources for a scope.
class TrackSource : NonCopyable {
public:
    TrackSource(ObjectExporterInstance& storage, Movie movie, Track track, Time start,
                Time duration)
        : storage_(storage) {
        Check(CodeOf(Exporter_NewSourceProcs(storage.baseExporter.get(), kVideoMedia, &scale_,
                                             movie, track, start, duration, &procs_.property,
                                             &procs_.data, &procs_.refValue)));
    }

    // The entry stays in the instance's list after this scope, so its procedures are taken away
    // before they are freed; a later export that finds it is refused with BadParameter.
    ~TrackSource() {
        if (added_) added_->procs.reset();
        Exporter_FreeSourceProcs(storage_.baseExporter.get(), procs_.property, procs_.data,
                                 procs_.refValue);
    }

    void Add() {
        TrackID trackID = 0;
        Check(CodeOf(Exporter_AddSource(storage_.instance, kVideoMedia, scale_, &trackID,
                                        procs_.property, procs_.data, procs_.refValue)));
        // The call above ends in ObjectExporterAddDataSource, which puts the source in front, so
        // the newest video source is this one. List nodes do not move, so the pointer holds.
        added_ = FindDataSource(storage_, kVideoMedia);
    }

private:
    ObjectExporterInstance& storage_;
    TimeScale scale_ = 0;
    SourceProcs procs_;
    ExportDataSource* added_ = nullptr;
};

OwnedMovie MakeOutputMovie(DataRef dataRef, FourCC dataRefType, TimeScale scale) {
    OwnedMovie movie(CheckAllocation(Movie_New(0)));
    Check(Movie_SetVolume(movie.get(), kFullVolume));
    Check(Movie_SetDefaultDataRef(movie.get(), dataRef, dataRefType));
    Check(Movie_SetTimeScale(movie.get(), scale));
    return movie;
}

void ExportViews(ObjectExporterInstance& storage, const SourceMovie& movie,
                 ExportDataSource& source, DataRef dataRef, FourCC dataRefType) {
    // Made when their steps come, but declared before the reset, so that on every way out the
    // sources are reset first, then the progress procedure hears the end, then the target closes.
    std::optional<Destination> destination;
    std::optional<ExportProgress> progress;
    const ScopeExit reset([&] { ResetDataSources(storage); });

    source.settings = ReadSourceSettings(storage, source);
    source.settings.temporal.frameRate = storage.frameRateEstimate;
    // A block size of 1 asks for a key frame at each view. Otherwise the rate is set out of the
    // way, so that the restarts asked of CompressFrame decide.
    source.settings.temporal.keyFrameRate = storage.blockSize == 1 ? 1 : kKeyFrameRateOfChains;
    // BlockWidth turns a block size of 3 into 2 * 3 - 1 = 5 views.
    ViewPlan plan =
        BuildViewPlan(storage.BlockWidth(), movie.objectRecord.columns, movie.objectRecord.rows);
    const ViewTiming timing(movie, source.timeScale, storage.blockSize);
    // Has to be there before WriteFrames, since the first fetched frame makes its track in this
    // movie.
    source.output.movie = MakeOutputMovie(dataRef, dataRefType, movie.imageTimeScale);

    // Opened only now, so that a failure in the settings, plan or timing leaves the target
    // untouched.
    destination.emplace(dataRef, dataRefType);
    progress.emplace(storage.progress);
    ViewWriter writer(std::move(plan), timing, source);
    writer.WriteFrames(*destination, *progress);
    writer.FillOutputTrack();
    CopyMovieStructure(movie, source);
    destination->StoreMovie(source.output.movie.get());
}

}  // namespace

ComponentResult ObjectExporterExportToFile(ObjectExporterInstance* storage,
                                           const FileSpec* location, Movie movie, Track track,
                                           Time start, Time duration) {
    OwnedBlock dataRef;
    Check(Data_NewAliasRef(location, Out(dataRef), kMinimalAlias));
    // The alias is owned here and lives until the nested export returns.
    return Exporter_WriteDataRef(storage->instance, dataRef.get(), kAliasDataRef, movie, track,
                                 start, duration);
}

ComponentResult ObjectExporterExportToDataRef(ObjectExporterInstance* storage, DataRef dataRef,
                                              FourCC dataRefType, Movie movie, Track track,
                                              Time start, Time duration) {
    // An earlier analysis is of no use: a new movie may have the address of a disposed one.
    const SourceMovie sourceMovie = AnalyseSourceMovie(movie, *storage);
    storage->sourceMovie = &sourceMovie;
    // Declared after the analysis, so the pointer is cleared before what it points to is
    // destroyed, even when the export fails.
    const ScopeExit forgetMovie([storage] { storage->sourceMovie = nullptr; });

    Track views = MediaTypeOf(track) == kVideoMedia ? track : sourceMovie.imageTrack;
    TrackSource source(*storage, movie, views, start, duration);
    source.Add();
    if (!storage->compressionSettings) storage->compressionSettings = MakeDefaultSettings();
    storage->frameRateEstimate = EstimateFrameRate(movie);
    return Exporter_WriteFromSources(storage->instance, dataRef, dataRefType);
}

void ObjectExporterExportFromSources(ObjectExporterInstance* storage, DataRef dataRef,
                                     FourCC dataRefType) {
    Require(dataRef && dataRefType != FourCC::None, Result::BadParameter);
    PushSettingsToBaseExporter(*storage);
    // Clears what an earlier export may have left, before ExportViews fills in new settings.
    ResetDataSources(*storage);
    ExportDataSource* source = FindDataSource(*storage, kVideoMedia);
    if (!source) return;
    Require(storage->sourceMovie && source->procs, Result::BadParameter);
    ExportViews(*storage, *storage->sourceMovie, *source, dataRef, dataRefType);
}

}  // namespace movara::zarv
