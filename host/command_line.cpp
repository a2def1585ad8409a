/*
 * Turns the command line into a request for one of three export commands. Each command declares
 * its options, and their callbacks write into the request while CLI11 parses, so the request has
 * to exist before the declarations and outlive the parse. Exporter settings are recorded as a list
 * of changes, each with a parent, a type and big-endian bytes, while files, codec, quality and
 * data rate have fields of their own. An option that is not given records no change. The outcome
 * is either the filled request or the status to exit with.
 */
#include <CLI/CLI.hpp>

#include "host/request.h"
#include "platform/byte_order.h"

namespace movara::host {
namespace {

constexpr FourCC kFlattenerSettings = "VRWe"_cc;
constexpr FourCC kSplitterSettings = "VRSp"_cc;
// The parent for a setting that lies in no container, such as the block size of the object
// command.
constexpr FourCC kAtRoot = FourCC::None;

// The type of the number decides how many bytes are stored, so callers name it: a divisor of 4 as
// std::uint16_t becomes the bytes 0 and 4, while a plain int would take up four bytes.
template <typename Number>
void Change(Request& request, FourCC parent, FourCC type, Number value) {
    std::vector<Byte> data(sizeof value);
    StoreBigEndian(data.data(), value);
    request.changes.push_back({parent, type, std::move(data)});
}

// Declares one command, whose options fill in the request.
class CommandOptions {
public:
    CommandOptions(CLI::App& app, Request& request, Command command, const char* name,
                   const char* summary)
        : options_(*app.add_subcommand(name, summary)), request_(request) {
        // Runs when the user has given this subcommand, which is how the request learns the
        // command.
        options_.callback([&request, command] { request.command = command; });
    }

    void Files(const char* sourceHelp, const char* destinationHelp) {
        // The blank replaces the type and the REQUIRED note that CLI11 would print in the help. An
        // empty text would count as none and bring them back.
        options_.add_option("SOURCE", request_.source, sourceHelp)->required()->option_text(" ");
        options_.add_option("DEST", request_.destination, destinationHelp)
            ->required()
            ->option_text(" ");
    }

    // An option that turns off a setting of one byte.
    CLI::Option* Off(const char* name, FourCC parent, FourCC type, const char* help) {
        // Captures the request itself and not `this`, because the CommandOptions object is gone by
        // the time the command line is parsed.
        const auto turnOff = [&request = request_, parent, type] {
            Change<Byte>(request, parent, type, 0);
        };
        return options_.add_flag_callback(name, turnOff, help)->option_text(" ");
    }

    // Callers have to name Value, which cannot be deduced from a lambda. The option is returned so
    // that checks and exclusions can be chained to it.
    template <typename Value>
    CLI::Option* With(const char* name, const char* valueName, const char* help,
                      const std::function<void(const Value&)>& take) {
        return options_.add_option_function<Value>(name, take, help)->option_text(valueName);
    }

    void Compression(const char* codecHelp, const char* qualityHelp) {
        With<std::string>("--codec", "CODE", codecHelp, [&request = request_](std::string code) {
            if (code.empty() || code.size() > sizeof(FourCC)) {
                throw CLI::ValidationError("--codec", "a code has one to four characters");
            }
            // Short codes are padded with blanks and the first character goes into the highest
            // byte: "png" becomes "png ", or 0x706E6720.
            code.resize(sizeof(FourCC), ' ');
            request.codecType = LoadBigEndian<FourCC>(reinterpret_cast<const Byte*>(code.data()));
        });
        // CLI11 runs the check before the callback, so a quality out of range does not reach the
        // request.
        With<int>("--quality", "0..1024", qualityHelp, [&request = request_](int quality) {
            request.quality = quality;
        })->check(CLI::Range(0, static_cast<int>(kLosslessQuality)));
    }

