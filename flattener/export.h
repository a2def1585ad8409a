// The flattener's exports. They always take the whole movie, whatever track and range are named. A
// movie of several nodes is left alone, and that is no failure.
#pragma once

#include "flattener/instance.h"

namespace movara::zarv {

Result FlattenerExportToFile(FlattenerInstance* storage, const FileSpec* destination, Movie movie,
                             Track track, Time start, Time duration);

Result FlattenerExportToDataRef(FlattenerInstance* storage, DataRef dataRef, FourCC dataRefType,
                                Movie movie, Track track, Time start, Time duration);

}  // namespace movara::zarv
