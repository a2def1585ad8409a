// Files from strangers, as zarv-export meets them. Whatever a small file claims about its counts,
// sizes and durations, the program ends soon and within 1 GiB, with a movie or a refusal.
#include <chrono>

#include "library/vr/stored_record.h"
#include "platform/tracks.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

using examples::MakeVrMovie;
using examples::ObjectNode;
using examples::PanoramaNode;
using Words = std::vector<std::string>;

// ZARV_BUILD_DIR has to be a string literal, since the path is joined to it by the compiler.
constexpr const char* kProgram = ZARV_BUILD_DIR "/bin/zarv-export";

// The sanitizers reserve far more address space than they use, and slow the program down.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kTimeLimit = std::chrono::seconds(20);
// Run puts these words in front of the program. Here env sets a limit on resident memory, which
// leaves the reserved address space out of the count.
const Words kMemoryLimit{"env", "ASAN_OPTIONS=hard_rss_limit_mb=2048"};
#else
constexpr auto kTimeLimit = std::chrono::seconds(5);
// Address space is capped at 1073741824 bytes, which is 1 GiB. The "--" ends the options of
// prlimit, so that what follows is taken as the command to run.
const Words kMemoryLimit{"prlimit", "--as=1073741824", "--"};
#endif

// ---- Boxes of a movie file, found by the types on the way down from the top

std::uint32_t Load32(const Bytes& file, std::size_t at) {
    // Nothing checks the range here: the caller must know that four bytes lie at `at`.
    return LoadBigEndian<std::uint32_t>(file.data() + at);
}

void Store32(Bytes& file, std::size_t at, std::uint32_t value) {
    StoreBigEndian(file.data() + at, value);
}

// Answers where the payload of the box begins. Among boxes of the same type, the first is taken, or
// for a track the one that `track` counts from 1.
std::size_t FindBox(const Bytes& file, const std::vector<FourCC>& path, int track = 1) {
    // The range from begin to end is the payload being searched, at first the whole file. Each
    // type on the path narrows it to the payload of the box found.
    std::size_t begin = 0;
    std::size_t end = file.size();
    for (const FourCC wanted : path) {
        int seen = 0;
        std::size_t at = begin;
        // A box starts with its size, header included, and then its type, so adding the size leads
        // to the next sibling.
        for (;; at += Load32(file, at)) {
            // The header must fit before it is read. Running out of siblings ends here too, so a
            // missing box throws instead of giving a wrong offset.
            if (at + 8 > end) throw std::out_of_range("no box " + ToText(wanted));
            const auto type = static_cast<FourCC>(Load32(file, at + 4));
            // The counter moves for tracks alone. With `track` 2 the first "trak" makes it 1 and
            // is passed over, and the second makes it 2 and is taken.
            if (type == wanted && (type != "trak"_cc || ++seen == track)) break;
        }
        begin = at + 8;
        // The size counts from the start of the box, so the end is taken from `at` and not from
        // the new begin.
        end = at + Load32(file, at);
    }
    return begin;
}

// ---- The cases

using Maker = std::function<void(const FileSpec& location)>;

// Either damage done to each of the makers' movies, or a movie made to claim too much.
struct Hostile {
    std::string name;
    // It runs on the bytes of a finished movie and overwrites them in place. While `make` is null,
    // the movies come from kSources.
    std::function<void(Bytes& file)> damage = nullptr;
    Maker make = nullptr;
};

// Tiny frames keep the movies below the file size that MakeSources allows.
const examples::MovieOptions kSmall{.frameWidth = 16, .frameHeight = 16};

// What each component takes: an object, a panorama, and a tour of both.
const std::vector<Maker> kSources{
    [](const FileSpec& location) {
        MakeVrMovie(location, {ObjectNode{.columns = 4, .rows = 2}}, kSmall);
    },
    [](const FileSpec& location) {
        MakeVrMovie(location, {PanoramaNode{.framesDown = 2}}, kSmall);
    },
    [](const FileSpec& location) {
        MakeVrMovie(
            location,
            {PanoramaNode{.id = 1, .framesDown = 2, .hotSpots = {examples::LinkHotSpot(1, 2)}},
             ObjectNode{.id = 2, .columns = 2, .rows = 1}},
            kSmall);
    },
};

// The numbers are captured by value because the hook runs after Grid has returned. They replace
// those in the stored record, while the pictures stay as the node made them.
examples::NodeHook Grid(std::uint32_t columns, std::uint32_t rows) {
    return [=](AtomContainer, AtomContainer sample) {
        const auto info = StoredRecord<ObjectInfoRecord>::Find(sample);
        info.Set(&ObjectInfoRecord::columns, columns);
        info.Set(&ObjectInfoRecord::rows, rows);
    };
}

