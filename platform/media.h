// Media: a track's samples and their descriptions. Times are in the media's time scale, and
// numbers and indices count from 1. Out parameters may be null.
#pragma once

#include <utility>

#include "platform/movies.h"

namespace movara {

// How every sample description begins in memory, in host order. What follows is as the file has
// it, except for the `ImageDescription` of a video media.
struct SampleDescriptionHeader {
    std::uint32_t size = 0;  // of the whole description; 0 means the block's size
    FourCC dataFormat = FourCC::None;
    std::array<Byte, 8> reserved{};  // the framework's own
};
static_assert(sizeof(SampleDescriptionHeader) == 16);

enum class SampleFlags : std::uint16_t { KeyFrame = 0, DifferenceFrame = 1 };

struct SampleReference64 {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
    Time duration = 0;
    std::int32_t count = 1;
    SampleFlags flags = SampleFlags::KeyFrame;
    std::uint16_t unused = 0;
};
static_assert(sizeof(SampleReference64) == 24);

MOVARA_CALL Result Media_GetHandlerType(Media media, FourCC* mediaType, Unused name,
                                        Unused manufacturer) noexcept;
MOVARA_CALL TimeScale Media_GetTimeScale(Media media) noexcept;
MOVARA_CALL Time Media_GetDuration(Media media) noexcept;

// Resizes the block and fills it.
MOVARA_CALL Result Media_GetSampleDescription(Media media, std::int32_t index,
                                              Block description) noexcept;

MOVARA_CALL Result Media_SampleNumberToTime(Media media, std::int32_t number, Time* time,
                                            Time* duration) noexcept;

// Reads the sample that covers `time`, and with it up to `maxSamples` - 1 that are stored right
// behind it and have its duration, description and flags. `kWholeRun` takes all of those, and a
// `maxSize` other than 0 bounds their bytes. The two blocks, where given, are resized and filled;
// `*size` covers the run, `*duration` one sample. Takes logarithmic time.
constexpr std::int32_t kWholeRun = 0;
MOVARA_CALL Result Media_GetSample(Media media, Block data, std::uint32_t maxSize,
                                   std::uint32_t* size, Time time, Time* sampleTime, Time* duration,
                                   Block description, std::int32_t* descriptionIndex,
                                   std::int32_t maxSamples, std::int32_t* count,
                                   SampleFlags* flags) noexcept;

// An edit session keeps the media's file open for writing. Ending it reports writes that failed
// late; ending none is no error.
MOVARA_CALL Result Media_BeginEdits(Media media) noexcept;
MOVARA_CALL Result Media_EndEdits(Media media) noexcept;

// An edit session for a scope. `End` ends it and answers what ending reports. An owner that goes
// first, as a failure leaves the scope, ends the session all the same, and the failure on its way
// is what the caller hears.
class EditSession : NonCopyable {
public:
    explicit EditSession(Media media) : media_(media) { Check(Media_BeginEdits(media)); }
    ~EditSession() {
        if (media_) Media_EndEdits(media_);
    }

    Result End() { return Media_EndEdits(std::exchange(media_, nullptr)); }

private:
    Media media_;
};

// Appends `count` samples of equal size and duration, `size` bytes in all, and copies the bytes to
// the end of the media's file. Needs an edit session. Equal descriptions are stored once.
MOVARA_CALL Result Media_AddSample(Media media, Block data, std::uint32_t offset,
                                   std::uint32_t size, Time duration, Block description,
                                   std::int32_t count, SampleFlags flags,
                                   Time* sampleTime) noexcept;

// The same for bytes that lie, or will lie, at an offset of the media's file. Needs no session.
MOVARA_CALL Result Media_AddSampleReference(Media media, std::uint32_t offset, std::uint32_t size,
                                            Time duration, Block description, std::int32_t count,
                                            SampleFlags flags, Time* sampleTime) noexcept;
MOVARA_CALL Result Media_AddSampleReferences64(Media media, Block description,
                                               std::int32_t referenceCount,
                                               const SampleReference64* references,
                                               Time* sampleTime) noexcept;

}  // namespace movara
