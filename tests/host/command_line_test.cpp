// zarv-export as a user meets it.
#include <sys/stat.h>

#include "library/vr/stored_record.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

using examples::MakeVrMovie;
using examples::ObjectNode;
using examples::PanoramaNode;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using Words = std::vector<std::string>;

constexpr const char* kProgram = ZARV_BUILD_DIR "/bin/zarv-export";

// Runs the built program as a separate process and judges it by exit status, output and files. The
// constructor makes three sources because the commands differ in what they take: flatten wants a
// single panorama or object, object a single object, and split a movie with several nodes. Export
// is the path for runs that must succeed, ExpectRefusal the one for runs that must fail without a
// trace.
class CommandLineTest : public FrameworkTest {
protected:
    CommandLineTest() {
        MakeVrMovie(LocationOf("object.mov"), {ObjectNode{}}, {.scenery = true});
        MakeVrMovie(LocationOf("panorama.mov"), {PanoramaNode{}}, {.scenery = true});
        MakeVrMovie(LocationOf("tour.mov"),
                    {PanoramaNode{.id = 1, .hotSpots = {examples::LinkHotSpot(1, 2)}},
                     ObjectNode{.id = 2}});
    }

    // Runs in the test's folder. `through` is a program that goes on to run ours.
    [[nodiscard]] ToolRun Run(const Words& arguments, const Words& through = {}) const {
        // Lets env change the folder for the child alone, so relative names such as out.mov
        // resolve there and the test process stays where it is.
        Words command{"env", "--chdir", Folder()};
        // Placed between env and the program, so that the wrapper receives the program and its
        // arguments as its own last words.
        command.insert(command.end(), through.begin(), through.end());
        command.emplace_back(kProgram);
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunTool(command);
    }

    // Answers the bytes of out.mov.
    Bytes Export(const std::string& command, const std::string& source, Words options = {}) const {
        // Puts the three fixed words ahead of the options, as in "flatten panorama.mov out.mov
        // --no-blur".
        options.insert(options.begin(), {command, source, "out.mov"});
        const ToolRun run = Run(options);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, "Wrote out.mov\n");
        EXPECT_EQ(run.errors, "");
        return ReadFile(PathOf("out.mov"));
    }

    [[nodiscard]] DecodedFrame Preview() const {
        // The preview is the second video stream, after the movie's own pictures; at(0) throws if
        // nothing was decoded.
        return DecodeFrames(PathOf("out.mov"), "v:1").at(0);
    }

    // The run must fail with one line about the file, and leave the folder as it was.
    void ExpectRefusal(const Words& arguments, const std::string& file, const std::string& words,
                       const Words& through = {}, int status = 1) const {
        SCOPED_TRACE(testing::PrintToString(through) + testing::PrintToString(arguments));
        // Puts an old file at the destination before the listing is taken, so that an overwritten,
        // removed or additional file shows up below.
        WriteFile(PathOf("out.mov"), ToBytes("older"));
        const Words before = FileNames();
        const ToolRun run = Run(arguments, through);
        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.output, "");
        // The pattern allows no line feed before the last character, so a second line of errors
        // fails the test. The line has to end in a negative code in brackets, such as (-47).
        EXPECT_THAT(run.errors, AllOf(StartsWith("zarv-export: " + file + ": "), HasSubstr(words),
                                      testing::MatchesRegex("[^\n]* \\(-[0-9]+\\)\n")));
        EXPECT_EQ(FileNames(), before);
        EXPECT_EQ(ToText(ReadFile(PathOf("out.mov"))), "older");
    }
};

TEST_F(CommandLineTest, WrongUsageExitsWith2) {
    // Rows cover a missing or unknown command, a missing destination, values that are not
    // accepted, --no-preview given to split, and --data-rate together with --dialog. Wrong usage
    // exits with 2, whereas a file that is refused exits with 1.
    for (const Words& arguments : std::vector<Words>{
             {},
             {"squash", "object.mov", "out.mov"},
             {"flatten", "object.mov"},
             {"flatten", "object.mov", "out.mov", "--preview-divisor", "3"},
             {"flatten", "object.mov", "out.mov", "--quality", "1025"},
             {"flatten", "object.mov", "out.mov", "--codec", "motion"},
             {"split", "tour.mov", "out.mov", "--no-preview"},
             {"object", "object.mov", "out.mov", "--block-size", "5"},
             {"object", "object.mov", "out.mov", "--data-rate", "-1"},
             {"object", "object.mov", "out.mov", "--data-rate", "9", "--dialog"},
         }) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(arguments);
        EXPECT_THAT(run.errors, EndsWith("(see --help)\n"));
    }
    EXPECT_THAT(Run({"--version"}).output, StartsWith("zarv-export "));
    EXPECT_THAT(Run({"split", "--help"}).output, HasSubstr("--no-target-myself"));
}

