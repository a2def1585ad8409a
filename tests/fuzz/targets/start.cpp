// What both fuzzers do before their first input.
#include "tests/fuzz/targets/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    movara::zarv::fuzz::StartFuzzing();
    return 0;
}
