/*
 * Lays out and writes the parts of the file around and behind the movie header. The reserve fixes
 * the layout: all other positions are derived from it, so the same value must be passed throughout
 * an attempt. The header is written first, the pad then starts at the position where the header
 * ended, and the samples go to the offsets they were given earlier.
 */
#include "flattener/writers/flattened_file.h"

#include <vector>

#include "flattener/order/placement.h"
#include "library/util/memory/temp_block.h"
#include "platform/byte_order.h"

namespace movara::zarv {
namespace {

struct AtomHeader {
    static constexpr std::uint32_t kToEndOfFile = 0;

    BigEndian<std::uint32_t> size;
    BigEndian<FourCC> type;
};
constexpr FileOffset kAtomHeaderSize = 8;
static_assert(sizeof(AtomHeader) == kAtomHeaderSize);

constexpr FourCC kPadAtom = "free"_cc;
constexpr FourCC kMediaDataAtom = "mdat"_cc;
// With a reserve of 1500, the media-data header lies at 1492 and the first sample at 1516, inside
// that atom.
constexpr FileOffset kGapBeforeSamples = 16;

void WriteSample(const CFile& file, CMediaSample& sample) {
    const FileOffset offset = sample.OutputOffset();
    // The file is extended first, so that the position set below never lies behind its end.
    if (std::cmp_less(file.GetLength(), offset)) file.SetLength(offset);
    file.SetPosition(offset);

    // Data that was loaded before stays loaded, as its owner may still use it; data read here is
    // disposed of at once, which keeps memory use to one sample at a time.
    const bool wasLoaded = sample.Data() != nullptr;
    if (!wasLoaded) sample.LoadData();
    file.Write(BytesOf(sample.Data()).first(sample.Info().size));
    if (!wasLoaded) sample.DisposeHandles();
}

}  // namespace

std::size_t GetMovieHeaderSize(const CMovieFile& movie) {
    const OwnedBlock header = NewBlockPreferTemp();
    // The size is found by storing the complete movie in a block and measuring that.
    Check(Movie_StoreInHandle(movie.GetMovie(), header.get()));
    return Mem_GetBlockSize(header.get());
}

FileOffset GetHeaderReserve(const CMovieFile& movie) {
    return GrowHeaderReserve(AdvanceOffset(0, GetMovieHeaderSize(movie)));
}

FileOffset GrowHeaderReserve(FileOffset reserve) {
    return AdvanceOffset(reserve, reserve / 2);
}

FileOffset FirstSampleOffset(FileOffset reserve) {
    return AdvanceOffset(reserve, kGapBeforeSamples);
}

void CreateFlattenedFile(FileOffset reserve, CFile& file) {
    file.CreateFile(kMovieCreator, kMovieFileType, Script::System);
    ScopeExit deleteOnFailure([&] { file.DeleteFile(false); });
    file.OpenDataFork(Permission::ReadWrite);
    file.SetLength(reserve);
    file.SetPosition(reserve);
    deleteOnFailure.Dismiss();
}

Result WriteMovieHeader(const CMovieFile& file, FileOffset reserve) {
    // The limit leaves 8 bytes each for the pad's header and the media-data header: a reserve of
    // 1500 admits a movie header of up to 1484 bytes.
    return Movie_WriteIntoOpenFile(file.GetMovie(), file.GetForkRef(), 0,
                                   reserve - 2 * kAtomHeaderSize);
}

void WritePadAndDataHeader(const CFile& file, FileOffset reserve, FourCC filler) {
    const FileOffset padEnd = reserve - kAtomHeaderSize;
    // After a header of 1000 bytes in a reserve of 1500, the pad runs from 1000 to 1492 and is 492
    // bytes long, 484 of them filler. The limit in `WriteMovieHeader` keeps this size at 8 or
    // more.
    const std::uint32_t padSize = padEnd - file.GetPosition();
    file.Write(BytesOfRecord(AtomHeader{padSize, kPadAtom}));
    const std::vector<BigEndian<FourCC>> fill((padSize - kAtomHeaderSize) / sizeof filler, filler);
    file.Write({reinterpret_cast<const Byte*>(fill.data()), fill.size() * sizeof filler});

    // The filler is written in whole units of four bytes and may end up to three bytes short, so
    // the position is set explicitly.
    file.SetPosition(padEnd);
    file.Write(BytesOfRecord(AtomHeader{AtomHeader::kToEndOfFile, kMediaDataAtom}));
}

void WriteTrackSamples(const CFile& file, CTrackMedia& track, WritePhase& phase) {
    for (CMediaSample* frame : track.UnshownSamples()) WriteSample(file, *frame);
    for (CMediaSample* sample : track.Samples()) {
        // With 10 listed samples, the first reports 11 of 20 and the last 20 of 20. The unshown
        // samples are written without a report.
        ReportProgress(phase.total + ++phase.begun, 2 * phase.total, phase.movie, phase.progress,
                       ProgressOperation::Flatten);
        WriteSample(file, *sample);
    }
}

}  // namespace movara::zarv