TEST_F(CommandLineTest, FlattenOptionsReachThePreview) {
    // The baseline: the next two exports change one option each and are compared with it.
    const Bytes plain = Export("flatten", "panorama.mov");
    // No divisor was given, so the default of 4 applies: 192 / 4 = 48. With a divisor of 2 it is
    // 96 further down.
    EXPECT_EQ(Preview().height, 8 * 24 / 4);
    EXPECT_NE(Export("flatten", "panorama.mov", {"--no-blur"}), plain);
    EXPECT_GT(Export("flatten", "panorama.mov", {"--quality", "1000"}).size(), plain.size());

    Export("flatten", "panorama.mov", {"--preview-divisor", "2", "--codec", "png"});
    EXPECT_EQ(Preview().height, 8 * 24 / 2);
    // Prints one codec name for each video stream, in stream order, so the preview's codec is the
    // second line and is gone with --no-preview.
    const Words listCodecs{"-select_streams",   "v",   "-show_entries",
                           "stream=codec_name", "-of", "csv=p=0",
                           PathOf("out.mov")};
    EXPECT_EQ(Ffprobe(listCodecs), "mjpeg\npng\n");

    Export("flatten", "panorama.mov", {"--no-preview"});
    EXPECT_EQ(Ffprobe(listCodecs), "mjpeg\n");

    // The names also try an extension in capitals and the longer spelling of the JPEG one.
    for (const char* picture : {"sky.PNG", "sky.jpeg"}) {
        Ffmpeg({"-f", "lavfi", "-i", "color=0x3060C0:40x30", "-frames:v", "1", PathOf(picture)});
        Export("flatten", "panorama.mov", {"--preview-picture", picture});
        const DecodedFrame preview = Preview();
        // A supplied picture keeps its own 40 by 30 size; the divisor is not applied to it.
        EXPECT_EQ(preview.width, 40) << picture;
        EXPECT_EQ(preview.height, 30) << picture;
        // Samples the middle of a plain picture, and allows a difference of 10 because JPEG does
        // not keep colours exactly.
        EXPECT_THAT(preview.At(20, 15), IsNearColour(Colour{0x30, 0x60, 0xC0}, 10)) << picture;
    }
}

TEST_F(CommandLineTest, ObjectOptionsReachTheCompressor) {
    const auto sizeWith = [&](const Words& options) {
        return Export("object", "object.mov", options).size();
    };
    // The reference for both comparisons: lowering the quality, or setting a data rate of 100 in
    // place of 0, has to make the file smaller than this.
    const std::size_t best = sizeWith({"--quality", "1023", "--data-rate", "0"});
    EXPECT_LT(sizeWith({"--quality", "300", "--data-rate", "0"}), best);
    EXPECT_LT(sizeWith({"--quality", "1023", "--data-rate", "100"}), best);

    Export("object", "object.mov", {"--block-size", "1", "--codec", "raw"});
    EXPECT_EQ(ProbePackets(PathOf("out.mov"), "v:0").size(), 18U);
    // With 18 pictures of 32 by 24 pixels, raw storage at two bytes a pixel takes 27648 bytes, so
    // a larger file shows that the frames were not compressed.
    EXPECT_GT(sizeWith({"--block-size", "1", "--codec", "raw"}), 18U * 32 * 24 * 2);
}

