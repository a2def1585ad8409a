// What makes the new image track an object movie.
#pragma once

#include "objectexport/data_source.h"
#include "objectexport/source_movie.h"

namespace movara::zarv {

// Copies into the output movie every track but the image track, the references among the tracks,
// and the user data by which a viewer knows a VR movie. A failure stops the copy there and is no
// failure of the export, which stores the movie with what it has.
void CopyMovieStructure(const SourceMovie& movie, const ExportDataSource& source);

// How the first generation describes the same object. Both records are in host order.
NavigationRecord BuildNavigationRecord(const ObjectInfoRecord& object);

}  // namespace movara::zarv
