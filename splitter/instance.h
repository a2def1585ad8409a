#pragma once

#include "library/util/shell/component_support.h"

namespace movara::zarv {

// A flag is on when it is not 0, and goes out to a settings container as it came in.
struct SplitterSettings {
    std::uint8_t writeHtmlPage = 1;
    std::uint8_t overwriteFiles = 1;  // an existing node movie may be replaced
    std::uint8_t useExporter = 1;     // node movies go through the exporter
    std::uint8_t showController = 1;
    std::uint8_t targetMyself = 1;  // a link opens its node in place, at the view that it asks for
};

struct SplitterInstance : ExporterInstance {
    ComponentIdentity identity;
    SplitterSettings settings;

    // The component to which node movies can be handed, as found when the instance opened.
    bool exporterFound = false;
    Component exporter = nullptr;
    OwnedBlock exporterSettings;  // null until its dialog has been answered
};

}  // namespace movara::zarv
