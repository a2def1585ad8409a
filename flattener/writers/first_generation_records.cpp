/*
 * Converts the two records in place, field by field, so a record must be swapped once for each
 * change of order.
 */
#include "flattener/writers/first_generation_records.h"

namespace movara::zarv {

void SwapPanoDescription(PanoDescription& description) {
    PanoDescription& d = description;
    // `size` and `dataFormat` are left out because they stay in host order. The kept fields are
    // swapped as well, so the record returns to its stored form unchanged.
    SwapFields(d.sceneTrackID, d.hotSpotTrackID, d.minPan, d.maxPan, d.maxTilt, d.minTilt,
               d.imageWidth, d.imageHeight, d.tilesAcross, d.tilesDown, d.hotSpotTilesAcross,
               d.hotSpotTilesDown);
    SwapFields(d.kept1, d.kept2, d.kept3, d.kept4, d.kept5, d.kept6, d.kept7, d.kept8, d.kept9,
               d.kept10, d.kept11);
}

void SwapPanoSampleHeader(PanoSampleHeader& header) {
    SwapFields(header.size, header.type, header.kept1, header.defaultPan, header.defaultTilt,
               header.defaultFieldOfView, header.kept2);
}

}  // namespace movara::zarv
