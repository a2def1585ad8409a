// What both fuzzers share: the plug-in that lies beside them, and a folder for each process.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "tests/fuzz/entries.h"

namespace movara::zarv::fuzz {

inline const std::filesystem::path& ProcessFolder() {
    static const std::filesystem::path kFolder = [] {
        std::string name = std::filesystem::temp_directory_path() / "zarv-fuzz-XXXXXX";
        if (mkdtemp(name.data()) == nullptr) std::abort();
        std::atexit([] { std::filesystem::remove_all(ProcessFolder()); });
        return std::filesystem::path(name);
    }();
    return kFolder;
}

// The plug-in is found as the host finds it, so that a copy of the build can be run while the build
// changes.
inline void StartFuzzing() {
    std::error_code unknown;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
    UsePlugIn(host::RegisterPlugIn(program.parent_path() / "../lib"));
    ProcessFolder();
}

}  // namespace movara::zarv::fuzz
