/*
 * Cuts a run of bytes into boxes and puts boxes together. Reading rests on BoxHeader::Parse, which
 * only decodes; NextChild checks the size against what is left and moves on with Take. Writing
 * reserves a size in BeginBox and fills it in with EndBox once the contents are there, so an inner
 * box must be ended before its outer one.
 */
#include "framework/movie_files/box_stream.h"

#include <limits>

#include "framework/core/limits.h"

namespace movara {

std::optional<BoxHeader> BoxHeader::Parse(std::span<const Byte> bytes, std::uint64_t room) {
    if (bytes.size() < kShortSize) return std::nullopt;
    BoxReader reader(bytes);
    BoxHeader header;
    std::uint32_t shortSize = 0;
    reader.Fields(shortSize, header.type);
    // A size of 0 means all of `room`. A size of 1 stands here only until the 64-bit one replaces
    // it below.
    header.size = shortSize == kRunsToEnd ? room : shortSize;
    if (shortSize == kLongSizeFollows) {
        if (bytes.size() < kLongSize) return std::nullopt;
        reader.Fields(header.size);
        header.headerSize = kLongSize;
    }
    return header;
}

std::vector<Byte> BoxHeader::Stored(FourCC type, std::uint64_t size) {
    BoxWriter writer;
    if (size <= std::numeric_limits<std::uint32_t>::max()) {
        writer.Fields(static_cast<std::uint32_t>(size), type);
    } else {
        writer.Fields(std::uint32_t{kLongSizeFollows}, type, size);
    }
    return writer.TakeBytes();
}

void BoxReader::AnyChildren(std::vector<OpaqueBox>& children, std::size_t limit) {
    while (const auto found = NextChild()) {
        Require(children.size() < limit, Result::LimitExceeded);
        children.push_back({found->type, {found->payload.begin(), found->payload.end()}});
    }
}

void BoxReader::Refuse(FourCC type) const {
    // Searches a copy, so the reader's own position stays.
    Require(!BoxReader(rest_).NextChild(type), Result::UnsupportedMovie);
}

std::span<const Byte> BoxReader::Take(std::size_t count) {
    Require(count <= rest_.size(), Result::DamagedMovie);
    const auto taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
}

std::optional<BoxReader::Found> BoxReader::NextChild() {
    // Some writers end a list of boxes with four zero bytes.
    if (rest_.size() < BoxHeader::kShortSize) return std::nullopt;
    const auto header = BoxHeader::Parse(rest_, rest_.size());
    // FitsInto also rules out a size below the header's, so each box takes at least 8 bytes and a
    // loop over the children ends.
    Require(header && header->FitsInto(rest_.size()), Result::DamagedMovie);
    return Found{header->type, Take(header->size).subspan(header->headerSize)};
}

std::optional<BoxReader::Found> BoxReader::NextChild(FourCC type) {
    auto found = NextChild();
    while (found && found->type != type) found = NextChild();
    return found;
}

void BoxWriter::AnyChildren(const std::vector<OpaqueBox>& children, std::size_t /*limit*/) {
    for (const OpaqueBox& child : children) {
        const std::size_t start = BeginBox(child.type);
        bytes_.insert(bytes_.end(), child.payload.begin(), child.payload.end());
        EndBox(start);
    }
}

std::size_t BoxWriter::BeginBox(FourCC type) {
    // An offset and not a pointer, because the vector may move as it grows.
    const std::size_t start = bytes_.size();
    Fields(std::uint32_t{}, type);
    return start;
}

void BoxWriter::EndBox(std::size_t start) {
    Require(bytes_.size() <= limits::kMovieHeaderSize, Result::LimitExceeded);
    // The header counts: begun at 100 with 12 bytes of payload, the box ends at 120 and stores 20.
    StoreBigEndian(&bytes_[start], static_cast<std::uint32_t>(bytes_.size() - start));
}

}  // namespace movara
