// The real plug-in, loaded from the build tree, and what tests of its components share.
#pragma once

#include "examples/makers.h"
#include "platform/exporters.h"
#include "tests/support/tools.h"

namespace movara::zarv {

// Each registers the three components at its first use.
Component FlattenerComponent();
Component SplitterComponent();
Component ObjectExporterComponent();

OwnedInstance OpenComponent(Component component);

// Exports the whole movie.
Result ExportMovie(const OwnedInstance& exporter, const Path& source, const Path& destination);

OwnedBlock SettingsOf(const OwnedInstance& exporter);

// Replaces the data of an atom with ID 1 in the exporter's settings, and hands them back to it. The
// path names the atom from the root down.
void ChangeSetting(const OwnedInstance& exporter, const std::vector<FourCC>& path,
                   const Bytes& data);

// A progress procedure that notes its calls.
class ProgressLog : NonCopyable {
public:
    struct Call {
        ProgressMessage message;
        ProgressOperation operation;
        Fixed fraction;
        Movie movie;
    };

    ProgressLog();
    explicit ProgressLog(const OwnedInstance& exporter);

    static Result Proc(Movie movie, ProgressMessage message, ProgressOperation operation,
                       Fixed fraction, RefValue log);
    [[nodiscard]] RefValue Ref() { return reinterpret_cast<RefValue>(this); }

    std::vector<Call> calls;
    std::size_t stopAtCall = 0;  // counted from 1; 0: never
    Result stopWith = Result::Cancelled;
};

Colour ColourOf(examples::Rgb rgb);

// For the makers' flat frames: the number of the nearest `ColourOfFrame` at each frame's centre.
std::vector<int> FrameNumbersOf(const std::vector<DecodedFrame>& frames);

}  // namespace movara::zarv
