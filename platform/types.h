// The small value types that every area of the framework shares.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Marks a call that the framework implements. Every call is noexcept: it answers a failure, and
// never throws one. Calls come from one thread at a time, as nothing in the framework or the
// plug-in is guarded; the plug-in starts no threads.
#ifdef _WIN32
#define MOVARA_CALL extern "C"
#else
#define MOVARA_CALL extern "C" __attribute__((visibility("default")))
#endif

namespace movara {

using Byte = std::uint8_t;

// A caller's own value, handed back to its callback unchanged.
using RefValue = std::intptr_t;

// The type of a parameter that has a place in a call but no meaning in this framework.
using Unused = std::nullptr_t;

// 16.16 fixed point.
using Fixed = std::int32_t;
constexpr Fixed kFixedOne = 0x00010000;

// 8.8 fixed point.
using Volume = std::int16_t;
constexpr Volume kFullVolume = 0x0100;

// A time or duration, counted in the units per second that a `TimeScale` gives.
using Time = std::int32_t;
using TimeScale = std::int32_t;
constexpr Time kNoTime = -1;

struct Rect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;

    [[nodiscard]] constexpr int Width() const { return right - left; }
    [[nodiscard]] constexpr int Height() const { return bottom - top; }
    constexpr bool operator==(const Rect&) const = default;
};
static_assert(sizeof(Rect) == 8);

// A length byte and up to 255 characters.
struct CountedString {
    static constexpr std::size_t kCapacity = 255;

    std::uint8_t length = 0;
    std::array<char, kCapacity> characters{};

    constexpr CountedString() = default;

    // Takes as much of the text as fits.
    constexpr explicit CountedString(std::string_view text)
        : length(static_cast<std::uint8_t>(std::min(text.size(), kCapacity))) {
        std::copy_n(text.begin(), length, characters.begin());
    }

    [[nodiscard]] constexpr std::string_view View() const { return {characters.data(), length}; }
};
static_assert(sizeof(CountedString) == 256);

}  // namespace movara
