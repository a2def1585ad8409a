#pragma once

#include "splitter/instance.h"

namespace movara::zarv {

// Changes the instance's flags only on OK. The exporter's settings change with its own dialog.
Result SplitterRunDialog(SplitterInstance* storage, Movie movie, Track track, Time start,
                         Time duration, bool* cancelled);

}  // namespace movara::zarv
