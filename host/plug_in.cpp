/*
 * Registers three components that share a folder, a library and a .toml file and differ in
 * manufacturer and dispatcher name, then returns what came of each.
 */
#include "host/plug_in.h"

#include "framework/controls.h"
#include "platform/exporters.h"

namespace movara::host {

PlugIn RegisterPlugIn(const std::filesystem::path& folder) {
    const auto add = [&](FourCC manufacturer, const char* dispatcher) -> Component {
        const controls::PlugInComponent component{
            {kExporterType, kMovieExporterSubtype, manufacturer},
            folder / "libzarvexport.so",
            dispatcher,
            folder / "zarvexport.toml"};
        Component registered = nullptr;
        // Each failure is caught for its own component, which then stays null while the remaining
        // ones are still registered.
        CatchFailure([&] { registered = controls::RegisterComponent(component); });
        return registered;
    };
    // The splitter knows the flattener by its manufacturer.
    return {add("vrwe"_cc, "ZarvFlattenerComponentDispatch"),
            add("vrsp"_cc, "ZarvSplitterComponentDispatch"),
            add("vrob"_cc, "SpitVRObjectComponentDispatch")};
}

}  // namespace movara::host
