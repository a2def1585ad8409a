/*
 * Builds pictures by appending operations to a block, through a `PictureWriter` of the caller's
 * own or through the one global recording. `Gfx_BeginPictureRecording` opens that recording,
 * `RecordImage` adds a description and a frame for each image, and `Gfx_EndPictureRecording`
 * closes it. The first failure stays in the shared state, so later images are refused.
 */
#include "framework/pictures/recording.h"

#include "framework/core/reset.h"
#include "framework/images/description.h"

namespace movara {
namespace {

struct Recording {
    Picture picture = nullptr;
    Result failure = Result::Ok;  // the first one, which its end reports too
};

Recording recording;

const OnReset kReset([] { recording = {}; });

}  // namespace

OwnedBlock BeginPicture(const Rect& frame) {
    return MakeBlock(
        BytesOfRecord(PictureHeader{.start = {.frame = frame}, .frameInPixels = frame}));
}

void PictureWriter::AddDescription(std::span<const Byte> description) {
    // The counterpart of the swap in playback: the fixed part is stored big-endian, and the
    // codec's bytes follow unchanged.
    const ImageDescription stored = SwappedWithHeader(FixedPartOf(description));
    AddOperation(Opcode::Description, BytesOfRecord(stored), description.subspan(sizeof(stored)));
}

void PictureWriter::AddHiddenFrame(std::span<const Byte> frame) {
    AddOperation(Opcode::HiddenFrame, {}, frame);
}

void PictureWriter::AddFrame(std::span<const Byte> frame, const Placement& placement) {
    const StoredPlacement stored{placement.source, placement.destination};
    AddOperation(Opcode::Frame, BytesOfRecord(stored), frame);
}

void PictureWriter::End() {
    Append(BytesOfRecord(BigEndian(Opcode::End)));
    // The size is taken after the end opcode is appended, so that it counts too. Only 16 bits fit:
    // 70000 bytes are stored as 4464.
    StoreBigEndian(picture_->address, static_cast<std::uint16_t>(Mem_GetBlockSize(picture_)));
}

void PictureWriter::AddOperation(Opcode opcode, std::span<const Byte> head,
                                 std::span<const Byte> rest) {
    const auto size = static_cast<std::uint32_t>(head.size() + rest.size());
    Append(BytesOfRecord(BigEndian(opcode)));
    Append(BytesOfRecord(BigEndian(size)));
    Append(head);
    Append(rest);
    // The filler byte keeps the next opcode at an even offset and is not part of the stored size.
    // A 16-byte placement with a 101-byte frame stores 117 and takes 2 + 4 + 117 + 1 = 124 bytes.
    if (size % 2 != 0) Append(BytesOfRecord(Byte{0}));
}

void PictureWriter::Append(std::span<const Byte> bytes) {
    if (!bytes.empty()) Check(Mem_AppendBytes(bytes.data(), picture_, bytes.size()));
}

bool IsRecordingPicture() {
    return recording.picture != nullptr;
}

void RecordImage(std::span<const Byte> description, std::span<const Byte> frame,
                 const Placement& placement) {
    // After a failure the picture may end in half an operation, so nothing more is appended to it.
    Check(recording.failure);
    recording.failure = CatchFailure([&] {
        PictureWriter writer(recording.picture);
        writer.AddDescription(description);
        writer.AddFrame(frame, placement);
    });
    Check(recording.failure);
}

Picture Gfx_BeginPictureRecording(const Rect* frame) noexcept {
    recording = {};
    // A failure leaves the picture null, which is what the caller gets, and no recording is open.
    CatchFailure([&] { recording.picture = BeginPicture(*Required(frame)).release(); });
    return recording.picture;
}

Result Gfx_EndPictureRecording() noexcept {
    // The recording is over whatever the result, so a failed one does not block the next.
    const Recording ended = std::exchange(recording, {});
    return CatchFailure([&] {
        Check(ended.failure);
        PictureWriter(Required(ended.picture)).End();
    });
}

void Gfx_DisposePicture(Picture picture) noexcept {
    // Ends the recording before its block goes away, or the next image would be appended to a
    // disposed block.
    if (picture == recording.picture) recording = {};
    Mem_DisposeBlock(picture);
}

}  // namespace movara
