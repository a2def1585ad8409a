// Every export, made to fail at each allocation, at each file operation and at each progress call
// in turn. Each run must either give the right result or answer a failure, and leave nothing
// behind.
#include <map>
#include <regex>

#include "flattener/scrolling/scrolling_movie.h"
#include "platform/byte_order.h"
#include "platform/drawing.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/tracks.h"
#include "tests/flattener/flattener_test.h"

namespace movara::zarv {
namespace {

using controls::Fault;
using examples::MovieOptions;
using examples::ObjectNode;
using examples::PanoramaNode;
using Files = std::map<std::string, Bytes>;

// Small, so that the thousands of runs stay quick.
const MovieOptions kSmall{.frameWidth = 8, .frameHeight = 4, .codecType = kRawCodec};

MovieOptions WithHotSpots(MovieOptions options) {
    options.hotSpotTrack = true;
    return options;
}

// A second-generation object, which the flattener and the object exporter both take.
void MakeObject(const FileSpec& source) {
    examples::MakeVrMovie(source, {ObjectNode{.columns = 3, .rows = 1}}, WithHotSpots(kSmall));
}

// Two nodes, one with a link to the other.
void MakeTour(const FileSpec& source) {
    examples::MakeVrMovie(
        source,
        {ObjectNode{.id = 1, .columns = 2, .rows = 1, .hotSpots = {examples::LinkHotSpot(1, 2)}},
         PanoramaNode{.id = 2, .framesDown = 2}},
        WithHotSpots(kSmall));
}

// A cube, whose preview has a sample for each frame. Those keep in step with the image's frames,
// and in a movie time scale that is no multiple of the image's each needs an edit of its own: the
// new header outgrows its room.
void MakeCube(const FileSpec& source) {
    examples::MakeVrMovie(source, {PanoramaNode{.type = kCube, .framesDown = 3}},
                          {.frameWidth = 8,
                           .frameHeight = 8,  // or the preview would have no pixels
                           .codecType = kRawCodec,
                           .movieTimeScale = 1001});
}

// Each frame also as a picture file.
const ScrollingMovieSettings kScrolling{.frameCount = 2,
                                        .frameDuration = 25,
                                        .drawnWidth = 16,
                                        .compression = {kRawCodec, kAnyCodec, 32, kNormalQuality},
                                        .writePictureFiles = true};

struct Subject {
    const char* name;
    std::function<void(const FileSpec& source)> make;

    // No component: the scrolling movie, which the classes make directly.
    Component (*component)() = nullptr;
    std::vector<std::pair<std::vector<FourCC>, Bytes>> settings;

    Result success = Result::Ok;
    // The close message follows also a cancel in answer to the open message.
    bool closesAfterRefusedOpen = true;
    std::string destination = "out.mov";

    // A run that succeeds under a fault may have done without what its component may skip: then
    // its files differ from a clean run's, or some are missing, but the movies among them are
    // sound.
    bool mayDoWithout = false;

    // Names of the files that a failed run may leave: each as the clean run wrote it, or as far as
    // it was written.
    std::string keptOnFailure = "$^";
    std::string keptAsWritten = "$^";

