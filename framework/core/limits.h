// Every limit that the framework puts on its input. Files come from strangers, and their counts and
// sizes must not buy unbounded time or memory. Beyond a limit a call answers `LimitExceeded`.
#pragma once

#include <cstddef>
#include <cstdint>

namespace movara::limits {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;

// ---- Memory

// All blocks and worlds together. Beyond it an allocation answers `OutOfMemory`.
constexpr std::size_t kMemoryInUse = 768 * kMebibyte;

// ---- Atoms

// A look-up passes the siblings before its atom, so visiting them all takes quadratic time.
constexpr std::uint32_t kChildrenOfAtom = 10'000;

// ---- Resources

constexpr std::size_t kResourceFileSize = 16 * kMebibyte;

// ---- Movies

// ---- Images

}  // namespace movara::limits
