/*
 * Keeps an image as bands of whole rows, of which only some need be in memory. A pixel access
 * finds its band by shifting the row number, loads the band if needed and stamps it as used.
 * Loading first makes room by writing out this buffer's own bands, the one used longest ago first,
 * and then asks the other live buffers through the shared registry. Cropping shifts the bytes
 * within the bands, drops the bands outside and renumbers the rest.
 */
#include "library/pixels/tiled_pixels.h"

#include "library/pixels/bounds.h"
#include "library/util/memory/memory_helpers.h"

namespace movara::zarv {
namespace {

// Every live buffer, oldest first. The list exists only while there is one, so that it holds none
// of the framework's memory when the library is unloaded.
std::optional<TArray<CTiledPixels*>>& TiledPixelsRegistry() {
    static std::optional<TArray<CTiledPixels*>> registry;
    return registry;
}

std::span<CTiledPixels* const> RegisteredBuffers() {
    const auto& registry = TiledPixelsRegistry();
    if (!registry) return {};
    return {registry->begin(), registry->end()};
}

std::int32_t BytesPerPixel(std::int16_t depth) {
    Require(depth >= 8 && depth <= kFullDepth, Result::BadParameter);
    return depth / 8;
}

// Bands are 64, 128, 256 or 512 rows high.
int BandShiftFor(std::int32_t budget, std::int32_t rowBytes) {
    Require(rowBytes > 0, Result::BadParameter);
    // A budget of 1000000 bytes with rows of 4000 bytes covers 250 rows, which gives a shift of 8
    // and bands of 256 rows.
    const auto rows = static_cast<std::int16_t>(budget / rowBytes);
    if (rows <= 100) return 6;
    if (rows <= 160) return 7;
    return rows <= 400 ? 8 : 9;
}

}  // namespace

// The initializers build on one another, so bytesPerPixel_, rowBytes_ and bandShift_ must stay
// declared in this order in the class.
CTiledPixels::CTiledPixels(std::int32_t budget, const Rect& bounds, std::int16_t depth,
                           LStream& stream)
    : bounds_(bounds),
      bytesPerPixel_(BytesPerPixel(depth)),
      rowBytes_(bounds.Width() * bytesPerPixel_),
      bandShift_(BandShiftFor(budget, rowBytes_)),
      stream_(stream) {
    Require(bounds.Height() >= 0, Result::BadParameter);
    for (int index = 0; index < BandCountFor(bounds); ++index) {
        bands_.Adopt(std::make_unique<TileBand>(bytesPerPixel_, BoundsOfBand(index)));
    }
    BuildBandIndex();
    Register();
}

CTiledPixels::~CTiledPixels() {
    Unregister();
}

int CTiledPixels::BandCountFor(const Rect& bounds) const {
    // With 64-row bands, 64 rows need one band and 65 need two. A height of 0 still gives one, as
    // -1 / 64 truncates to 0.
    return (bounds.Height() - 1) / BandHeight() + 1;
}

// The last band may be short: with 150 rows in 64-row bands, band 2 starts at row 128 and has 22
// rows.
Rect CTiledPixels::BoundsOfBand(int index) const {
    const int top = index * BandHeight();
    return Resized({.top = ToCoordinate(top)}, bounds_.Width(),
                   std::min(BandHeight(), bounds_.Height() - top));
}

void CTiledPixels::Register() {
    auto& registry = TiledPixelsRegistry();
    if (!registry) registry.emplace();
    registry->Append(this);
}

void CTiledPixels::Unregister() {
    auto& registry = TiledPixelsRegistry();
    const CTiledPixels* self = this;
    registry->RemoveItem(&self);
    if (registry->GetCount() == 0) registry.reset();
}

// The bands only ever become fewer, so the first block serves for good and a crop cannot fail here.
void CTiledPixels::BuildBandIndex() {
    if (!bandIndex_) {
        void* block = CheckAllocation(Mem_NewFixedBlock(bands_.GetCount() * sizeof(void*)));
        bandIndex_.reset(static_cast<TileBand**>(block));
    }
    std::ranges::copy(bands_, bandIndex_.get());
}

void CTiledPixels::Unlock() {
    for (TileBand* band : bands_) band->Unlock();
}

void CTiledPixels::CopyTo(CPixels* destination, const Rect& sourceRect, const Rect& destinationRect,
                          TransferMode /*mode*/, Region /*mask*/) {
    const PixelsLocker lock(*this);
    const PixelsLocker destinationLock(*Required(destination));
    for (int x = 0; x < sourceRect.Width(); ++x) {
        for (int y = 0; y < sourceRect.Height(); ++y) {
            // Held by value, because SetPixel on a tiled destination may write out the band it
            // came from.
            const Pixel pixel = GetPixel(sourceRect.top + y, sourceRect.left + x);
            destination->SetPixel(pixel, destinationRect.top + y, destinationRect.left + x);
        }
    }
}

// The image is one run of bytes, which moves toward its start until the first kept pixel leads.
void CTiledPixels::Crop(const Rect& kept) {
    Require(kept.Width() > 0 && kept.Height() > 0 && Holds(bounds_, kept.top, kept.left) &&
                Holds(bounds_, kept.bottom - 1, kept.right - 1),
            Result::BadParameter);
    const int first = kept.top / BandHeight();
    const int count = BandCountFor(kept);
    // With 64-row bands, 400-byte rows and 4-byte pixels, a kept corner at row 70, column 10 lies
    // in band 1, 6 * 400 + 10 * 4 = 2440 bytes from its start.
    const std::int32_t distance = kept.top % BandHeight() * rowBytes_ + kept.left * bytesPerPixel_;
    if (distance > 0) {
        // In ascending order each band still finds the old bytes at the start of the next one. The
        // last of them may need a band that is about to be dropped, so the deletion waits.
        for (int index = first; index < first + count; ++index) ShiftBand(index, distance);
    }

    // The tail goes first, while the indexes still count from the old first band.
    DeleteBands(first + count, bands_.GetCount() - first - count);
    DeleteBands(0, first);
    BuildBandIndex();
    bounds_ = BoundsOfSize(kept.Width(), kept.Height());
    // BandAt needs the rebuilt index and BoundsOfBand the new bounds_, so both are set before
    // this.
    for (int index = 0; index < count; ++index) BandAt(index).SetBounds(BoundsOfBand(index));
}

// The following band is not loaded for this: making room for it could write out the one that moves.
void CTiledPixels::ShiftBand(int index, std::int32_t distance) {
    TileBand& band = BandAt(index);
    LoadBand(band);
    band.Lock();
    const ScopeExit unlock([&] { band.Unlock(); });
    const std::span<Byte> bytes(band.Address(), band.Size());
    Mem_CopyBytes(&bytes[distance], bytes.data(), bytes.size() - distance);
    if (index + 1 < bands_.GetCount()) BandAt(index + 1).CopyStartTo(bytes.last(distance), stream_);
}

// The band index is out of date afterwards.
void CTiledPixels::DeleteBands(int first, int count) {
    for (TileBand* band : std::span(bands_.begin() + first, count)) delete band;
    bands_.RemoveItems(count, first + 1);
}

// Does not allocate: a pixel in a band that was never touched reaches LoadPixel as an empty span.
Pixel CTiledPixels::GetPixel(int row, int column) {
    return LoadPixel(BytesOfPixel(row, column, /*load=*/false));
}

void CTiledPixels::SetPixel(Pixel value, int row, int column) {
    StorePixel(BytesOfPixel(row, column, /*load=*/true), value);
}

Byte* CTiledPixels::GetRowAddress(int row) {
    return PixelAddress(row, 0, /*load=*/true, /*lock=*/true);
}

std::span<Byte> CTiledPixels::BytesOfPixel(int row, int column, bool load) {
    Byte* address = PixelAddress(row, column, load, /*lock=*/false);
    if (!address) return {};
    return {address, address + bytesPerPixel_};
}

Byte* CTiledPixels::PixelAddress(int row, int column, bool load, bool lock) {
    if (!Holds(bounds_, row, column)) return nullptr;
    TileBand& band = BandAt(row >> bandShift_);
    if (!load && !band.IsLoaded() && !band.IsInStream()) return nullptr;
    LoadBand(band);
    if (lock) band.Lock();
    band.NoteUse();
    const int offset = (row - band.Bounds().top) * rowBytes_ + column * bytesPerPixel_;
    return band.Address() + offset;
}

void CTiledPixels::LoadBand(TileBand& band) {
    if (band.IsLoaded()) return;
    // The band itself is not loaded yet, so it cannot be chosen for writing out. Other buffers are
    // asked only when this one has nothing left to give, and this one is spared then because it
    // has just been tried.
    Require(MakeRoomFor(band.Size()) || ReleaseTiledMemory(band.Size(), this), Result::OutOfMemory);
    band.ReadIn(stream_);
    band.Lock();
}

TileBand* CTiledPixels::LeastRecentBand(const TileBand* spared) const {
    TileBand* oldest = nullptr;
    for (TileBand* band : bands_) {
        if (band == spared || !band->IsLoaded()) continue;
        if (!oldest || band->LastUse() < oldest->LastUse()) oldest = band;
    }
    return oldest;
}

std::int32_t CTiledPixels::WriteOutLeastRecentBand() {
    TileBand* band = LeastRecentBand();
    return band ? band->WriteOut(stream_) : 0;
}

bool CTiledPixels::MakeRoomFor(std::int32_t bytes) {
    while (!HasMemoryFor(bytes)) {
        if (!LeastRecentBand()) return false;
        WriteOutLeastRecentBand();
    }
    return true;
}

void CTiledPixels::AssignStreamOffsets() {
    std::int32_t offset = 0;
    for (TileBand* band : bands_) {
        band->SetStreamOffset(offset);
        // Cannot overflow, since SetStreamOffset has just checked that the offset plus the band's
        // size fits.
        offset += band->Size();
    }
}

bool ReleaseTiledMemory(std::int32_t bytes, const CTiledPixels* spared) {
    for (CTiledPixels* buffer : RegisteredBuffers()) {
        if (buffer != spared && buffer->MakeRoomFor(bytes)) return true;
    }
    return HasMemoryFor(bytes);
}

std::int32_t ReleaseTiledBytes(std::int32_t bytes) {
    // Counted outside the guarded block, so bytes freed before a failure are still answered. Whole
    // bands go, so the total can pass the request: asking for 60000 bytes from bands of 25600
    // writes out three and answers 76800.
    std::int64_t freed = 0;
    CatchFailure([&] {
        for (CTiledPixels* buffer : RegisteredBuffers()) {
            while (freed < bytes && buffer->LeastRecentBand()) {
                freed += buffer->WriteOutLeastRecentBand();
            }
        }
    });
    return static_cast<std::int32_t>(std::min<std::int64_t>(freed, INT32_MAX));
}

}  // namespace movara::zarv
