#pragma once

#include "flattener/instance.h"

namespace movara::zarv {

// Edits the instance's settings, and changes them only on OK. The movie may be null.
Result FlattenerSettingsDialog(FlattenerInstance* storage, Movie movie, Track track, Time start,
                               Time duration, bool* cancelled);

}  // namespace movara::zarv
