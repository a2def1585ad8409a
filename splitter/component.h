// The splitter: it writes each node of a second-generation VR movie as a movie of its own.
#pragma once

#include "splitter/instance.h"

namespace movara::zarv {

MOVARA_DISPATCHER ComponentResult ZarvSplitterComponentDispatch(const ComponentCall* call,
                                                                void* storage);

extern const DispatchTable kSplitterTable;

}  // namespace movara::zarv
