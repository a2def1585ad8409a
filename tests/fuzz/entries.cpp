/*
 * Feeds bytes to the plug-in's three exporters, either as a movie to export or as settings to
 * export with, then empties the work folder and aborts if the framework still holds anything.
 * UsePlugIn has to come first, because the table of exporters is built from the plug-in it stores.
 * Failures raised while an input runs are caught, since refusing an input is allowed. WriteSeeds
 * produces starting inputs from example movies, from the exporters' own output and from the
 * settings that fresh components answer.
 */
#include "tests/fuzz/entries.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "examples/makers.h"
#include "framework/controls.h"
#include "platform/compressor.h"
#include "platform/exporters.h"
#include "tests/support/movie_loading.h"

namespace movara::zarv::fuzz {
namespace {

namespace fs = std::filesystem;

// Returns a reference to the one stored plug-in, so that UsePlugIn can assign through it and
// Exporters reads what was assigned.
host::PlugIn& PlugIn() {
    static host::PlugIn plugIn;
    return plugIn;
}

void WriteBytes(const fs::path& path, std::span<const Byte> bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Flushes before asking, because buffered bytes can fail as late as the moment they are
    // written out.
    Require(file.flush().good(), Result::InputOutput);
}

void EmptyFolder(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

// Whatever an input did, the framework must hold nothing of it afterwards.
void RequireNothingAlive() {
    controls::Reset();
    const std::string alive = controls::DescribeWhatIsAlive();
    if (alive.empty()) return;
    std::fprintf(stderr, "Left alive: %s\n", alive.c_str());
    // Aborting, rather than returning an error, is what makes a fuzzer record the input as a
    // fault.
    std::abort();
}

OwnedInstance Open(Component component) {
    OwnedInstance instance;
    Check(Comp_OpenInstanceChecked(Required(component, Result::ComponentNotFound), Out(instance)));
    return instance;
}

// Each exporter with the destination that the host would give it.
struct Exporter {
    Component component;
    const char* name;
    const char* destination;
};

// The order matters: RunSettings pairs this table by index with SettingsSources::ForEachExporter.
// The destination names also end the names of the movies in AddExportedMovies.
std::array<Exporter, 3> Exporters() {
    const host::PlugIn& plugIn = PlugIn();
    return {{{plugIn.flattener, "flattener", "flat.mov"},
             {plugIn.splitter, "splitter", "split.mov"},
             {plugIn.objectExporter, "object-exporter", "object.mov"}}};
}

void ExportIfValid(ComponentInstance exporter, Movie movie, const fs::path& destination) {
    bool valid = false;
    // An error from the validation and a plain "not valid" are treated alike, as a refusal that
    // ends the matter quietly.
    if (CodeOf(Exporter_Validate(exporter, movie, nullptr, &valid)) != Result::Ok || !valid) return;
    const FileSpec location = controls::LocationOfPath(destination);
    // The result is ignored on purpose: an export may fail, as long as it neither crashes nor
    // leaves something alive.
    Exporter_WriteFile(exporter, &location, movie, nullptr, 0, 0);
}

// ---- Settings

// One small movie for each exporter to export with the settings, made at the first use.
class SettingsSources : NonCopyable {
public:
    SettingsSources() {
        std::string name = fs::temp_directory_path() / "zarv-fuzz-sources-XXXXXX";
        // mkdtemp replaces the six X's inside name itself and answers a pointer to it, or null on
        // failure, which Required turns into an error.
        folder_ = Required(mkdtemp(name.data()), Result::InputOutput);
        using namespace examples;
        const examples::MovieOptions options{
            .frameWidth = 16, .frameHeight = 16, .hotSpotTrack = true};
        MakeVrMovie(Location("panorama.mov"), {PanoramaNode{.framesDown = 2}}, options);
        // The splitter needs several nodes, so this movie has a panorama and an object whose hot
        // spots link to each other, 1 to 2 and 2 to 1.
        MakeVrMovie(Location("tour.mov"),
                    {PanoramaNode{.id = 1, .framesDown = 2, .hotSpots = {LinkHotSpot(1, 2)}},
                     ObjectNode{.id = 2, .columns = 2, .rows = 1, .hotSpots = {LinkHotSpot(1, 1)}}},
                    options);
        MakeVrMovie(Location("object.mov"), {ObjectNode{.columns = 4, .rows = 2}}, options);
    }
    ~SettingsSources() { fs::remove_all(folder_); }

    // Keeps the order of Exporters: panorama for the flattener, tour for the splitter, object for
    // the object exporter.
    [[nodiscard]] std::array<fs::path, 3> ForEachExporter() const {
        return {folder_ / "panorama.mov", folder_ / "tour.mov", folder_ / "object.mov"};
    }

private:
    [[nodiscard]] FileSpec Location(const char* name) const {
        return controls::LocationOfPath(folder_ / name);
    }

    fs::path folder_;
};

void ExportWithSettings(const Exporter& exporter, AtomContainer settings, const fs::path& source,
                        const fs::path& folder) {
    const OwnedInstance instance = Open(exporter.component);
    if (CodeOf(Exporter_SetSettings(instance.get(), settings)) != Result::Ok) return;
    OwnedBlock answered;
    // The answer itself is thrown away. An exporter that has accepted settings must also be able
    // to give them back, and a failure here ends the run of this input.
    Check(CodeOf(Exporter_GetSettings(instance.get(), Out(answered))));
    const OwnedMovie movie = LoadMovie(source);
    ExportIfValid(instance.get(), movie.get(), folder / exporter.destination);
}

void CompressWithSettings(AtomContainer settings) {
    OwnedInstance compressor;
    Check(Comp_OpenDefaultChecked(kCompressorType, kCompressorSubtype, Out(compressor)));
    // Returns quietly on a refusal, so that the exporters still get their turn with the same
    // settings.
    if (Compress_SettingsFromAtoms(compressor.get(), settings) != Result::Ok) return;
    OwnedBlock answered;
    Check(Compress_SettingsToAtoms(compressor.get(), Out(answered)));
}

// What the components write is a movie too, and brings what the makers do not make, such as the
// preview picture of a flattened panorama.
void AddExportedMovies(const fs::path& movies) {
    // Output is gathered in a folder of its own, so that an exported movie never becomes a source
    // in the loop that follows.
    const fs::path exported = movies / "exported";
    fs::create_directory(exported);
    for (const auto& made : std::vector(fs::directory_iterator(movies), fs::directory_iterator())) {
        // The list also contains the "exported" folder created just above, which has to be
        // skipped.
        if (!made.is_regular_file()) continue;
        const OwnedMovie movie = LoadMovie(made.path());
        for (const Exporter& exporter : Exporters()) {
            const OwnedInstance instance = Open(exporter.component);
            // For example, cylinder-1.mov through the flattener becomes cylinder-1-flat.mov.
            const std::string name = made.path().stem().string() + "-" + exporter.destination;
            ExportIfValid(instance.get(), movie.get(), exported / name);
        }
    }
    for (const auto& written : fs::directory_iterator(exported)) {
        // Only movies move up to become seeds; other output, such as a splitter's page, goes away
        // with the folder.
        if (written.path().extension() == ".mov") {
            fs::rename(written.path(), movies / written.path().filename());
        }
    }
    fs::remove_all(exported);
}

}  // namespace

void UsePlugIn(const host::PlugIn& plugIn) {
    // Has to be stored before the loop, because Exporters reads it from there.
    PlugIn() = plugIn;
    for (const Exporter& exporter : Exporters()) {
        if (exporter.component != nullptr) continue;
        std::fputs("The plug-in cannot be loaded\n", stderr);
        std::abort();
    }
}

void RunMovieFile(std::span<const Byte> bytes, const fs::path& folder) {
    const fs::path source = folder / "source.mov";
    WriteBytes(source, bytes);
    // The movie and the instances belong to this lambda, so they are released before the check for
    // leftovers, whether it ends normally or by a failure. The cleanup below runs either way.
    CatchFailure([&] {
        const OwnedMovie movie = LoadMovie(source);
        for (const Exporter& exporter : Exporters()) {
            const OwnedInstance instance = Open(exporter.component);
            ExportIfValid(instance.get(), movie.get(), folder / exporter.destination);
        }
    });
    EmptyFolder(folder);
    RequireNothingAlive();
}

void RunSettings(std::span<const Byte> bytes, const fs::path& folder) {
    // Built once, at the first input, and outside CatchFailure, so that trouble in making the
    // sources is not mistaken for a refused input.
    static const SettingsSources kSources;
    CatchFailure([&] {
        const OwnedBlock settings = MakeBlock(bytes);
        CompressWithSettings(settings.get());
        const auto sources = kSources.ForEachExporter();
        const auto exporters = Exporters();
        for (std::size_t index = 0; index < exporters.size(); ++index) {
            ExportWithSettings(exporters[index], settings.get(), sources[index], folder);
        }
    });
    EmptyFolder(folder);
    RequireNothingAlive();
}

void WriteSeeds(const fs::path& movies, const fs::path& settings) {
    using namespace examples;
    const auto named = [&](const char* name) { return controls::LocationOfPath(movies / name); };
    const MovieOptions small{.frameWidth = 16, .frameHeight = 16};
    MovieOptions withHotSpots = small;
    withHotSpots.hotSpotTrack = true;
    // Copied from withHotSpots, so it has the hot spot track as well as the sound track.
    MovieOptions withTracks = withHotSpots;
    withTracks.soundTrack = true;

    MakeVrMovie(named("object.mov"), {ObjectNode{.columns = 4, .rows = 2}}, small);
    MakeVrMovie(named("object-states.mov"), {ObjectNode{.columns = 2, .rows = 1, .viewStates = 2}},
                withHotSpots);
    for (const FourCC codec : {kPngCodec, kVectorQuantiserCodec}) {
        MovieOptions coded = small;
        coded.codecType = codec;
        MakeVrMovie(named(codec == kPngCodec ? "png.mov" : "svq1.mov"),
                    {PanoramaNode{.framesDown = 2}}, coded);
    }
    MakeObjectMovie1(named("object-1.mov"), {.columns = 3, .rows = 1}, small);
    MakeVrMovie(named("cylinder.mov"), {PanoramaNode{.framesDown = 2}}, withTracks);
    MakePanoramaMovie1(named("cylinder-1.mov"), {.framesDown = 2}, small);
    MakeVrMovie(named("horizontal.mov"),
                {PanoramaNode{.type = kHorizontalCylinder, .framesAcross = 2, .framesDown = 1}},
                small);
    MakeVrMovie(named("cube.mov"), {PanoramaNode{.type = kCube, .framesDown = 1}}, small);
    MakeVrMovie(
        named("tour.mov"),
        {PanoramaNode{.id = 1,
                      .framesDown = 2,
                      .hotSpots = {LinkHotSpot(1, 2), UrlHotSpot(2, "https://example.org/")}},
         ObjectNode{.id = 2, .columns = 2, .rows = 1, .hotSpots = {LinkHotSpot(1, 1)}}},
        withTracks);
    // Runs after the makers, because it exports whatever movies the folder holds at this point.
    AddExportedMovies(movies);

    for (const Exporter& exporter : Exporters()) {
        const OwnedInstance instance = Open(exporter.component);
        OwnedBlock answered;
        // Nothing has been set on this new instance, so what it answers are its own initial
        // settings, and they make a valid seed.
        Check(CodeOf(Exporter_GetSettings(instance.get(), Out(answered))));
        WriteBytes(settings / exporter.name, BytesOf(answered.get()));
    }
    OwnedInstance compressor;
    Check(Comp_OpenDefaultChecked(kCompressorType, kCompressorSubtype, Out(compressor)));
    OwnedBlock answered;
    Check(Compress_SettingsToAtoms(compressor.get(), Out(answered)));
    WriteBytes(settings / "compressor", BytesOf(answered.get()));
}

}  // namespace movara::zarv::fuzz
