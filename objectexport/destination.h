// The file that an export writes through a data handler: frames first, then the movie.
#pragma once

#include "platform/components.h"
#include "platform/movies.h"

namespace movara::zarv {

class Destination {
public:
    // Makes the target if it is not there, and begins a media-data atom behind what it holds.
    Destination(DataRef dataRef, FourCC dataRefType);

    // Answers the offset at which the frame lies.
    std::uint64_t AppendFrame(Block frame);

    void StoreMovie(Movie movie);

private:
    OwnedInstance handler_;
    std::uint64_t end_ = 0;
};

}  // namespace movara::zarv
