#include "framework/images/description.h"

#include "platform/byte_order.h"

namespace movara {
namespace {

// By value, because nothing can refer to the fields of a packed record.
template <typename Field>
Field SwappedField(Field field) {
    SwapField(field);
    return field;
}

}  // namespace

ImageDescription Swapped(ImageDescription description) {
    return {.header = {.size = SwappedField(description.header.size),
                       .dataFormat = SwappedField(description.header.dataFormat),
                       .reserved = description.header.reserved},
            .version = SwappedField(description.version),
            .revision = SwappedField(description.revision),
            .vendor = SwappedField(description.vendor),
            .temporalQuality = SwappedField(description.temporalQuality),
            .spatialQuality = SwappedField(description.spatialQuality),
            .width = SwappedField(description.width),
            .height = SwappedField(description.height),
            .horizontalResolution = SwappedField(description.horizontalResolution),
            .verticalResolution = SwappedField(description.verticalResolution),
            .dataSize = SwappedField(description.dataSize),
            .framesPerSample = SwappedField(description.framesPerSample),
            .codecName = description.codecName,
            .depth = SwappedField(description.depth),
            .colourTableID = SwappedField(description.colourTableID)};
}

}  // namespace movara
