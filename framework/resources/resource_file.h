// An open resource file.
#pragma once

#include <memory>
#include <optional>

#include "framework/resources/contents.h"

namespace movara {

class ResourceFile : NonCopyable {
public:
    // A component's own file. Like its library, it is read once and kept until the process ends.
    explicit ResourceFile(ComponentInstance instance);

    // The resource fork of a file that exists. A fork that was never written is empty.
    ResourceFile(const FileSpec& location, Permission permission);

    [[nodiscard]] bool WritesSameForkAs(const ResourceFile& other) const;

    // Look-ups throw `ResourceNotFound`. Indices count from 1.
    [[nodiscard]] const DialogLayout& LayoutOf(ResourceID dialog) const;
    [[nodiscard]] CountedString ListString(ResourceID list, int index) const;
    [[nodiscard]] std::int16_t Count(FourCC type) const;
    Block FetchByID(FourCC type, ResourceID id);
    Block FetchByIndex(FourCC type, int index);

    void Add(Block data, FourCC type, ResourceID id, std::string_view name);

    [[nodiscard]] bool Owns(Block block) const;

    // Both take a block that the file owns.
    void MarkChanged(Block block);
    OwnedBlock Detach(Block block);

    // Does nothing unless something has changed.
    void Save();

private:
    struct Entry {
        Resource resource;
        OwnedBlock block;      // null until it is fetched
        bool changed = false;  // the block is newer than the resource

        Block Fetch();
        void TakeInChanges();
    };

    void Hold(std::shared_ptr<const ResourceContents> contents);
    Entry& EntryOf(Block block);

    std::shared_ptr<const ResourceContents> contents_;
    std::vector<Entry> entries_;
    std::optional<FileSpec> writableFork_;  // none for a file that is only read
    bool unsaved_ = false;
};

// `ResourceNotFound` while the empty file is current.
ResourceFile& CurrentResourceFile();

}  // namespace movara
