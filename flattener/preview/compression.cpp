/*
 * Turns a pixel map into a compressed image in two blocks: the data block is first reserved for
 * the worst case, then filled, then cut to the length that the compression wrote into the
 * description.
 */
#include "flattener/preview/compression.h"

#include "library/util/memory/temp_block.h"
#include "platform/kit/handle_locker.h"

namespace movara::zarv {
namespace {

std::uint32_t WorstCaseSize(PixelMap map, const SpatialSettings& settings) {
    std::uint32_t size = 0;
    Check(Image_GetWorstCaseSize(map, &map->bounds, settings.depth, settings.quality,
                                 settings.codecType, kAnyCodec, &size));
    return size;
}

void Compress(PixelMap map, const SpatialSettings& settings, Block description, Block data) {
    const PixelsHolder pixels(map);
    // The compressor gets the block's bare address, so the block must not move meanwhile. The lock
    // ends with this function, before the block is resized.
    const HandleLocker lock(data);
    Check(Image_CompressPixels(map, &map->bounds, settings.depth, settings.quality,
                               settings.codecType, kAnyCodec, nullptr, 0, 0, nullptr, nullptr,
                               description, data->address));
}

}  // namespace

CompressedImage CompressPixelMap(PixelMap map, const SpatialSettings& settings) {
    OwnedBlock description = NewBlockPreferTemp();
    OwnedBlock data = NewBlockPreferTemp(WorstCaseSize(map, settings));
    Compress(map, settings, description.get(), data.get());
    // If 300,000 bytes were reserved and `dataSize` came out as 42,000, the block shrinks to
    // 42,000.
    Check(Mem_SetBlockSize(data.get(), ImageDescriptionOf(description.get()).dataSize));
    return {std::move(description), std::move(data)};
}

}  // namespace movara::zarv