    CLI::Option* Dialog() {
        return options_
            .add_flag("--dialog", request_.showDialog,
                      "Review the settings in a dialog before the export")
            ->option_text(" ");
    }

private:
    CLI::App& options_;
    Request& request_;
};

void DeclareFlatten(CLI::App& app, Request& request) {
    CommandOptions command(app, request, Command::Flatten, "flatten",
                           "Write a one-node movie so that it can be viewed while it loads");
    command.Files("A VR movie of one panorama or one object", "The movie to write");
    // Kept so that --preview-picture can exclude it: a picture makes no sense without a preview.
    CLI::Option* noPreview = command.Off("--no-preview", kFlattenerSettings, "Prev"_cc,
                                         "Add no low-resolution preview to a panorama");
    command
        .With<int>("--preview-divisor", "2|4",
                   "Make the preview a half or a quarter as wide (default 4)",
                   [&](int divisor) {
                       Change<std::uint16_t>(request, kFlattenerSettings, "PRes"_cc, divisor);
                   })
        ->check(CLI::IsMember({2, 4}));
    command.Off("--no-blur", kFlattenerSettings, "Blur"_cc, "Do not soften the preview");
    command
        .With<std::string>("--preview-picture", "FILE",
                           "Use this JPEG, PNG or PICT as a cylinder's preview",
                           [&](const std::string& file) {
                               // The settings get just a byte of 1. The path stays in the request,
                               // from which the exporter's file dialog is answered later.
                               request.previewPicture = file;
                               Change<Byte>(request, kFlattenerSettings, "IPre"_cc, 1);
                           })
        ->excludes(noPreview);
    command.Compression("Preview codec: jpeg (default), png, raw or SVQ1",
                        "Preview quality; higher is larger (default 256)");
    command.Dialog();
}

// The flags here each set one byte to 0, and leaving them out keeps the exporter's own values.
// Unlike the other two commands, a split offers no codec or quality.
void DeclareSplit(CLI::App& app, Request& request) {
    CommandOptions command(app, request, Command::Split, "split",
                           "Write one movie per node, and a page that shows them");
    command.Files("A VR movie of several nodes",
                  "Names the output: tour.mov gives tour_001.mov and so on, and tour_HS.html");
    command.Off("--no-page", kSplitterSettings, "Ghtm"_cc, "Write no HTML page");
    command.Off("--no-overwrite", kSplitterSettings, "Owfi"_cc,
                "Stop rather than replace a node movie");
    command.Off("--no-flatten", kSplitterSettings, "Usef"_cc,
                "Write plain movies, without viewing order or preview");
    command.Off("--no-controller", kSplitterSettings, "Shco"_cc, "Hide the viewer's control bar");
    command.Off("--no-target-myself", kSplitterSettings, "Tgtm"_cc,
                "Let links open a new page, not turn the same viewer");
    command.Dialog();
}

void DeclareObject(CLI::App& app, Request& request) {
    CommandOptions command(app, request, Command::Object, "object",
                           "Compress an object's views against their neighbours");
    command.Files("A second-generation VR movie of one object", "The movie to write");
    command
        .With<int>("--block-size", "1..4", "The most frames decoded to show one view (default 3)",
                   [&](int size) { Change<std::uint32_t>(request, kAtRoot, "bsiz"_cc, size); })
        ->check(CLI::Range(1, 4));
    command.Compression("Codec of the views: SVQ1 (default), jpeg, png or raw",
                        "Quality of the views; higher is larger (default 512)");
    // A 64-bit value can hold the full unsigned 32-bit range, and lets the check refuse a negative
    // rate instead of seeing it wrapped.
    CLI::Option* dataRate =
        command
            .With<std::int64_t>("--data-rate", "BYTES_PER_SECOND",
                                "Lower the quality to keep to this (default 92160; 0: no limit)",
                                [&](std::int64_t rate) { request.dataRate = rate; })
            ->check(CLI::Range(std::int64_t{0}, std::int64_t{UINT32_MAX}));

    // The dialog takes its rate from the target size.
    command.Dialog()->excludes(dataRate);
}

}  // namespace

std::variant<Request, ExitStatus> ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app("Exports VR movies: panoramas and objects linked by hot spots.", "zarv-export");
    app.set_version_flag("--version", "zarv-export " ZARV_VERSION);
    // Exactly one subcommand is needed; none at all is a usage error.
    app.require_subcommand(1);
    app.footer("Run 'zarv-export SUBCOMMAND --help' for its options.");
    app.get_formatter()->column_width(26);
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("zarv-export: ") + error.what() + " (see --help)\n";
    });

    Request request;
    DeclareFlatten(app, request);
    DeclareSplit(app, request);
    DeclareObject(app, request);
    // Subcommands copy the app's footer when they are added, and its hint would be pointless in
    // their own help. The empty filter selects all declared subcommands, not just the parsed ones.
    for (CLI::App* command : app.get_subcommands({})) command->footer("");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version, with exit code 0, so these end in success.
        // exit() prints the help, the version or the failure message.
        return app.exit(error) == 0 ? ExitStatus::Success : ExitStatus::WrongUsage;
    }
    return request;
}

}  // namespace movara::host
