// What the fuzzers run for each input, and what the tests run again for each input that once found
// a fault. A fault shows itself as a crash, a report of a sanitizer, or an abort when anything is
// left alive in the framework; a component that refuses the input is no fault.
#pragma once

#include <filesystem>
#include <span>

#include "host/plug_in.h"
#include "platform/types.h"

namespace movara::zarv::fuzz {

// The components of the plug-in, registered through the framework as the host registers them.
// Aborts unless all three are there.
void UsePlugIn(const host::PlugIn& plugIn);

// Takes the bytes as a movie file, and has each component validate it and, where it is valid,
// export it. The folder must be empty; it is left empty.
void RunMovieFile(std::span<const Byte> bytes, const std::filesystem::path& folder);

// Takes the bytes as a settings container, and hands it to each component and to the standard
// compressor. Each exporter that takes it answers its settings, and exports a small movie made for
// it.
void RunSettings(std::span<const Byte> bytes, const std::filesystem::path& folder);

// The small movies of the example makers that the fuzzers start from, and the components' own
// settings, one file each.
void WriteSeeds(const std::filesystem::path& movies, const std::filesystem::path& settings);

}  // namespace movara::zarv::fuzz
