// libyuv reduces without aliasing only when it halves exactly. So an image is first enlarged to the
// wanted size times a power of two, and then halved. It goes plane by plane, because the library's
// filter for whole pixels darkens them a little in every pass.
#include "framework/graphics/scaling.h"

#include <libyuv/planar_functions.h>
#include <libyuv/scale.h>

namespace movara {
namespace {

// One byte of every pixel.
class Plane {
public:
    Plane() = default;

    // The spare row is for the filters, which read neighbours that have no weight.
    explicit Plane(Extent size)
        : size_(size),
          bytes_(std::make_unique<Allocation>(Pool::Temporary, size.Area() + size.width,
                                              Allocation::Contents::Any)) {}

    [[nodiscard]] Byte* Bytes() const { return bytes_->Bytes(); }
    [[nodiscard]] Extent Size() const { return size_; }

    void Resample(Extent size) {
        if (size == size_) return;
        Plane made(size);
        libyuv::ScalePlane(Bytes(), size_.width, size_.width, size_.height, made.Bytes(),
                           size.width, size.width, size.height, libyuv::kFilterBilinear);
        *this = std::move(made);
    }

private:
    Extent size_;
    std::unique_ptr<Allocation> bytes_;
};

using Planes = std::array<Plane, kBytesPerPixel>;

// The library's names for the four bytes are not ours, but `Merge` puts them back as they were.
Planes Split(const PixelView& pixels) {
    const auto [width, height] = pixels.size;
    Planes planes;
    for (Plane& plane : planes) plane = Plane(pixels.size);
    libyuv::SplitARGBPlane(pixels.topRow, pixels.rowBytes, planes[0].Bytes(), width,
                           planes[1].Bytes(), width, planes[2].Bytes(), width, planes[3].Bytes(),
                           width, width, height);
    return planes;
}

Pixels Merge(const Planes& planes) {
    const auto [width, height] = planes[0].Size();
    Pixels pixels({width, height});
    libyuv::MergeARGBPlane(planes[0].Bytes(), width, planes[1].Bytes(), width, planes[2].Bytes(),
                           width, planes[3].Bytes(), width, pixels.View().topRow,
                           pixels.View().rowBytes, width, height);
    return pixels;
}

// The library's positions are 16.16 numbers, so the very longest sides start a step lower.
int SideBeforeHalving(int source, int wanted) {
    int side = wanted;
    while (side < source && 2 * side <= limits::kImageSide) side *= 2;
    return side;
}

void Scale(Plane& plane, Extent wanted) {
    Extent size{SideBeforeHalving(plane.Size().width, wanted.width),
                SideBeforeHalving(plane.Size().height, wanted.height)};
    Require(size.Area() <= 4 * limits::kImagePixels, Result::LimitExceeded);
    plane.Resample(size);
    while (size != wanted) {
        size = {std::max(size.width / 2, wanted.width), std::max(size.height / 2, wanted.height)};
        plane.Resample(size);
    }
}

}  // namespace

Pixels Scaled(const PixelView& source, Extent size) {
    if (size == source.size) return Pixels(source);
    CheckImageSize(source.size);
    CheckImageSize(size);
    Planes planes = Split(source);
    for (Plane& plane : planes) Scale(plane, size);
    return Merge(planes);
}

}  // namespace movara
