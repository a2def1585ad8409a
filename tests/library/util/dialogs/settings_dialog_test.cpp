/*
 * Opens the settings dialogs of three exporters with resources that are absent, empty or
 * incomplete, and expects the error as the outcome of the dialog. The constructor writes the movie
 * and two resource files, while missing.toml is left unwritten on purpose. WorkWithResources()
 * then registers a component under the given dispatcher with one of those files, opens it and runs
 * its dialog on the movie.
 */
#include "library/util/dialogs/settings_dialog.h"

#include "tests/support/dialog_script.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

// The object-movie exporter's dialog without its block-size control.
constexpr std::string_view kShortObjectDialog = R"(
[[dialog]]
id = -19570
title = "Short"
width = 30
height = 3
item = [
  { row = 2, column =  0, width = 10, type = "button", text = "OK" },
  { row = 2, column = 12, width = 10, type = "button", text = "Cancel" },
  { row = 0, column =  0, width = 18, type = "button", text = "Compression..." },
])";

class SettingsDialogTest : public FrameworkTest {
protected:
    SettingsDialogTest() {
        examples::MakeVrMovie(LocationOf("object"), {examples::ObjectNode()});
        WriteFile(PathOf("empty.toml"), {});
        WriteFile(PathOf("short.toml"), ToBytes(kShortObjectDialog));
    }

    // The resource file is part of the registration, so a new component is registered for each
    // call.
    DialogOutcome WorkWithResources(const char* dispatcher, const std::string& resources) {
        const OwnedInstance exporter = OpenComponent(
            controls::RegisterComponent({{kExporterType, kMovieExporterSubtype, "test"_cc},
                                         ZARV_BUILD_DIR "/lib/libzarvexport.so",
                                         dispatcher,
                                         PathOf(resources)}));
        const OwnedMovie movie = LoadMovie(PathOf("object"));
        return WorkDialog(exporter, movie.get(), {});
    }
};

TEST_F(SettingsDialogTest, AMissingResourceFileDialogOrControlIsTheAnswer) {
    for (const char* dispatcher :
         {"ZarvFlattenerComponentDispatch", "ZarvSplitterComponentDispatch",
          "SpitVRObjectComponentDispatch"}) {
        SCOPED_TRACE(dispatcher);
        EXPECT_EQ(WorkWithResources(dispatcher, "missing.toml"),
                  DialogOutcome{Result::FileNotFound});
        EXPECT_EQ(WorkWithResources(dispatcher, "empty.toml"),
                  DialogOutcome{Result::ResourceNotFound});
    }
    // The dialog itself is found here, so the answer comes from the control it lacks.
    EXPECT_EQ(WorkWithResources("SpitVRObjectComponentDispatch", "short.toml"),
              DialogOutcome{Result::ResourceNotFound});
}

}  // namespace
}  // namespace movara::zarv
