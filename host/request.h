#pragma once

#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "platform/images.h"

namespace movara::host {

enum class Command { Flatten, Split, Object };

// New data for one of a component's own settings: the atom of a type under the one that holds its
// settings, or at the root.
struct SettingChange {
    FourCC parent = FourCC::None;
    FourCC type = FourCC::None;
    std::vector<Byte> data;
};

// What the command line asks for. Whatever it does not name keeps the component's default.
struct Request {
    Command command = Command::Flatten;
    std::filesystem::path source;
    std::filesystem::path destination;
    std::vector<SettingChange> changes;
    std::optional<FourCC> codecType;
    std::optional<Quality> quality;
    std::optional<std::uint32_t> dataRate;
    std::optional<std::filesystem::path> previewPicture;
    bool showDialog = false;
};

enum class ExitStatus { Success = 0, Failed = 1, WrongUsage = 2, Cancelled = 130 };

// Answers a status instead when it has printed the help, the version or what is wrong.
std::variant<Request, ExitStatus> ParseCommandLine(int argc, const char* const* argv);

}  // namespace movara::host
