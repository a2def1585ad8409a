#pragma once

#include <optional>

#include "library/movie/track_media.h"
#include "library/vr/stored_record.h"

namespace movara::zarv {

struct NodeIdentity {
    NodeID id = 0;
    std::optional<CountedString> name;
    AtomID nameAtomID = 0;  // stands only when there is no name
    AtomID commentAtomID = 0;
};

struct HotSpot {
    FourCC type = FourCC::None;
    AtomID id = 0;
    NodeID destination = 0;  // this and the view are stored for a link only
    Rect bounds;
    ViewAngles view;
    std::array<std::int16_t, 3> cursorIDs{};
    CountedString name;  // this and the comment are stored unless empty
    CountedString comment;
    std::optional<CountedString> url;
};

// One node of a VR world, which builds its node information as it goes. Failures are thrown,
// except by the two operations that answer a `Result`.
class CZarvNode : NonCopyable {
public:
    virtual ~CZarvNode() = default;

    [[nodiscard]] FourCC GetType() const { return type_; }
    [[nodiscard]] NodeID GetID() const { return identity_.id; }
    [[nodiscard]] AtomContainer GetNodeInformation() const { return information_.get(); }

    // Adds the node's own sample to its panorama or object track.
    virtual void AddSampleToTrack(CTrackMedia& track, Time trackTime, Time duration) const = 0;

    // The media time that the node's frames span.
    [[nodiscard]] virtual Time GetDuration() const = 0;

    [[nodiscard]] virtual float GetDefaultPan() const = 0;
    [[nodiscard]] virtual float GetDefaultTilt() const = 0;
    [[nodiscard]] virtual float GetDefaultFieldOfView() const = 0;
    [[nodiscard]] virtual float FieldOfViewFromPercent(float percent) const = 0;

    // 0 per cent asks for the node's usual field of view.
    virtual void SetDefaultView(float pan, float tilt, float fieldOfViewPercent) = 0;

    // Called once, before the first hot spot. Each hot spot goes before the earlier ones.
    virtual Result AddHotSpotParent();
    virtual void AddHotSpot(const HotSpot& hotSpot);

protected:
    CZarvNode(FourCC type, const NodeIdentity& identity);

private:
    Result WriteNodeHeader();

    FourCC type_;
    NodeIdentity identity_;
    OwnedBlock information_ = MakeAtomContainer();
};

// A node whose sample holds one `Record`. The node keeps a host-order copy in step with it.
template <typename Record>
class TRecordNode : public CZarvNode {
public:
    [[nodiscard]] AtomContainer GetSample() const { return sample_.get(); }

    void AddSampleToTrack(CTrackMedia& track, Time trackTime, Time duration) const override {
        const OwnedBlock description = MakeClearedBlock(sizeof(SampleDescriptionHeader));
        track.InsertSample(trackTime, sample_.get(), duration, description.get());
    }

    [[nodiscard]] Time GetDuration() const override { return duration_; }
    [[nodiscard]] float GetDefaultPan() const override { return record_.defaultPan; }
    [[nodiscard]] float GetDefaultTilt() const override { return record_.defaultTilt; }
    [[nodiscard]] float GetDefaultFieldOfView() const override {
        return record_.defaultFieldOfView;
    }

protected:
    TRecordNode(FourCC type, const NodeIdentity& identity, const Record& record, Time duration)
        : CZarvNode(type, identity), record_(record), duration_(duration) {
        InsertRecord(sample_.get(), kRootAtom, kOnlyAtom, 1, record_);
    }

    static Record WithDefaultView(Record record, const ViewAngles& view) {
        record.defaultPan = view.pan;
        record.defaultTilt = view.tilt;
        record.defaultFieldOfView = view.fieldOfView;
        return record;
    }

    [[nodiscard]] const Record& GetRecord() const { return record_; }

    // Takes the record, and then patches the fields named into the stored copy.
    template <typename... Field>
    void PatchRecord(const Record& record, Field Record::*... fields) {
        record_ = record;
        StoredRecord<Record>::Find(sample_.get()).Patch(record, fields...);
    }

    void PatchDefaultView(const ViewAngles& view) {
        PatchRecord(WithDefaultView(record_, view), &Record::defaultPan, &Record::defaultTilt,
                    &Record::defaultFieldOfView);
    }

private:
    OwnedBlock sample_ = MakeAtomContainer();
    Record record_;
    Time duration_;
};

// In double precision, so that 50 per cent of 60 is 30 exactly.
inline float PercentOf(float percent, float whole) {
    return static_cast<float>(percent / 100.0 * whole);
}

}  // namespace movara::zarv
