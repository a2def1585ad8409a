#pragma once

#include "library/vr/node.h"

namespace movara::zarv {

// An object node. Its percentages are of its maximum field of view.
class CObject : public TRecordNode<ObjectInfoRecord> {
public:
    // Whatever the arguments do not say comes from `model`, which is in host order.
    CObject(std::int16_t viewHeight, std::int16_t viewWidth, const ViewAngles& defaultView,
            Time duration, const ObjectInfoRecord& model, const NodeIdentity& identity);

    [[nodiscard]] float FieldOfViewFromPercent(float percent) const override;
    void SetDefaultView(float pan, float tilt, float fieldOfViewPercent) override;

    void AddTrackReferenceRecords(std::int32_t imageIndex, std::int32_t hotSpotIndex);
};

}  // namespace movara::zarv
