// Every limit that the framework puts on its input. Files come from strangers, and their counts and
// sizes must not buy unbounded time or memory. Beyond a limit a call answers `LimitExceeded`.
#pragma once

#include <cstddef>
#include <cstdint>

namespace movara::limits {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;

// ---- Memory

// All blocks and worlds together. Beyond it an allocation answers `OutOfMemory`.
constexpr std::size_t kMemoryInUse = 768 * kMebibyte;

// ---- Atoms

// A look-up passes the siblings before its atom, so visiting them all takes quadratic time.
constexpr std::uint32_t kChildrenOfAtom = 10'000;

// ---- Resources

constexpr std::size_t kResourceFileSize = 16 * kMebibyte;

// ---- Movies

constexpr std::size_t kMovieHeaderSize = 256 * kMebibyte;
constexpr std::size_t kTracksPerMovie = 1024;
constexpr std::size_t kDescriptionsPerMedia = 4096;
constexpr std::size_t kReferenceTypesPerTrack = 64;
constexpr std::size_t kReferencesPerMovie = 16384;
constexpr std::size_t kUserDataItems = 4096;

// Samples can share bytes and edits can repeat samples, so a small file can stand for any amount
// of work. These hold for what a file's tracks store, and again for what their edits show.
struct Allowance {
    std::uint64_t base;
    std::uint64_t perByteOfFile;
};
constexpr Allowance kSampleCount{.base = 250'000, .perByteOfFile = 1};
constexpr Allowance kSampleBytes{.base = 128 * kMebibyte, .perByteOfFile = 16};

// A description counts once for each sample that is shown with it.
constexpr Allowance kDescriptionBytes{.base = 256 * kMebibyte, .perByteOfFile = 256};

// ---- Images

// What a rectangle's 16 bits can hold.
constexpr int kImageSide = 32767;

// Of anything that is decoded, scaled or compressed. A larger world is `OutOfMemory`.
constexpr std::int64_t kImagePixels = 48'000'000;

// Of a frame whose decoder may keep several others beside it.
constexpr std::int64_t kMotionFramePixels = std::int64_t{4096} * 4096;

// Each scan of a progressive JPEG goes over the whole image. Encoders write about ten.
constexpr int kJpegScans = 64;

// The images in a picture, the frames from a key frame to the wanted one among them, and the pixels
// that decoding and drawing all of them comes to.
constexpr int kImagesInPicture = 512;
constexpr std::int64_t kPixelsInPicture = 4 * kImagePixels;

// The frames that an export decodes to get from a key frame to the wanted one.
constexpr std::size_t kFramesFromKeyFrame = 10'000;

constexpr std::size_t kImageFileBytes = 256 * kMebibyte;

}  // namespace movara::limits
