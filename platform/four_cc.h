// Four-character codes: "MooV"_cc.
#pragma once

#include <cstdint>
#include <string>

namespace movara {

// Host order in memory, with the first character in the most significant byte.
enum class FourCC : std::uint32_t { None = 0 };

struct FourCharacters {
    std::uint32_t value = 0;

    // Only a literal of exactly four characters converts.
    constexpr FourCharacters(const char (&text)[5]) {
        for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(text[i]);
    }
};

template <FourCharacters characters>
constexpr FourCC operator""_cc() {
    return FourCC{characters.value};
}

// The four characters in reading order.
inline std::string ToText(FourCC code) {
    const auto value = static_cast<std::uint32_t>(code);
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

}  // namespace movara
