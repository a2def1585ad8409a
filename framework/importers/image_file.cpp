/*
 * Loads an image file whole, recognises it by its signature, and draws it on request. The
 * constructor finds the matching entry in `kFormats`, which then decides where the image starts in
 * the file, how its size is read, and which codec the description names. Drawing works from the
 * bytes in memory, so the file is not opened again.
 */
#include "framework/importers/image_file.h"

#include "framework/files/open_file.h"
#include "framework/images/codecs/jpeg.h"
#include "framework/images/description.h"
#include "framework/pictures/playback.h"
#include "platform/picture_format.h"

namespace movara {
namespace {

using namespace std::string_view_literals;

constexpr std::int16_t kColourDepth = 24;

// A PNG file starts with an 8-byte signature, then the length and type of its first chunk, 8 bytes
// more. That chunk opens with the width and height.
struct PngStart {
    std::array<Byte, 16> signatureAndChunkHeader;
    BigEndian<std::int32_t> width;
    BigEndian<std::int32_t> height;
};
// The record is laid over the file's bytes, so padding would make it read the wrong ones: 16 + 4 +
// 4 is 24.
static_assert(sizeof(PngStart) == 24);

Extent SizeOfPng(std::span<const Byte> image) {
    const auto start = RecordFromBytes<PngStart>(image, Result::DamagedImage);
    return {start.width, start.height};
}

struct Format {
    FourCC fileType;
    FourCC dataFormat;
    std::size_t imageOffset;
    std::size_t signatureOffset;  // in the image
    std::string_view signature;
    Extent (*sizeOf)(std::span<const Byte> image);
};

// The first match wins. The signatures need the `sv` suffix because the last one begins with a
// zero byte, at which a plain C string would end.
constexpr std::array kFormats{
    Format{kJpegFileType, kJpegCodec, 0, 0, "\xFF\xD8\xFF"sv, SizeOfJpeg},
    Format{kPngFileType, kPngCodec, 0, 0, "\x89PNG\r\n\x1A\n"sv, SizeOfPng},
    Format{kPictureType, kPictureType, sizeof(PictureFileHeader), offsetof(PictureHeader, version),
           "\x00\x11\x02\xFF"sv, SizeOfPicture},
};

bool HasSignature(OpenFile& file, const Format& format) {
    const std::size_t offset = format.imageOffset + format.signatureOffset;
    std::string found(format.signature.size(), '\0');
    // A file too short for this signature simply does not match, so the search goes on to the next
    // format.
    if (file.Size() < offset + found.size()) return false;
    file.Read(offset, {reinterpret_cast<Byte*>(found.data()), found.size()});
    return found == format.signature;
}

const Format& FormatOf(OpenFile& file) {
    for (const Format& format : kFormats) {
        if (HasSignature(file, format)) return format;
    }
    Fail(Result::UnsupportedImage);
}

}  // namespace

ImageFile::ImageFile(const FileSpec& location) {
    const auto file = OpenFile::Open(location, Permission::Read);
    const Format& format = FormatOf(*file);
    // Comes before the allocation, so the file's size cannot demand more memory than the limit
    // allows.
    Require(file->Size() <= limits::kImageFileBytes, Result::LimitExceeded);
    fileType_ = format.fileType;
    // This cannot wrap below zero, as `HasSignature` has already found the file to reach past
    // `imageOffset`.
    image_ = MakeBlock(file->Size() - format.imageOffset);
    const std::span image = BytesOf(image_.get());
    file->Read(format.imageOffset, image);

    const Rect bounds = RectOf(CheckImageSize(format.sizeOf(image)));
    description_ = {.header = {.size = sizeof(description_), .dataFormat = format.dataFormat},
                    .width = bounds.right,
                    .height = bounds.bottom,
                    .dataSize = static_cast<std::uint32_t>(image.size()),
                    .depth = kColourDepth};
}

Rect ImageFile::Bounds() const {
    return RectOf(SizeOf(description_));
}

void ImageFile::Draw(const Placement& placement, const Canvas& canvas) const {
    const std::span image = BytesOf(image_.get());
    // A picture is played back. JPEG and PNG files go through a decoder made afresh for each
    // drawing.
    if (fileType_ == kPictureType) return DrawPicture(image, placement, canvas);
    FramePainter(BytesOfRecord(description_)).Draw(image, placement, canvas);
}

}  // namespace movara
