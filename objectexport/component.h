// The object-movie exporter: it compresses an object's views anew, each from a neighbour.
#pragma once

#include "platform/dispatch.h"

namespace movara::zarv {

MOVARA_DISPATCHER ComponentResult SpitVRObjectComponentDispatch(const ComponentCall* call,
                                                                void* storage);

}  // namespace movara::zarv