    // Whether the movie's header is too large for the room first reserved for it.
    bool buildsTwice = false;
};

// The size of a movie file's header, found by walking its top-level atoms.
std::uint32_t HeaderSizeOf(const Bytes& movie) {
    constexpr std::size_t kAtomHeaderSize = 8;
    for (std::size_t at = 0; at + kAtomHeaderSize <= movie.size();) {
        const auto size = LoadBigEndian<std::uint32_t>(&movie[at]);
        if (ToText(std::span(movie).subspan(at + 4, 4)) == "moov") return size;
        if (size < kAtomHeaderSize) break;
        at += size;
    }
    ADD_FAILURE() << "a movie without a header";
    return 0;
}

void PrintTo(const Subject& subject, std::ostream* out) {
    *out << subject.name;
}

// Node movies written directly, or by the flattener.
Subject SplitSubject(const char* name, bool throughFlattener) {
    return {.name = name,
            .make = MakeTour,
            .component = SplitterComponent,
            .settings = {{{"VRSp"_cc, "Usef"_cc}, {throughFlattener}}},
            .success = Result::SplitCompleted,
            .closesAfterRefusedOpen = false,
            .destination = "tour.mov",
            // What a node movie's world and hot spots cannot get, the page's header, and a node
            // movie that the flattener cannot be opened for.
            .mayDoWithout = true,
            .keptOnFailure = "tour_.*\\.mov",
            .keptAsWritten = "tour_HS\\.html"};
}

const Subject kSubjects[] = {
    {.name = "Object1",
     .make =
         [](const FileSpec& source) {
             examples::MakeObjectMovie1(source, {.columns = 3, .rows = 1}, kSmall);
         },
     .component = FlattenerComponent,
     // The close message's answer comes when the file is complete.
     .keptOnFailure = "out\\.mov"},
    {.name = "Object2",
     .make = MakeObject,
     .component = FlattenerComponent,
     .mayDoWithout = true,  // the hot spots
     .keptOnFailure = "out\\.mov"},
    {.name = "Panorama1",
     .make =
         [](const FileSpec& source) {
             examples::MakePanoramaMovie1(source, {.framesDown = 2}, kSmall);
         },
     .component = FlattenerComponent,
     .keptOnFailure = "out\\.mov"},
    {.name = "Panorama2",
     .make =
         [](const FileSpec& source) {
             examples::MakeVrMovie(source, {PanoramaNode{.framesDown = 2}}, WithHotSpots(kSmall));
         },
     .component = FlattenerComponent,
     .mayDoWithout = true},
    {.name = "Panorama1BuiltTwice",
     .make =
         [](const FileSpec& source) {
             examples::MakePanoramaMovie1(source, {.framesDown = 2}, WithSilentTracks(kSmall));
         },
     .component = FlattenerComponent,
     .keptOnFailure = "out\\.mov",
     .buildsTwice = true},
    {.name = "CubeBuiltTwice",
     .make = MakeCube,
     .component = FlattenerComponent,
     .buildsTwice = true},
    SplitSubject("Split", false),
    SplitSubject("SplitThroughFlattener", true),
    {.name = "ObjectExport",
     .make = MakeObject,
     .component = ObjectExporterComponent,
     .keptAsWritten = "out\\.mov"},
    // Its classes run inside the tests, whose `new` is the standard library's: the allocations
    // swept are the framework's.
    {.name = "ScrollingMovie",
     .make =
         [](const FileSpec& source) {
             examples::MakeVrMovie(source, {PanoramaNode{.framesAcross = 2, .framesDown = 2}},
                                   kSmall);
         },
     .keptOnFailure = "out\\.mov [0-9]+"},
};

// What a run may strike: the n-th operation of a kind, or the n-th progress call.
struct Strike {
    std::optional<Fault> fault;
    long n = 0;
};

void PrintTo(const Strike& strike, std::ostream* out) {
    if (!strike.fault) {
        *out << "cancel at progress call " << strike.n;
    } else {
        *out << (*strike.fault == Fault::Allocation ? "allocation " : "file operation ")
             << strike.n;
    }
}

class FaultSweepTest : public FrameworkTest, public testing::WithParamInterface<Subject> {
protected:
    struct State {
        std::string alive;
        Port selectedPort = nullptr;
        Port world = nullptr;
        Device device = nullptr;
        ResourceFileRef resourceFile = kNoResourceFile;
        Time start = 0;
        Time duration = 0;
        Bytes source;

        bool operator==(const State&) const = default;
        friend void PrintTo(const State& state, std::ostream* out) {
            *out << '"' << state.alive << "\", port " << state.selectedPort << ", world "
                 << state.world << '/' << state.device << ", resource file " << state.resourceFile
                 << ", active " << state.start << '+' << state.duration << ", source of "
                 << state.source.size() << " bytes";
        }
    };

    struct Run {
        Result result = Result::Ok;
        bool struck = false;
        Files files;
        std::vector<ProgressLog::Call> calls;
    };

