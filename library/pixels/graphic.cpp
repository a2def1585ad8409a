/*
 * Draws a picture file through an importer that is opened once, in the constructor, and reused.
 * Callers work in scaled sizes: `GetBounds` multiplies by the scale, and `Draw` divides by it
 * before the importer gets the source rectangle. Output goes to the port that is current when
 * `Draw` is called.
 */
#include "library/pixels/graphic.h"

#include "library/pixels/bounds.h"

namespace movara::zarv {
namespace {

Rect Unscaled(const Rect& rect, double scale) {
    // At scale 0.5 an edge at 100 lies at 200 in the file. A quotient that 16 bits cannot hold
    // throws `LimitExceeded`, and so does a scale of 0.
    return {ToCoordinate(rect.top / scale), ToCoordinate(rect.left / scale),
            ToCoordinate(rect.bottom / scale), ToCoordinate(rect.right / scale)};
}

}  // namespace

CGraphic::CGraphic(const FileSpec& location, float scale) : location_(location), scale_(scale) {
    Check(Image_FindImporterForFile(&location, Out(importer_)));
}

Rect CGraphic::GetBounds() const {
    Rect bounds;
    Check(Image_GetImporterBounds(importer_.get(), &bounds));
    const double scale = scale_;
    return Resized(bounds, bounds.Width() * scale, bounds.Height() * scale);
}

Block CGraphic::GetDescription(bool cache) {
    if (cache && description_) return description_.get();
    Block description = nullptr;
    Check(Image_GetImporterDescription(importer_.get(), &description));
    // From here on the block is released with this object; without `cache` nothing here keeps
    // track of it.
    if (cache) description_.reset(description);
    return description;
}

void CGraphic::Draw(const Rect& source, const Rect& destination, Quality quality, TransferMode mode,
                    const RgbColour* operationColour) const {
    ComponentInstance importer = importer_.get();
    Port port = nullptr;
    Device device = nullptr;
    Gfx_GetCurrentWorld(&port, &device);
    Check(Image_SetImporterPort(importer, port, device));
    Check(Image_SetImporterDestRect(importer, &destination));
    const Rect sourceInFile = Unscaled(source, scale_);
    Check(Image_SetImporterSourceRect(importer, &sourceInFile));
    Check(Image_SetImporterQuality(importer, quality));
    if (mode != TransferMode::Copy) {
        Check(Image_SetImporterDrawMode(importer, mode, operationColour));
    }
    Check(Image_DrawWithImporter(importer));
}

}  // namespace movara::zarv
