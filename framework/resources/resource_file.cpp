/*
 * Serves typed resources from a parsed text form, read either from a component's own file or from
 * the fork of an ordinary file. The parsed contents are shared and constant, while each open file
 * keeps its own list of entries, whose blocks are made at the first fetch. Edits happen in those
 * blocks: the caller marks a block as changed, and saving copies its bytes back into the entry,
 * merges the entries into the fork's text and replaces the fork.
 */
#include "framework/resources/resource_file.h"

#include <cstdio>

#include "framework/components/registry.h"
#include "framework/core/limits.h"
#include "framework/files/locations.h"
#include "framework/files/open_file.h"
#include "framework/files/system_calls.h"
#include "framework/files/whole_files.h"

namespace movara {
namespace {

using SharedContents = std::shared_ptr<const ResourceContents>;

std::string TextOf(Block block) {
    const std::span<const Byte> bytes = BytesOf(block);
    return {bytes.begin(), bytes.end()};
}

std::string ReadText(const FileSpec& location) {
    const auto file = OpenFile::Open(location, Permission::Read);
    // Checked before the string is allocated, so an oversized file is refused without taking up
    // memory for its text.
    Require(file->Size() <= limits::kResourceFileSize, Result::LimitExceeded);
    std::string text(file->Size(), '\0');
    file->Read(0, {reinterpret_cast<Byte*>(text.data()), text.size()});
    return text;
}

// Save relies on the empty answer too: the first save of a file merges its resources into an empty
// text.
std::string ReadFork(const FileSpec& fork) {
    return ItemExists(fork) ? ReadText(fork) : std::string();
}

// Goes through a draft, so that a failure leaves the old resources as they were.
void WriteFork(const FileSpec& fork, std::string_view text) {
    Require(text.size() <= limits::kResourceFileSize, Result::LimitExceeded);
    FileSpec draft = fork;
    // Swapping the last character keeps the length, so the draft's name fits wherever the fork's
    // does: "notes.res" is drafted as "notes.re~" in the same folder. The name must not be empty.
    draft.name.characters[draft.name.length - 1] = '~';
    const std::string draftPath = PathOfItem(draft);
    const std::string forkPath = PathOfItem(fork);

    CreateOrReplaceFile(draft, FourCC::None, FourCC::None);
    ScopeExit undo([&] { unlink(draftPath.c_str()); });
    const auto file = OpenFile::Open(draft, Permission::Write);
    file->Write(0, BytesOfText(text));
    // Flushed before the rename, so that a failure here still finds the old fork under its own
    // name.
    file->Flush();
    SystemCall(Access::Writes, [&] { return std::rename(draftPath.c_str(), forkPath.c_str()); });
    // Dismissed last, because until the rename has succeeded the draft is still there to be
    // removed.
    undo.Dismiss();
}

SharedContents Parse(std::string_view text) {
    return std::make_shared<ResourceContents>(ParseResourceText(text));
}

SharedContents ContentsOfComponentFile(const std::filesystem::path& path) {
    static std::map<std::string, SharedContents> known;
    Require(!path.empty(), Result::FileNotFound);
    // If reading or parsing throws, a null entry stays in the map, and the next call for this path
    // tries again. Keys are compared as text, so two spellings of one path are parsed separately.
    SharedContents& contents = known[path.native()];
    if (!contents) contents = Parse(ReadText(LocationOfItem(path)));
    return contents;
}

// The reference points into the map, so it is good for as long as the contents are held.
template <typename Value>
const Value& LookUp(const std::map<ResourceID, Value>& values, ResourceID id) {
    const auto found = values.find(id);
    Require(found != values.end(), Result::ResourceNotFound);
    return found->second;
}

}  // namespace

ResourceFile::ResourceFile(ComponentInstance instance) {
    Hold(ContentsOfComponentFile(ResourceFileOf(instance)));
}

ResourceFile::ResourceFile(const FileSpec& location, Permission permission) {
    // A fork may be used as its file may, which opening the file finds out.
    OpenFile::Open(location, permission);
    const FileSpec fork = ResourceForkOf(location);
    Hold(Parse(ReadFork(fork)));
    // Add and MarkChanged test this field rather than a permission. A component's file leaves it
    // empty and so refuses both.
    if (permission != Permission::Read) writableFork_ = fork;
}

// A file that is open for reading alone has no writable fork and matches nothing, not even itself.
bool ResourceFile::WritesSameForkAs(const ResourceFile& other) const {
    return writableFork_ && other.writableFork_ &&
           PathOfItem(*writableFork_) == PathOfItem(*other.writableFork_);
}

const DialogLayout& ResourceFile::LayoutOf(ResourceID dialog) const {
    return LookUp(contents_->dialogs, dialog);
}

CountedString ResourceFile::ListString(ResourceID list, int index) const {
    const std::vector<std::string>& strings = LookUp(contents_->stringLists, list);
    // Index 1 is strings[0]; 0 and anything past the end count as not found.
    Require(index >= 1 && index <= std::ssize(strings), Result::ResourceNotFound);
    return CountedString(strings[index - 1]);
}

std::int16_t ResourceFile::Count(FourCC type) const {
    const auto count = std::ranges::count_if(
        entries_, [&](const Entry& entry) { return entry.resource.type == type; });
    // The count covers added and detached entries too. More than 32767 of one type is an error
    // rather than a wrapped number.
    Require(std::in_range<std::int16_t>(count), Result::LimitExceeded);
    return static_cast<std::int16_t>(count);
}

Block ResourceFile::FetchByID(FourCC type, ResourceID id) {
    for (Entry& entry : entries_) {
        if (entry.resource.type == type && entry.resource.id == id) return entry.Fetch();
    }
    Fail(Result::ResourceNotFound);
}

Block ResourceFile::FetchByIndex(FourCC type, int index) {
    for (Entry& entry : entries_) {
        // The index is counted down at entries of the right type alone, since && skips the
        // decrement for others. With index 2, the first match leaves 1 and the second reaches 0
        // and is fetched. An index of 0 starts below the goal and ends in ResourceNotFound.
        if (entry.resource.type == type && --index == 0) return entry.Fetch();
    }
    Fail(Result::ResourceNotFound);
}

void ResourceFile::Add(Block data, FourCC type, ResourceID id, std::string_view name) {
    Require(writableFork_.has_value(), Result::PermissionDenied);
    for (const Entry& entry : entries_) {
        Require(entry.resource.type != type || entry.resource.id != id, Result::NameInUse);
    }
    entries_.push_back({.resource = {type, id, std::string(name)}, .changed = true});
    // Ownership passes here, after the checks and the insertion, so when Add throws the caller
    // still owns the block.
    entries_.back().block.reset(data);
    unsaved_ = true;
}

bool ResourceFile::Owns(Block block) const {
    return std::ranges::any_of(entries_,
                               [&](const Entry& entry) { return entry.block.get() == block; });
}

void ResourceFile::MarkChanged(Block block) {
    Require(writableFork_.has_value(), Result::PermissionDenied);
    EntryOf(block).changed = unsaved_ = true;
}

OwnedBlock ResourceFile::Detach(Block block) {
    Entry& entry = EntryOf(block);
    // Edits are copied into the resource before the block leaves, so a later Save still writes
    // them. The entry stays, and another fetch makes a new block from that copy.
    entry.TakeInChanges();
    return std::move(entry.block);
}

void ResourceFile::Save() {
    if (!unsaved_) return;
    std::vector<Resource> resources;
    for (Entry& entry : entries_) {
        entry.TakeInChanges();
        resources.push_back(entry.resource);
    }
    // The fork is certain to be set here, since unsaved_ becomes true only in functions that
    // require it. If writing throws, unsaved_ stays true and the entries already hold the new
    // bytes, so Save can be tried again.
    WriteFork(*writableFork_, ReplaceResourcesInText(ReadFork(*writableFork_), resources));
    unsaved_ = false;
}

void ResourceFile::Hold(SharedContents contents) {
    contents_ = std::move(contents);
    for (const Resource& resource : contents_->resources) entries_.push_back({resource});
}

ResourceFile::Entry& ResourceFile::EntryOf(Block block) {
    return *std::ranges::find(entries_, block,
                              [](const Entry& entry) { return entry.block.get(); });
}

// Later fetches get the same block, so callers see each other's edits. The entry keeps ownership
// until Detach.
Block ResourceFile::Entry::Fetch() {
    if (!block) block = MakeBlock(BytesOfText(resource.data));
    return block.get();
}

void ResourceFile::Entry::TakeInChanges() {
    // An entry that was not fetched, or was detached, has a null block; the flag keeps TextOf away
    // from it.
    if (changed) resource.data = TextOf(block.get());
    changed = false;
}

}  // namespace movara
