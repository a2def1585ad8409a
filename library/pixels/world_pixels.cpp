/*
 * Wraps an offscreen world of the framework as a pixel buffer. The constructor creates and clears
 * the world and caches its pixel map, which the other methods work on. Drawing locks the pixels,
 * saves the current port and device and makes the world current; ending it undoes this in reverse
 * order. Plain copies go through the framework unless the destination is indirect, while fills
 * write the bytes of each pixel themselves.
 */
#include "library/pixels/world_pixels.h"

#include <optional>

namespace movara::zarv {
namespace {

std::int32_t BytesNeeded(const Rect& bounds, std::int16_t depth) {
    // Computed in 64 bits, since the product can exceed 32. A 640 x 480 world at depth 32 gives
    // 1228800 bytes.
    const std::int64_t bytes = std::int64_t{bounds.Width()} * bounds.Height() * depth / 8;
    return static_cast<std::int32_t>(std::min<std::int64_t>(bytes, INT32_MAX));
}

// Where the framework copies to: a direct buffer, drawn in for a scope, or else the current port.
class CopyTarget {
public:
    explicit CopyTarget(CPixels* destination) {
        // Drawing has to begin before the current port is read, so that the port found is the
        // destination's.
        if (destination) drawing_.emplace(*destination);
        Gfx_GetCurrentWorld(&port_, &device_);
    }