TEST_F(CommandLineTest, ASplitNamesWhatItWrote) {
    // The extension is dropped from the given name, the space becomes an underscore, and the
    // node's number or HS is appended.
    EXPECT_EQ(Run({"split", "tour.mov", "My Tour.mov"}).output,
              "Wrote My_Tour_001.mov\nWrote My_Tour_002.mov\nWrote My_Tour_HS.html\n");
    EXPECT_THAT(ToText(ReadFile(PathOf("My_Tour_HS.html"))),
                AllOf(HasSubstr("T<myself>"), HasSubstr("CONTROLLER=true")));
    // Paired with the check on b_001.mov below: the same text must be absent after --no-flatten.
    EXPECT_THAT(ToText(ReadFile(PathOf("My_Tour_001.mov"))), HasSubstr("vask"));

    EXPECT_EQ(
        Run({"split", "tour.mov", "b", "--no-flatten", "--no-controller", "--no-target-myself"})
            .status,
        0);
    // Without the "myself" target the page names the second node's file instead.
    EXPECT_THAT(ToText(ReadFile(PathOf("b_HS.html"))),
                AllOf(HasSubstr("\"b_002.mov\"\n"), HasSubstr("CONTROLLER=false")));
    EXPECT_THAT(ToText(ReadFile(PathOf("b_001.mov"))), Not(HasSubstr("vask")));

    EXPECT_EQ(Run({"split", "tour.mov", "c", "--no-page"}).output,
              "Wrote c_001.mov\nWrote c_002.mov\n");
    // Relies on the run just above having written c_001.mov and c_002.mov.
    ExpectRefusal({"split", "tour.mov", "c", "--no-overwrite"}, "c", "(-47)");
    ExpectRefusal({"split", "tour.mov", "a\\b"}, "a\\b", "backslash");

    // The first node's movie stays, and is not replaced by the second's.
    const auto numberedOne = [](AtomContainer information, AtomContainer /*sample*/) {
        // Gives the second node the first one's number, so that both movies would be called
        // twins_001.mov.
        StoredRecord<NodeHeaderRecord>::Find(information).Set(&NodeHeaderRecord::nodeID, 1);
    };
    MakeVrMovie(LocationOf("twins.mov"),
                {PanoramaNode{.id = 1}, ObjectNode{.id = 2, .adjust = numberedOne}});
    const ToolRun twins = Run({"split", "twins.mov", "twins"});
    EXPECT_EQ(twins.status, 1);
    EXPECT_EQ(twins.errors,
              "zarv-export: twins.mov: two nodes would be written under one name, or a track or "
              "frame that a VR movie needs is missing (-2010)\n");
    EXPECT_THAT(ToText(ReadFile(PathOf("twins_001.mov"))), HasSubstr("obje"));
}

TEST_F(CommandLineTest, ABadSourceIsExplained) {
    const Bytes whole = ReadFile(PathOf("object.mov"));
    WriteFile(PathOf("empty.mov"), {});
    WriteFile(PathOf("cut.mov"), std::span(whole).first(whole.size() - 100));
    WriteFile(PathOf("text.mov"), ToBytes("Dear reader, this is a letter."));
    // Opening a pipe for reading normally waits until someone writes to it, so the program has to
    // notice what kind of file this is instead of hanging.
    ASSERT_EQ(mkfifo(PathOf("pipe.mov").c_str(), 0600), 0);
    MakeVrMovie(LocationOf("noisy.mov"), {ObjectNode{}}, {.soundTrack = true});
    // Takes the bytes now, because ExpectRefusal overwrites out.mov with its own old contents.
    const Bytes flattened = Export("flatten", "object.mov");
    WriteFile(PathOf("cut-data.mov"), std::span(flattened).first(flattened.size() / 2));

    // Rows are command, source and words expected in the message. The last five sources are sound
    // movies in themselves but of the wrong kind for the command.
    const std::vector<std::array<std::string, 3>> cases{
        {"flatten", "missing.mov", "no such file"},
        {"flatten", "empty.mov", "not a movie"},
        {"object", "cut.mov", "cut short"},
        {"flatten", "cut-data.mov", "cut short"},
        {"split", "text.mov", "not a movie"},
        {"flatten", "pipe.mov", "not an ordinary file"},
        {"flatten", "noisy.mov", "sound"},
        {"flatten", "tour.mov", "one panorama or one object"},
        {"split", "object.mov", "several nodes"},
        {"object", "panorama.mov", "one object"},
        {"object", "tour.mov", "one object"},
    };
    for (const auto& [command, source, words] : cases) {
        ExpectRefusal({command, source, "out.mov"}, source, words);
    }
}

TEST_F(CommandLineTest, ABadDestinationOrSettingIsExplained) {
    std::filesystem::create_directory(PathOf("folder"));
    // A relative link beside its target, so writing to link.mov would go through to object.mov,
    // the source of the export.
    std::filesystem::create_symlink("object.mov", PathOf("link.mov"));
    ExpectRefusal({"flatten", "object.mov", "nowhere/out.mov"}, "nowhere/out.mov", "folder");
    ExpectRefusal({"split", "tour.mov", "nowhere/out.mov"}, "nowhere/out.mov", "folder");
    ExpectRefusal({"object", "object.mov", "folder"}, "folder", "not an ordinary file");
    ExpectRefusal({"flatten", "object.mov", "link.mov"}, "link.mov", "the source itself");
    ExpectRefusal({"object", "object.mov", "out.mov", "--codec", "none"}, "out.mov", "'none'");
    ExpectRefusal({"object", "object.mov", "out.mov", "--dialog"}, "object.mov", "terminal");

    const auto withPicture = [](const std::string& picture) {
        return Words{"flatten", "panorama.mov", "out.mov", "--preview-picture", picture};
    };
    ExpectRefusal(withPicture("missing.jpg"), "missing.jpg", "no such file");
    // An existing file of the wrong format is named in the message, rather than the movie being
    // flattened.
    ExpectRefusal(withPicture("tour.mov"), "tour.mov", "not a JPEG");
}

