// Writes the fuzzers' first inputs. Usage: zarv-fuzz-seeds MOVIE-FOLDER SETTINGS-FOLDER
#include <cstdio>

#include "platform/result.h"
#include "tests/fuzz/targets/fuzz_folder.h"

int main(int argc, char** argv) {
    using namespace movara;
    if (argc != 3) {
        std::fputs("Usage: zarv-fuzz-seeds MOVIE-FOLDER SETTINGS-FOLDER\n", stderr);
        return 2;
    }
    // Has to precede WriteSeeds, which exports through the registered components. Both folders
    // must already exist, as WriteSeeds creates neither of them.
    zarv::fuzz::StartFuzzing();
    const Result result = CatchFailure([&] { zarv::fuzz::WriteSeeds(argv[1], argv[2]); });
    if (result == Result::Ok) return 0;
    // Exits with 1 here, apart from the 2 for wrong usage.
    std::fprintf(stderr, "zarv-fuzz-seeds: cannot write the seeds (%d)\n",
                 static_cast<int>(result));
    return 1;
}
