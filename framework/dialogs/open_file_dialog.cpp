#include "framework/controls.h"
#include "framework/core/reset.h"
#include "platform/catalog.h"

namespace movara {
namespace {

std::optional<std::filesystem::path> presetAnswer;

const OnReset kReset([] { presetAnswer.reset(); });

OpenFileReply Offer(FileSpec file, FileFilterProc filter) {
    CatalogInfo info{.name = &file.name,
                     .volume = file.volume,
                     .index = CatalogInfo::kItemByName,
                     .folder = file.folder};
    Check(File_GetItemInfo(&info));
    if (info.IsFolder() || (filter && filter(&info))) return {};
    return {.chosen = true, .fileType = info.fileType, .file = file};
}

}  // namespace

void File_AskForFileToOpen(FileFilterProc filter, std::int16_t /*typeCount*/, Unused,
                           OpenFileReply* reply) {
    CatchFailure([&] {
        *Required(reply) = {};
        if (presetAnswer) *reply = Offer(controls::LocationOfPath(*presetAnswer), filter);
    });
}

void controls::AnswerOpenFileDialogWith(const std::filesystem::path& file) {
    presetAnswer = file;
}

}  // namespace movara
