/*
 * Measures an image file, draws it into pixels and makes thumbnails, and can save its recorded
 * size to a stream. Drawing runs through a short-lived `CGraphic`, and measuring one also records
 * its size in the fields. A thumbnail comes from a picture stored in the file's resources if that
 * works, and otherwise from importing the whole image.
 */
#include "library/pixels/image_file.h"

#include "library/pixels/bounds.h"
#include "library/pixels/importable.h"
#include "platform/picture_format.h"
#include "platform/pictures.h"

namespace movara::zarv {
namespace {

// Chooses the scale that makes the longer side 128 pixels.
Rect DefaultThumbnailBounds(const Rect& full, double& scale) {
    constexpr double kLongerSide = 128;
    // An image of 1024 by 512 gets scale 0.125 and becomes 128 by 64. One of 64 by 32 gets scale
    // 2, so small images are enlarged. A square takes the second branch.
    const bool wide = full.Width() > full.Height();
    scale = kLongerSide / (wide ? full.Width() : full.Height());
    return wide ? BoundsOfSize(kLongerSide, scale * full.Height())
                : BoundsOfSize(scale * full.Width(), kLongerSide);
}

}  // namespace

CImageFile::CImageFile(const FileSpec& location) : CStreamableFile(location) {
    InitFields();
}

CImageFile::CImageFile(LStream& stream) : CStreamableFile(stream) {
    InitFields();
    // The reads must follow the order of `WriteToStream`: base class, version, width, height. The
    // scale is not stored, so it stays at the 1 that `InitFields` set.
    Require(stream.ReadValue<std::int16_t>() >= kStreamVersion, Result::BadStreamVersion);
    width_ = stream.ReadValue<std::int16_t>();
    height_ = stream.ReadValue<std::int16_t>();
}

std::unique_ptr<CImageFile> CImageFile::NewFromStream(LStream& stream) {
    return std::make_unique<CImageFile>(stream);
}

void CImageFile::WriteToStream(LStream& stream) const {
    CStreamableFile::WriteToStream(stream);
    stream.WriteValue(kStreamVersion);
    stream.WriteValue(width_);
    stream.WriteValue(height_);
}

void CImageFile::InitFields() {
    height_ = 0;
    width_ = 0;
    scale_ = 1;
}

void CImageFile::RecordSize(const Rect& bounds) {
    // Moved to the origin first, so that the right and bottom edges are the width and height.
    const Rect size = BoundsOfSize(bounds.Width(), bounds.Height());
    width_ = size.right;
    height_ = size.bottom;
}

bool CImageFile::CanImport(const FileSpec& location) {
    // The query takes a pointer to the name, so it gets a copy and not the constant original. A
    // failed query throws; it does not count as a no.
    CountedString name = location.name;
    CatalogInfo info{.name = &name, .volume = location.volume, .folder = location.folder};
    Check(File_GetItemInfo(&info));
    return ImporterTakesFile(name, info.fileType);
}

std::unique_ptr<CGraphic> CImageFile::NewGraphic() const {
    return std::make_unique<CGraphic>(location_, scale_);
}

Rect CImageFile::GetBounds() {
    const Rect bounds = MeasureGraphic(CGraphic(location_));
    return Resized(bounds, GetScaledWidth(), GetScaledHeight());
}

void CImageFile::DrawInto(CPixels& pixels) {
    DrawGraphic(CGraphic(location_), pixels);
}

std::unique_ptr<CGWorld> CImageFile::MakeImage(std::int16_t width, std::int16_t height) {
    const auto graphic = NewGraphic();
    auto image = std::make_unique<CGWorld>(BoundsOfSize(width, height));
    DrawGraphic(*graphic, *image);
    return image;
}

Rect CImageFile::MeasureGraphic(const CGraphic& graphic) {
    const Rect bounds = graphic.GetBounds();
    RecordSize(bounds);
    return bounds;
}

void CImageFile::DrawGraphic(const CGraphic& graphic, CPixels& pixels) {
    // The source is measured on the same graphic that draws it, so its scale cancels out and the
    // whole image is stretched to the target, whatever its proportions.
    const Rect source = MeasureGraphic(graphic);
    const DrawingScope drawing(pixels);
    graphic.Draw(source, pixels.GetBounds());
}

std::unique_ptr<CGWorld> CImageFile::MakeThumbnail(double& scale) {
    std::unique_ptr<CGWorld> thumbnail;
    // Both a missing stored picture and a failure lead to the import. The stored attempt sets
    // `scale` only after it has drawn, so a failed one passes the caller's value on unchanged.
    CatchFailure([&] { thumbnail = MakeStoredThumbnail(scale); });
    return thumbnail ? std::move(thumbnail) : MakeImportedThumbnail(scale);
}

std::unique_ptr<CGWorld> CImageFile::MakeStoredThumbnail(double& scale) {
    const CurrentResourceFork fork(*this, Permission::Read);
    Picture picture =
        Res_CountOfType(kPictureType) > 0 ? Res_FetchByIndex(kPictureType, 1) : nullptr;
    if (!picture) return nullptr;

    const Rect full = GetBounds();
    // The steps below allocate memory, so the picture must be kept from being unloaded before it
    // is drawn.
    Mem_KeepBlockLoaded(picture);
    Rect frame = RecordFromBytes<PictureStart>(BytesOf(picture), Result::DamagedImage).frame;
    // A given scale refers to the full image, not to the stored picture: 800 by 600 at 0.25 makes
    // the frame 200 by 150.
    if (scale != 0) frame = Resized(frame, full.Width() * scale, full.Height() * scale);

    auto thumbnail = std::make_unique<CGWorld>(frame);
    const DrawingScope drawing(*thumbnail);
    Check(Gfx_RenderPicture(picture, &frame));
    // With no scale given, the stored frame keeps its size and the caller learns the ratio: 100
    // wide from an image of 800 answers 0.125.
    if (scale == 0) scale = static_cast<double>(frame.Width()) / full.Width();
    return thumbnail;
}

std::unique_ptr<CGWorld> CImageFile::MakeImportedThumbnail(double& scale) {
    const auto graphic = NewGraphic();
    const Rect full = MeasureGraphic(*graphic);
    auto thumbnail = std::make_unique<CGWorld>(
        scale == 0 ? DefaultThumbnailBounds(full, scale)
                   : BoundsOfSize(full.Width() * scale, full.Height() * scale));
    DrawGraphic(*graphic, *thumbnail);
    return thumbnail;
}

}  // namespace movara::zarv
