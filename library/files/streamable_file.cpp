/*
 * Writes a file's name, two values and two aliases to a stream, and reads them back in the same
 * order.
 */
#include "library/files/streamable_file.h"

namespace movara::zarv {

CStreamableFile::CStreamableFile(LStream& stream) {
    // Read only to move past it: the number does not change how the rest is read.
    stream.ReadValue<std::int16_t>();  // the version
    location_.name = stream.ReadCountedString();
    searchReferenceFolder_ = stream.ReadValue<std::uint32_t>();
    streamValue_ = stream.ReadValue<std::uint32_t>();
    fileAlias_ = stream.ReadHandleBlock();
    folderAlias_ = stream.ReadHandleBlock();
}

void CStreamableFile::WriteToStream(LStream& stream) const {
    // Virtual, so a derived class's stream starts with its own tag.
    stream.WriteValue(ClassTag());
    stream.WriteValue(kStreamVersion);
    stream.WriteCountedString(location_.name);
    stream.WriteValue(searchReferenceFolder_);
    stream.WriteValue(streamValue_);
    stream.WriteHandleBlock(fileAlias_.get());
    stream.WriteHandleBlock(folderAlias_.get());
}

}  // namespace movara::zarv
