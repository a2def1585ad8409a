// The two ways in which a movie becomes a complete file.
#pragma once

#include "framework/movies/packed_bytes.h"
#include "framework/movies/records.h"

namespace movara {

// Makes an empty file ready for samples to be appended.
void BeginMediaData(OpenFile& file);

// Appends the header to the file that holds the movie's samples, and makes all before it media
// data. When the media data was begun at `dataStart`, what lies before that becomes free space.
// Earlier headers are swallowed last, so a failure leaves them readable.
void StoreHeaderBehindData(const MovieRecord& movie, OpenFile& file, std::uint64_t dataStart = 0);

// A self-contained copy of a movie: the header, then the samples in the order that they have now.
// It is planned at once, so that nothing is replaced for a movie that cannot be copied.
class FlatMovie {
public:
    explicit FlatMovie(const MovieRecord& movie);

    void WriteTo(OpenFile& file) const;

private:
    struct Source {
        const OpenFile* file = nullptr;
        PackedBytes bytes;
        std::uint64_t start = 0;  // within the media data
    };

    // Null when it is none of them.
    [[nodiscard]] const Source* SourceOf(const OpenFile& file) const;

    std::vector<Source> sources_;
    std::uint64_t dataSize_ = 0;
    std::vector<Byte> header_;
};

}  // namespace movara
