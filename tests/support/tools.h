// Other programs, above all ffmpeg and ffprobe as readers that share no code with ours.
#pragma once

#include "tests/support/framework_test.h"

namespace movara {

struct ToolRun {
    int status = 0;  // 128 + the signal for a program that was killed
    std::string output;
    std::string errors;
};

// Runs a program without a shell and without input.
ToolRun RunTool(const std::vector<std::string>& command);

// Both fail the test unless the tool exits with 0, and answer its standard output.
std::string Ffmpeg(std::vector<std::string> arguments);
std::string Ffprobe(std::vector<std::string> arguments);

// A stream is named as ffmpeg does: "1" is the second track, "v:0" the first video track.

// A sample of a media, whatever the track's edits show of it.
struct Packet {
    std::int64_t time = 0;
    std::int64_t duration = 0;
    std::int64_t offset = 0;
    std::int64_t size = 0;
    bool isKeyFrame = false;
};
std::vector<Packet> ProbePackets(const Path& movie, const std::string& stream);

// One checksum for each decoded frame that the track shows.
std::vector<std::string> FrameChecksums(const Path& movie, const std::string& stream);

// The decoded sound, as 16-bit samples.
Bytes DecodeSound(const Path& movie, const std::string& stream = "a:0");

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};
void PrintTo(const Colour& colour, std::ostream* out);

struct DecodedFrame {
    int width = 0;
    int height = 0;
    Bytes rgb;

    [[nodiscard]] Colour At(int x, int y) const;
};

// The frames that a video track shows, or the one of a picture file.
std::vector<DecodedFrame> DecodeFrames(const Path& file, const std::string& stream = "v:0");

MATCHER_P2(IsNearColour, wanted, tolerance, "") {
    return std::abs(arg.red - wanted.red) <= tolerance &&
           std::abs(arg.green - wanted.green) <= tolerance &&
           std::abs(arg.blue - wanted.blue) <= tolerance;
}

}  // namespace movara
