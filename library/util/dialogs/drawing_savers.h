#pragma once

#include "platform/drawing.h"
#include "platform/memory.h"

namespace movara::zarv {

// Makes a port current for a scope.
class PortSaver : NonCopyable {
public:
    explicit PortSaver(Port port) {
        Gfx_GetSelectedPort(&saved_);
        Gfx_SelectPort(port);
    }
    ~PortSaver() { Gfx_SelectPort(saved_); }

private:
    Port saved_ = nullptr;
};

// Gives the current port its present clip region back at the end of the scope.
class ClipSaver : NonCopyable {
public:
    ClipSaver() { Check(Gfx_CopyClipRegion(saved_.get())); }
    ~ClipSaver() { Gfx_RestoreClipRegion(saved_.get()); }

private:
    OwnedRegion saved_{CheckAllocation(Gfx_NewRegion())};
};

}  // namespace movara::zarv
