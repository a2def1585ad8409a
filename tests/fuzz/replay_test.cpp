// The fuzzers' seeds, and every input with which a fuzzer once found a fault, run as the fuzzers
// run them. Under the sanitizers a fault comes back as a report; anywhere, as a crash or something
// left alive.
#include "tests/fuzz/entries.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

std::vector<std::string> InputsFor(const char* fuzzer) {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(Path(ZARV_TESTS_DIR "/fuzz/regressions") / fuzzer)) {
        const std::string name = entry.path().filename();
        if (!name.starts_with('.')) names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

class EntriesTest : public FrameworkTest {
protected:
    EntriesTest() {
        fuzz::UsePlugIn({FlattenerComponent(), SplitterComponent(), ObjectExporterComponent()});
    }
};

class ReplayTest : public EntriesTest, public testing::WithParamInterface<std::string> {
protected:
    [[nodiscard]] static Bytes Input(const char* fuzzer) {
        return ReadFile(Path(ZARV_TESTS_DIR "/fuzz/regressions") / fuzzer / GetParam());
    }
};

using MovieFileTest = ReplayTest;
using SettingsTest = ReplayTest;

TEST_P(MovieFileTest, RunsAsTheFuzzerRanIt) {
    fuzz::RunMovieFile(Input("movie"), Folder());
    EXPECT_THAT(FileNames(), testing::IsEmpty());
}

TEST_P(SettingsTest, RunsAsTheFuzzerRanIt) {
    fuzz::RunSettings(Input("settings"), Folder());
    EXPECT_THAT(FileNames(), testing::IsEmpty());
}

// The seeds are whole movies and the components' own settings, and take every path that an export
// can take without a fault, so the entries must leave nothing behind for them either.
TEST_F(EntriesTest, EverySeedRunsAsTheFuzzersRunIt) {
    const Path movies = PathOf("movies");
    const Path settings = PathOf("settings");
    const Path work = PathOf("work");
    for (const Path& folder : {movies, settings, work}) std::filesystem::create_directory(folder);
    fuzz::WriteSeeds(movies, settings);

    std::vector<std::string> names;
    for (const auto& seed : std::filesystem::directory_iterator(movies)) {
        names.push_back(seed.path().filename());
        fuzz::RunMovieFile(ReadFile(seed.path()), work);
    }
    // The makers' movies, and what each component wrote from them.
    EXPECT_THAT(names, testing::IsSupersetOf({"tour.mov", "cylinder-1.mov", "cylinder-1-flat.mov",
                                              "tour-split_001.mov", "object-object.mov"}));

    names.clear();
    for (const auto& seed : std::filesystem::directory_iterator(settings)) {
        names.push_back(seed.path().filename());
        fuzz::RunSettings(ReadFile(seed.path()), work);
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("compressor", "flattener", "object-exporter",
                                                     "splitter"));
    EXPECT_TRUE(std::filesystem::is_empty(work));
}

const auto kNamed = [](const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::ranges::replace_if(
        name, [](char c) { return std::isalnum(c) == 0; }, '_');
    return name;
};

// A fuzzer may have found nothing yet.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MovieFileTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SettingsTest);

INSTANTIATE_TEST_SUITE_P(Kept, MovieFileTest, testing::ValuesIn(InputsFor("movie")), kNamed);
INSTANTIATE_TEST_SUITE_P(Kept, SettingsTest, testing::ValuesIn(InputsFor("settings")), kNamed);

}  // namespace
}  // namespace movara::zarv
