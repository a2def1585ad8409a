#pragma once

#include "library/files/file.h"
#include "platform/kit/stream.h"

namespace movara::zarv {

// A file that can be written to a stream and built from it again. The stream form holds its name
// and aliases but not its location, so a file read back has to be found through those.
class CStreamableFile : public CFile {
public:
    static constexpr FourCC kClassTag = "sfil"_cc;

    CStreamableFile() = default;
    explicit CStreamableFile(const FileSpec& location) : CFile(location) {}

    // The caller has read the class tag, and chosen the class by it.
    explicit CStreamableFile(LStream& stream);

    // Begins with the class tag.
    virtual void WriteToStream(LStream& stream) const;

protected:
    // Each class writes this ahead of its own fields.
    static constexpr std::int16_t kStreamVersion = 1;

    [[nodiscard]] virtual FourCC ClassTag() const { return kClassTag; }
};

}  // namespace movara::zarv
