/*
 * Converts between catalog entries, folder IDs and colon-separated path texts. AskCatalog is the
 * base: FindFolderID steps through a folder's items with it, and GetFolderLocation asks it about a
 * folder itself, which lets GetFullPathBlock climb from a file to its volume. Paths from aliases
 * are put together from the names stored in the alias, without the catalog. Full paths and texts
 * for a given width lose their middle when they are too long.
 */
#include "library/files/folder_paths.h"

#include "platform/byte_order.h"
#include "platform/kit/counted_strings.h"
#include "platform/kit/handle_locker.h"
#include "platform/text.h"

namespace movara::zarv {
namespace {

constexpr CountedString kColon(":");

std::string_view TextOf(Block block) {
    const std::span<const Byte> bytes = BytesOf(block);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void Prepend(Block path, const CountedString& text) {
    Check(Text_ReplaceInBlock(path, 0, nullptr, 0, text.characters.data(), text.length));
}

// The head, the mark and the tail must fit in a counted string together.
CountedString WithoutMiddle(std::string_view text, std::size_t head, char mark, std::size_t tail) {
    CountedString shortened(text.substr(0, head));
    AppendCountedString(shortened, CountedString({&mark, 1}));
    AppendCountedString(shortened, CountedString(text.substr(text.size() - tail)));
    return shortened;
}

CountedString ShortenedTo(std::size_t limit, std::string_view text) {
    // A limit of 0 gives an empty text here, which also keeps limit - 1 from wrapping around
    // below. For a limit of 10 the head gets 4 characters, the mark 1 and the tail 5.
    if (text.size() <= limit || limit == 0) return CountedString(text.substr(0, limit));
    const std::size_t head = (limit - 1) / 2;
    return WithoutMiddle(text, head, kEllipsis, limit - 1 - head);
}

// How many characters from `first` on stay narrower than `width` together.
template <typename Iterator>
std::size_t CountNarrowerThan(int width, Iterator first, std::size_t most) {
    std::size_t count = 0;
    for (int sum = 0; count < most; ++count, ++first) {
        // The sum must stay below the width: with characters of width 6 and a limit of 18, the
        // count is 2. The tail is measured with reverse iterators, from the end.
        sum += Text_MeasureChar(*first);
        if (sum >= width) break;
    }
    return count;
}

// The part and a colon; nothing for a part that is empty or cannot be read.
CountedString AliasPathStep(Alias alias, std::int16_t index) {
    CountedString step;
    if (File_GetAliasNamePart(alias, index, &step) != Result::Ok || step.length == 0) return {};
    AppendCountedString(step, kColon);
    return step;
}

bool IsVolumeAlias(Alias alias) {
    const std::span<const Byte> bytes = BytesOf(alias);
    return bytes.size() >= sizeof(FourCC) &&
           LoadBigEndian<FourCC>(bytes.data()) == kVolumeAliasMark;
}

}  // namespace

std::optional<CatalogItem> AskCatalog(VolumeRef volume, FolderID folder, int index) {
    Require(index <= INT16_MAX, Result::LimitExceeded);
    CountedString name;
    CatalogInfo info{.name = &name,
                     .volume = volume,
                     .index = static_cast<std::int16_t>(index),
                     .folder = folder};
    const Result result = File_GetItemInfo(&info);
    // Past the last item this result is the normal end of a walk, so it is no failure; others are
    // thrown.
    if (result == Result::FileNotFound) return std::nullopt;
    Check(result);
    // The name is a local variable, so the returned copy must not keep a pointer to it.
    info.name = nullptr;
    return CatalogItem{{volume, info.parent, name}, info};
}

// The search runs to the catalog's end and not to a count taken before it, which another program's
// new file would make too small.
FolderID FindFolderID(const FileSpec& folder) {
    // A volume's own entry has no parent folder to search, and its ID is the constant of the root.
    if (folder.folder == kParentOfRoot) return kRootFolder;
    FolderID found = kNoFolder;
    CatchFailure([&] {
        for (int index = 1; const auto item = AskCatalog(folder.volume, folder.folder, index);
             ++index) {
            if (item->info.IsFolder() &&
                Text_StringsMatch(&item->location.name, &folder.name, true, true)) {
                found = item->info.folder;
                return;
            }
        }
    });
    return found;
}

FileSpec GetFolderLocation(const FileSpec& file) {
    const auto folder = AskCatalog(file.volume, file.folder, CatalogInfo::kFolderItself);
    return Required(folder, Result::FileNotFound)->location;
}

OwnedBlock GetFullPathBlock(const FileSpec& location, bool trailingColon) {
    OwnedBlock path = MakeBlock();
    if (trailingColon || location.folder == kParentOfRoot) Prepend(path.get(), kColon);
    Prepend(path.get(), location.name);
    // The path grows at its front: a.mov, Tours:a.mov, Disk:Tours:a.mov. The climb ends at the
    // volume, whose parent is kParentOfRoot.
    for (FileSpec step = location; step.folder != kParentOfRoot;) {
        step = GetFolderLocation(step);
        Prepend(path.get(), kColon);
        Prepend(path.get(), step.name);
    }
    return path;
}

CountedString GetFullPathText(const FileSpec& location, std::size_t limit, bool trailingColon) {
    OwnedBlock path;
    CatchFailure([&] { path = GetFullPathBlock(location, trailingColon); });
    if (!path) return location.name;
    return ShortenedTo(std::min(limit, CountedString::kCapacity), TextOf(path.get()));
}

CountedString GetAliasPathText(Alias alias, bool withServerParts) {
    CountedString path;
    if (withServerParts) {
        AppendCountedString(path, AliasPathStep(alias, kAliasZoneName));
        AppendCountedString(path, AliasPathStep(alias, kAliasServerName));
    }
    AppendCountedString(path, AliasPathStep(alias, kAliasVolumeName));

    CountedString belowVolume;
    for (std::int16_t index = 0; index < INT16_MAX; ++index) {
        // Parts count from the target upward, so each goes before those collected so far: Tours:,
        // then Movies:Tours:. An empty or unreadable part ends the walk.
        CountedString step = AliasPathStep(alias, index);
        if (step.length == 0) break;
        // For a volume alias part 0 is the volume's name, already appended above.
        if (index == 0 && IsVolumeAlias(alias)) continue;
        AppendCountedString(step, belowVolume);
        belowVolume = step;
    }
    AppendCountedString(path, belowVolume);
    return path;
}

CountedString TruncateTextToWidth(Block text, std::int16_t width, char ellipsis) {
    constexpr std::size_t kLongestHead = 127;
    constexpr std::size_t kLongestTail = 128;

    const HandleLocker lock(text);
    const std::string_view whole = TextOf(text);
    if (whole.size() <= CountedString::kCapacity &&
        Text_MeasureText(whole.data(), 0, whole.size()) <= width) {
        return CountedString(whole);
    }
    const int half = width / 2;
    // With a width of 100 and an ellipsis of 10, the head stays below 40 and the tail below 50,
    // together less than 100.
    const std::size_t head = CountNarrowerThan(half - Text_MeasureChar(ellipsis), whole.begin(),
                                               std::min(whole.size(), kLongestHead));
    // One character is reserved for the ellipsis, and taking the head off the text's size keeps
    // the tail from repeating characters of the head.
    const std::size_t roomForTail = std::min(whole.size(), CountedString::kCapacity - 1) - head;
    const std::size_t tail =
        CountNarrowerThan(half, whole.rbegin(), std::min(roomForTail, kLongestTail));
    return WithoutMiddle(whole, head, ellipsis, tail);
}

}  // namespace movara::zarv