    FaultSweepTest() {
        subject_.make(LocationOf(kSource));
        movie_ = LoadMovie(PathOf(kSource));
        // A range of its own, which every export must give back.
        Check(Movie_SetActiveRange(movie_.get(), 0, 60));
    }

    [[nodiscard]] State StateNow() const {
        State state{.alive = controls::DescribeWhatIsAlive(), .source = ReadFile(PathOf(kSource))};
        Gfx_GetSelectedPort(&state.selectedPort);
        Gfx_GetCurrentWorld(&state.world, &state.device);
        state.resourceFile = Res_GetCurrentFile();
        Check(Movie_GetActiveRange(movie_.get(), &state.start, &state.duration));
        return state;
    }

    // Exports once, through an instance of its own, and takes what it wrote out of the folder.
    Run RunOnce(const Strike& strike = {}) {
        ProgressLog progress;
        OwnedInstance exporter;
        if (subject_.component) {
            exporter = OpenComponent(subject_.component());
            for (const auto& [path, value] : subject_.settings) {
                ChangeSetting(exporter, path, value);
            }
            Check(CodeOf(
                Exporter_SetProgressProc(exporter.get(), ProgressLog::Proc, progress.Ref())));
        }
        if (!strike.fault) progress.stopAtCall = strike.n;

        if (strike.fault) controls::FailAt(*strike.fault, strike.n);
        Run run{.result = Export(exporter, progress)};
        run.struck = strike.fault ? !controls::IsFaultPending(*strike.fault)
                                  : progress.calls.size() >= progress.stopAtCall;
        controls::FailAt(Fault::Allocation, 0);
        controls::FailAt(Fault::FileOperation, 0);

        run.calls = progress.calls;
        for (const std::string& name : FileNames()) {
            if (name == kSource) continue;
            run.files[name] = ReadFile(PathOf(name));
            std::filesystem::remove(PathOf(name));
        }
        return run;
    }

    Result Export(const OwnedInstance& exporter, ProgressLog& progress) {
        if (!exporter) {
            return ConvertPanoramaToScrollingMovie(movie_.get(), destination_,
                                                   {ProgressLog::Proc, progress.Ref()}, kScrolling);
        }
        return CodeOf(
            Exporter_WriteFile(exporter.get(), &destination_, movie_.get(), nullptr, 0, 0));
    }

    // Checks what a run that was struck has left against a clean run.
    void Judge(const Strike& strike, const Run& run, const Run& clean, const State& before) {
        SCOPED_TRACE(testing::Message() << "answered " << static_cast<int>(run.result));
        EXPECT_EQ(StateNow(), before);
        if (!strike.fault) {
            EXPECT_TRUE(run.result == subject_.success || run.result == Result::Cancelled);
        } else {
            EXPECT_TRUE(run.result == subject_.success || run.result != Result::Ok)
                << "a failure that answers no code";
        }
        const bool refusedOpen = !strike.fault && strike.n == 1;
        if (!run.calls.empty() && (subject_.closesAfterRefusedOpen || !refusedOpen)) {
            EXPECT_EQ(run.calls.back().message, ProgressMessage::Close);
        }

        const std::regex kept(subject_.keptOnFailure);
        const std::regex asWritten(subject_.keptAsWritten);
        const bool succeeded = run.result == subject_.success;
        for (const auto& [name, bytes] : run.files) {
            SCOPED_TRACE(name);
            const auto wanted = clean.files.find(name);
            // The fault may strike the very deletion of a temporary file, which stops nothing.
            if (strike.fault == Fault::FileOperation && succeeded && wanted == clean.files.end() &&
                IsTemporary(name)) {
                continue;
            }
            ASSERT_NE(wanted, clean.files.end()) << "a file that the clean run does not leave";
            if (!succeeded && std::regex_match(name, asWritten)) continue;
            if (!succeeded) {
                EXPECT_TRUE(std::regex_match(name, kept)) << "left by a failed run";
            }
            if (bytes == wanted->second) continue;
            ASSERT_TRUE(succeeded && subject_.mayDoWithout) << "differs from the clean run";
            ExpectSound(name, bytes, wanted->second);
        }
        if (succeeded && !subject_.mayDoWithout) {
            EXPECT_EQ(run.files.size(), clean.files.size()) << "files are missing";
        }
    }

