// A movie's user data: items of bytes, listed by type and counted from 1 within it. Index 0 also
// means the first item. A missing item is `UserDataNotFound`.
#pragma once

#include "platform/movies.h"

namespace movara {

MOVARA_CALL UserData Movie_GetUserData(Movie movie) noexcept;

// Copies the item's first `size` bytes. A shorter item counts as missing.
MOVARA_CALL Result UserData_GetItem(UserData list, void* buffer, std::size_t size, FourCC type,
                                    std::int32_t index) noexcept;

// Replaces the item, or adds it when the index is one past the last of its type.
MOVARA_CALL Result UserData_SetItem(UserData list, const void* data, std::size_t size, FourCC type,
                                    std::int32_t index) noexcept;

// Resizes the block and fills it.
MOVARA_CALL Result UserData_GetItemIntoHandle(UserData list, Block data, FourCC type,
                                              std::int32_t index) noexcept;

// Appends a copy of the block's bytes.
MOVARA_CALL Result UserData_AddItemFromHandle(UserData list, Block data, FourCC type) noexcept;

}  // namespace movara
