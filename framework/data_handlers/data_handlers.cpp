/*
 * Lets callers create, measure and write a file through a data handler component, whose storage is
 * a `DataHandler`. The order of calls matters: `Data_OpenHandler` gives an instance,
 * `Data_BindDataRef` gives it a target, and `Data_BeginWriting` opens that target for the writes
 * and for `Data_StoreMovie`. Sizes can be asked for as soon as there is a target. Failures are
 * thrown inside and come out as a `Result`.
 */
#include "platform/data_handlers.h"

#include "framework/components/registry.h"
#include "framework/core/call_boundary.h"
#include "framework/files/whole_files.h"
#include "framework/movie_files/storing.h"

namespace movara {
namespace {

// A handler's subtype is the type of reference that it takes.
constexpr FourCC kDataHandlerType = "dhlr"_cc;

struct DataHandler {
    [[nodiscard]] const FileSpec& Target() const {
        // Fails until `Data_BindDataRef` has succeeded, so the calls that use the target need no
        // check of their own.
        Require(target.has_value(), Result::BadParameter);
        return *target;
    }

    // Fails with `FileNotOpen` until `Data_BeginWriting` has opened the target.
    [[nodiscard]] OpenFile& File() const { return *Required(file.get(), Result::FileNotOpen); }

    std::optional<FileSpec> target;
    std::shared_ptr<OpenFile> file;  // once writing has begun
    // Set by `Data_BeginWriting` for `Data_StoreMovie`, and meaningful only while `file` is set.
    std::uint64_t sizeBeforeWriting = 0;
};

BuiltInComponent HandlerFor(FourCC dataRefType) {
    return {{.type = kDataHandlerType,
             .subtype = dataRefType,
             .flags = kHandlerCanRead | kHandlerCanWrite},
            DispatchOpenAndClose<DataHandler>};
}

// The two differ only in subtype, which `Data_BindDataRef` reads back to learn how to interpret a
// reference.
const BuiltInComponent kAliasHandler = HandlerFor(kAliasDataRef);
const BuiltInComponent kFileSpecHandler = HandlerFor(kFileSpecDataRef);

DataHandler& HandlerOf(ComponentInstance instance) {
    return *static_cast<DataHandler*>(BuiltInStorageOf(instance, kDataHandlerType));
}

std::uint64_t SizeOfTarget(const DataHandler& handler) {
    // While writing, the open file is asked, without opening the target a second time. Otherwise
    // the target is opened for reading just for this question.
    if (handler.file) return handler.file->Size();
    return OpenFile::Open(handler.Target(), Permission::Read)->Size();
}

}  // namespace

Result Data_NewAliasRef(const FileSpec* location, DataRef* dataRef,
                        std::uint32_t /*flags*/) noexcept {
    return File_MakeAliasRecord(nullptr, location, dataRef);
}

Component Data_FindHandlerComponent(DataRef dataRef, FourCC dataRefType,
                                    std::uint32_t abilities) noexcept {
    if (!dataRef || dataRefType == FourCC::None) return nullptr;
    // With the same bits as flags and mask, a handler must have every ability asked for, and its
    // other flags do not matter. Asking for reading alone thus also finds a handler that can
    // write.
    const ComponentDescription pattern{.type = kDataHandlerType,
                                       .subtype = dataRefType,
                                       .flags = abilities,
                                       .flagsMask = abilities};
    return Comp_FindNext(nullptr, &pattern);
}

Result Data_OpenHandler(DataRef dataRef, FourCC dataRefType, Unused, Unused, Unused,
                        std::uint32_t abilities, ComponentInstance* handler) noexcept {
    // The reference serves only to find the handler. The new instance has no target until
    // `Data_BindDataRef` is called.
    return Comp_OpenInstanceChecked(Data_FindHandlerComponent(dataRef, dataRefType, abilities),
                                    handler);
}

Result Data_BindDataRef(ComponentInstance handler, DataRef dataRef) noexcept {
    return CatchFailure([&] {
        DataHandler& self = HandlerOf(handler);
        ComponentDescription description;
        Check(Comp_GetDescription(handler, &description, nullptr, nullptr, nullptr));
        // Replaces the whole state: a file being written is let go and the remembered size returns
        // to 0. The location is worked out first, so a bad reference leaves the old state in
        // place.
        self = {.target = LocationOfDataRef(dataRef, description.subtype)};
    });
}

Result Data_ConvertRef(ComponentInstance handler, FourCC dataRefType, DataRef* converted) noexcept {
    return CatchFailure([&] {
        // An alias is the one form that a target can be converted to.
        Require(dataRefType == kAliasDataRef, Result::BadParameter);
        return File_MakeAliasRecord(nullptr, &HandlerOf(handler).Target(), converted);
    });
}

Result Data_CreateTarget(ComponentInstance handler, FourCC creator, bool replace) noexcept {
    return CatchFailure([&] {
        const FileSpec& target = HandlerOf(handler).Target();
        if (replace) return CreateOrReplaceFile(target, creator, FourCC::None);
        const Result created = File_Create(&target, creator, FourCC::None, Script::System);
        // Without `replace`, a file that already exists is kept as it is and counts as success.
        // Any other failure is thrown.
        if (created != Result::NameInUse) Check(created);
    });
}

Result Data_SetTypeCode(ComponentInstance handler, FourCC type) noexcept {
    return CatchFailure([&] {
        return File_SpecValueCall(&HandlerOf(handler).Target(), static_cast<std::uint32_t>(type));
    });
}

Result Data_BeginWriting(ComponentInstance handler) noexcept {
    return CatchFailure([&] {
        DataHandler& self = HandlerOf(handler);
        // Comes before the opening, so a target that is refused is never opened for writing.
        RequireUnclaimed(self.Target());
        self.file = OpenFile::Open(self.Target(), Permission::ReadWrite);
        // Must be taken before the first write, while it still tells where the earlier content
        // ends.
        self.sizeBeforeWriting = self.file->Size();
    });
}

Result Data_QuerySize64(ComponentInstance handler, std::uint64_t* size) noexcept {
    return CatchFailure([&] { *Required(size) = SizeOfTarget(HandlerOf(handler)); });
}

Result Data_QuerySize32(ComponentInstance handler, std::uint32_t* size) noexcept {
    return CatchFailure([&] {
        const std::uint64_t longSize = SizeOfTarget(HandlerOf(handler));
        // A size of 4294967296 or more does not fit and fails instead of being cut short;
        // `Data_QuerySize64` can report it.
        Require(std::in_range<std::uint32_t>(longSize), Result::LimitExceeded);
        *Required(size) = static_cast<std::uint32_t>(longSize);
    });
}

Result Data_WriteAt64(ComponentInstance handler, const void* data, const std::uint64_t* offset,
                      std::uint32_t count, Unused, RefValue /*refValue*/) noexcept {
    return CatchFailure([&] {
        // Null data is refused even when `count` is 0.
        const std::span bytes(static_cast<const Byte*>(Required(data)), count);
        HandlerOf(handler).File().Write(*Required(offset), bytes);
    });
}

Result Data_WriteAt32(ComponentInstance handler, const void* data, std::uint32_t offset,
                      std::uint32_t count, Unused, RefValue refValue) noexcept {
    // Widened into a local variable because the 64-bit call takes its offset by pointer. The
    // pointer is needed only during that call.
    const std::uint64_t longOffset = offset;
    return Data_WriteAt64(handler, data, &longOffset, count, nullptr, refValue);
}

Result Data_StoreMovie(ComponentInstance handler, Movie movie, std::uint32_t /*flags*/) noexcept {
    return CatchFailure([&] {
        const DataHandler& self = HandlerOf(handler);
        // Needs `Data_BeginWriting` first, both for the open file and for the size from before the
        // writes.
        StoreHeaderBehindData(*Required(movie), self.File(), self.sizeBeforeWriting);
    });
}

}  // namespace movara
