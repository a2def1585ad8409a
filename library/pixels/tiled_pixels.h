// Images larger than the memory at hand. Nothing here is guarded against other threads.
#pragma once

#include "library/pixels/pixels.h"
#include "library/pixels/tile_band.h"
#include "platform/kit/typed_array.h"

namespace movara::zarv {

// A pixel buffer in bands of whole rows. When memory is short, the bands used longest ago are
// written out to a stream, to be read back when they are needed. Its pixels start as zeros.
class CTiledPixels final : public CPixels {
public:
    // The budget, in bytes, only chooses the height of the bands. The depth is from 8 to 32, and
    // the stream must outlive the buffer.
    CTiledPixels(std::int32_t budget, const Rect& bounds, std::int16_t depth, LStream& stream);
    ~CTiledPixels() override;

    [[nodiscard]] bool IsDirect() const override { return false; }
    [[nodiscard]] Rect GetBounds() const override { return bounds_; }
    [[nodiscard]] Byte* GetBaseAddress() const override { return nullptr; }
    [[nodiscard]] std::int32_t GetRowBytes() const override { return rowBytes_; }

    // Bands are locked as they are loaded or handed out, and unlocked all at once.
    Byte* Lock() override { return nullptr; }
    void Unlock() override;

    // The framework cannot draw in such a buffer, and it is never filled.
    [[nodiscard]] bool BeginDrawing() override { return false; }
    void EndDrawing() override {}
    void Fill(Pixel /*value*/) override {}

    // Goes column by column, and needs a destination.
    void CopyTo(CPixels* destination, const Rect& sourceRect, const Rect& destinationRect,
                TransferMode mode, Region mask) override;

    // Keeps a rectangle within the buffer, which moves to (0, 0); the row bytes stay. After a
    // failure the buffer has its old bounds, but some of its pixels may have moved.
    void Crop(const Rect& kept) override;

    Pixel GetPixel(int row, int column) override;
    void SetPixel(Pixel value, int row, int column) override;
    Byte* GetRowAddress(int row) override;

    // Null outside the buffer and, without `load`, in a band that was never touched. An address is
    // good until the next access to any tiled buffer, which may write its band out.
    Byte* PixelAddress(int row, int column, bool load, bool lock);

    [[nodiscard]] const TOwningArray<TileBand>& Bands() const { return bands_; }

    // Leaves a band that it had to load locked.
    void LoadBand(TileBand& band);

    // Of the loaded bands; the upper one on a tie. Null when there is none.
    [[nodiscard]] TileBand* LeastRecentBand(const TileBand* spared = nullptr) const;

    // Writes out that band and answers the bytes freed; 0 when none is loaded.
    std::int32_t WriteOutLeastRecentBand();

    // Writes out bands of this buffer until `HasMemoryFor` agrees, and answers whether it does.
    bool MakeRoomFor(std::int32_t bytes);

    // Declares that the stream holds all bands, back to back from its start.
    void AssignStreamOffsets();

private:
    [[nodiscard]] int BandHeight() const { return 1 << bandShift_; }
    [[nodiscard]] int BandCountFor(const Rect& bounds) const;
    [[nodiscard]] TileBand& BandAt(int index) const { return *bandIndex_.get()[index]; }
    [[nodiscard]] Rect BoundsOfBand(int index) const;

    void Register();
    void Unregister();
    void BuildBandIndex();

    std::span<Byte> BytesOfPixel(int row, int column, bool load);
    void ShiftBand(int index, std::int32_t distance);
    void DeleteBands(int first, int count);

    Rect bounds_;
    std::int32_t bytesPerPixel_;
    std::int32_t rowBytes_;
    int bandShift_;
    LStream& stream_;
    TOwningArray<TileBand> bands_;
    OwnedFixedBlock<TileBand*> bandIndex_;  // by row >> `bandShift_`
};

// Asks one buffer after another to make room, and answers whether there is.
bool ReleaseTiledMemory(std::int32_t bytes, const CTiledPixels* spared);

// Writes out bands until so many bytes are freed or a stream fails, and answers how many are.
std::int32_t ReleaseTiledBytes(std::int32_t bytes);

}  // namespace movara::zarv
