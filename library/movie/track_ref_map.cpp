/*
 * Records which tracks refer to which, pairs old tracks with new ones, and then makes the same
 * references between the new ones. The order of calls matters: construct, call `MapTrackMedia` for
 * the pairs, then `AddReference`, and `CopyReferences` last. The map only borrows its tracks,
 * which must outlive it.
 */
#include "library/movie/track_ref_map.h"

namespace movara::zarv {

CTrackRefMap::CTrackRefMap(const CMovieFile& source) {
    for (const CTrackMedia* from : source.Tracks()) {
        FourCC type = FourCC::None;
        while ((type = Track_GetNextReferenceType(from->GetTrack(), type)) != FourCC::None) {
            RecordReferences(source, *from, type);
        }
    }
}

void CTrackRefMap::RecordReferences(const CMovieFile& source, const CTrackMedia& from,
                                    FourCC type) {
    const std::int32_t count = Track_GetReferenceCount(from.GetTrack(), type);
    for (std::int32_t index = 1; index <= count; ++index) {
        // A target outside the listed tracks is skipped, but the index still advances, so later
        // references keep their numbers.
        if (const CTrackMedia* to = source.FindReferencedTrackMedia(from.GetTrack(), type, index)) {
            references_.Adopt(std::make_unique<Reference>(Reference{&from, to, type, index}));
        }
    }
}

void CTrackRefMap::MapTrackMedia(const CTrackMedia& original, const CTrackMedia& counterpart) {
    for (Reference* reference : references_) {
        if (reference->from == &original) reference->newFrom = &counterpart;
        if (reference->to == &original) reference->newTo = &counterpart;
    }
}

std::int32_t CTrackRefMap::AddReference(const CTrackMedia& from, const CTrackMedia& to,
                                        FourCC type) {
    std::int32_t index = 1;
    for (const Reference* reference : references_) {
        // Sees only references whose source is already mapped, so map first. With 1 and 3 taken
        // the answer is 4; with none it is 1.
        if (reference->newFrom == &from && reference->type == type) {
            index = std::max(index, reference->index + 1);
        }
    }
    references_.Adopt(std::make_unique<Reference>(Reference{&from, &to, type, index, &from, &to}));
    return index;
}

void CTrackRefMap::CopyReferences() const {
    for (const Reference* reference : references_) {
        // One end without a counterpart is enough to leave the reference out of both passes.
        if (!reference->IsMapped()) continue;
        reference->newFrom->AddTrackReference(*reference->newTo, reference->type, nullptr);
    }
    // Those were added at whatever index was free; now each is put at its own.
    for (const Reference* reference : references_) {
        if (!reference->IsMapped()) continue;
        Check(Track_SetReference(reference->newFrom->GetTrack(), reference->newTo->GetTrack(),
                                 reference->type, reference->index));
    }
}

}  // namespace movara::zarv
