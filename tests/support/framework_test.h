// The fixture of every test that touches the framework.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "platform/movies.h"
#include "tests/support/movie_loading.h"

namespace movara {

using Bytes = std::vector<Byte>;
using Path = std::filesystem::path;

void PrintTo(Result code, std::ostream* out);
void PrintTo(FourCC code, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);

// Gives the test an empty folder, and fails it when it leaves anything alive in the framework.
// That check comes after the members of a derived fixture are gone.
class FrameworkTest : public testing::Test {
protected:
    FrameworkTest();
    ~FrameworkTest() override;

    [[nodiscard]] const Path& Folder() const { return folder_; }
    [[nodiscard]] Path PathOf(std::string_view name) const { return folder_ / name; }
    [[nodiscard]] FileSpec LocationOf(std::string_view name) const;

    // Sorted; hidden files too.
    [[nodiscard]] std::vector<std::string> FileNames() const;

private:
    Path folder_;
};

Bytes ReadFile(const Path& path);
void WriteFile(const Path& path, std::span<const Byte> bytes);

Bytes ToBytes(std::string_view text);
Bytes ToBytes(std::span<const Byte> bytes);
std::string ToText(std::span<const Byte> bytes);

// From pairs of hex digits; blanks between them are ignored.
Bytes FromHex(std::string_view digits);

// Ends the track with a frame whose bytes lie far beyond the end of its file, so that a copy of the
// whole track cannot be made.
void AppendFrameBeyondFile(Track track);

}  // namespace movara

#define EXPECT_OK(call) EXPECT_EQ((call), ::movara::Result::Ok)
#define ASSERT_OK(call) ASSERT_EQ((call), ::movara::Result::Ok)
#define EXPECT_THROWS_CODE(statement, code) \
    EXPECT_EQ(::movara::CatchFailure([&] { statement; }), code)
