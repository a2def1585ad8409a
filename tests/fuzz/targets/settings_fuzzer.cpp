// Takes each input as a settings container.
#include "tests/fuzz/targets/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const movara::Byte* data, std::size_t size) {
    using namespace movara::zarv::fuzz;
    RunSettings({data, size}, ProcessFolder());
    return 0;
}
