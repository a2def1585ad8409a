// The hot spots in a node's information.
#pragma once

#include <optional>

#include "library/movie/media_sample.h"
#include "library/vr/codes.h"

namespace movara::zarv {

constexpr std::size_t kMaxUrlLength = 255;

struct StoredHotSpot {
    Atom atom = kNoAtom;
    AtomID id = 0;
    FourCC type = FourCC::None;  // none when it cannot be read
};

// Finds each hot spot only when it is asked for, so that earlier ones may have changed in size.
class HotSpotList {
public:
    explicit HotSpotList(AtomContainer nodeInformation);

    // False when the node has no list at all, which is not the same as an empty one.
    [[nodiscard]] bool Exists() const { return parent_ != kNoAtom; }
    [[nodiscard]] std::int32_t Count() const { return count_; }

    // Counts from 1. Nothing for a hot spot that cannot be reached.
    [[nodiscard]] std::optional<StoredHotSpot> At(std::int32_t index) const;

private:
    AtomContainer container_;
    Atom parent_;
    std::int32_t count_;
};

// Turns each link of a loaded node information into a URL that names the movie of the node it led
// to. With `targetMyself` the URL also says to open in place, and at which view. A text that would
// be too long throws.
void ConvertLinkHotSpots(CMediaSample& nodeInformation, std::string_view fileNameBase,
                         bool targetMyself);

}  // namespace movara::zarv
