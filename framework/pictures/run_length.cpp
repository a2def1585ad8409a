// PackBits: a signed count n is followed by n + 1 bytes as they are or, when it is negative, by one
// byte that stands 1 - n times.
#include "framework/pictures/run_length.h"

#include "framework/images/byte_reader.h"
#include "platform/pictures.h"

namespace movara {
namespace {

constexpr std::ptrdiff_t kLongestRun = 128;
constexpr std::int8_t kNoRun = -128;

// A shorter repeat would not pay for the count that the bytes after it need.
constexpr std::ptrdiff_t kShortestRepeat = 3;

}  // namespace

void Gfx_PackRunLength(const Byte** source, Byte** destination, std::int16_t count) noexcept {
    if (!source || !destination || count <= 0) return;
    const Byte*& in = *source;
    Byte*& out = *destination;
    const Byte* const end = in + count;
    const auto startsRepeat = [&](const Byte* at) {
        return end - at >= kShortestRepeat && std::equal(at + 1, at + kShortestRepeat, at);
    };

    while (in != end) {
        const Byte* const limit = in + std::min(end - in, kLongestRun);
        const Byte* stop = in + 1;
        if (startsRepeat(in)) {
            while (stop != limit && *stop == *in) ++stop;
            *out++ = static_cast<Byte>(1 - (stop - in));
            *out++ = *in;
        } else {
            while (stop != limit && !startsRepeat(stop)) ++stop;
            *out++ = static_cast<Byte>(stop - in - 1);
            out = std::copy(in, stop, out);
        }
        in = stop;
    }
}

void UnpackRunLength(std::span<const Byte> packed, std::span<Byte> bytes) {
    ByteReader reader(packed);
    while (!bytes.empty()) {
        const auto count = reader.Read<std::int8_t>();
        if (count == kNoRun) continue;
        const std::size_t length = 1 + std::abs(count);
        Require(length <= bytes.size(), Result::DamagedImage);
        if (count < 0) {
            std::fill_n(bytes.begin(), length, reader.Read<Byte>());
        } else {
            std::ranges::copy(reader.Take(length), bytes.begin());
        }
        bytes = bytes.subspan(length);
    }
}

}  // namespace movara
