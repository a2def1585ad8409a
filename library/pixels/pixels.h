// What all pixel buffers have in common.
#pragma once

#include <span>

#include "platform/graphics.h"

namespace movara::zarv {

// A pixel as a number: all four bytes as they lie in memory, or a smaller pixel in the low bits.
using Pixel = std::uint32_t;

// The bytes of a 32-bit pixel. The first carries no colour; red, green and blue follow.
using PixelBytes = std::array<Byte, sizeof(Pixel)>;
constexpr std::array<std::size_t, 3> kColourBytes{1, 2, 3};
constexpr std::int16_t kFullDepth = 32;

// Both touch only the bytes given, which are at most four.
Pixel LoadPixel(std::span<const Byte> stored);
void StorePixel(std::span<Byte> stored, Pixel value);

// A rectangle of pixels. Rows and columns count from 0 at its first pixel, whatever its bounds.
// Failures are thrown.
class CPixels : NonCopyable {
public:
    virtual ~CPixels() = default;

    // Whether the pixels are one block of rows, with a base address and a pixel map.
    [[nodiscard]] virtual bool IsDirect() const = 0;
    [[nodiscard]] virtual Rect GetBounds() const = 0;
    [[nodiscard]] virtual Byte* GetBaseAddress() const = 0;
    [[nodiscard]] virtual PixelMap GetPixMap() const { return nullptr; }
    [[nodiscard]] virtual std::int32_t GetRowBytes() const = 0;

    // Answers the base address, or null when the pixels cannot be had. Either way it is matched by
    // one `Unlock`.
    virtual Byte* Lock() = 0;
    virtual void Unlock() = 0;

    // Makes the buffer the current port. Only an answer of true is matched by `EndDrawing`.
    [[nodiscard]] virtual bool BeginDrawing() = 0;
    virtual void EndDrawing() = 0;

    // Between direct buffers the copy is scaled, and a null destination is the current port. Any
    // other copy has the size of the source rectangle and uses neither mode nor mask.
    virtual void CopyTo(CPixels* destination, const Rect& sourceRect, const Rect& destinationRect,
                        TransferMode mode, Region mask) = 0;

    virtual void Crop(const Rect& kept) = 0;
    virtual void Fill(Pixel value) = 0;

    // Outside the buffer a pixel reads as 0 and cannot be set, and a row has no address.
    virtual Pixel GetPixel(int row, int column) = 0;
    virtual void SetPixel(Pixel value, int row, int column) = 0;
    virtual Byte* GetRowAddress(int row) = 0;

protected:
    static bool Holds(const Rect& bounds, int row, int column) {
        return row >= 0 && row < bounds.Height() && column >= 0 && column < bounds.Width();
    }
};

// Locks a buffer for a scope. Throws when its pixels cannot be had.
class PixelsLocker : NonCopyable {
public:
    explicit PixelsLocker(CPixels& pixels);
    ~PixelsLocker() { pixels_.Unlock(); }

private:
    CPixels& pixels_;
};

// Sends drawing to a buffer for a scope. Throws when it cannot be drawn in.
class DrawingScope : NonCopyable {
public:
    explicit DrawingScope(CPixels& pixels);
    ~DrawingScope() { pixels_.EndDrawing(); }

private:
    CPixels& pixels_;
};

}  // namespace movara::zarv
