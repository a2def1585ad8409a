/*
 * Connects the tests to the built plug-in: it registers the plug-in, opens its components, runs
 * exports and changes settings through the same calls a host makes. ProgressLog records the
 * progress calls of an exporter and can answer one of them with a code of the test's choice.
 * FrameNumbersOf recognizes test frames by their colour.
 */
#include "tests/support/plug_in.h"

#include "host/plug_in.h"

namespace movara::zarv {
namespace {

const host::PlugIn& LoadedPlugIn() {
    // A local static, so the plug-in is registered once, on first use, and all later calls share
    // the result.
    static const host::PlugIn kPlugIn = host::RegisterPlugIn(ZARV_BUILD_DIR "/lib");
    return kPlugIn;
}

}  // namespace

Component FlattenerComponent() {
    return LoadedPlugIn().flattener;
}

Component SplitterComponent() {
    return LoadedPlugIn().splitter;
}

Component ObjectExporterComponent() {
    return LoadedPlugIn().objectExporter;
}

OwnedInstance OpenComponent(Component component) {
    OwnedInstance instance;
    Check(Comp_OpenInstanceChecked(component, Out(instance)));
    return instance;
}

// Returns the code of the export itself, while a failure to load the source is raised as an error.
// The movie is loaded for this call alone and released at its end.
Result ExportMovie(const OwnedInstance& exporter, const Path& source, const Path& destination) {
    const OwnedMovie movie = LoadMovie(source);
    const FileSpec location = controls::LocationOfPath(destination);
    return CodeOf(Exporter_WriteFile(exporter.get(), &location, movie.get(), nullptr, 0, 0));
}

OwnedBlock SettingsOf(const OwnedInstance& exporter) {
    OwnedBlock settings;
    Check(CodeOf(Exporter_GetSettings(exporter.get(), Out(settings))));
    return settings;
}

void ChangeSetting(const OwnedInstance& exporter, const std::vector<FourCC>& path,
                   const Bytes& data) {
    const OwnedBlock settings = SettingsOf(exporter);
    Atom parent = kRootAtom;
    Atom atom = kRootAtom;
    // Walks down by type, each atom having ID 1, and remembers the one above. For VRSp and Usef it
    // ends with parent at VRSp and atom at Usef. The path needs at least one type, and each atom
    // must exist.
    for (const FourCC type : path) {
        parent = atom;
        atom = Checked(Atom_FindChildByID(settings.get(), parent, type, 1, nullptr));
    }
    // Removing and inserting anew lets the data have another length than before. The atom becomes
    // the last of its parent's children.
    Check(Atom_Remove(settings.get(), atom));
    InsertAtom(settings.get(), parent, path.back(), 1, kLastAtom, data);
    Check(CodeOf(Exporter_SetSettings(exporter.get(), settings.get())));
}

// With room to spare, so that noting a call is no allocation that a test could make fail.
ProgressLog::ProgressLog() {
    calls.reserve(4096);
}

// Passes its own address as the reference value, so the log has to stay alive while the exporter
// can still report to it.
ProgressLog::ProgressLog(const OwnedInstance& exporter) : ProgressLog() {
    Check(CodeOf(Exporter_SetProgressProc(exporter.get(), Proc, Ref())));
}

Result ProgressLog::Proc(Movie movie, ProgressMessage message, ProgressOperation operation,
                         Fixed fraction, RefValue log) {
    auto& self = *reinterpret_cast<ProgressLog*>(log);
    self.calls.push_back({message, operation, fraction, movie});
    // The call is noted before it is compared, so stopAtCall counts from 1 and a value of 0 stops
    // nothing.
    return self.calls.size() == self.stopAtCall ? self.stopWith : Result::Ok;
}

Colour ColourOf(examples::Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

// Looks at the middle pixel of each frame and picks the closest of the 216 known colours, by the
// sum of the differences in red, green and blue. Colours that compression has shifted a little are
// thus still recognized. On a tie the lower number wins.
std::vector<int> FrameNumbersOf(const std::vector<DecodedFrame>& frames) {
    std::vector<int> numbers;
    for (const DecodedFrame& frame : frames) {
        const Colour seen = frame.At(frame.width / 2, frame.height / 2);
        const auto distance = [&](int number) {
            const examples::Rgb known = examples::ColourOfFrame(number);
            return std::abs(seen.red - known.red) + std::abs(seen.green - known.green) +
                   std::abs(seen.blue - known.blue);
        };
        int nearest = 0;
        for (int number = 1; number < 216; ++number) {
            if (distance(number) < distance(nearest)) nearest = number;
        }
        numbers.push_back(nearest);
    }
    return numbers;
}

}  // namespace movara::zarv
