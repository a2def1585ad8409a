// Stored numbers are big-endian, whatever the host.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/types.h"

namespace movara {

// Reads a stored number of any alignment.
template <typename T>
T LoadBigEndian(const Byte* stored) {
    std::array<Byte, sizeof(T)> bytes{};
    std::memcpy(bytes.data(), stored, sizeof(T));
    if constexpr (std::endian::native == std::endian::little) std::ranges::reverse(bytes);
    return std::bit_cast<T>(bytes);
}

template <typename T>
void StoreBigEndian(Byte* stored, T value) {
    auto bytes = std::bit_cast<std::array<Byte, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::little) std::ranges::reverse(bytes);
    std::memcpy(stored, bytes.data(), sizeof(T));
}

// Turns a field from host to stored order or back. It works on the bytes, because a swapped float
// that passed through a floating-point register might not come back the same.
template <typename T>
void SwapField(T& field) {
    static_assert(sizeof(T) == 2 || sizeof(T) == 4);
    if constexpr (std::endian::native == std::endian::little) {
        auto* bytes = reinterpret_cast<Byte*>(&field);
        std::reverse(bytes, bytes + sizeof(T));
    }
}

template <typename T, std::size_t count>
void SwapField(std::array<T, count>& fields) {
    for (T& field : fields) SwapField(field);
}

template <typename... T>
void SwapFields(T&... fields) {
    (SwapField(fields), ...);
}

// A field that always stays in stored order and needs no alignment.
template <typename T>
class BigEndian {
public:
    BigEndian() = default;
    BigEndian(T value) { StoreBigEndian(bytes_.data(), value); }
    operator T() const { return LoadBigEndian<T>(bytes_.data()); }

private:
    std::array<Byte, sizeof(T)> bytes_{};
};

}  // namespace movara