    // The samples begin beyond the room that the source's header first gave the new one, and as
    // ffprobe reads them.
    void ExpectBuiltTwice(const Bytes& movie) {
        const std::uint32_t source = HeaderSizeOf(ReadFile(PathOf(kSource)));
        const Path copy = PathOf("built twice.mov");
        WriteFile(copy, movie);
        std::istringstream offsets(
            Ffprobe({"-show_entries", "packet=pos", "-of", "csv=p=0", copy}));
        std::filesystem::remove(copy);
        const std::vector<std::size_t> all(std::istream_iterator<std::size_t>(offsets), {});
        ASSERT_FALSE(all.empty());
        constexpr std::size_t kMediaDataHeaders = 16;
        EXPECT_GT(std::ranges::min(all), source + source / 2 + kMediaDataHeaders);
    }

    // A temporary name is the destination's with a number behind it.
    [[nodiscard]] bool IsTemporary(const std::string& name) const {
        const std::string destination =
            std::regex_replace(subject_.destination, std::regex("\\."), "\\.");
        return std::regex_match(name, std::regex(destination + "[0-9]+"));
    }

    // A page may lack its header; a movie must load, here and in another reader.
    void ExpectSound(const std::string& name, const Bytes& bytes, const Bytes& clean) {
        if (!name.ends_with(".mov")) {
            EXPECT_TRUE(ToText(clean).ends_with(ToText(bytes))) << ToText(bytes);
            return;
        }
        const Path copy = PathOf("sound.mov");
        WriteFile(copy, bytes);
        EXPECT_NO_THROW(LoadMovie(copy));
        const ToolRun probe = RunTool({"ffprobe", "-v", "error", copy});
        EXPECT_EQ(probe.status, 0) << probe.errors;
        std::filesystem::remove(copy);
    }

    static constexpr const char* kSource = "source.mov";

    const Subject& subject_ = GetParam();
    const FileSpec destination_ = LocationOf(subject_.destination);
    OwnedMovie movie_;
};

TEST_P(FaultSweepTest, EachRunGivesTheRightResultOrAFailureAndLeavesNothingBehind) {
    const State before = StateNow();
    const Run clean = RunOnce();
    ASSERT_EQ(clean.result, subject_.success);
    ASSERT_FALSE(clean.files.empty());
    if (subject_.buildsTwice) ExpectBuiltTwice(clean.files.at(subject_.destination));

    std::map<std::string, long> points;
    long succeeded = 0;
    for (const std::optional<Fault> fault :
         {std::optional(Fault::Allocation), std::optional(Fault::FileOperation),
          std::optional<Fault>()}) {
        const char* kind = !fault                        ? "progress calls"
                           : *fault == Fault::Allocation ? "allocations"
                                                         : "file operations";
        for (Strike strike{fault, 1};; ++strike.n) {
            SCOPED_TRACE(testing::PrintToString(strike));
            const Run run = RunOnce(strike);
            if (!run.struck) {
                EXPECT_EQ(run.result, subject_.success);
                EXPECT_EQ(run.files, clean.files);
                break;
            }
            ++points[kind];
            succeeded += run.result == subject_.success;
            Judge(strike, run, clean, before);
            if (testing::Test::HasFailure()) return;
        }
    }
    long all = 0;
    std::cout << subject_.name << ':';
    for (const auto& [kind, count] : points) {
        std::cout << ' ' << count << ' ' << kind << ',';
        all += count;
    }
    std::cout << " in all " << all << " fault points; the export still succeeded after "
              << succeeded << '\n';
}

INSTANTIATE_TEST_SUITE_P(Exports, FaultSweepTest, testing::ValuesIn(kSubjects),
                         [](const auto& subject) { return subject.param.name; });

}  // namespace
}  // namespace movara::zarv
