// Ports, offscreen worlds and their pixels.
#pragma once

#include "platform/four_cc.h"
#include "platform/maths.h"
#include "platform/owned.h"

namespace movara {

struct RegionRecord;
struct DeviceRecord;
using Region = RegionRecord*;
using Device = DeviceRecord*;

// Something to draw in: an offscreen world or a dialog. The regions belong to the port.
struct PortRecord {
    Rect bounds;
    Region visibleRegion = nullptr;
    Region clipRegion = nullptr;
};
using Port = PortRecord*;
using OffscreenWorld = Port;

struct PixelMapExtension {
    std::uint32_t size = sizeof(PixelMapExtension);
    std::array<std::uint32_t, 6> reserved{};
    std::int32_t rowBytes = 0;
};
static_assert(sizeof(PixelMapExtension) == 32);

// Rows run from the top. A 32-bit pixel is X,R,G,B in memory, a 16-bit one a host-order 1-5-5-5
// word, and smaller ones are shades of grey from black (0) to white.
struct PixelMapRecord {
    static constexpr std::uint16_t kRowBytesMask = 0x7FFF;
    static constexpr std::uint16_t kRowBytesInExtension = 0x3F3F;

    Byte* baseAddress = nullptr;
    std::uint16_t rowBytes = 0;  // with bit 15 set; read it with `RowBytesOf`
    Rect bounds;
    std::int16_t pixelSize = 0;  // in bits
    const PixelMapExtension* extension = nullptr;
};
using PixelMap = PixelMapRecord*;

// Rows too long for the 16-bit field have their length in the extension.
inline std::int32_t RowBytesOf(const PixelMapRecord& map) {
    const std::int32_t rowBytes = map.rowBytes & PixelMapRecord::kRowBytesMask;
    if (rowBytes != PixelMapRecord::kRowBytesInExtension) return rowBytes;
    const bool extended = map.extension && map.extension->size >= sizeof(PixelMapExtension);
    return extended ? map.extension->rowBytes : 0;
}

// Both replace the destination's pixels; nothing is dithered.
enum class TransferMode : std::int16_t { Copy = 0, DitherCopy = 0x40 };

struct RgbColour {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};
static_assert(sizeof(RgbColour) == 6);

constexpr std::uint32_t kWorldInTempMemory = 0x0004;
constexpr std::uint32_t kWorldKeepsPixelsLocal = 0x1000;  // as every world here does

// The depth is 1, 2, 4, 8, 16 or 32, and the bounds are not empty. The pixels start as zeros.
MOVARA_CALL Result Gfx_NewOffscreenWorld(OffscreenWorld* world, std::int16_t depth,
                                         const Rect* bounds, Unused colourTable, Device device,
                                         std::uint32_t flags) noexcept;

// The same by pixel format. The formats there are have the numbers of their depths.
MOVARA_CALL Result Gfx_NewOffscreenByFormat(OffscreenWorld* world, std::uint32_t pixelFormat,
                                            const Rect* bounds, Unused colourTable, Device device,
                                            std::uint32_t flags) noexcept;

// A world that is current leaves no port current.
MOVARA_CALL void Gfx_DisposeOffscreenWorld(OffscreenWorld world) noexcept;

// The map belongs to the world. Null for a port that is no offscreen world.
MOVARA_CALL PixelMap Gfx_GetPixelMapOfWorld(Port world) noexcept;

// Pixels are held while they are read or written directly. Holds do not nest.
MOVARA_CALL bool Gfx_AcquirePixels(PixelMap map) noexcept;
MOVARA_CALL void Gfx_ReleasePixels(PixelMap map) noexcept;
MOVARA_CALL Byte* Gfx_GetPixelsAddress(PixelMap map) noexcept;

// Drawing goes to the current port; at the start there is none. A null device is the port's own.
MOVARA_CALL void Gfx_GetCurrentWorld(Port* port, Device* device) noexcept;
MOVARA_CALL void Gfx_SetCurrentWorld(Port port, Device device) noexcept;

// Fills a rectangle of the current world with white.
MOVARA_CALL Result Gfx_ClearRect(const Rect* rect) noexcept;

// Scales one rectangle onto the other, converting the depth. Only pixels inside the destination's
// bounds, and inside the region when one is given, change. Empty rectangles copy nothing.
MOVARA_CALL Result Gfx_CopyPixels(PixelMap source, PixelMap destination, const Rect* sourceRect,
                                  const Rect* destinationRect, TransferMode mode,
                                  Region mask) noexcept;

// The same through a mask: black takes the source, white keeps the destination, grey mixes them.
MOVARA_CALL Result Gfx_CopyPixelsMasked(PixelMap source, PixelMap mask, PixelMap destination,
                                        const Rect* sourceRect, const Rect* maskRect,
                                        const Rect* destinationRect) noexcept;

using OwnedWorld = Owned<OffscreenWorld, Gfx_DisposeOffscreenWorld>;

// Makes the port and device that are current now current again at the end of the scope.
class CurrentWorldSaver : NonCopyable {
public:
    CurrentWorldSaver() { Gfx_GetCurrentWorld(&port_, &device_); }
    ~CurrentWorldSaver() { Gfx_SetCurrentWorld(port_, device_); }

private:
    Port port_ = nullptr;
    Device device_ = nullptr;
};

// Holds a map's pixels for a scope.
class PixelsHolder : NonCopyable {
public:
    explicit PixelsHolder(PixelMap map) : map_(map) {
        Require(Gfx_AcquirePixels(map), Result::OutOfMemory);
    }
    ~PixelsHolder() { Gfx_ReleasePixels(map_); }

private:
    PixelMap map_;
};

}  // namespace movara
