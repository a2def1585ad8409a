/*
 * Asks for a file by letting the user walk through folders in a modal dialog, or answers at once
 * with a preset path. ListFolder ends the names of folders in a slash, and Browse relies on that
 * slash to tell whether a choice opens a folder or ends the dialog. One dialog serves throughout,
 * refilled by ShowFolder. Offer applies the caller's filter both when files are listed and when
 * the reply is made.
 */
#include "framework/controls.h"
#include "framework/core/reset.h"
#include "framework/dialogs/dialog.h"
#include "platform/catalog.h"

namespace movara {
namespace {

namespace fs = std::filesystem;

// These are places in the items of Layout(), counted from 1, and must change with them.
constexpr ItemNumber kFolderItem = 3;
constexpr ItemNumber kListItem = 4;
constexpr int kWidth = 62;

constexpr std::string_view kParentFolder = "../";

// Once set, it answers every later request until a reset.
std::optional<fs::path> presetAnswer;

const OnReset kReset([] { presetAnswer.reset(); });

DialogLayout Layout() {
    return {.title = "Choose a File",
            .width = kWidth,
            .height = 18,
            .items = {
                {ItemType::Button, {17, 40, 10}, "OK"},
                {ItemType::Button, {17, 52, 10}, "Cancel"},
                {ItemType::StaticText, {0, 0, kWidth}},
                {ItemType::List, {1, 0, kWidth, 14}},
                {ItemType::StaticText,
                 {15, 0, kWidth},
                 "Only files that can be used are listed. Return opens a folder."},
            }};
}

// The reply for this file, which is not chosen unless the filter lets it through.
OpenFileReply Offer(const fs::path& path, FileFilterProc filter) {
    FileSpec file = controls::LocationOfPath(path);
    CatalogInfo info{.name = &file.name,
                     .volume = file.volume,
                     .index = CatalogInfo::kItemByName,
                     .folder = file.folder};
    if (File_GetItemInfo(&info) != Result::Ok || info.IsFolder()) return {};
    // A filter that returns true leaves the file out.
    if (filter && filter(&info)) return {};
    return {.chosen = true, .fileType = info.fileType, .file = file};
}

// The way up, the files and then the folders, which end in a slash. Hidden items are left out, and
// so is whatever cannot be read.
std::vector<std::string> ListFolder(const fs::path& folder, FileFilterProc filter) {
    std::vector<std::string> names;
    std::error_code error;
    // On an error the iterator becomes the end, so a folder that cannot be read lists nothing
    // instead of throwing.
    for (fs::directory_iterator entry(folder, error); entry != end(entry); entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name.starts_with('.')) continue;
        // This follows symbolic links, so a link to a folder is listed as a folder.
        if (entry->is_directory(error)) {
            names.push_back(name + '/');
        } else if (entry->is_regular_file(error) && Offer(entry->path(), filter).chosen) {
            names.push_back(name);
        }
    }
    std::ranges::sort(names, {}, [](const std::string& name) {
        // False sorts before true, which puts files ahead of folders.
        return std::pair(name.ends_with('/'), std::string_view(name));
    });
    // Added after sorting so that it stays first. The root has no way up.
    if (folder != folder.root_path()) names.emplace(names.begin(), kParentFolder);
    return names;
}

// The end of a long path says the most.
std::string Shortened(const std::string& path) {
    constexpr std::string_view kGap = "...";
    if (path.size() <= kWidth) return path;
    // A path of 70 characters loses its first 11 and gains 3 dots, which makes 62 again.
    return std::string(kGap) + path.substr(path.size() - kWidth + kGap.size());
}

void ShowFolder(DialogRecord& dialog, const fs::path& folder, FileFilterProc filter) {
    std::vector<std::string> names = ListFolder(folder, filter);
    // Starts below the way up, so that Return does not leave the folder at once. If the way up is
    // the only line, SetChoices brings the 1 back to 0.
    const int firstInFolder = !names.empty() && names.front() == kParentFolder ? 1 : 0;
    dialog.Item(kFolderItem).SetText(Shortened(folder));
    dialog.Item(kListItem).SetChoices(std::move(names), firstInFolder);
    dialog.SetFocus(kListItem);
}

OpenFileReply Browse(FileFilterProc filter) {
    std::error_code error;
    fs::path folder = fs::current_path(error);
    if (error) folder = "/";

    DialogRecord dialog(Layout());
    ShowFolder(dialog, folder, filter);
    // Any other hit, be it OK or the list itself, acts on the chosen line. When events run out the
    // step answers with the cancel button, which ends the loop too.
    while (dialog.RunModalStep(nullptr) != kCancelItem) {
        const ItemRecord& list = dialog.Item(kListItem);
        if (list.choices.empty()) continue;
        const std::string name = list.choices[list.value];
        if (!name.ends_with('/')) return Offer(folder / name, filter);
        // "/home" and "docs/" join to "/home/docs/", whose parent is "/home/docs". Without
        // dropping the slash, the next way up would stay in the same folder.
        folder = name == kParentFolder ? folder.parent_path() : (folder / name).parent_path();
        ShowFolder(dialog, folder, filter);
    }
    return {};
}

}  // namespace

void File_AskForFileToOpen(FileFilterProc filter, std::int16_t /*typeCount*/, Unused,
                           OpenFileReply* reply) noexcept {
    // The reply is cleared first, so a failure further on leaves it saying that nothing was
    // chosen.
    CatchFailure([&] {
        *Required(reply) = {};
        *reply = presetAnswer ? Offer(*presetAnswer, filter) : Browse(filter);
    });
}

void controls::AnswerOpenFileDialogWith(const std::filesystem::path& file) {
    presetAnswer = file;
}

}  // namespace movara
