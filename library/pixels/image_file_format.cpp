// How `CImageFile` writes and reads the 'PICT' format itself.
#include "library/pixels/image_file.h"
#include "platform/kit/handle_locker.h"
#include "platform/picture_format.h"
#include "platform/pictures.h"

namespace movara::zarv {
namespace {

constexpr std::int32_t kPictureOffset = sizeof(PictureFileHeader);
constexpr int kBytesPerPixel = sizeof(Pixel);
constexpr int kPlaneCount = kColourBytes.size();

// Runs work on the data fork, which is opened for just that time unless it is open already.
template <typename Work>
void WithDataFork(CFile& file, Permission permission, Work work) {
    if (file.GetForkRef() != kClosedFile) return work();
    file.OpenDataFork(permission);
    // The failure is held back so that the fork is closed first. If both steps fail, the failure
    // of the work is the one thrown.
    const Result worked = CatchFailure(work);
    const Result closed = CatchFailure([&] { file.CloseDataFork(); });
    Check(worked);
    Check(closed);
}

// A row's planes, and behind them the most that they can pack to.
std::int32_t ScratchSizeFor(int width) {
    // Each started run of 127 bytes costs one header byte. A width of 100 has 300 plane bytes, for
    // which 303 are set aside when packed, so the answer is 603.
    constexpr int kBytesPerRunHeader = 127;
    const int planes = kPlaneCount * width;
    return 2 * planes + (planes + kBytesPerRunHeader - 1) / kBytesPerRunHeader;
}

// Two pixels stored as x r1 g1 b1 x r2 g2 b2 become r1 r2 g1 g2 b1 b2; the colourless first byte
// of each is dropped.
void SplitIntoPlanes(const Byte* row, std::size_t width, Byte* planes) {
    for (const std::size_t channel : kColourBytes) {
        for (std::size_t x = 0; x < width; ++x) *planes++ = row[x * kBytesPerPixel + channel];
    }
}

// A picture without an extended header may be shorter than one.
Rect FrameOfPicture(std::span<const Byte> picture) {
    const auto start = RecordFromBytes<PictureStart>(picture, Result::DamagedImage);
    const auto version =
        RecordFromBytes<PictureVersion>(picture.subspan(sizeof start), Result::DamagedImage);
    if (version.headerKind != PictureVersion::kExtended) return start.frame;
    return RecordFromBytes<PictureHeader>(picture, Result::DamagedImage).frameInPixels;
}

// All that stands between the file header and the rows.
struct PicturePreamble {
    PlainPictureHeader header;
    BigEndian<Opcode> clipOpcode = Opcode::Clip;
    // Counts its own two bytes and the eight of the rectangle.
    BigEndian<std::uint16_t> clipSize = 10;
    StoredRect clipBounds = Rect{-INT16_MAX, -INT16_MAX, INT16_MAX, INT16_MAX};
    BigEndian<Opcode> pixelsOpcode = Opcode::DirectPixels;
    DirectPixelsHeader pixels;
};
static_assert(sizeof(PicturePreamble) == 122);

}  // namespace

// The size is recorded before anything is written because the header, the scratch block and the
// rows all go by `width_` and `height_`. The end comes last, since it goes back to fill in the
// picture's size.
void CImageFile::WritePixels(PixelProgressProc progressProc, CPixels& pixels) {
    const Rect bounds = pixels.GetBounds();
    // `SplitIntoPlanes` reads four bytes for each pixel of a row. A width of 100 needs 400 row
    // bytes, so a buffer with 200 is refused before the file is touched.
    Require(pixels.GetRowBytes() >= bounds.Width() * kBytesPerPixel, Result::BadParameter);
    WithDataFork(*this, Permission::ReadWrite, [&] {
        RecordSize(bounds);
        const PixelsLocker pixelsLock(pixels);
        WritePictureHeader(width_, height_);
        const OwnedBlock scratch = NewBlockOrThrow(ScratchSizeFor(width_));
        const HandleLocker scratchLock(scratch.get());
        WritePackedRows(progressProc, pixels, BytesOf(scratch.get()));
        WritePictureEnd();
    });
}

void CImageFile::WritePictureHeader(std::int16_t width, std::int16_t height) const {
    const Rect bounds{0, 0, height, width};
    PicturePreamble preamble;
    preamble.header.start.frame = bounds;
    preamble.header.right = Math_IntToFixed(width);
    preamble.header.bottom = Math_IntToFixed(height);
    preamble.pixels.rowBytes =
        static_cast<std::uint16_t>(width * kBytesPerPixel | DirectPixelsHeader::kPixelMapFlag);
    preamble.pixels.bounds = bounds;
    preamble.pixels.placement = {bounds, bounds};

    Write(BytesOfRecord(PictureFileHeader{}));
    Write(BytesOfRecord(preamble));
}

void CImageFile::WritePackedRows(PixelProgressProc progressProc, CPixels& pixels,
                                 std::span<Byte> scratch) const {
    const std::span<Byte> planes = scratch.first(kColourBytes.size() * width_);
    const std::span<Byte> packed = scratch.subspan(planes.size());
    const RowProgress progress(progressProc, pixels.GetBounds());
    progress.Begin();
    for (int row = 0; row < height_; ++row) {
        progress.BeforeRow(row);
        SplitIntoPlanes(pixels.GetRowAddress(row), width_, planes.data());
        WritePackedRow(packed.first(PackBytesInPieces(planes, packed.data())));
    }
    progress.End();
}

void CImageFile::WritePackedRow(std::span<const Byte> packed) const {
    // The row's width decides, not its packed length: a wide row that packs to 20 bytes still gets
    // a two-byte length. A reader has to know the form before it reads the length.
    if (width_ <= DirectPixelsHeader::kWidestRowWithByteLength) {
        Write(BytesOfRecord(static_cast<Byte>(packed.size())));
    } else {
        Require(packed.size() <= UINT16_MAX, Result::LimitExceeded);
        Write(BytesOfRecord(BigEndian(static_cast<std::uint16_t>(packed.size()))));
    }
    Write(packed);
}

void CImageFile::WritePictureEnd() const {
    // Opcodes start at even positions. With the rows ending at 701, a zero goes there and the
    // opcode to 702.
    const bool needsPadding = GetPosition() % 2 != 0;
    if (needsPadding) Write(BytesOfRecord(Byte{0}));
    Write(BytesOfRecord(BigEndian(Opcode::End)));

    // Taken before the position moves back to the start. Only the low 16 bits are kept, so 70,000
    // bytes are stored as 4,464.
    const BigEndian size(static_cast<std::uint16_t>(GetPosition() - kPictureOffset));
    SetPosition(kPictureOffset);
    Write(BytesOfRecord(size));
}

OwnedBlock CImageFile::ReadPicture() {
    OwnedBlock picture;
    WithDataFork(*this, Permission::Read, [&] {
        const std::int64_t size = std::int64_t{GetLength()} - kPictureOffset;
        // With nothing behind the file header the size is 0 and passes here; `FrameOfPicture` then
        // reports the damage.
        Require(size >= 0, Result::DamagedImage);
        Require(size <= INT32_MAX, Result::LimitExceeded);
        picture = NewBlockOrThrow(static_cast<std::int32_t>(size));
        const HandleLocker lock(picture.get());
        SetPosition(kPictureOffset);
        Read(BytesOf(picture.get()));
    });
    RecordSize(FrameOfPicture(BytesOf(picture.get())));
    return picture;
}

std::size_t PackBytesInPieces(std::span<const Byte> source, Byte* destination) {
    const Byte* next = source.data();
    const Byte* const end = next + source.size();
    Byte* packedEnd = destination;
    while (next < end) {
        // The packer takes a 16-bit count, so 40,000 bytes go as 32,767 and then 7,233. An empty
        // source packs to 0 bytes.
        const auto count =
            static_cast<std::int16_t>(std::min<std::ptrdiff_t>(end - next, INT16_MAX));
        Gfx_PackRunLength(&next, &packedEnd, count);
    }
    return packedEnd - destination;
}

}  // namespace movara::zarv
