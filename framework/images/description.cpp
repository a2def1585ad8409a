/*
 * Converts image descriptions between host order and stored order, one field at a time. Swapping
 * is its own inverse, so the same calls serve for reading and for writing.
 */
#include "framework/images/description.h"

#include "platform/byte_order.h"

namespace movara {
namespace {

// By value, because the fields of a packed record cannot be bound to references.
template <typename T>
T Swapped(T value) {
    SwapField(value);
    return value;
}

}  // namespace

// Changes the record in place. A multi-byte field added to the record has to be added here too, or
// it would keep its old order while its neighbours change.
void SwapImageFields(ImageDescription& image) {
    image.version = Swapped(image.version);
    image.revision = Swapped(image.revision);
    image.vendor = Swapped(image.vendor);
    image.temporalQuality = Swapped(image.temporalQuality);
    image.spatialQuality = Swapped(image.spatialQuality);
    image.width = Swapped(image.width);
    image.height = Swapped(image.height);
    image.horizontalResolution = Swapped(image.horizontalResolution);
    image.verticalResolution = Swapped(image.verticalResolution);
    image.dataSize = Swapped(image.dataSize);
    image.framesPerSample = Swapped(image.framesPerSample);
    image.depth = Swapped(image.depth);
    image.colourTableID = Swapped(image.colourTableID);
}

// Works on its own copy, so the caller's record keeps its order.
ImageDescription SwappedWithHeader(ImageDescription image) {
    image.header.size = Swapped(image.header.size);
    image.header.dataFormat = Swapped(image.header.dataFormat);
    SwapImageFields(image);
    return image;
}

}  // namespace movara
