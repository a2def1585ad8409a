// A 32-bit world to paint and to look at, and compressed images of it.
#pragma once

#include <functional>

#include "platform/images.h"
#include "platform/pictures.h"
#include "tests/support/tools.h"

namespace movara {

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

// Top left, top right, bottom left, bottom right.
constexpr std::array<Colour, 4> kQuarterColours{
    {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {220, 220, 60}}};

struct TestImage {
    OwnedBlock description = MakeBlock();
    Bytes data;
};

class TestWorld {
public:
    TestWorld(int width, int height, std::int16_t depth = 32);

    // Filled with `kQuarterColours`.
    static TestWorld Quartered(int width, int height);

    [[nodiscard]] OffscreenWorld World() const { return world_.get(); }
    [[nodiscard]] PixelMap Map() const { return Gfx_GetPixelMapOfWorld(World()); }
    [[nodiscard]] const Rect& Bounds() const { return world_->bounds; }

    void Paint(const std::function<Colour(int x, int y)>& colourAt);
    [[nodiscard]] Colour At(int x, int y) const;
    [[nodiscard]] DecodedFrame Pixels() const;

    [[nodiscard]] TestImage Compress(FourCC codecType, std::int16_t depth = 0,
                                     Quality quality = kHighQuality) const;

    // Each of these draws over the whole world.
    Result CopyFrom(const TestWorld& source);
    Result Decompress(const TestImage& image, const Rect* sourceRect = nullptr);
    Result Render(Picture picture);

private:
    OwnedWorld world_;
};

// Looks at the middle of each quarter.
void ExpectQuarters(const DecodedFrame& frame, int tolerance);

// The largest difference in any component of two frames of one size.
int Difference(const DecodedFrame& a, const DecodedFrame& b);

}  // namespace movara
