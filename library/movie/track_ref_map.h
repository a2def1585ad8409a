#pragma once

#include "library/movie/movie_file.h"

namespace movara::zarv {

// Carries the references among a movie's tracks over to the tracks that stand for them in a new
// movie. They keep their indices, because the VR records name tracks by index.
class CTrackRefMap : NonCopyable {
public:
    // Records the references among the source's listed tracks.
    explicit CTrackRefMap(const CMovieFile& source);
    virtual ~CTrackRefMap() = default;

    void MapTrackMedia(const CTrackMedia& original, const CTrackMedia& counterpart);

    // A reference between two new tracks. Answers its index, which is above all that `from` has.
    std::int32_t AddReference(const CTrackMedia& from, const CTrackMedia& to, FourCC type);

    // Makes the references whose two tracks both have a counterpart.
    void CopyReferences() const;

private:
    struct Reference {
        const CTrackMedia* from = nullptr;
        const CTrackMedia* to = nullptr;
        FourCC type = FourCC::None;
        std::int32_t index = 0;
        const CTrackMedia* newFrom = nullptr;
        const CTrackMedia* newTo = nullptr;

        [[nodiscard]] bool IsMapped() const { return newFrom && newTo; }
    };

    void RecordReferences(const CMovieFile& source, const CTrackMedia& from, FourCC type);

    TOwningArray<Reference> references_;
};

}  // namespace movara::zarv
