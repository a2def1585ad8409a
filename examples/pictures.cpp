/*
 * Computes the pictures of the sample movies and compresses them. A Painter gives the colour at a
 * point, and PaintFrame asks it once for each pixel, then hands the pixels to the codec and
 * returns the data with its description. The pictures are pure functions of direction, node and
 * frame number, so the same input gives the same pixels again.
 */
#include "examples/pictures.h"

#include <cmath>
#include <numbers>

namespace movara::zarv::examples {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The share is clamped, so callers may pass a ramp that runs beyond 0 to 1 and get flat colour at
// its ends.
Rgb Mix(Rgb a, Rgb b, double share) {
    const auto mix = [&](int from, int to) {
        return static_cast<int>(std::lerp(from, to, std::clamp(share, 0.0, 1.0)));
    };
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

bool IsOddSquare(double u, double v, double side) {
    // Compared with 0 and not 1, since the remainder of a negative odd sum is -1.
    return static_cast<int>(std::floor(u / side) + std::floor(v / side)) % 2 != 0;
}

}  // namespace

Rgb ColourOfFrame(int number) {
    // 79 shares no factor with 216, so the product visits all 216 indexes before repeating. Number
    // 1 gives index 79, with steps 2, 1 and 1, and so the colour 108, 68, 68.
    const int index = number % 216 * 79 % 216;
    const auto level = [](int step) { return 28 + 40 * (step % 6); };
    return {level(index / 36), level(index / 6), level(index)};
}

Rgb Landscape(double pan, double tilt, int node) {
    // The waves below have whole numbers of periods in a turn, so the scene closes at 360 degrees.
    // So do the squares, 24 of 15 degrees.
    const double angle = pan * kDegree + node;
    const double mountains = 9 + 7 * std::sin(3 * angle) + 3 * std::sin(8 * angle + 1);
    const double hills = -2 + 4 * std::sin(2 * angle + 2) + std::sin(11 * angle);
    if (tilt < hills) {
        const Rgb field = Mix({70, 140, 60}, ColourOfFrame(node), 0.25);
        return Mix(field, {20, 40, 20}, IsOddSquare(pan, tilt, 15) ? 0.35 : 0.1);
    }
    if (tilt < mountains) return Mix({90, 100, 130}, {240, 240, 250}, (tilt - 8) / 10);
    // The remainder measures the shorter way round to the sun at pan 90. Its disc is solid for 4
    // degrees and has faded out by 8.
    const double fromSun = std::hypot(std::remainder(pan - 90, 360), tilt - 28);
    return Mix(Mix({200, 225, 250}, {40, 100, 210}, tilt / 50), {255, 235, 140}, 2 - fromSun / 4);
}

Painter Globe(double pan, double tilt, double aspectRatio) {
    return [=](double x, double y) -> Rgb {
        // The globe has radius 1 in a view 2.2 high, which leaves a margin, and the aspect ratio
        // keeps it round.
        const double right = (x - 0.5) * 2.2 * aspectRatio;
        const double up = (0.5 - y) * 2.2;
        const double squaredDepth = 1 - right * right - up * up;
        if (squaredDepth <= 0) return Mix({235, 235, 240}, {170, 175, 190}, y);

        const double near = std::sqrt(squaredDepth);
        const double sine = std::sin(tilt * kDegree);
        const double cosine = std::cos(tilt * kDegree);
        // Rounding can push the sine slightly past 1, where asin would give NaN.
        const double latitude = std::asin(std::clamp(up * cosine + near * sine, -1.0, 1.0));
        // The added 360 keeps the longitude positive for pans from 0 up, so that the colour index
        // below is not negative.
        const double longitude = std::atan2(right, near * cosine - up * sine) / kDegree + pan + 360;
        const Rgb paint = IsOddSquare(longitude, latitude / kDegree, 45)
                              ? ColourOfFrame(static_cast<int>(longitude / 45) % 8)
                              : Rgb{245, 240, 225};
        return Mix({20, 20, 30}, paint, 0.35 + 0.55 * near + 0.3 * (up - right));
    };
}

CompressedFrame PaintFrame(std::int16_t width, std::int16_t height, FourCC codecType,
                           const Painter& painter) {
    const Rect bounds{0, 0, height, width};
    OwnedWorld world;
    Check(Gfx_NewOffscreenWorld(Out(world), 32, &bounds, nullptr, nullptr, 0));
    PixelMap map = Gfx_GetPixelMapOfWorld(world.get());
    const PixelsHolder hold(map);
    for (std::ptrdiff_t y = 0; y < height; ++y) {
        // Rows are stepped by their stored length, which may exceed four bytes a pixel.
        Byte* pixel = Gfx_GetPixelsAddress(map) + y * RowBytesOf(*map);
        for (int x = 0; x < width; ++x, pixel += 4) {
            const Rgb colour = painter((x + 0.5) / width, (y + 0.5) / height);
            pixel[1] = colour.red;
            pixel[2] = colour.green;
            pixel[3] = colour.blue;
        }
    }

    std::uint32_t size = 0;
    Check(Image_GetWorstCaseSize(map, &bounds, 0, kHighQuality, codecType, kAnyCodec, &size));
    CompressedFrame frame{MakeBlock(), MakeBlock(size)};
    Check(Image_CompressPixels(map, &bounds, 0, kHighQuality, codecType, kAnyCodec, nullptr, 0,
                               size, nullptr, nullptr, frame.description.get(),
                               frame.data->address));
    // The block was made for the worst case. Users take its size as the frame's size, so it is cut
    // to what the codec wrote.
    Check(Mem_SetBlockSize(frame.data.get(), ImageDescriptionOf(frame.description.get()).dataSize));
    return frame;
}

}  // namespace movara::zarv::examples
