// Takes each input as a movie file.
#include "tests/fuzz/targets/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const movara::Byte* data, std::size_t size) {
    using namespace movara::zarv::fuzz;
    RunMovieFile({data, size}, ProcessFolder());
    return 0;
}
