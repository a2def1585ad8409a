// What offscreen worlds and dialogs have in common.
#pragma once

#include "framework/drawing/region.h"
#include "platform/graphics.h"

namespace movara {

// Every `Port` points to one of these.
class GraphicsPort : public PortRecord, NonCopyable {
public:
    explicit GraphicsPort(const Rect& portBounds) : visible_{{portBounds}}, clip_{{portBounds}} {
        bounds = portBounds;
        visibleRegion = &visible_;
        clipRegion = &clip_;
    }

    virtual ~GraphicsPort() {
        if (current == this) current = nullptr;
    }

    // Null when no port is current.
    static inline GraphicsPort* current = nullptr;

private:
    RegionRecord visible_;
    RegionRecord clip_;
};

}  // namespace movara