    [[nodiscard]] PixelMap Map() const { return Gfx_GetPixelMapOfWorld(port_); }

private:
    std::optional<DrawingScope> drawing_;
    Port port_ = nullptr;
    Device device_ = nullptr;
};

}  // namespace

CGWorld::CGWorld(const Rect& bounds, std::int16_t depth, TempMemory temp) {
    CreateWorld(bounds, depth, temp);
}

void CGWorld::CreateWorld(const Rect& bounds, std::int16_t depth, TempMemory temp) {
    const auto create = [&](std::uint32_t flags) {
        return Gfx_NewOffscreenWorld(Out(world_), depth, &bounds, nullptr, nullptr, flags);
    };
    // Without temporary memory there is a single attempt. Otherwise ordinary memory is tried
    // first, if there seems to be enough, and temporary memory is the fallback; only the failure
    // of the fallback is reported.
    if (temp == TempMemory::Forbidden) {
        Check(create(0));
    } else if (!HasMemoryFor(BytesNeeded(bounds, depth)) || create(0) != Result::Ok) {
        Check(create(kWorldInTempMemory));
    }
    map_ = Gfx_GetPixelMapOfWorld(world_.get());
    Erase();
}

void CGWorld::Erase() {
    if (!BeginDrawing()) return;
    // The result is kept until drawing has ended, so that a failure raised by Check cannot leave
    // this world current.
    const Result result = Gfx_ClearRect(&map_->bounds);
    EndDrawing();
    Check(result);
}

void CGWorld::DisposeWorld() {
    map_ = nullptr;
    world_.reset();
}

// There is room for one saved port and device, so calls must not nest: a second one before
// RestoreCurrent would save this world as the one to return to.
void CGWorld::MakeCurrent() {
    Gfx_GetCurrentWorld(&savedPort_, &savedDevice_);
    Gfx_SetCurrentWorld(world_.get(), nullptr);
}

void CGWorld::RestoreCurrent() {
    Gfx_SetCurrentWorld(savedPort_, savedDevice_);
}

Byte* CGWorld::Lock() {
    if (++lockCount_ == 1 && !Gfx_AcquirePixels(map_)) return nullptr;
    return GetBaseAddress();
}

void CGWorld::Unlock() {
    if (--lockCount_ == 0) Gfx_ReleasePixels(map_);
}

bool CGWorld::BeginDrawing() {
    if (!Lock()) {
        // Lock raises the count even when it fails. Unlock would also release pixels that were not
        // acquired, so only the count is taken back.
        --lockCount_;
        return false;
    }
    MakeCurrent();
    return true;
}

void CGWorld::EndDrawing() {
    RestoreCurrent();
    Unlock();
}

void CGWorld::CopyTo(CPixels* destination, const Rect& sourceRect, const Rect& destinationRect,
                     TransferMode mode, Region mask) {
    const PixelsLocker lock(*this);
    // The framework needs a pixel map to copy into. Going pixel by pixel, mode, mask and the size
    // of destinationRect play no part, so nothing is scaled.
    if (destination && !destination->IsDirect()) {
        return CopyPixelByPixel(*destination, sourceRect, destinationRect);
    }
    const CopyTarget target(destination);
    Check(Gfx_CopyPixels(map_, target.Map(), &sourceRect, &destinationRect, mode, mask));
}

void CGWorld::CopyPixelByPixel(CPixels& destination, const Rect& sourceRect,
                               const Rect& destinationRect) {
    const PixelsLocker lock(destination);
    for (int row = 0; row < sourceRect.Height(); ++row) {
        for (int column = 0; column < sourceRect.Width(); ++column) {
            destination.SetPixel(GetPixel(sourceRect.top + row, sourceRect.left + column),
                                 destinationRect.top + row, destinationRect.left + column);
        }
    }
}

void CGWorld::CopyToMasked(CPixels& mask, CPixels* destination, const Rect& sourceRect,
                           const Rect& maskRect, const Rect& destinationRect) {
    if (!mask.IsDirect() || (destination && !destination->IsDirect())) return;
    const PixelsLocker lock(*this);
    const PixelsLocker maskLock(mask);
    const CopyTarget target(destination);
    Check(Gfx_CopyPixelsMasked(map_, mask.GetPixMap(), target.Map(), &sourceRect, &maskRect,
                               &destinationRect));
}

template <typename Change>
void CGWorld::ChangeEachPixel(Change change) {
    Require(map_->pixelSize == kFullDepth, Result::BadParameter);
    if (!BeginDrawing()) return;
    // Ends drawing even when the change throws, as reading a tiled mask can when its band cannot
    // be loaded.
    const ScopeExit endDrawing([this] { EndDrawing(); });
    const Rect bounds = GetBounds();
    for (int row = 0; row < bounds.Height(); ++row) {
        for (int column = 0; column < bounds.Width(); ++column) {
            change(BytesOfPixel(row, column), row, column);
        }
    }
}

void CGWorld::Fill(Pixel value) {
    ChangeEachPixel([&](std::span<Byte> pixel, int, int) { StorePixel(pixel, value); });
}

void CGWorld::SetFirstBytes(Byte value) {
    ChangeEachPixel([&](std::span<Byte> pixel, int, int) { pixel.front() = value; });
}

void CGWorld::SetFirstBytesFromZeroPixels(CPixels& mask) {
    const PixelsLocker maskLock(mask);
    ChangeEachPixel([&](std::span<Byte> pixel, int row, int column) {
        pixel.front() = mask.GetPixel(row, column) == 0 ? 1 : 0;
    });
}

Pixel CGWorld::GetPixel(int row, int column) {
    return LoadPixel(BytesOfPixel(row, column));
}

void CGWorld::SetPixel(Pixel value, int row, int column) {
    StorePixel(BytesOfPixel(row, column), value);
}

Byte* CGWorld::GetRowAddress(int row) {
    if (!Holds(map_->bounds, row, 0)) return nullptr;
    return GetBaseAddress() + std::ptrdiff_t{row} * GetRowBytes();
}

std::span<Byte> CGWorld::BytesOfPixel(int row, int column) {
    // Depth 16 gives 2 bytes and depth 32 gives 4. Depth 8 gives 1 and lower depths give 0, which
    // are both refused below.
    const std::size_t size = map_->pixelSize / 8;
    if (size < 2 || !Holds(map_->bounds, row, column)) return {};
    return {GetRowAddress(row) + column * size, size};
}

}  // namespace movara::zarv
