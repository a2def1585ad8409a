#pragma once

#include "library/files/streamable_file.h"
#include "library/pixels/graphic.h"
#include "library/pixels/pixel_progress.h"
#include "library/pixels/world_pixels.h"

namespace movara::zarv {

// A file that holds a picture. It remembers the size that it last learned. Failures are thrown.
class CImageFile : public CStreamableFile {
public:
    static constexpr FourCC kClassTag = "picf"_cc;

    explicit CImageFile(const FileSpec& location);

    // The caller has read the class tag.
    explicit CImageFile(LStream& stream);
    static std::unique_ptr<CImageFile> NewFromStream(LStream& stream);

    void WriteToStream(LStream& stream) const override;

    [[nodiscard]] int GetScaledWidth() const { return static_cast<int>(width_ * scale_); }
    [[nodiscard]] int GetScaledHeight() const { return static_cast<int>(height_ * scale_); }

    // ---- As a 'PICT' file. Both leave the data fork open or closed, as they found it.

    // Writes 32-bit pixels into a file that exists and is empty. What was written before a failure
    // stays. A row that packs to more than 65,535 bytes is `LimitExceeded`.
    void WritePixels(PixelProgressProc progressProc, CPixels& pixels);

    // All that follows the file header. `DamagedImage` when that is too short to tell its size.
    OwnedBlock ReadPicture();

    // ---- In any format that an importer reads

    // Throws for a file that is not there.
    static bool CanImport(const FileSpec& location);

    [[nodiscard]] std::unique_ptr<CGraphic> NewGraphic() const;
    Rect GetBounds();

    // Both scale the whole picture onto the whole buffer.
    void DrawInto(CPixels& pixels);
    std::unique_ptr<CGWorld> MakeImage(std::int16_t width, std::int16_t height);

    // From the picture in the resource fork if that can be drawn, else from the file's own. A scale
    // of 0 asks for the default size, and is replaced by the scale used.
    std::unique_ptr<CGWorld> MakeThumbnail(double& scale);

protected:
    [[nodiscard]] FourCC ClassTag() const override { return kClassTag; }

private:
    void InitFields();
    void RecordSize(const Rect& bounds);

    void WritePictureHeader(std::int16_t width, std::int16_t height) const;
    void WritePackedRows(PixelProgressProc progressProc, CPixels& pixels,
                         std::span<Byte> scratch) const;
    void WritePackedRow(std::span<const Byte> packed) const;
    void WritePictureEnd() const;

    Rect MeasureGraphic(const CGraphic& graphic);
    void DrawGraphic(const CGraphic& graphic, CPixels& pixels);
    std::unique_ptr<CGWorld> MakeStoredThumbnail(double& scale);
    std::unique_ptr<CGWorld> MakeImportedThumbnail(double& scale);

    std::int16_t height_;
    std::int16_t width_;
    float scale_;
};

// Run-length packs bytes of any number, and answers how many they have become.
std::size_t PackBytesInPieces(std::span<const Byte> source, Byte* destination);

}  // namespace movara::zarv
