#pragma once

#include "library/pixels/pixels.h"
#include "library/util/memory/memory_helpers.h"

namespace movara::zarv {

// A pixel buffer in an offscreen world of its own. It starts white.
class CGWorld final : public CPixels {
public:
    explicit CGWorld(const Rect& bounds, std::int16_t depth = kFullDepth,
                     TempMemory temp = TempMemory::Forbidden);

    [[nodiscard]] OffscreenWorld GetWorld() const { return world_.get(); }

    // Gives the memory back early. After this the object can only be destroyed.
    void DisposeWorld();

    // Like `BeginDrawing` and `EndDrawing`, without the lock.
    void MakeCurrent();
    void RestoreCurrent();

    [[nodiscard]] bool IsDirect() const override { return true; }
    [[nodiscard]] Rect GetBounds() const override { return map_->bounds; }
    [[nodiscard]] Byte* GetBaseAddress() const override { return map_->baseAddress; }
    [[nodiscard]] PixelMap GetPixMap() const override { return map_; }
    [[nodiscard]] std::int32_t GetRowBytes() const override { return RowBytesOf(*map_); }

    // Locks nest.
    Byte* Lock() override;
    void Unlock() override;

    [[nodiscard]] bool BeginDrawing() override;
    void EndDrawing() override;

    void CopyTo(CPixels* destination, const Rect& sourceRect, const Rect& destinationRect,
                TransferMode mode, Region mask) override;

    // Copies nothing unless the mask and the destination are direct.
    void CopyToMasked(CPixels& mask, CPixels* destination, const Rect& sourceRect,
                      const Rect& maskRect, const Rect& destinationRect);

    // A world keeps its size.
    void Crop(const Rect& /*kept*/) override {}

    // These three are for 32-bit worlds, and do nothing when drawing cannot begin. The last makes
    // a pixel's first byte 1 where the mask's pixel is 0, and 0 elsewhere.
    void Fill(Pixel value) override;
    void SetFirstBytes(Byte value);
    void SetFirstBytesFromZeroPixels(CPixels& mask);

    // Only pixels of 16 and 32 bits can be read and set.
    Pixel GetPixel(int row, int column) override;
    void SetPixel(Pixel value, int row, int column) override;
    Byte* GetRowAddress(int row) override;

private:
    void CreateWorld(const Rect& bounds, std::int16_t depth, TempMemory temp);
    void Erase();
    void CopyPixelByPixel(CPixels& destination, const Rect& sourceRect,
                          const Rect& destinationRect);

    // Empty for a pixel that cannot be read and set.
    std::span<Byte> BytesOfPixel(int row, int column);

    template <typename Change>
    void ChangeEachPixel(Change change);

    OwnedWorld world_;
    PixelMap map_ = nullptr;
    Port savedPort_ = nullptr;
    Device savedDevice_ = nullptr;
    std::uint32_t lockCount_ = 0;
};

}  // namespace movara::zarv
