// What goes wrong, in a user's words.
#pragma once

#include "host/request.h"

namespace movara::host {

// Thrown where the host knows better than a result code what to tell the user.
struct Problem {
    std::filesystem::path file;
    std::string text;
    Result code = Result::Ok;
};

// A code that came from work on this one file.
Problem ProblemWith(const std::filesystem::path& file, Result code);

// A code that an export answered, which may be about any of its files.
Problem ProblemOfExport(const Request& request, Result code);

Problem UnsuitableSource(const Request& request, Result code);

// One line on standard error.
void Print(const Problem& problem);

// A name comes from anybody; its control characters must not reach the terminal.
std::string Printable(std::string text);

}  // namespace movara::host
