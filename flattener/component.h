// The flattener: it writes a VR movie of one node as one file that can be viewed while it arrives.
#pragma once

#include "flattener/instance.h"

namespace movara::zarv {

MOVARA_DISPATCHER ComponentResult ZarvFlattenerComponentDispatch(const ComponentCall* call,
                                                                 void* storage);

extern const DispatchTable kFlattenerTable;

}  // namespace movara::zarv
