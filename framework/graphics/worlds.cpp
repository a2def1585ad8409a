/*
 * Makes and disposes of offscreen worlds, hands out their pixel maps and sets the current port. A
 * world holds its port, map and rows together, so a `PixelMap` from it is valid only until the
 * world is disposed of. Disposal runs the port's destructor, which also clears `current` if it was
 * this world.
 */
#include <optional>

#include "framework/core/call_boundary.h"
#include "framework/core/census.h"
#include "framework/graphics/pixels.h"
#include "framework/graphics/port.h"

namespace movara {
namespace {

// What a `PixelMap` points to.
class WorldPixels : public PixelMapRecord {
public:
    WorldPixels(const Rect& rect, std::int16_t depth, Pool pool)
        : rows_(pool, PaddedRowBytes(rect.Width(), depth) * rect.Height(),
                Allocation::Contents::Zeros) {
        baseAddress = rows_.Bytes();
        bounds = rect;
        pixelSize = depth;
        SetRowBytes(*this, extension_, PaddedRowBytes(rect.Width(), depth));
    }

    // Holds do not add up: a second one replaces the first, and a single `Release` ends it. The
    // rows stay at the same address throughout.
    void Hold() { hold_.emplace(); }
    void Release() { hold_.reset(); }

private:
    Allocation rows_;
    // The base record points to this member and into `rows_`, so neither may be replaced while the
    // map is in use.
    PixelMapExtension extension_;
    std::optional<Counted<Alive::Lock>> hold_;
};

struct World : GraphicsPort {
    World(const Rect& rect, std::int16_t depth, Pool pool)
        : GraphicsPort(rect), pixels(rect, depth, pool) {}

    WorldPixels pixels;
    Counted<Alive::World> counted;
};

// Null for a port that is no world.
World* AsWorld(Port port) {
    // Needs the pointer to be null or a `GraphicsPort`; the dynamic cast then tells worlds from
    // other ports.
    return dynamic_cast<World*>(static_cast<GraphicsPort*>(port));
}

}  // namespace

Result Gfx_NewOffscreenWorld(OffscreenWorld* world, std::int16_t depth, const Rect* bounds, Unused,
                             Device /*device*/, std::uint32_t flags) noexcept {
    return CatchFailure([&] {
        Require(world && IsMapDepth(depth) && bounds && HasPixels(*bounds), Result::BadParameter);
        Require(SizeOf(*bounds).Area() <= limits::kImagePixels, Result::OutOfMemory);
        // When the allocation below throws, `*world` keeps its old value.
        const Pool pool = flags & kWorldInTempMemory ? Pool::Temporary : Pool::Ordinary;
        // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): the call boundary answers it
        *world = new World(*bounds, depth, pool);
    });
}

Result Gfx_NewOffscreenByFormat(OffscreenWorld* world, std::uint32_t pixelFormat,
                                const Rect* bounds, Unused, Device device,
                                std::uint32_t flags) noexcept {
    // This comes before the cast to 16 bits, which could turn a large code into a valid depth:
    // 65568 would become 32.
    if (pixelFormat > kDirectDepth) return Result::BadParameter;
    return Gfx_NewOffscreenWorld(world, static_cast<std::int16_t>(pixelFormat), bounds, nullptr,
                                 device, flags);
}

void Gfx_DisposeOffscreenWorld(OffscreenWorld world) noexcept {
    // Null and ports that are no world are left alone, since deleting null does nothing.
    delete AsWorld(world);
}

PixelMap Gfx_GetPixelMapOfWorld(Port world) noexcept {
    World* offscreen = AsWorld(world);
    return offscreen ? &offscreen->pixels : nullptr;
}

bool Gfx_AcquirePixels(PixelMap map) noexcept {
    if (map) ObjectOf<WorldPixels>(map).Hold();
    return map != nullptr;
}

void Gfx_ReleasePixels(PixelMap map) noexcept {
    if (map) ObjectOf<WorldPixels>(map).Release();
}

// The address can be had whether or not the pixels are held.
Byte* Gfx_GetPixelsAddress(PixelMap map) noexcept {
    return map ? map->baseAddress : nullptr;
}

void Gfx_GetCurrentWorld(Port* port, Device* device) noexcept {
    SetIfWanted(port, GraphicsPort::current);
    SetIfWanted(device, nullptr);
}

void Gfx_SetCurrentWorld(Port port, Device /*device*/) noexcept {
    GraphicsPort::current = static_cast<GraphicsPort*>(port);
}

}  // namespace movara
