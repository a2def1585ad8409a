// Data handlers: components that write to the place a data reference names.
#pragma once

#include "platform/catalog.h"
#include "platform/components.h"
#include "platform/movies.h"

namespace movara {

// Besides aliases, one other kind of reference is understood: the bytes of a `FileSpec`.
constexpr FourCC kFileSpecDataRef = "fspc"_cc;

// What a handler must be able to do. Every handler here can do both.
constexpr std::uint32_t kHandlerCanRead = 1;
constexpr std::uint32_t kHandlerCanWrite = 8;

// An alias reference to the location. No flags change anything.
constexpr std::uint32_t kMinimalAlias = 1;
MOVARA_CALL Result Data_NewAliasRef(const FileSpec* location, DataRef* dataRef,
                                    std::uint32_t flags) noexcept;

// Null when no handler takes this type of reference.
MOVARA_CALL Component Data_FindHandlerComponent(DataRef dataRef, FourCC dataRefType,
                                                std::uint32_t abilities) noexcept;

// Finds a handler and opens it. It is not bound yet.
MOVARA_CALL Result Data_OpenHandler(DataRef dataRef, FourCC dataRefType, Unused anchor,
                                    Unused anchorType, Unused timeBase, std::uint32_t abilities,
                                    ComponentInstance* handler) noexcept;

// Names the target of the calls below.
MOVARA_CALL Result Data_BindDataRef(ComponentInstance handler, DataRef dataRef) noexcept;

// A new reference to the target. The type must be `kAliasDataRef`.
MOVARA_CALL Result Data_ConvertRef(ComponentInstance handler, FourCC dataRefType,
                                   DataRef* converted) noexcept;

// A target that exists keeps its bytes unless `replace` is set.
MOVARA_CALL Result Data_CreateTarget(ComponentInstance handler, FourCC creator,
                                     bool replace) noexcept;
MOVARA_CALL Result Data_SetTypeCode(ComponentInstance handler, FourCC type) noexcept;

// Opens the target until the handler is closed. A file from which a live movie was loaded is
// `FileBusy`.
MOVARA_CALL Result Data_BeginWriting(ComponentInstance handler) noexcept;

MOVARA_CALL Result Data_QuerySize64(ComponentInstance handler, std::uint64_t* size) noexcept;
MOVARA_CALL Result Data_QuerySize32(ComponentInstance handler, std::uint32_t* size) noexcept;

MOVARA_CALL Result Data_WriteAt64(ComponentInstance handler, const void* data,
                                  const std::uint64_t* offset, std::uint32_t count,
                                  Unused completion, RefValue refValue) noexcept;
MOVARA_CALL Result Data_WriteAt32(ComponentInstance handler, const void* data, std::uint32_t offset,
                                  std::uint32_t count, Unused completion,
                                  RefValue refValue) noexcept;

// Completes the size of the media-data atom and appends the movie's header, so that a reader finds
// this movie whatever the target held before. Reports writes that failed late.
MOVARA_CALL Result Data_StoreMovie(ComponentInstance handler, Movie movie,
                                   std::uint32_t flags) noexcept;

}  // namespace movara