// In the image track, the first of the movie.
std::function<void(Bytes&)> Setting(std::vector<FourCC> path, std::size_t field,
                                    std::uint32_t value) {
    // The box is sought when the damage is done, since its place differs from movie to movie. The
    // field counts from the payload, so 4 is the word after the version and flags.
    return [=](Bytes& file) { Store32(file, FindBox(file, path) + field, value); };
}

const std::vector<FourCC> kSampleTable{"moov"_cc, "trak"_cc, "mdia"_cc, "minf"_cc, "stbl"_cc};

std::vector<FourCC> InSampleTable(FourCC type) {
    std::vector<FourCC> path = kSampleTable;
    path.push_back(type);
    return path;
}

// Every frame of a JPEG image track claims this size in its own header.
void ClaimJpegSize(Bytes& file, std::uint16_t side) {
    // After this two-byte marker come a length of two bytes and a precision of one, so the height
    // lies 5 bytes from the marker and the width 7.
    constexpr std::array<Byte, 2> kStartOfFrame{0xFF, 0xC0};
    // The search resumes one byte after each match, so all frames are reached. The bytes are
    // changed in place, which keeps the iterators valid.
    for (auto at = file.begin(); (at = std::search(at, file.end(), kStartOfFrame.begin(),
                                                   kStartOfFrame.end())) != file.end();
         ++at) {
        StoreBigEndian(&*at + 5, side);
        StoreBigEndian(&*at + 7, side);
    }
}

