/*
 * Reverses the byte order of VR records in place. Reversing twice restores the value, so one
 * routine serves both reading and writing, and must run exactly once on each trip. `InsertRecord`
 * and `StoredRecord` reach these routines through a record type's `kSwap`.
 */
#include "library/vr/records.h"

namespace movara::zarv {
namespace {

// The halves are swapped apart; as one 32-bit value they would also change places. Left unswapped
// on a little-endian host, a major number of 2 would read as 512.
void SwapVersion(RecordVersion& version) {
    SwapFields(version.majorNumber, version.minorNumber);
}

void SwapGrid(FrameGrid& grid) {
    SwapFields(grid.width, grid.height, grid.framesAcross, grid.framesDown);
}

}  // namespace

// A field added to a record must be listed in its routine too: the size assertion in the header
// notices the new bytes, but not a missing swap.
void SwapWorldHeaderRecord(WorldHeaderRecord& record) {
    SwapVersion(record.version);
    SwapFields(record.nameAtomID, record.defaultNodeID, record.reserved);
}

void SwapImagingRecord(ImagingRecord& record) {
    SwapVersion(record.version);
    SwapFields(record.mode, record.validFlags, record.correction, record.quality, record.flags,
               record.reserved);
}

void SwapNodeLocationRecord(NodeLocationRecord& record) {
    SwapVersion(record.version);
    SwapFields(record.nodeType, record.reserved);
}

void SwapNodeHeaderRecord(NodeHeaderRecord& record) {
    SwapVersion(record.version);
    SwapFields(record.nodeType, record.nodeID, record.nameAtomID, record.commentAtomID,
               record.reserved);
}

void SwapHotSpotInfoRecord(HotSpotInfoRecord& record) {
    SwapVersion(record.version);
    SwapFields(record.type, record.nameAtomID, record.commentAtomID, record.cursorIDs,
               record.reservedFloats, record.reserved);
    SwapFields(record.bounds.top, record.bounds.left, record.bounds.bottom, record.bounds.right);
}

// The flags need host order before they are tested against the `Valid` bits: 5, for example, marks
// pan and field of view but not tilt.
void SwapLinkRecord(LinkRecord& record) {
    SwapVersion(record.version);
    SwapFields(record.destinationNodeID, record.sourceValidFlags, record.sourceView,
               record.validFlags, record.pan, record.tilt, record.fieldOfView,
               record.reservedFloats, record.reserved);
}

// Patching a single field still swaps a whole copy of the record and then copies that field out,
// so a field left out here would be stored in host order.
void SwapPanoDataRecord(PanoDataRecord& record) {
    SwapVersion(record.version);
    SwapFields(record.imageReferenceIndex, record.hotSpotReferenceIndex, record.minPan,
               record.maxPan, record.minTilt, record.maxTilt, record.minFieldOfView,
               record.maxFieldOfView, record.defaultPan, record.defaultTilt,
               record.defaultFieldOfView, record.flags, record.panoramaType, record.reserved);
    SwapGrid(record.image);
    SwapGrid(record.hotSpots);
}

// The `kept` fields are swapped like the others, so a model in host order is so throughout.
void SwapObjectInfoRecord(ObjectInfoRecord& record) {
    SwapVersion(record.version);
    SwapFields(record.keptWord1, record.viewStateCount, record.defaultViewState, record.keptWord2,
               record.viewDuration, record.columns, record.rows, record.keptFloat, record.minPan,
               record.maxPan, record.defaultPan, record.minTilt, record.maxTilt, record.defaultTilt,
               record.minFieldOfView, record.maxFieldOfView, record.defaultFieldOfView,
               record.viewCentreX, record.viewCentreY, record.keptFloats, record.keptWords);
}

// The version is one plain word here. `reserved3` is left out because single bytes have no order.
// The record has no `kSwap`, so this routine has to be called directly.
void SwapNavigationRecord(NavigationRecord& record) {
    SwapFields(record.version, record.columns, record.rows, record.reserved1, record.framesPerView,
               record.frameDuration, record.movieType, record.reserved2, record.fieldOfView,
               record.panStart, record.panEnd, record.tiltBoundB, record.tiltBoundA,
               record.defaultPan, record.defaultTilt);
}

}  // namespace movara::zarv
