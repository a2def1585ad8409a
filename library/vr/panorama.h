#pragma once

#include "library/vr/node.h"

namespace movara::zarv {

struct PanoramaShape {
    std::int16_t frameHeight = 0;
    std::int16_t frameWidth = 0;
    std::int16_t framesAcross = 0;
    std::int16_t framesDown = 0;
    float defaultPan = 0;
    float panLimitA = 0;  // in either order
    float panLimitB = 0;
    float defaultTilt = 0;
    float maxTilt = 0;
    float minTilt = 0;
    float defaultFieldOfViewPercent = 0;  // 0: the usual one
    float minFieldOfViewPercent = 0;
    float maxFieldOfViewPercent = 0;
};

struct ReferenceIndexes {
    std::int32_t image = 0;
    std::int32_t hotSpots = 0;
};

// A panorama node, built as a vertical cylinder without a hot-spot image. Its percentages are of
// its tilt range.
class CPanorama : public TRecordNode<PanoDataRecord> {
public:
    struct ImageLayout {
        std::int16_t width = 0;
        std::int16_t height = 0;
        std::int16_t framesAcross = 0;
        std::int16_t framesDown = 0;
    };

    CPanorama(const PanoramaShape& shape, ReferenceIndexes indexes, const NodeIdentity& identity,
              Time frameDuration);

    // The limits and the image's layout come from `model`, which is in host order.
    CPanorama(const ViewAngles& defaultView, const PanoDataRecord& model, Time frameDuration,
              ReferenceIndexes indexes, const NodeIdentity& identity);

    static PanoDataRecord FillPanoRecord(const PanoramaShape& shape, ReferenceIndexes indexes);

    [[nodiscard]] float FieldOfViewFromPercent(float percent) const override;
    void SetDefaultView(float pan, float tilt, float fieldOfViewPercent) override;

    void SetTrackReferenceIndexes(ReferenceIndexes indexes);
    void SetHotSpotImageLayout(const ImageLayout& layout);
    [[nodiscard]] ImageLayout GetImageLayout() const;

private:
    CPanorama(const PanoDataRecord& record, const NodeIdentity& identity, Time frameDuration);
};

}  // namespace movara::zarv
