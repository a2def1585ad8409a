#pragma once

#include "platform/importers.h"

namespace movara::zarv {

// A picture file of any format that the framework imports. Its rectangles are in the file's own
// pixels times the scale. Failures are thrown.
class CGraphic : NonCopyable {
public:
    explicit CGraphic(const FileSpec& location, float scale = 1);
    virtual ~CGraphic() = default;

    [[nodiscard]] const FileSpec& GetFileSpec() const { return location_; }
    [[nodiscard]] Rect GetBounds() const;

    // An `ImageDescription` block. With `cache` it stays this object's, and the next such call
    // answers the same one; without, it is a new one and the caller's.
    [[nodiscard]] Block GetDescription(bool cache);

    // Scales part of the picture onto a rectangle of the current port. `TransferMode::Copy` leaves
    // the importer in the mode that it has.
    void Draw(const Rect& source, const Rect& destination, Quality quality = kLosslessQuality,
              TransferMode mode = TransferMode::Copy,
              const RgbColour* operationColour = nullptr) const;

private:
    OwnedInstance importer_;
    FileSpec location_;
    OwnedBlock description_;
    float scale_;
};

}  // namespace movara::zarv
