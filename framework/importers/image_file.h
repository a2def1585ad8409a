#pragma once

#include "framework/images/frame_painter.h"
#include "platform/files.h"
#include "platform/pictures.h"

namespace movara {

constexpr FourCC kJpegFileType = "JPEG"_cc;
constexpr FourCC kPngFileType = "PNGf"_cc;

// A JPEG, PNG or picture file, held in memory. Its content tells which it is.
class ImageFile {
public:
    // `UnsupportedImage` for any other file.
    explicit ImageFile(const FileSpec& location);

    [[nodiscard]] FourCC FileType() const { return fileType_; }
    [[nodiscard]] const ImageDescription& Description() const { return description_; }
    [[nodiscard]] Rect Bounds() const;

    void Draw(const Placement& placement, const Canvas& canvas) const;

private:
    FourCC fileType_ = FourCC::None;
    OwnedBlock image_;  // of a picture file, without the header before the picture
    ImageDescription description_;
};

}  // namespace movara
