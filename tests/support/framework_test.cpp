/*
 * Provides the base fixture, with a fresh folder per test and a check for leftovers at its end,
 * along with helpers that read, write and convert bytes. The PrintTo overloads are found by the
 * test library when it reports a failed comparison. The folder's path is set in the constructor,
 * and everything that takes a file name resolves it against that path.
 */
#include "tests/support/framework_test.h"

#include <cstdlib>
#include <fstream>

#include "framework/controls.h"
#include "platform/media.h"
#include "platform/tracks.h"

namespace movara {

void PrintTo(Result code, std::ostream* out) {
    *out << static_cast<int>(code);
}

void PrintTo(FourCC code, std::ostream* out) {
    *out << '\'' << ToText(code) << '\'';
}

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << '{' << rect.top << ", " << rect.left << ", " << rect.bottom << ", " << rect.right
         << '}';
}

FrameworkTest::FrameworkTest() {
    // mkdtemp replaces the six X's in place, so the name must be a writable string. It returns
    // null on failure, which Required turns into an error.
    std::string name = std::filesystem::temp_directory_path() / "zarv-test-XXXXXX";
    folder_ = Required(mkdtemp(name.data()), Result::InputOutput);
}

FrameworkTest::~FrameworkTest() {
    // Reset comes first, so that what the controls themselves hold is not mistaken for something
    // the test left alive.
    controls::Reset();
    EXPECT_EQ(controls::DescribeWhatIsAlive(), "");
    std::filesystem::remove_all(folder_);
}

FileSpec FrameworkTest::LocationOf(std::string_view name) const {
    return controls::LocationOfPath(PathOf(name));
}

std::vector<std::string> FrameworkTest::FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        names.push_back(entry.path().filename());
    }
    // The directory iterator promises no order, and tests compare the list as a whole.
    std::ranges::sort(names);
    return names;
}

Bytes ReadFile(const Path& path) {
    Bytes bytes(std::filesystem::file_size(path));
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    return bytes;
}

void WriteFile(const Path& path, std::span<const Byte> bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Flushing brings a failed write to light here; the stream's destructor would swallow it.
    Require(file.flush().good(), Result::InputOutput);
}

Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

Bytes ToBytes(std::span<const Byte> bytes) {
    return {bytes.begin(), bytes.end()};
}

std::string ToText(std::span<const Byte> bytes) {
    return {bytes.begin(), bytes.end()};
}

// "0A ff" gives 10 and 255. An odd last digit counts as a byte of its own, so "123" gives 0x12 and
// 0x03.
Bytes FromHex(std::string_view digits) {
    std::string packed(digits);
    std::erase(packed, ' ');
    Bytes bytes;
    for (std::size_t at = 0; at < packed.size(); at += 2) {
        bytes.push_back(static_cast<Byte>(std::stoi(packed.substr(at, 2), nullptr, 16)));
    }
    return bytes;
}

void AppendFrameBeyondFile(Track track) {
    constexpr std::uint64_t kFarOffset = 100'000'000;
    constexpr std::uint32_t kSize = 10;
    constexpr Time kDuration = 60;
    Media media = Track_GetMedia(track);
    const OwnedBlock description = MakeBlock();
    // Borrows the description of the media's first sample, so the track must already have one.
    Check(Media_GetSampleDescription(media, 1, description.get()));
    Check(Media_BeginEdits(media));
    Time added = 0;
    // Only a reference is added and no data is written: the media now claims 10 bytes at offset
    // 100,000,000. The call returns the new sample's media time in added.
    Check(Media_AddSampleReference(media, kFarOffset, kSize, kDuration, description.get(), 1,
                                   SampleFlags::KeyFrame, &added));
    Check(Media_EndEdits(media));
    // Adding to the media does not show the sample yet. This places it at the track's present end,
    // at normal speed.
    Check(Track_InsertMedia(track, Track_GetDuration(track), added, kDuration, kFixedOne));
}

}  // namespace movara
