/*
 * Fills in an object node's record and adds the atoms that name its image and hot-spot tracks. The
 * model passes through `ForViewSize` and `WithDefaultView` before the base class gets it.
 */
#include "library/vr/object.h"

namespace movara::zarv {
namespace {

// Works on a copy, so the caller's model stays as it was. A view of 320 by 241 is centred on 160,
// 120.5.
ObjectInfoRecord ForViewSize(ObjectInfoRecord record, float width, float height) {
    record.version = {};
    record.viewCentreX = width / 2;
    record.viewCentreY = height / 2;
    return record;
}

}  // namespace

// Height comes before width here, but `ForViewSize` takes the width first.
CObject::CObject(std::int16_t viewHeight, std::int16_t viewWidth, const ViewAngles& defaultView,
                 Time duration, const ObjectInfoRecord& model, const NodeIdentity& identity)
    : TRecordNode(kObjectMedia, identity,
                  WithDefaultView(ForViewSize(model, viewWidth, viewHeight), defaultView),
                  duration) {}

float CObject::FieldOfViewFromPercent(float percent) const {
    return PercentOf(percent, GetRecord().maxFieldOfView);
}

void CObject::SetDefaultView(float pan, float tilt, float fieldOfViewPercent) {
    // 0 stands for the full maximum: with one of 30 degrees, 0 gives 30 and 50 gives 15.
    const float percent = fieldOfViewPercent == 0 ? 100 : fieldOfViewPercent;
    PatchDefaultView({pan, tilt, FieldOfViewFromPercent(percent)});
}

void CObject::AddTrackReferenceRecords(std::int32_t imageIndex, std::int32_t hotSpotIndex) {
    const auto insert = [this](FourCC atomType, FourCC referenceType, std::int32_t index) {
        // The fields are big-endian already, so the bytes go in without a swap.
        const TrackReferenceRecord record{referenceType, TrackReferenceRecord::kObjectFlags, index};
        InsertAtom(GetSample(), kRootAtom, atomType, kOnlyAtom, 1, BytesOfRecord(record));
    };
    insert(kImageTrackAtom, kImageReference, imageIndex);
    insert(kHotSpotTrackAtom, kHotSpotReference, hotSpotIndex);
}

}  // namespace movara::zarv
