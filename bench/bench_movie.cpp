// Makes one of the benchmark's movies.
#include <cstdio>
#include <random>
#include <string>

#include "examples/makers.h"
#include "framework/controls.h"

namespace movara::zarv::examples {
namespace {

constexpr const char* kUsage = R"(Usage: zarv-bench-movie KIND FILE A B C
  object    COLUMNS ROWS BYTES_PER_VIEW
  even      COLUMNS ROWS BYTES_PER_VIEW    an object whose views are all of one size
  tour      NODES TILES_PER_NODE BYTES_PER_TILE
  cylinder  TILE_WIDTH TILE_HEIGHT TILES
  globe     COLUMNS ROWS VIEW_WIDTH
)";

// For work that copies frames and never decodes them: one small JPEG, padded to about the size, or
// to just the size. Frames of one size need no table of their sizes, and then the flattened header,
// which lists every run of frames that lie together, outgrows the room that the source's header
// makes for it.
MovieOptions PaddedFrames(int bytes, bool allOfOneSize = false) {
    MovieOptions options{.frameWidth = 16, .frameHeight = 16};
    options.makeFrame = [=](int number) {
        CompressedFrame frame =
            PaintFrame(16, 16, kJpegCodec, [&](double, double) { return ColourOfFrame(number); });
        const std::size_t size = Mem_GetBlockSize(frame.data.get());
        const std::size_t wanted = bytes + (allOfOneSize ? 0 : number % 32);
        const std::vector<Byte> padding(wanted - std::min(size, wanted), 0x55);
        Check(Mem_AppendBytes(padding.data(), frame.data.get(), padding.size()));
        return frame;
    };
    return options;
}

// With the grain of a photograph, without which JPEG would be too easy to decode.
MovieOptions GrainyTiles(std::int16_t width, std::int16_t height, int tiles) {
    MovieOptions options{.frameWidth = width, .frameHeight = height};
    options.makeFrame = [=](int number) {
        std::minstd_rand random(number + 1);
        return PaintFrame(width, height, kJpegCodec, [&](double x, double y) {
            const Rgb colour = Landscape(360 * (number + y) / tiles, 40 - 80 * x, 1);
            const int grain = static_cast<int>(random() % 16);
            return Rgb{std::max(colour.red - grain, 0), std::max(colour.green - grain, 0),
                       std::max(colour.blue - grain, 0)};
        });
    };
    return options;
}

std::vector<Node> Tour(int nodeCount, int tiles) {
    std::vector<Node> nodes;
    for (NodeID id = 1; std::cmp_less_equal(id, nodeCount); ++id) {
        nodes.emplace_back(PanoramaNode{
            .id = id, .framesDown = tiles, .hotSpots = {LinkHotSpot(1, id % nodeCount + 1)}});
    }
    return nodes;
}

void MakeMovie(std::string_view kind, const FileSpec& file, int a, int b, int c) {
    Require(a > 0 && b > 0 && c > 0, Result::BadParameter);
    const ObjectNode object{.columns = a, .rows = b};
    if (kind == "object") return MakeVrMovie(file, {object}, PaddedFrames(c));
    if (kind == "even") return MakeVrMovie(file, {object}, PaddedFrames(c, true));
    if (kind == "tour") return MakeVrMovie(file, Tour(a, b), PaddedFrames(c));
    if (kind == "cylinder") {
        return MakeVrMovie(file, {PanoramaNode{.framesDown = c}}, GrainyTiles(a, b, c));
    }
    Require(kind == "globe", Result::BadParameter);
    const auto width = static_cast<std::int16_t>(c);
    const auto height = static_cast<std::int16_t>(c * 3 / 4);
    MakeVrMovie(file, {object}, {.frameWidth = width, .frameHeight = height, .scenery = true});
}

}  // namespace
}  // namespace movara::zarv::examples

int main(int argc, char** argv) {
    using namespace movara;
    const Result result = CatchFailure([&] {
        Require(argc == 6, Result::BadParameter);
        zarv::examples::MakeMovie(argv[1], controls::LocationOfPath(argv[2]), std::atoi(argv[3]),
                                  std::atoi(argv[4]), std::atoi(argv[5]));
    });
    if (result == Result::Ok) return 0;
    std::fprintf(stderr, "zarv-bench-movie: failed (%d)\n%s", static_cast<int>(result),
                 zarv::examples::kUsage);
    return 1;
}
