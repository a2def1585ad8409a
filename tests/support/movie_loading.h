// Loads a movie as a host does. Apart from the fixture, so that the fuzzers can share it.
#pragma once

#include <filesystem>

#include "platform/movies.h"

namespace movara {

OwnedMovie LoadMovie(const std::filesystem::path& path);

}  // namespace movara
