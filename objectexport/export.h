// The three export selectors. Each of the first two calls the next through the framework.
#pragma once

#include "objectexport/instance.h"

namespace movara::zarv {

ComponentResult ObjectExporterExportToFile(ObjectExporterInstance* storage,
                                           const FileSpec* location, Movie movie, Track track,
                                           Time start, Time duration);

// The views are those of the object's image track, unless another video track is given.
ComponentResult ObjectExporterExportToDataRef(ObjectExporterInstance* storage, DataRef dataRef,
                                              FourCC dataRefType, Movie movie, Track track,
                                              Time start, Time duration);

// Without a video source it writes nothing and succeeds. A source has frames but neither a grid nor
// VR tracks, so outside an export of a movie the answer is `BadParameter`. After a failure the
// destination keeps the frames that were written, and has no new movie.
void ObjectExporterExportFromSources(ObjectExporterInstance* storage, DataRef dataRef,
                                     FourCC dataRefType);

}  // namespace movara::zarv
