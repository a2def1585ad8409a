/*
 * Runs command-line programs as child processes and turns what they print into values that tests
 * can compare. Requests for packets, checksums, sound or pictures become ffmpeg or ffprobe
 * arguments, pass through one helper that expects exit status 0, and come back as text or raw
 * bytes to parse. That expectation doesn't stop the test, so the parsers also run on the output of
 * a failed tool.
 */
#include "tests/support/tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <sstream>

namespace movara {
namespace {

void CloseCapture(std::FILE* file) {
    std::fclose(file);
}

using Capture = Owned<std::FILE*, CloseCapture>;

// The child wrote through a duplicate of this descriptor, so the size comes from seeking to the
// end, and the rewind is needed before reading.
std::string TextOf(const Capture& capture) {
    std::string text(lseek(fileno(capture.get()), 0, SEEK_END), '\0');
    std::rewind(capture.get());
    text.resize(std::fread(text.data(), 1, text.size(), capture.get()));
    return text;
}

std::string RunQuietly(const std::string& tool, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {tool, "-v", "error"});
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 0) << testing::PrintToString(arguments) << '\n' << run.errors;
    return run.output;
}

// Drops the '#' header lines that framemd5 writes before its records.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.front() != '#') lines.push_back(line);
    }
    return lines;
}

// The options in `format` apply to the output, so they must stand between the input and the final
// "-", which means standard output. Passthrough keeps ffmpeg from repeating or dropping frames to
// even out the rate.
std::string Decode(const Path& file, const std::string& stream, std::vector<std::string> format) {
    format.insert(format.begin(), {"-i", file, "-map", "0:" + stream, "-fps_mode", "passthrough"});
    format.emplace_back("-");
    return Ffmpeg(format);
}

}  // namespace

ToolRun RunTool(const std::vector<std::string>& command) {
    // Files, unlike pipes, can't fill up and block the child, so it's enough to wait for its end
    // and read both afterwards.
    const Capture output(std::tmpfile());
    const Capture errors(std::tmpfile());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const ScopeExit destroy([&] { posix_spawn_file_actions_destroy(&actions); });
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(output.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors.get()), STDERR_FILENO);

    // These pointers borrow from `command`, which must hold at least the program's name; the null
    // ends the list.
    std::vector<char*> words;
    for (const std::string& word : command) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, words.front(), &actions, nullptr, words.data(), environ) != 0) {
        return {127, "", "cannot run " + command.front()};
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A program killed by signal 9 gives 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), TextOf(output),
            TextOf(errors)};
}

std::string Ffmpeg(std::vector<std::string> arguments) {
    return RunQuietly("ffmpeg", std::move(arguments));
}

std::string Ffprobe(std::vector<std::string> arguments) {
    return RunQuietly("ffprobe", std::move(arguments));
}

std::vector<Packet> ProbePackets(const Path& movie, const std::string& stream) {
    std::vector<Packet> packets;
    for (const std::string& line :
         LinesOf(Ffprobe({"-ignore_editlist", "1", "-select_streams", stream, "-show_entries",
                          "packet=dts,duration,size,pos,flags", "-of", "csv=p=0", movie}))) {
        Packet& packet = packets.emplace_back();
        char flag = 0;
        // The order is ffprobe's, with size before offset: "512,256,1034,48,K__" is a key frame at
        // 512, lasting 256, with 1034 bytes at offset 48. A field that isn't a number fails the
        // expectation.
        EXPECT_EQ(std::sscanf(line.c_str(), "%" SCNd64 ",%" SCNd64 ",%" SCNd64 ",%" SCNd64 ",%c",
                              &packet.time, &packet.duration, &packet.size, &packet.offset, &flag),
                  5)
            << line;
        packet.isKeyFrame = flag == 'K';
    }
    return packets;
}

std::vector<std::string> FrameChecksums(const Path& movie, const std::string& stream) {
    std::vector<std::string> checksums = LinesOf(Decode(movie, stream, {"-f", "framemd5"}));
    // The checksum is the last column; without a space, npos + 1 wraps to 0 and the line stays
    // whole.
    for (std::string& line : checksums) line.erase(0, line.rfind(' ') + 1);
    return checksums;
}

Bytes DecodeSound(const Path& movie, const std::string& stream) {
    return ToBytes(Decode(movie, stream, {"-f", "s16le"}));
}

void PrintTo(const Colour& colour, std::ostream* out) {
    *out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ')';
}

Colour DecodedFrame::At(int x, int y) const {
    // Rows follow each other without padding, three bytes a pixel: at width 4, (1, 2) starts at 3
    // * (2 * 4 + 1) = 27.
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
    return {rgb.at(at), rgb.at(at + 1), rgb.at(at + 2)};
}

std::vector<DecodedFrame> DecodeFrames(const Path& file, const std::string& stream) {
    std::istringstream images(
        Decode(file, stream, {"-pix_fmt", "rgb24", "-c:v", "ppm", "-f", "image2pipe"}));
    std::vector<DecodedFrame> frames;
    std::string magic;
    int maximum = 0;
    for (DecodedFrame frame; images >> magic >> frame.width >> frame.height >> maximum;) {
        frame.rgb.resize(std::size_t{3} * frame.width * frame.height);
        // Exactly one whitespace byte parts the header from the pixels; skipping more could
        // swallow pixel bytes that look like whitespace.
        images.ignore().read(reinterpret_cast<char*>(frame.rgb.data()), frame.rgb.size());
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace movara
