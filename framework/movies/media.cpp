/*
 * Implements the calls on a media, which look up, read and add samples. Their work runs inside
 * `movieError`, where a failed check becomes the call's result. Sample data stays in the file
 * behind `store`, while the sample table records where it lies and how long it lasts; adding a
 * sample writes the bytes first and then enters a run that points to them. New data needs
 * `Media_BeginEdits` before it, but references to data that is already stored do not.
 */
#include "platform/media.h"

#include "framework/core/call_boundary.h"
#include "framework/memory/fill_block.h"
#include "framework/movies/records.h"

namespace movara {
namespace {

// The samples that one read takes, from `first` on.
SampleRange RangeToRead(const SampleTable& samples, SampleIndex first, std::int32_t maxSamples,
                        std::uint32_t maxSize) {
    SampleRange range = samples.GroupFrom(first);
    if (maxSamples != kWholeRun) range.end = first + std::min(range.Count(), maxSamples);
    // Even without a limit, the size must fit the 32 bits in which it is returned.
    if (maxSize == 0) maxSize = std::numeric_limits<std::uint32_t>::max();
    if (samples.SizeOf(range) <= maxSize) return range;

    // A binary search: the samples before `fits` are within the limit, those before `tooMuch`
    // exceed it. With 400-byte samples from 10 to 14 and a limit of 1000, the middle 12 fits at
    // 800 and 13 does not at 1200, so samples 10 and 11 are read.
    SampleIndex fits = first;
    SampleIndex tooMuch = range.end;
    while (tooMuch - fits > 1) {
        const SampleIndex middle = fits + (tooMuch - fits) / 2;
        (samples.SizeOf({first, middle}) <= maxSize ? fits : tooMuch) = middle;
    }
    Require(fits > first, Result::LimitExceeded);
    return {first, fits};
}

SampleRun RunOf(const SampleReference64& reference) {
    // The size is that of all samples together: 3000 bytes for 3 samples make 1000 each, while
    // 3001 are refused. The count is tested first, as it divides.
    Require(reference.count > 0 && reference.size % reference.count == 0, Result::BadParameter);
    Require(reference.duration >= 0, Result::BadTime);
    // Flags other than exactly `KeyFrame` are stored as a difference frame.
    const bool isKeyFrame = reference.flags == SampleFlags::KeyFrame;
    return {.offset = reference.offset,
            .size = reference.size / reference.count,
            .duration = reference.duration,
            .count = reference.count,
            .flags = isKeyFrame ? SampleFlags::KeyFrame : SampleFlags::DifferenceFrame};
}

void AddReferences(MediaRecord& media, Block description,
                   std::span<const SampleReference64> references, Time* sampleTime) {
    // Taken before the loop, for the new samples begin where the media ends now.
    const Time start = media.samples.Duration();
    for (const SampleReference64& reference : references) {
        SampleRun run = RunOf(reference);
        run.description = media.descriptions.FindOrAdd(BytesOf(description));
        media.samples.Append(run);
    }
    SetIfWanted(sampleTime, start);
}

}  // namespace

Result Media_GetHandlerType(Media media, FourCC* mediaType, Unused, Unused) noexcept {
    return movieError.Run([&] { SetIfWanted(mediaType, Required(media)->type); });
}

TimeScale Media_GetTimeScale(Media media) noexcept {
    return movieError.Answer([&] { return Required(media)->scale; });
}

Time Media_GetDuration(Media media) noexcept {
    return movieError.Answer([&] { return Required(media)->samples.Duration(); });
}

Result Media_GetSampleDescription(Media media, std::int32_t index, Block description) noexcept {
    return movieError.Run([&] { FillBlock(description, Required(media)->descriptions.At(index)); });
}

Result Media_SampleNumberToTime(Media media, std::int32_t number, Time* time,
                                Time* duration) noexcept {
    return movieError.Run([&] {
        const SampleTable& samples = Required(media)->samples;
        Require(number >= 1 && number <= samples.Count(), Result::BadIndex);
        const auto sample = samples.At(number - 1);
        SetIfWanted(time, sample.time);
        SetIfWanted(duration, sample.run.duration);
    });
}

Result Media_GetSample(Media media, Block data, std::uint32_t maxSize, std::uint32_t* size,
                       Time time, Time* sampleTime, Time* duration, Block description,
                       std::int32_t* descriptionIndex, std::int32_t maxSamples, std::int32_t* count,
                       SampleFlags* flags) noexcept {
    return movieError.Run([&] {
        const SampleTable& samples = Required(media)->samples;
        Require(maxSamples >= 0, Result::BadParameter);
        Require(time >= 0 && time < samples.Duration(), Result::BadTime);
        const auto [index, start, run] = samples.AtTime(time);

        std::int32_t countRead = 1;
        std::uint32_t sizeRead = run.size;
        // A size limit must be checked even for one sample; only a read of one without a limit can
        // skip the range.
        if (maxSamples != 1 || maxSize != 0) {
            const SampleRange range = RangeToRead(samples, index, maxSamples, maxSize);
            countRead = range.Count();
            sizeRead = static_cast<std::uint32_t>(samples.SizeOf(range));
        }

        // One read from one offset gets all the samples, so the range must lie in the file without
        // gaps. Without a block nothing is read, which lets a caller ask for the size alone. The
        // plain results are set only after this and the description succeeded.
        if (data) media->store.ForReading().Read(run.offset, ResizeBlock(data, sizeRead));
        if (description) media->descriptions.CopyOut(run.description, run.size, description);
        SetIfWanted(size, sizeRead);
        SetIfWanted(sampleTime, start);
        SetIfWanted(duration, run.duration);
        SetIfWanted(descriptionIndex, run.description);
        SetIfWanted(count, countRead);
        SetIfWanted(flags, run.flags);
    });
}

Result Media_BeginEdits(Media media) noexcept {
    return movieError.Run([&] {
        // Opened now, so that a file that cannot be written fails here and editing does not begin.
        Required(media)->store.ForWriting();
        media->isEditing = true;
    });
}

Result Media_EndEdits(Media media) noexcept {
    return movieError.Run([&] {
        // The flag is cleared even if flushing fails, and a second call does nothing.
        if (std::exchange(Required(media)->isEditing, false)) media->store.ForWriting().Flush();
    });
}

Result Media_AddSample(Media media, Block data, std::uint32_t offset, std::uint32_t size,
                       Time duration, Block description, std::int32_t count, SampleFlags flags,
                       Time* sampleTime) noexcept {
    return movieError.Run([&] {
        Require(Required(media)->isEditing, Result::NotEditing);
        const auto bytes = BytesOf(Required(data));
        // In 64 bits the sum cannot wrap around.
        Require(std::uint64_t{offset} + size <= bytes.size(), Result::BadParameter);

        OpenFile& file = media->store.ForWriting();
        // The file's size before the write is the offset at which the bytes will lie.
        const SampleReference64 reference{file.Size(), size, duration, count, flags};
        file.Write(reference.offset, bytes.subspan(offset, size));
        AddReferences(*media, description, {&reference, 1}, sampleTime);
    });
}

Result Media_AddSampleReference(Media media, std::uint32_t offset, std::uint32_t size,
                                Time duration, Block description, std::int32_t count,
                                SampleFlags flags, Time* sampleTime) noexcept {
    const SampleReference64 reference{offset, size, duration, count, flags};
    return Media_AddSampleReferences64(media, description, 1, &reference, sampleTime);
}

Result Media_AddSampleReferences64(Media media, Block description, std::int32_t referenceCount,
                                   const SampleReference64* references, Time* sampleTime) noexcept {
    return movieError.Run([&] {
        // A negative count would turn into a huge span size.
        Require(referenceCount >= 0, Result::BadParameter);
        const std::span all(Required(references), referenceCount);
        AddReferences(*Required(media), description, all, sampleTime);
    });
}

}  // namespace movara
