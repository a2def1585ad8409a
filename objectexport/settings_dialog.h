#pragma once

#include "objectexport/instance.h"

namespace movara::zarv {

// Changes the settings only on OK. Cancel sets the flag, and is no failure. The movie is analysed
// unless one has been before; it, or the track, also lends the compressor's dialog a picture.
void ObjectExporterSettingsDialog(ObjectExporterInstance* storage, Movie movie, Track track,
                                  Time start, Time duration, bool* cancelled);

}  // namespace movara::zarv