std::vector<Hostile> HostileFiles() {
    // This stays positive as a signed 32-bit number but is only 15 below the largest, so that
    // adding a little more overflows.
    constexpr std::uint32_t kHuge = 0x7FFF'FFF0;
    // Offsets follow the standard box layouts. In "stts" and "stsc", for example, the entry count
    // is at 4 and the first entry at 8, which puts its second word at 12. In "stsd" the first
    // description starts at 8, and its width and height share the word 32 bytes on, so 0x7FFF'7FFF
    // claims 32767 for both.
    return {
        {"sample count",
         [](Bytes& file) {
             const std::size_t sizes = FindBox(file, InSampleTable("stsz"_cc));
             // With a common size other than zero, a sample table lists no single sizes. The huge
             // count is then consistent in itself, and no table that is too short gives it away.
             Store32(file, sizes + 4, 1);
             Store32(file, sizes + 8, kHuge);
         }},
        {"sample size", Setting(InSampleTable("stsz"_cc), 4, kHuge)},
        {"sample duration", Setting(InSampleTable("stts"_cc), 12, kHuge)},
        {"samples per chunk", Setting(InSampleTable("stsc"_cc), 12, kHuge)},
        {"chunk count", Setting(InSampleTable("stco"_cc), 4, kHuge)},
        {"movie duration", Setting({"moov"_cc, "mvhd"_cc}, 16, 0xFFFF'FFFF)},
        {"media time scale", Setting({"moov"_cc, "trak"_cc, "mdia"_cc, "mdhd"_cc}, 12, 1)},
        {"edit count", Setting({"moov"_cc, "trak"_cc, "edts"_cc, "elst"_cc}, 4, kHuge)},
        {"edit duration", Setting({"moov"_cc, "trak"_cc, "edts"_cc, "elst"_cc}, 8, 0xFFFF'FFFF)},
        {"edits that repeat the media", nullptr,
         [](const FileSpec& location) {
             examples::MovieOptions options = kSmall;
             options.adjust = [](Movie movie) {
                 const Track image = Movie_GetTrackByIndex(movie, 1);
                 // Each edit plays the whole media again. An entry of the edit list takes 12
                 // bytes, so 60,000 of them add about 720,000 bytes and the file stays under its
                 // limit.
                 const Time duration = Media_GetDuration(Track_GetMedia(image));
                 for (int edit = 0; edit < 60'000; ++edit) {
                     Check(Track_InsertMedia(image, kAfterTrackEnd, 0, duration, kFixedOne));
                 }
             };
             MakeVrMovie(location, {ObjectNode{.columns = 4, .rows = 2}}, options);
         }},
        {"movie box size",
         [](Bytes& file) { Store32(file, FindBox(file, {"moov"_cc}) - 8, kHuge); }},
        {"atom size", [](Bytes& file) { Store32(file, FindBox(file, kSampleTable), kHuge); }},
        {"description count", Setting(InSampleTable("stsd"_cc), 4, kHuge)},
        {"description size", Setting(InSampleTable("stsd"_cc), 8, kHuge)},
        {"image description size", Setting(InSampleTable("stsd"_cc), 8 + 32, 0x7FFF'7FFF)},
        {"JPEG size", [](Bytes& file) { ClaimJpegSize(file, 0xFFF0); }},
        {"many tiles", nullptr,
         [](const FileSpec& location) {
             // These frames really exist, but at one pixel each they take little room in the file.
             MakeVrMovie(location, {PanoramaNode{.framesDown = 50000}},
                         {.frameWidth = 1, .frameHeight = 1, .codecType = kRawCodec});
         }},
        {"object grid", nullptr,
         [](const FileSpec& location) {
             // The product of these two does not fit 32 bits: it would wrap round to 1, and a
             // check made on it would pass.
             MakeVrMovie(
                 location,
                 {ObjectNode{.columns = 4, .rows = 2, .adjust = Grid(0xFFFF'FFFF, 0xFFFF'FFFF)}},
                 kSmall);
         }},
        {"panorama grid", nullptr,
         [](const FileSpec& location) {
             MakeVrMovie(location,
                         {PanoramaNode{.framesDown = 2,
                                       .adjust =
                                           [](AtomContainer, AtomContainer sample) {
                                               const auto stored =
                                                   StoredRecord<PanoDataRecord>::Find(sample);
                                               // The record is read whole first, so that the fields
                                               // other than the image keep the values of a sound
                                               // panorama.
                                               PanoDataRecord data = stored.Read();
                                               data.image = {kHuge, kHuge, 0xFFFF, 0xFFFF};
                                               stored.Patch(data, &PanoDataRecord::image);
                                           }}},
                         kSmall);
         }},
    };
}

// Each case is one Hostile. MakeSources writes its movies into the test's folder, and Run then
// starts the real program on them as a separate process, so a crash or a kill shows up as an exit
// status and does not end the tests.
class LimitsTest : public FrameworkTest, public testing::WithParamInterface<Hostile> {
protected:
    // Each source as the case has it.
    [[nodiscard]] std::vector<std::string> MakeSources() const {
        const Hostile& hostile = GetParam();
        std::vector<std::string> names;
        // A case with its own maker gives one movie, any other gives one for each of kSources.
        for (const Maker& make : hostile.make ? std::vector{hostile.make} : kSources) {
            const std::string name = "hostile-" + std::to_string(names.size() + 1) + ".mov";
            make(LocationOf(name));
            // Damage needs the finished file, so it is read back, changed and written again under
            // the same name.
            if (hostile.damage) {
                Bytes file = ReadFile(PathOf(name));
                hostile.damage(file);
                WriteFile(PathOf(name), file);
            }
            // A small file shows that the cost comes from what it claims and not from what it
            // holds.
            EXPECT_LT(std::filesystem::file_size(PathOf(name)), 1'000'000U);
            names.push_back(name);
        }
        return names;
    }

    void Run(const char* command, const std::string& source) const {
        SCOPED_TRACE(testing::Message() << command << " " << source);
        // Running inside the folder lets the source and "out.mov" be plain names.
        Words run{"env", "--chdir", Folder()};
        run.insert(run.end(), kMemoryLimit.begin(), kMemoryLimit.end());
        // The memory limit comes before timeout and is inherited by the program. The 60 seconds
        // are far above kTimeLimit: they only stop a hanging program from blocking the tests, and
        // the kill gives a status that fails below.
        run.insert(run.end(),
                   {"timeout", "--signal=KILL", "60", kProgram, command, source, "out.mov"});

        const auto start = std::chrono::steady_clock::now();
        const ToolRun ran = RunTool(run);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kTimeLimit);
        // 0 means a movie and 1 a refusal. A crash or a kill gives another status.
        EXPECT_THAT(ran.status, testing::AnyOf(0, 1)) << ran.errors;
        if (ran.status == 1) {
            // The pattern must match the whole output, so a refusal is exactly one line that ends
            // in a negative code, such as "(-50)".
            EXPECT_THAT(ran.errors, testing::MatchesRegex("zarv-export: [^\n]* \\(-[0-9]+\\)\n"));
        }
    }
};

TEST_P(LimitsTest, EachComponentEndsSoonWithinMemory) {
    // The movies are made once and shared by the three commands, which gives nine runs for a
    // damaged case and three for a made one.
    for (const std::string& source : MakeSources()) {
        for (const char* command : {"flatten", "split", "object"}) Run(command, source);
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, LimitsTest, testing::ValuesIn(HostileFiles()),
                         [](const testing::TestParamInfo<Hostile>& tested) {
                             std::string name = tested.param.name;
                             // Test names may not contain spaces, so "sample count" becomes
                             // "sample_count".
                             std::ranges::replace(name, ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace movara::zarv
