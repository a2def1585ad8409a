// What makes the new image track an object movie.
#pragma once

#include "objectexport/data_source.h"
#include "objectexport/source_movie.h"

namespace movara::zarv {

// Copies into the output movie every track but the image track, the references among the tracks,
// and the user data by which a viewer knows a VR movie. A failure is thrown: without these the new
// movie would be no object movie, and must not be stored as one.
void CopyMovieStructure(const SourceMovie& movie, const ExportDataSource& source);

// How the first generation describes the same object. Both records are in host order.
NavigationRecord BuildNavigationRecord(const ObjectInfoRecord& object);

}  // namespace movara::zarv
