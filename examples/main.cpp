// Writes one sample movie of each kind into a folder.
#include <cstdio>

#include "examples/makers.h"
#include "framework/controls.h"

namespace movara::zarv::examples {
namespace {

MovieOptions Scenery(std::int16_t width, std::int16_t height) {
    return {.frameWidth = width, .frameHeight = height, .scenery = true};
}

// Failures are thrown, so the first movie that cannot be made ends the run, and those already
// saved stay in the folder.
void MakeSamples(const std::filesystem::path& folder) {
    const auto named = [&](const char* name) { return controls::LocationOfPath(folder / name); };

    // 36 columns put the views 10 degrees apart, and 5 rows give tilts of 24, 12, 0, -12 and -24
    // degrees.
    const ObjectNode globe{.columns = 36, .rows = 5};
    MakeVrMovie(named("object.mov"), {globe}, Scenery(320, 240));
    MakeObjectMovie1(named("object-1.mov"), {.columns = 12, .rows = 3}, Scenery(320, 240));

    const PanoramaNode cylinder{.framesDown = 16};
    MovieOptions withSound = Scenery(512, 128);
    withSound.soundTrack = true;
    MakeVrMovie(named("cylinder.mov"), {cylinder}, withSound);
    MakePanoramaMovie1(named("cylinder-1.mov"), cylinder, Scenery(512, 128));
    // Its tiles join to 2048 by 512, the same picture as the vertical cylinder's 512 by 2048 but
    // not lying on its side.
    MakeVrMovie(named("horizontal.mov"),
                {PanoramaNode{.type = kHorizontalCylinder, .framesAcross = 8, .framesDown = 2}},
                Scenery(256, 256));
    MakeVrMovie(named("cube.mov"), {PanoramaNode{.type = kCube, .framesDown = 1}},
                Scenery(512, 512));

    // The nodes share these options, so panorama tiles and object views have one size: 8 + 8 + 12
    // frames of 320 by 160.
    MovieOptions tour = Scenery(320, 160);
    tour.hotSpotTrack = true;
    // Link destinations are the IDs given here, so renumbering a node means changing the links
    // that lead to it.
    MakeVrMovie(
        named("tour.mov"),
        {PanoramaNode{.id = 1, .hotSpots = {LinkHotSpot(1, 2), LinkHotSpot(2, 3, {0, 0, 60})}},
         PanoramaNode{.id = 2,
                      .hotSpots = {LinkHotSpot(1, 1), UrlHotSpot(2, "https://example.org/")}},
         ObjectNode{.id = 3, .columns = 12, .rows = 1, .hotSpots = {LinkHotSpot(1, 1)}}},
        tour);
}

}  // namespace
}  // namespace movara::zarv::examples

int main(int argc, char** argv) {
    using namespace movara;
    // Wrong usage exits with 2, a failure while writing with 1.
    if (argc != 2) {
        std::fputs("Usage: zarv-samples FOLDER\n", stderr);
        return 2;
    }
    const Result result = CatchFailure([&] { zarv::examples::MakeSamples(argv[1]); });
    if (result == Result::Ok) return 0;
    std::fprintf(stderr, "zarv-samples: cannot write into %s (%d)\n", argv[1],
                 static_cast<int>(result));
    return 1;
}