// Limits the size of every file that the program writes, as a full disk would. Its messages go
// through a pipe, which the limit does not reach.
Words WithFileSizeLimit(std::size_t bytes) {
    // Descriptor 3 keeps the real output, the program's errors go into the pipe, and cat, which
    // runs without the limit, passes them on to the error stream. With pipefail the status is the
    // program's and not cat's. The final "bash" only fills $0, so that the words appended by Run
    // become "$@".
    return {"bash", "-c",
            "set -o pipefail; exec 3>&1; prlimit --fsize=" + std::to_string(bytes) +
                " \"$@\" 2>&1 >&3 3>&- | cat >&2",
            "bash"};
}

TEST_F(CommandLineTest, AFullDiskLeavesTheDestinationAlone) {
    for (const std::string command : {"flatten", "object"}) {
        // An unlimited run gives the exact size, from which the limits are derived: nothing at
        // all, half, and one byte too few.
        const std::size_t size = Export(command, "object.mov").size();
        for (const std::size_t limit : {std::size_t{0}, size / 2, size - 1}) {
            ExpectRefusal({command, "object.mov", "out.mov"}, "out.mov", "the disk is full",
                          WithFileSizeLimit(limit));
        }
        // So the last refusal was at the last byte.
        EXPECT_EQ(Run({command, "object.mov", "out.mov"}, WithFileSizeLimit(size)).status, 0);
        // A limit of exactly the file's size is enough, so the export never writes beyond its
        // final length, not even for a while.
        EXPECT_EQ(ReadFile(PathOf("out.mov")).size(), size);
    }
    ExpectRefusal({"split", "tour.mov", "out.mov"}, "out.mov", "the disk is full",
                  WithFileSizeLimit(1000));
}

TEST_F(CommandLineTest, ASignalCancelsPartWay) {
    // 60 by 10 views of 160 by 120 pixels keep the export busy long enough for the signal to
    // arrive before it is done.
    MakeVrMovie(LocationOf("slow.mov"), {ObjectNode{.columns = 60, .rows = 10}},
                {.frameWidth = 160, .frameHeight = 120});
    // exec keeps the process number, and $$ inside the brackets is still that of the outer shell,
    // so the signal reaches the exporter. The loop waits for the draft file and gives up once the
    // process has gone, as kill -0 then fails.
    for (const std::string signal : {"INT", "TERM"}) {
        // Sends the signal to the process that the shell becomes, once its output has appeared.
        const std::string script =
            "(until compgen -G '.zarv-export-*' >/dev/null; do kill -0 $$ || "
            "exit; done; kill -" +
            signal + " $$) & exec \"$@\"";
        // Both signals end in status 130, and the draft that triggered the signal must be gone,
        // since the folder is compared with its earlier listing.
        ExpectRefusal({"object", "slow.mov", "out.mov"}, "out.mov", "cancelled",
                      {"bash", "-c", script, "bash"}, 130);
    }
}

TEST_F(CommandLineTest, AnInstalledCopyRunsOnItsOwn) {
    // Installs into the test's own folder, so the copy lies away from the build.
    ASSERT_EQ(RunTool({"cmake", "--install", ZARV_BUILD_DIR, "--prefix", PathOf("opt")}).status, 0);
    const std::string installed = PathOf("opt/bin/zarv-export");
    // No library may be resolved from the build folder, or the copy would stop working once that
    // is gone.
    EXPECT_THAT(RunTool({"ldd", installed}).output, Not(HasSubstr(ZARV_BUILD_DIR)));
    // These runs bypass Run and its change of folder, hence the full paths.
    EXPECT_EQ(RunTool({installed, "object", PathOf("object.mov"), PathOf("out.mov")}).status, 0);
    EXPECT_EQ(RunTool({installed, "split", PathOf("tour.mov"), PathOf("out.mov")}).status, 0);
    EXPECT_THAT(ToText(ReadFile(PathOf("out_HS.html"))), StartsWith("<!"));
}

}  // namespace
}  // namespace movara::zarv
