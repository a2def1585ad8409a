// What the three components have in common.
#pragma once

#include "library/util/shell/progress.h"
#include "platform/compressor.h"
#include "platform/dispatch.h"

namespace movara::zarv {

constexpr FourCC kMovieFileExtension = "mov "_cc;

// An exporter that takes whole movies names no media type.
constexpr FourCC kWholeMoviesOnly = FourCC::None;

// What a component tells the standard compressor that it copes with, before it hands it settings.
constexpr std::uint32_t kCompressorPreferences = kAllowZeroFrameRate | kAllowBestDepth;

// How every component's instance storage begins.
struct ExporterInstance {
    ComponentInstance instance = nullptr;
    Progress progress;
};

// Makes an instance's storage in a fixed block and attaches it. From then on the close routine
// releases it, also when the open routine goes on to fail.
template <typename Storage>
Storage& AttachNewStorage(ComponentInstance instance) {
    static_assert(std::is_nothrow_default_constructible_v<Storage>);
    auto* storage = new (CheckAllocation(Mem_NewClearedFixedBlock(sizeof(Storage)))) Storage{};
    storage->instance = instance;
    Comp_AttachStorage(instance, storage);
    return *storage;
}

template <typename Storage>
void DisposeStorage(Storage* storage) {
    if (!storage) return;
    storage->~Storage();
    Mem_DisposeFixedBlock(storage);
}

// What the flattener and the splitter note about their surroundings when they open.
struct ComponentIdentity {
    std::int32_t systemVersion = 0;
    FourCC subtype = FourCC::None;
    FourCC manufacturer = FourCC::None;
};
ComponentIdentity ReadComponentIdentity(ComponentInstance instance);

// Makes the whole movie active for a scope.
class WholeMovieActive : NonCopyable {
public:
    explicit WholeMovieActive(Movie movie);
    ~WholeMovieActive();

private:
    Movie movie_;
    Time start_ = kNoTime;
    Time duration_ = kNoTime;
};

// `GetZarvMovieKind` with the whole movie active; no movie is no VR movie.
FourCC KindOfWholeMovie(Movie movie);

// The file that a data reference of any type names.
FileSpec LocationOfDataRef(DataRef dataRef, FourCC dataRefType);

// An alias through which new media keep their data in the file.
OwnedBlock MakeAliasDataRef(const FileSpec& location);

}  // namespace movara::zarv
