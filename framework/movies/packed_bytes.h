// Moves samples' bytes to another place.
#pragma once

#include <vector>

#include "framework/files/open_file.h"
#include "framework/movies/sample_table.h"

namespace movara {

// The bytes of some runs of one file, with the gaps between them closed. They keep their order,
// and bytes that several runs name are there once.
class PackedBytes {
public:
    struct Extent {
        std::uint64_t offset = 0;
        std::uint64_t end = 0;
        std::uint64_t packedOffset = 0;
    };

    // `EndOfData` when the file lacks some of the bytes. The file must outlive this object.
    PackedBytes(OpenFile& source, std::vector<Extent> extents);

    [[nodiscard]] std::uint64_t Size() const { return size_; }

    // Where one of the runs lies among the packed bytes.
    [[nodiscard]] std::uint64_t OffsetOf(const SampleRun& run) const;

    void CopyTo(OpenFile& file, std::uint64_t offset) const;

private:
    OpenFile* source_;
    std::vector<Extent> extents_;
    std::uint64_t size_ = 0;
};

}  // namespace movara
