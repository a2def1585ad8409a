/*
 * Compares, converts, edits and measures text, much of it in counted strings, whose length byte
 * comes before the characters. Changes between the counted and the nul-terminated form are made in
 * place, in the caller's buffer. Replacing part of a block may resize it, and its failures come
 * back as a result.
 */
#include "platform/text.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "framework/core/call_boundary.h"

namespace movara {
namespace {

// Folds the letters A to Z alone, whatever the locale, so accented letters have to match exactly.
char ToLowerCase(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                : character;
}

}  // namespace

bool Text_StringsMatch(const CountedString* a, const CountedString* b, bool matchCase,
                       bool) noexcept {
    if (!a || !b) return false;
    if (matchCase) return a->View() == b->View();
    return std::ranges::equal(a->View(), b->View(), {}, ToLowerCase, ToLowerCase);
}

void Text_FormatDecimal(std::int32_t number, CountedString* text) noexcept {
    if (!text) return;
    char* start = text->characters.data();
    // to_chars writes no nul; the distance it advanced becomes the length, so -45 gives 3.
    text->length = std::to_chars(start, start + CountedString::kCapacity, number).ptr - start;
}

void Text_ParseDecimal(const CountedString* text, std::int32_t* number) noexcept {
    std::string_view digits = text ? text->View() : "";
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);

    std::uint32_t value = 0;
    // Parsing stops at the first character that is no digit: "-12ab" gives -12, and text without
    // leading digits gives 0.
    for (const char digit : digits.substr(0, digits.find_first_not_of("0123456789"))) {
        // Unsigned arithmetic makes a number that is too large wrap instead of overflowing:
        // 4294967297 gives 1.
        value = value * 10 + (digit - '0');
    }
    SetIfWanted(number, static_cast<std::int32_t>(negative ? -value : value));
}

void Text_ToLengthPrefixed(char* text) noexcept {
    if (!text) return;
    // Longer text is cut at the capacity. The shift takes the place of the nul, so "abc" still
    // fills four bytes.
    const std::size_t length = strnlen(text, CountedString::kCapacity);
    std::memmove(text + 1, text, length);
    text[0] = static_cast<char>(length);
}

void Text_ToNulTerminated(CountedString* text) noexcept {
    if (!text) return;
    // Read first, because the move overwrites the length byte.
    const std::size_t length = text->length;
    auto* characters = reinterpret_cast<char*>(text);
    std::memmove(characters, characters + 1, length);
    characters[length] = '\0';
}

Result Text_ReplaceInBlock(Block block, std::size_t offset, Unused, std::size_t length,
                           const void* replacement, std::size_t replacementLength) noexcept {
    return memoryError.Run([&] {
        const std::size_t oldSize = Mem_GetBlockSize(Required(block));
        // Subtracting avoids an overflow of offset + length. In a block of 10 bytes, offset 4
        // allows a length of up to 6.
        Require(offset <= oldSize && length <= oldSize - offset, Result::BadParameter);
        Require(replacement || replacementLength == 0, Result::BadParameter);

        // The replacement may lie in the block, whose bytes are about to move.
        const auto* first = static_cast<const Byte*>(replacement);
        const std::vector<Byte> inserted(first, first + replacementLength);

        const std::size_t newSize = oldSize - length + inserted.size();
        // Growing comes before the tail moves and shrinking after it, so the tail stays inside the
        // block. Replacing 3 bytes at offset 2 of 10 with 5 grows the block to 12 and moves the
        // last 5 bytes from 5 to 7.
        if (newSize > oldSize) Check(Mem_SetBlockSize(block, newSize));
        // Read after the growth, which may have changed the address.
        Byte* place = block->address + offset;
        Mem_MoveBytes(place + length, place + inserted.size(), oldSize - offset - length);
        std::ranges::copy(inserted, place);
        if (newSize < oldSize) Check(Mem_SetBlockSize(block, newSize));
    });
}

std::int32_t Text_MeasureText(const char*, std::size_t, std::size_t count) noexcept {
    // Limiting the count before multiplying keeps the product within 32 bits.
    return static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX / kCharacterWidth)) *
           kCharacterWidth;
}

std::int32_t Text_MeasureChar(char) noexcept {
    return kCharacterWidth;
}

}  // namespace movara
