// Comparing, converting and measuring text. A character is one byte.
#pragma once

#include "platform/memory.h"

namespace movara {

// Only the letters A to Z have a case, and no character has marks that could be ignored.
MOVARA_CALL bool Text_StringsMatch(const CountedString* a, const CountedString* b, bool matchCase,
                                   bool matchMarks) noexcept;

MOVARA_CALL void Text_FormatDecimal(std::int32_t number, CountedString* text) noexcept;

// Reads an optional sign and the digits after it. No digits give 0; a large number wraps.
MOVARA_CALL void Text_ParseDecimal(const CountedString* text, std::int32_t* number) noexcept;

// Both convert in place, between a counted string and the same 256 bytes as NUL-terminated text.
MOVARA_CALL void Text_ToLengthPrefixed(char* text) noexcept;
MOVARA_CALL void Text_ToNulTerminated(CountedString* text) noexcept;

// Replaces the `length` bytes at `offset` by others, and resizes the block to suit.
MOVARA_CALL Result Text_ReplaceInBlock(Block block, std::size_t offset, Unused textToFind,
                                       std::size_t length, const void* replacement,
                                       std::size_t replacementLength) noexcept;

// Widths in pixels. The one font there is has fixed-width characters.
constexpr std::int16_t kCharacterWidth = 8;
MOVARA_CALL std::int32_t Text_MeasureText(const char* text, std::size_t first,
                                          std::size_t count) noexcept;
MOVARA_CALL std::int32_t Text_MeasureChar(char character) noexcept;

}  // namespace movara
