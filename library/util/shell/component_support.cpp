/*
 * Helpers for the exporter components: they read a component's identity, find the kind of a movie
 * with its whole length active, and turn data references into file locations and back. Failures of
 * the checked platform calls are thrown.
 */
#include "library/util/shell/component_support.h"

#include "library/movie/movie_kind.h"
#include "platform/data_handlers.h"
#include "platform/system.h"

namespace movara::zarv {
namespace {

// Opens a data handler for reading, binds it to the reference and has the handler express the same
// reference as an alias.
OwnedBlock ConvertToAlias(DataRef dataRef, FourCC dataRefType) {
    OwnedInstance handler;
    Check(Data_OpenHandler(dataRef, dataRefType, nullptr, nullptr, nullptr, kHandlerCanRead,
                           Out(handler)));
    Check(Data_BindDataRef(handler.get(), dataRef));
    OwnedBlock alias;
    Check(Data_ConvertRef(handler.get(), kAliasDataRef, Out(alias)));
    return alias;
}

}  // namespace

ComponentIdentity ReadComponentIdentity(ComponentInstance instance) {
    ComponentDescription description;
    Comp_GetDescription(instance, &description, nullptr, nullptr, nullptr);
    ComponentIdentity identity{.subtype = description.subtype,
                               .manufacturer = description.manufacturer};
    Check(Sys_QueryAttribute(kSystemVersionAttribute, &identity.systemVersion));
    return identity;
}

WholeMovieActive::WholeMovieActive(Movie movie) : movie_(movie) {
    // The range in force must be read before it is overwritten, as the destructor puts back these
    // two values.
    Movie_GetActiveRange(movie, &start_, &duration_);
    Movie_SetActiveRange(movie, kNoTime, kNoTime);
}

WholeMovieActive::~WholeMovieActive() {
    Movie_SetActiveRange(movie_, start_, duration_);
}

FourCC KindOfWholeMovie(Movie movie) {
    if (!movie) return kNotAVrMovie;
    // Lives until the function returns, so the movie gets its old active range back even if
    // finding the kind throws.
    const WholeMovieActive active(movie);
    return GetZarvMovieKind(movie);
}

FileSpec LocationOfDataRef(DataRef dataRef, FourCC dataRefType) {
    // Owns only an alias made here. A reference that is an alias already leaves this null, and the
    // caller's own handle is used below and stays the caller's.
    const OwnedBlock converted =
        dataRefType == kAliasDataRef ? nullptr : ConvertToAlias(dataRef, dataRefType);
    FileSpec location;
    bool changed = false;
    Check(
        File_FindAliasTarget(nullptr, converted ? converted.get() : dataRef, &location, &changed));
    return location;
}

OwnedBlock MakeAliasDataRef(const FileSpec& location) {
    OwnedBlock alias;
    Check(File_MakeAliasRecord(nullptr, &location, Out(alias)));
    return alias;
}

}  // namespace movara::zarv
