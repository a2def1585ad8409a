/*
 * Builds a panorama node's record, from a shape or from a model record, and patches it afterwards.
 * Both public constructors finish the record first and hand it to the private one, which works out
 * the node's duration from the image's frame grid. Fields of view arrive as percentages of the
 * tilt range and are kept in degrees.
 */
#include "library/vr/panorama.h"

namespace movara::zarv {
namespace {

constexpr float kUsualFieldOfViewPercent = 80;

// Used both when the record is filled and when the view is set later, so 0 means the same in both
// places.
float DefaultPercent(float percent) {
    return percent == 0 ? kUsualFieldOfViewPercent : percent;
}

PanoDataRecord WithIndexes(PanoDataRecord record, ReferenceIndexes indexes) {
    record.imageReferenceIndex = indexes.image;
    record.hotSpotReferenceIndex = indexes.hotSpots;
    return record;
}

// Drops what the model says about its own hot-spot image and kind of panorama, and keeps its
// limits and image grid. The empty grid stands until `SetHotSpotImageLayout` fills it.
PanoDataRecord AsPlainCylinder(PanoDataRecord record) {
    record.version = {};
    record.hotSpots = {};
    record.flags = 0;
    record.panoramaType = FourCC::None;
    record.reserved = 0;
    return record;
}

Time DurationOf(const FrameGrid& grid, Time frameDuration) {
    // The first factor is widened before the multiplication, so the product is formed in 64 bits
    // and can be checked before it is narrowed. A grid of 24 by 1 at 600 a frame lasts 14400.
    const std::int64_t duration = std::int64_t{frameDuration} * grid.framesAcross * grid.framesDown;
    Require(std::in_range<Time>(duration), Result::LimitExceeded);
    return static_cast<Time>(duration);
}

}  // namespace

CPanorama::CPanorama(const PanoDataRecord& record, const NodeIdentity& identity, Time frameDuration)
    : TRecordNode(kPanoramaMedia, identity, record, DurationOf(record.image, frameDuration)) {}

CPanorama::CPanorama(const PanoramaShape& shape, ReferenceIndexes indexes,
                     const NodeIdentity& identity, Time frameDuration)
    : CPanorama(FillPanoRecord(shape, indexes), identity, frameDuration) {}

CPanorama::CPanorama(const ViewAngles& defaultView, const PanoDataRecord& model, Time frameDuration,
                     ReferenceIndexes indexes, const NodeIdentity& identity)
    : CPanorama(WithIndexes(WithDefaultView(AsPlainCylinder(model), defaultView), indexes),
                identity, frameDuration) {}

// The pan limits may come either way round: 360 and 0 are stored as 0 and 360. With tilts from -40
// to 40 the range is 80, so a default percentage of 0 becomes 80 percent of it, 64 degrees. The
// shape gives the size of one frame, the record that of the whole image: 12 frames across of 256
// pixels make 3072.
PanoDataRecord CPanorama::FillPanoRecord(const PanoramaShape& shape, ReferenceIndexes indexes) {
    const auto [minPan, maxPan] = std::minmax(shape.panLimitA, shape.panLimitB);
    const float tiltRange = shape.maxTilt - shape.minTilt;
    return {
        .imageReferenceIndex = indexes.image,
        .hotSpotReferenceIndex = indexes.hotSpots,
        .minPan = minPan,
        .maxPan = maxPan,
        .minTilt = shape.minTilt,
        .maxTilt = shape.maxTilt,
        .minFieldOfView = PercentOf(shape.minFieldOfViewPercent, tiltRange),
        .maxFieldOfView = PercentOf(shape.maxFieldOfViewPercent, tiltRange),
        .defaultPan = shape.defaultPan,
        .defaultTilt = shape.defaultTilt,
        .defaultFieldOfView = PercentOf(DefaultPercent(shape.defaultFieldOfViewPercent), tiltRange),
        .image = {static_cast<std::uint32_t>(shape.frameWidth * shape.framesAcross),
                  static_cast<std::uint32_t>(shape.frameHeight * shape.framesDown),
                  static_cast<std::uint16_t>(shape.framesAcross),
                  static_cast<std::uint16_t>(shape.framesDown)},
    };
}

float CPanorama::FieldOfViewFromPercent(float percent) const {
    return PercentOf(percent, GetRecord().maxTilt - GetRecord().minTilt);
}

void CPanorama::SetDefaultView(float pan, float tilt, float fieldOfViewPercent) {
    // The range comes from the record's present tilt limits, so the same percentage gives other
    // degrees in another panorama.
    const float fieldOfView = FieldOfViewFromPercent(DefaultPercent(fieldOfViewPercent));
    PatchDefaultView({pan, tilt, fieldOfView});
}

void CPanorama::SetTrackReferenceIndexes(ReferenceIndexes indexes) {
    PatchRecord(WithIndexes(GetRecord(), indexes), &PanoDataRecord::imageReferenceIndex,
                &PanoDataRecord::hotSpotReferenceIndex);
}

void CPanorama::SetHotSpotImageLayout(const ImageLayout& layout) {
    PanoDataRecord record = GetRecord();
    record.hotSpots = {static_cast<std::uint32_t>(layout.width),
                       static_cast<std::uint32_t>(layout.height),
                       static_cast<std::uint16_t>(layout.framesAcross),
                       static_cast<std::uint16_t>(layout.framesDown)};
    PatchRecord(record, &PanoDataRecord::hotSpots);
}

// The size is that of the whole image, not of one frame as in `PanoramaShape`.
CPanorama::ImageLayout CPanorama::GetImageLayout() const {
    const FrameGrid& image = GetRecord().image;
    return {static_cast<std::int16_t>(image.width), static_cast<std::int16_t>(image.height),
            static_cast<std::int16_t>(image.framesAcross),
            static_cast<std::int16_t>(image.framesDown)};
}

}  // namespace movara::zarv
