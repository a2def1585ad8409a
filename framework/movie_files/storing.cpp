/*
 * Writes movies into files, either as a new header behind media data that stays in place or as a
 * flat copy with the header in front and the samples packed behind it. Both normally use a data
 * header of constant length, in which a placeholder box leaves room for a 64-bit size. FlatMovie
 * settles its layout when it is constructed, and WriteTo then puts the bytes where that header
 * says they are.
 */
#include "framework/movie_files/storing.h"

#include "framework/movie_files/box_stream.h"
#include "framework/movie_files/header.h"

namespace movara {
namespace {

constexpr FourCC kFreeBox = "free"_cc;

// Holds the place that the size of the media data takes when it needs 64 bits.
constexpr FourCC kPlaceholderBox = "wide"_cc;

constexpr std::size_t kDataHeaderSize = BoxHeader::kLongSize;

// For media data of `size` bytes with these `kDataHeaderSize`.
std::vector<Byte> DataHeader(std::uint64_t size) {
    std::vector<Byte> header = BoxHeader::Stored(kMediaDataBox, size);
    if (header.size() == kDataHeaderSize) return header;
    BoxWriter writer;
    // The size includes both headers. For 1016 this gives a placeholder of 8 and a data box of
    // 1008, which holds its own 8 bytes and 1000 of samples.
    writer.Fields(std::uint32_t{BoxHeader::kShortSize}, FourCC{kPlaceholderBox},
                  static_cast<std::uint32_t>(size - BoxHeader::kShortSize), FourCC{kMediaDataBox});
    return writer.TakeBytes();
}

bool HasDataHeaderAt(OpenFile& file, std::uint64_t offset) {
    if (file.Size() < offset + kDataHeaderSize) return false;
    std::array<Byte, kDataHeaderSize> bytes{};
    file.Read(offset, bytes);
    FourCC first = FourCC::None;
    FourCC second = FourCC::None;
    BoxReader(bytes).Fields(Reserved<4>{}, first, Reserved<4>{}, second);
    return first == kPlaceholderBox && second == kMediaDataBox;
}

template <typename Visit>
void ForEachMediaWithSamples(const MovieRecord& movie, Visit visit) {
    for (const auto& track : movie.tracks) {
        if (track->media && track->media->samples.Count() > 0) visit(*track->media);
    }
}

// Where the movie's first bytes lie. `InvalidMedia` unless all of them are in this file.
std::uint64_t FirstSampleOffset(const MovieRecord& movie, OpenFile& file) {
    // Stays at the maximum for a movie without samples, which the caller's comparisons then treat
    // as lying behind the data header.
    std::uint64_t first = std::numeric_limits<std::uint64_t>::max();
    ForEachMediaWithSamples(movie, [&](MediaRecord& media) {
        Require(&media.store.ForReading() == &file, Result::InvalidMedia);
        for (const SampleRun& run : media.samples.Runs()) {
            Require(run.EndOffset() <= file.Size(), Result::InvalidMedia);
            first = std::min(first, run.offset);
        }
    });
    return first;
}

PackedBytes PackSamplesIn(OpenFile& file, const MovieRecord& movie) {
    std::vector<PackedBytes::Extent> extents;
    ForEachMediaWithSamples(movie, [&](MediaRecord& media) {
        if (&media.store.ForReading() != &file) return;
        for (const SampleRun& run : media.samples.Runs()) {
            extents.push_back({run.offset, run.EndOffset()});
        }
    });
    return {file, std::move(extents)};
}

}  // namespace

void BeginMediaData(OpenFile& file) {
    file.Write(0, DataHeader(kDataHeaderSize));
}

void StoreHeaderBehindData(const MovieRecord& movie, OpenFile& file, std::uint64_t dataStart) {
    const std::uint64_t firstSample = FirstSampleOffset(movie, file);
    // The bytes before dataStart can become a free box only if its header fits and no sample lies
    // among them.
    const bool canFreeTheStart = dataStart >= BoxHeader::kShortSize && firstSample >= dataStart;
    if (!canFreeTheStart || !HasDataHeaderAt(file, dataStart)) dataStart = 0;

    const std::uint64_t end = std::max<std::uint64_t>(file.Size(), kDataHeaderSize);
    // Covers whatever lies up to the end of the file, an earlier header behind the data included.
    std::vector<Byte> dataHeader = DataHeader(end - dataStart);
    if (firstSample < kDataHeaderSize && !HasDataHeaderAt(file, dataStart)) {
        // A file of another writer, who left no room for a placeholder.
        dataHeader = BoxHeader::Stored(kMediaDataBox, end);
        // Samples from byte 8 leave room for a short header, but not for one with a 64-bit size.
        Require(dataHeader.size() <= firstSample, Result::InvalidMedia);
    }

    // The new header is flushed before the start of the file changes, so a failure up to then
    // leaves the old structure in place, with extra bytes behind it.
    file.Write(end, MakeHeader(movie));
    file.Flush();
    file.Write(dataStart, dataHeader);
    if (dataStart > 0) file.Write(0, BoxHeader::Stored(kFreeBox, dataStart));
    file.Flush();
}

FlatMovie::FlatMovie(const MovieRecord& movie) {
    // Tracks that share a file are packed together, which keeps their interleaving.
    ForEachMediaWithSamples(movie, [&](MediaRecord& media) {
        OpenFile& file = media.store.ForReading();
        if (SourceOf(file)) return;
        // Each source starts where the bytes before it end: after a first source of 1000 bytes,
        // the second starts at 1000.
        sources_.push_back({&file, PackSamplesIn(file, movie), dataSize_});
        dataSize_ += sources_.back().bytes.Size();
    });

    // The offsets depend on the header's size, which in turn grows when they need 64 bits.
    std::size_t assumedSize = 0;
    // The first pass assumes 0 and gives, say, 900 bytes; the second places the samples behind 900
    // and is kept if it has 900 again.
    do {
        assumedSize = header_.size();
        header_ = MakeHeader(movie, [&](MediaRecord& media, const SampleRun& run) {
            const Source& source = *SourceOf(media.store.ForReading());
            return assumedSize + kDataHeaderSize + source.start + source.bytes.OffsetOf(run);
        });
    } while (header_.size() != assumedSize);
}

void FlatMovie::WriteTo(OpenFile& file) const {
    file.Write(0, header_);
    file.Write(header_.size(), DataHeader(kDataHeaderSize + dataSize_));
    for (const Source& source : sources_) {
        // Must match the sum from which the header's offsets were made.
        source.bytes.CopyTo(file, header_.size() + kDataHeaderSize + source.start);
    }
    file.Flush();
}

const FlatMovie::Source* FlatMovie::SourceOf(const OpenFile& file) const {
    const auto found = std::ranges::find(sources_, &file, &Source::file);
    return found == sources_.end() ? nullptr : &*found;
}

}  // namespace movara
