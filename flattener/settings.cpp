#include "flattener/settings.h"

#include <optional>

#include "library/vr/codes.h"
#include "platform/byte_order.h"

namespace movara::zarv {
namespace {

struct StoredLocation {
    BigEndian<VolumeRef> volume;
    BigEndian<FolderID> folder;
    CountedString name;
};
static_assert(sizeof(StoredLocation) == 262);

using StoredDivisor = BigEndian<std::uint16_t>;

OwnedInstance OpenCompressor() {
    return OwnedInstance(
        Required(Comp_OpenDefault(kCompressorType, kCompressorSubtype), Result::CodecNotFound));
}

void InsertPreviewSettings(AtomContainer container, const PreviewSettings& preview) {
    const Atom parent =
        InsertAtom(container, kRootAtom, kFlattenerSettingsAtom, kOnlyAtom, kLastAtom);
    const auto insert = [&](FourCC type, const auto& stored) {
        InsertAtom(container, parent, type, kOnlyAtom, kLastAtom, BytesOfRecord(stored));
    };
    const FileSpec& picture = preview.pictureLocation;
    insert(kPreviewResolutionAtom, StoredDivisor(preview.resolutionDivisor));
    insert(kPictureLocationAtom, StoredLocation{picture.volume, picture.folder, picture.name});
    insert(kMakePreviewAtom, Byte{preview.makePreview});
    insert(kUsePictureAtom, Byte{preview.usePicture});
    insert(kBlurAtom, Byte{preview.blur});
}

// Nothing unless the child has exactly the right size.
template <typename Stored>
std::optional<Stored> FindSetting(AtomContainer container, Atom parent, FourCC type) {
    const std::span<const Byte> data =
        AtomData(container, Atom_FindChildByID(container, parent, type, kOnlyAtom, nullptr));
    if (data.size() != sizeof(Stored)) return std::nullopt;
    return RecordFromBytes<Stored>(data, Result::DamagedAtom);
}

PreviewSettings ReadPreviewSettings(AtomContainer container) {
    PreviewSettings preview;
    const Atom parent =
        Atom_FindChildByID(container, kRootAtom, kFlattenerSettingsAtom, kOnlyAtom, nullptr);
    if (parent == kNoAtom) return preview;

    if (auto divisor = FindSetting<StoredDivisor>(container, parent, kPreviewResolutionAtom)) {
        preview.resolutionDivisor = *divisor;
    }
    if (auto picture = FindSetting<StoredLocation>(container, parent, kPictureLocationAtom)) {
        preview.pictureLocation = {picture->volume, picture->folder, picture->name};
    }
    const auto readFlag = [&](FourCC type, bool& flag) {
        if (auto stored = FindSetting<Byte>(container, parent, type)) flag = *stored != 0;
    };
    readFlag(kMakePreviewAtom, preview.makePreview);
    readFlag(kUsePictureAtom, preview.usePicture);
    readFlag(kBlurAtom, preview.blur);
    return preview;
}

}  // namespace

void FlattenerGetSettings(FlattenerInstance* storage, AtomContainer* settings) {
    Required(settings);
    const OwnedInstance compressor = OpenCompressor();
    Check(Compress_SetSetting(compressor.get(), kSpatialSetting, &storage->spatial));
    OwnedBlock container;
    Check(Compress_SettingsToAtoms(compressor.get(), Out(container)));
    InsertPreviewSettings(container.get(), storage->preview);
    *settings = container.release();
}

Result FlattenerSetSettings(FlattenerInstance* storage, AtomContainer settings) {
    const OwnedInstance compressor = OpenCompressor();
    storage->spatial = kDefaultPreviewCompression;
    storage->preview = ReadPreviewSettings(settings);

    // A container that the compressor refuses merely names no compression.
    const Result taken = Compress_SettingsFromAtoms(compressor.get(), settings);
    if (taken != Result::Ok) return taken == Result::OutOfMemory ? taken : Result::Ok;
    return Compress_GetSetting(compressor.get(), kSpatialSetting, &storage->spatial);
}

}  // namespace movara::zarv
