/*
 * Reads the records in a panorama's sample and replaces its reference to the preview track. The
 * readers work on copies, so swapping or completing a record leaves the sample as it was. Only
 * `SetPreviewTrackReference` changes the sample, and it needs the data to be loaded.
 */
#include "flattener/writers/panorama_sample.h"

#include "library/vr/stored_record.h"

namespace movara::zarv {
namespace {

// Bytes behind the last whole record are ignored.
template <typename Record>
std::vector<Record> RecordsOf(const CMediaSample& sample, Atom atom) {
    const std::span<const Byte> bytes = AtomData(sample.Data(), atom);
    // The division drops a partial record: 30 bytes hold two records of 12, and the last 6 are not
    // copied.
    std::vector<Record> records(bytes.size() / sizeof(Record));
    Mem_CopyBytes(bytes.data(), records.data(), records.size() * sizeof(Record));
    return records;
}

// The list is found by its position as the first of its type, whatever its ID.
Atom FindReferenceList(const CMediaSample& sample) {
    return Atom_FindChildByIndex(sample.Data(), kRootAtom, kTrackReferencesAtom, 1, nullptr);
}

}  // namespace

PanoDataRecord ReadPanoData(const CMediaSample& sample) {
    PanoDataRecord record = StoredRecord<PanoDataRecord>::Find(sample.Data()).Read();
    // A record that names no type gets one from its flag, so callers need not look at the flag
    // themselves.
    if (record.panoramaType == FourCC::None) {
        const bool horizontal = (record.flags & PanoDataRecord::kHorizontalFlag) != 0;
        record.panoramaType = horizontal ? kHorizontalCylinder : kVerticalCylinder;
    }
    return record;
}

std::vector<CubeTileRecord> ReadCubeTileRecords(const CMediaSample& sample) {
    using Floats = std::array<float, sizeof(CubeTileRecord) / sizeof(float)>;
    const Atom atom =
        Atom_FindChildByID(sample.Data(), kRootAtom, kCubeFacesAtom, kOnlyAtom, nullptr);
    std::vector<CubeTileRecord> records;
    // Records that cannot be had, not even for want of memory, leave the cube the usual one.
    const Result copied = CatchFailure([&] {
        for (Floats& floats : RecordsOf<Floats>(sample, atom)) {
            // The record is handled as an array of floats so that one call swaps all its fields;
            // only then do the bits become a record.
            SwapField(floats);
            records.push_back(std::bit_cast<CubeTileRecord>(floats));
        }
    });
    // A failure midway may leave some records in the list, and a partial set must not pass for a
    // complete one.
    if (copied != Result::Ok) records.clear();
    return records;
}

std::optional<TrackReference> FindPreviewTrackReference(const CMediaSample& sample) {
    for (const auto& entry : RecordsOf<TrackReferenceRecord>(sample, FindReferenceList(sample))) {
        // Type and flags must both match, since other image references can stand in the same list.
        // The first match wins.
        if (entry.type == kImageReference && entry.flags == TrackReferenceRecord::kPreviewFlags) {
            return TrackReference{kImageReference, entry.index};
        }
    }
    return std::nullopt;
}

void SetPreviewTrackReference(CMediaSample& sample, std::int32_t index) {
    // The old list goes as a whole, so the new entry is the only one afterwards.
    if (const Atom list = FindReferenceList(sample)) Check(Atom_Remove(sample.Data(), list));
    const TrackReferenceRecord entry{kImageReference, TrackReferenceRecord::kPreviewFlags, index};
    InsertAtom(sample.Data(), kRootAtom, kTrackReferencesAtom, kOnlyAtom, 1, BytesOfRecord(entry));
    // `WriteSample` writes as many bytes as the sample's recorded size says, so that size must
    // follow the changed atoms.
    sample.UpdateDataSize();
}

}  // namespace movara::zarv
