/*
 * Moves pixels of up to four bytes between memory and numbers whatever the byte order, and ties a
 * buffer's lock or drawing state to a scope.
 */
#include "library/pixels/pixels.h"

#include <bit>

namespace movara::zarv {
namespace {

// Where a number's low bytes lie in memory.
std::span<Byte> LowBytes(PixelBytes& bytes, std::size_t count) {
    const std::span<Byte> all = bytes;
    return std::endian::native == std::endian::little ? all.first(count) : all.last(count);
}

}  // namespace

Pixel LoadPixel(std::span<const Byte> stored) {
    PixelBytes bytes{};
    std::ranges::copy(stored, LowBytes(bytes, stored.size()).begin());
    return std::bit_cast<Pixel>(bytes);
}

void StorePixel(std::span<Byte> stored, Pixel value) {
    auto bytes = std::bit_cast<PixelBytes>(value);
    std::ranges::copy(LowBytes(bytes, stored.size()), stored.begin());
}

PixelsLocker::PixelsLocker(CPixels& pixels) : pixels_(pixels) {
    // A constructor that throws runs no destructor, so a failed lock is matched here. Only direct
    // buffers fail: others may lock without a base address.
    if (pixels.Lock() || !pixels.IsDirect()) return;
    pixels.Unlock();
    Fail(Result::OutOfMemory);
}

DrawingScope::DrawingScope(CPixels& pixels) : pixels_(pixels) {
    Require(pixels.IsDirect(), Result::BadParameter);
    Require(pixels.BeginDrawing(), Result::OutOfMemory);
}

}  // namespace movara::zarv
