/*
 * Keeps the open resource files under small reference numbers, with one of them current. Opening a
 * file makes it current and remembers the one before, and closing it goes back along that chain.
 * Fetching, counting and adding use the current file alone, while calls that are given a block
 * look for its owner among all open files. Results pass through `resourceError`, which
 * `Res_GetLastError` reads.
 */
#include "framework/core/call_boundary.h"
#include "framework/core/census.h"
#include "framework/files/whole_files.h"
#include "framework/resources/resource_file.h"

namespace movara {
namespace {

// Stands for no file at all, so real references begin at 1.
constexpr ResourceFileRef kEmptyFile = 0;

struct Opening {
    template <typename... Source>
    explicit Opening(const Source&... source) : file(source...) {}

    ResourceFile file;
    ResourceFileRef previous = kEmptyFile;  // current again when this one closes
    Counted<Alive::OpenFile> counted;
};

// Holds the openings by pointer, so a `ResourceFile&` from here stays valid while other files open
// and close.
std::map<ResourceFileRef, std::unique_ptr<Opening>> openings;
ResourceFileRef current = kEmptyFile;

ResourceFileRef MakeCurrent(std::unique_ptr<Opening> opening) {
    // Takes the lowest free number: with 1 and 3 open, the new file gets 2. The number of a closed
    // file can thus come back for another one.
    ResourceFileRef reference = kEmptyFile + 1;
    while (openings.contains(reference)) ++reference;
    opening->previous = current;
    openings.emplace(reference, std::move(opening));
    return current = reference;
}

ResourceFile& OwnerOf(Block resource) {
    Required(resource);
    for (const auto& [reference, opening] : openings) {
        // The block need not come from the current file.
        if (opening->file.Owns(resource)) return opening->file;
    }
    Fail(Result::ResourceNotFound);
}

}  // namespace

ResourceFile& CurrentResourceFile() {
    Require(current != kEmptyFile, Result::ResourceNotFound);
    return openings.at(current)->file;
}

Result Res_GetLastError() noexcept {
    return resourceError.Get();
}

ResourceFileRef Res_GetCurrentFile() noexcept {
    resourceError.Set(Result::Ok);
    return current;
}

void Res_UseFile(ResourceFileRef file) noexcept {
    // Zero is accepted and leaves no file current. For an unknown reference the current file stays
    // as it is.
    const bool isOpen = file == kEmptyFile || openings.contains(file);
    if (isOpen) current = file;
    resourceError.Set(isOpen ? Result::Ok : Result::FileNotOpen);
}

Result Res_CreateResourceFile(const FileSpec* location, FourCC creator, FourCC type,
                              Script) noexcept {
    return resourceError.Run([&] {
        // An existing item is left untouched, and the call still succeeds.
        if (!ItemExists(*Required(location))) CreateFile(*location, creator, type);
    });
}

ResourceFileRef Res_OpenResourceFile(const FileSpec* location, Permission permission) noexcept {
    return resourceError.Answer(
        [&] {
            auto opening = std::make_unique<Opening>(*Required(location), permission);
            for (const auto& [reference, other] : openings) {
                // Two openings that write the same fork would overwrite each other's changes. The
                // new file is not registered yet, so a refusal just drops it.
                Require(!opening->file.WritesSameForkAs(other->file), Result::FileBusy);
            }
            return MakeCurrent(std::move(opening));
        },
        kNoResourceFile);
}

Result Res_CloseResourceFile(ResourceFileRef file) noexcept {
    return resourceError.Run([&] {
        // Takes the opening out of the map but keeps it alive in `node` until the call ends, so it
        // can still be saved.
        const auto node = openings.extract(file);
        Require(!node.empty(), Result::FileNotOpen);
        Opening& closed = *node.mapped();
        for (const auto& [reference, opening] : openings) {
            // Closes the gap in the chain. If 3 leads to 2 and 2 to 1, closing 2 makes 3 lead to
            // 1. Otherwise closing 3 would make current a number that is closed or belongs to
            // another file.
            if (opening->previous == file) opening->previous = closed.previous;
        }
        if (current == file) current = closed.previous;
        // Saving comes last, so even if it fails the file is closed and the chain is in order.
        closed.file.Save();
    });
}

ResourceFileRef Comp_OpenOwnResFile(ComponentInstance instance) noexcept {
    return resourceError.Answer([&] { return MakeCurrent(std::make_unique<Opening>(instance)); },
                                kNoResourceFile);
}

Result Comp_CloseOwnResFile(ResourceFileRef file) noexcept {
    return Res_CloseResourceFile(file);
}

Block Res_FetchById(FourCC type, ResourceID id) noexcept {
    return resourceError.Answer([&] { return CurrentResourceFile().FetchByID(type, id); });
}

Block Res_FetchByIndex(FourCC type, std::int16_t index) noexcept {
    return resourceError.Answer([&] { return CurrentResourceFile().FetchByIndex(type, index); });
}

std::int16_t Res_CountOfType(FourCC type) noexcept {
    return resourceError.Answer([&]() -> std::int16_t {
        // Without a current file the count is zero and no error, unlike a fetch, which fails.
        return current == kEmptyFile ? 0 : CurrentResourceFile().Count(type);
    });
}

Result Res_TakeOverHandle(Block resource) noexcept {
    // `release` gives up ownership without disposing, so the block lives on and belongs to the
    // caller.
    return resourceError.Run([&] { std::ignore = OwnerOf(resource).Detach(resource).release(); });
}

Result Res_ReleaseHandle(Block resource) noexcept {
    // Here the owner that `Detach` returns is dropped at once, and the block goes with it.
    return resourceError.Run([&] { OwnerOf(resource).Detach(resource); });
}

Result Res_AddNewEntry(Block data, FourCC type, ResourceID id, const CountedString* name) noexcept {
    return resourceError.Run([&] {
        // Tested here because `CurrentResourceFile` would report `ResourceNotFound` instead.
        Require(current != kEmptyFile, Result::PermissionDenied);
        Required(data);
        for (const auto& [reference, opening] : openings) {
            // A block that belongs to an open file, current or not, is refused, as it would get
            // two owners.
            Require(!opening->file.Owns(data), Result::BadParameter);
        }
        CurrentResourceFile().Add(data, type, id, name ? name->View() : "");
    });
}

Result Res_MarkChanged(Block resource) noexcept {
    return resourceError.Run([&] { OwnerOf(resource).MarkChanged(resource); });
}

Result Res_WriteEntryNow(Block resource) noexcept {
    // Saves the owner's whole file, not just this entry.
    return resourceError.Run([&] { OwnerOf(resource).Save(); });
}

Result Res_FetchListString(CountedString* text, ResourceID list, std::int16_t index) noexcept {
    // The text is emptied first, so a failed lookup leaves an empty string and not an old one.
    return resourceError.Run([&] {
        *Required(text) = {};
        *text = CurrentResourceFile().ListString(list, index);
    });
}

Result Comp_GetResourceString(ComponentInstance instance, CountedString* text, ResourceID list,
                              std::int16_t index) noexcept {
    // The instance's file is opened for this call only. It gets no reference, and the current file
    // does not change.
    return resourceError.Run([&] {
        *Required(text) = {};
        *text = ResourceFile(instance).ListString(list, index);
    });
}

}  // namespace movara
