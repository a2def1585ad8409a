// What a host or a test can tell the framework. A plug-in never sees this header.
// Unlike the calls of platform/, these throw `Failure`.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/components.h"
#include "platform/dialogs.h"
#include "platform/files.h"

#pragma GCC visibility push(default)

namespace movara::controls {

// ---- Components

struct PlugInComponent {
    ComponentDescription description;
    std::filesystem::path library;  // loaded now, and kept until the process ends
    std::string dispatcher;         // the exported symbol
    std::filesystem::path resourceFile;
};

// `ComponentNotFound` when the library or its dispatcher cannot be loaded.
Component RegisterComponent(const PlugInComponent& component);

// Hides a component from searches and keeps it from being opened, until `Reset`.
void WithdrawComponent(Component component);

// ---- Files

// The location has the path's folder by identifier, and its last step as the name. The folder must
// exist (`FolderNotFound`); the item need not.
FileSpec LocationOfPath(const std::filesystem::path& path);
std::filesystem::path PathOfLocation(const FileSpec& location);

// ---- Dialogs

// Until one of the next two is called, every dialog is cancelled at once.

// Dialogs are worked by a person at the terminal, which is taken only while one is up. Throws
// `NoDialogEvents` when there is no terminal.
void UseTerminalForDialogs();

struct ItemView {
    bool enabled = false;
    std::int16_t value = 0;
    std::string text;
};

// What a person would have before them.
struct DialogView {
    std::string title;
    std::map<ItemNumber, ItemView> items;
    ItemNumber focus = kNoItem;
    std::string screen;  // lines of UTF-8
    int alerts = 0;      // sounded since the script began
};

// Is asked for each event of the front dialog. No value cancels the dialog.
using DialogScript = std::function<std::optional<Event>(const DialogView& view)>;
void UseScriptForDialogs(DialogScript script);

// The open-file dialog offers only this file, and chooses it if the filter lets it through.
void AnswerOpenFileDialogWith(const std::filesystem::path& file);

// ---- What the framework has done since `Reset`

// The preferences that a compressor was last given, also if it has been closed since. No value: no
// compressor was given any.
std::optional<std::uint32_t> LastCompressorPreferences();

// The look-ups by time or by sample number in the sample tables of all media, and the entries of
// their tables that they examined.
struct SampleLookUps {
    std::int64_t lookUps = 0;
    std::int64_t entriesExamined = 0;
};
SampleLookUps CountSampleLookUps();

// ---- The machine as tests want it

// No value: the system does not have the attribute.
void SetSystemAttribute(FourCC attribute, std::optional<std::int32_t> value);

// Stops the clock at this count. Waiting moves it on without delay.
void SetTickCount(std::uint32_t ticks);

// From now on, only so many more bytes of blocks can be had from each pool.
void SetFreeMemory(std::size_t ordinaryBytes, std::size_t temporaryBytes);

enum class Fault {
    Allocation,     // fails with `OutOfMemory`
    FileOperation,  // fails with `DiskFull` when it writes, else with `InputOutput`
};

// Fails the n-th such operation from now, once; 0 fails none.
void FailAt(Fault fault, long n);

// True from `FailAt` until that operation has come.
bool IsFaultPending(Fault fault) noexcept;

// Counts one operation, and tells whether it is the one to fail.
bool TakeFault(Fault fault) noexcept;

enum class Alive { Block, Lock, Movie, Instance, OpenFile, World, Sequence, Region, Dialog };

long CountAlive(Alive kind);

// Such as "2 blocks, 1 movies"; empty when nothing is alive.
std::string DescribeWhatIsAlive();

// Undoes every control but the registration of components.
void Reset();

}  // namespace movara::controls

#pragma GCC visibility pop
