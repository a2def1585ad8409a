/*
 * Gives callers typed functions for talking to a movie exporter, whichever component it is. Each
 * one passes its arguments to CallComponent with the selector for its request, and returns the
 * result as it is. Nothing is checked or kept here, so null pointers and bad ranges are for the
 * component to answer. The arguments must keep the order and types that the component's handler
 * expects, as NewSourceProcs does in the base exporter.
 */
#include "platform/exporters.h"

namespace movara {

ComponentResult Exporter_Validate(ComponentInstance exporter, Movie movie, Track track,
                                  bool* valid) noexcept {
    return CallComponent(exporter, Selector::Validate, movie, track, valid);
}

ComponentResult Exporter_GetSettings(ComponentInstance exporter, AtomContainer* settings) noexcept {
    return CallComponent(exporter, Selector::GetSettings, settings);
}

// The base exporter reads the atoms into settings of its own, which its sources then report as
// properties.
ComponentResult Exporter_SetSettings(ComponentInstance exporter, AtomContainer settings) noexcept {
    return CallComponent(exporter, Selector::SetSettings, settings);
}

ComponentResult Exporter_RunDialog(ComponentInstance exporter, Movie movie, Track track, Time start,
                                   Time duration, bool* cancelled) noexcept {
    return CallComponent(exporter, Selector::RunDialog, movie, track, start, duration, cancelled);
}

ComponentResult Exporter_SetProgressProc(ComponentInstance exporter, ProgressProc proc,
                                         RefValue refValue) noexcept {
    return CallComponent(exporter, Selector::SetProgressProc, proc, refValue);
}

ComponentResult Exporter_WriteFile(ComponentInstance exporter, const FileSpec* location,
                                   Movie movie, Track track, Time start, Time duration) noexcept {
    return CallComponent(exporter, Selector::ExportToFile, location, movie, track, start, duration);
}

// Passes the same movie, track and range as Exporter_WriteFile, with a data reference and its type
// in place of the file.
ComponentResult Exporter_WriteDataRef(ComponentInstance exporter, DataRef dataRef,
                                      FourCC dataRefType, Movie movie, Track track, Time start,
                                      Time duration) noexcept {
    return CallComponent(exporter, Selector::ExportToDataRef, dataRef, dataRefType, movie, track,
                         start, duration);
}

// The procedures and the reference value belong together: a pair made by Exporter_NewSourceProcs
// works only with the value that came with it.
ComponentResult Exporter_AddSource(ComponentInstance exporter, FourCC mediaType, TimeScale scale,
                                   TrackID* trackID, SourcePropertyProc propertyProc,
                                   SourceDataProc dataProc, RefValue refValue) noexcept {
    return CallComponent(exporter, Selector::AddDataSource, mediaType, scale, trackID, propertyProc,
                         dataProc, refValue);
}

// Takes no movie, track or range, unlike the calls above that write.
ComponentResult Exporter_WriteFromSources(ComponentInstance exporter, DataRef dataRef,
                                          FourCC dataRefType) noexcept {
    return CallComponent(exporter, Selector::ExportFromSources, dataRef, dataRefType);
}

// The base exporter accepts only video here, and a null track makes it look for the object's image
// track. The scale it gives back is that of the media, not of the movie.
ComponentResult Exporter_NewSourceProcs(ComponentInstance exporter, FourCC mediaType,
                                        TimeScale* scale, Movie movie, Track track, Time start,
                                        Time duration, SourcePropertyProc* propertyProc,
                                        SourceDataProc* dataProc, RefValue* refValue) noexcept {
    return CallComponent(exporter, Selector::NewSourceProcs, mediaType, scale, movie, track, start,
                         duration, propertyProc, dataProc, refValue);
}

// The base exporter finds the source by its reference value alone and destroys it, so neither
// procedure may be called with that value afterwards.
ComponentResult Exporter_FreeSourceProcs(ComponentInstance exporter,
                                         SourcePropertyProc propertyProc, SourceDataProc dataProc,
                                         RefValue refValue) noexcept {
    return CallComponent(exporter, Selector::FreeSourceProcs, propertyProc, dataProc, refValue);
}

}  // namespace movara
