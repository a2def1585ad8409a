/*
 * Writes an export through one open data handler: the constructor appends a media-data header to
 * the target, AppendFrame puts frames one behind another, and StoreMovie hands over the movie at
 * the end. The write position is kept in end_ and not asked of the handler again, so nothing else
 * may append to the target in between.
 */
#include "objectexport/destination.h"

#include <limits>

#include "library/movie/movie_file.h"
#include "platform/byte_order.h"
#include "platform/data_handlers.h"
#include "platform/kit/handle_locker.h"
#include "platform/movie_files.h"

namespace movara::zarv {
namespace {

// The handler completes the size when it stores the movie. The placeholder gives it room for one
// of 64 bits.
struct MediaDataHeader {
    BigEndian<std::uint32_t> placeholderSize = 8;
    BigEndian<FourCC> placeholderType = "wide"_cc;
    BigEndian<std::uint32_t> size = 0;
    BigEndian<FourCC> type = "mdat"_cc;
};
// The record is written byte for byte, so padding would shift the four 4-byte fields.
static_assert(sizeof(MediaDataHeader) == 16);

// A handler need not know the 64-bit calls, so each falls back on its 32-bit form.

std::uint64_t SizeOfTarget(ComponentInstance handler) {
    std::uint64_t size = 0;
    if (Data_QuerySize64(handler, &size) == Result::Ok) return size;
    std::uint32_t smallSize = 0;
    Check(Data_QuerySize32(handler, &smallSize));
    return smallSize;
}

void WriteDataAt(ComponentInstance handler, std::span<const Byte> data, std::uint64_t offset) {
    const auto count = static_cast<std::uint32_t>(data.size());
    Result written = Data_WriteAt64(handler, data.data(), &offset, count, nullptr, 0);
    // The 32-bit call is tried only for an offset it can hold: 4294967295 still qualifies, while
    // at 4294967296 the 64-bit call's error is thrown.
    if (written != Result::Ok && offset <= std::numeric_limits<std::uint32_t>::max()) {
        written = Data_WriteAt32(handler, data.data(), static_cast<std::uint32_t>(offset), count,
                                 nullptr, 0);
    }
    Check(written);
}

void WriteBlockAt(ComponentInstance handler, Block block, std::uint64_t offset) {
    const HandleLocker lock(block);
    WriteDataAt(handler, BytesOf(block), offset);
}

}  // namespace

Destination::Destination(DataRef dataRef, FourCC dataRefType) {
    Component component = Data_FindHandlerComponent(dataRef, dataRefType, kHandlerCanWrite);
    Check(Comp_OpenInstanceChecked(component, Out(handler_)));
    ComponentInstance handler = handler_.get();
    Check(Data_BindDataRef(handler, dataRef));
    Check(Data_CreateTarget(handler, kMovieCreator, false));
    Data_SetTypeCode(handler, kMovieFileType);  // the movie is whole without it
    Check(Data_BeginWriting(handler));

    // Existing content is kept: in a target of 1000 bytes the header lies at 1000 and the first
    // frame at 1016.
    const std::uint64_t start = SizeOfTarget(handler);
    WriteDataAt(handler, BytesOfRecord(MediaDataHeader()), start);
    end_ = start + sizeof(MediaDataHeader);
}

std::uint64_t Destination::AppendFrame(Block frame) {
    WriteBlockAt(handler_.get(), frame, end_);
    // Reached only after a successful write: a frame of 500 bytes at 1016 answers 1016 and moves
    // the end to 1516.
    return std::exchange(end_, end_ + Mem_GetBlockSize(frame));
}

void Destination::StoreMovie(Movie movie) {
    Check(Data_StoreMovie(handler_.get(), movie, 0));
}

}  // namespace movara::zarv
