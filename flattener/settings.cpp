/*
 * Carries the flattener's settings to and from an atom container. The standard compressor reads
 * and writes the atoms for the compression, while the preview settings go into an atom of their
 * own as separate children. Writing lets the compressor create the container and then adds to it;
 * reading resets the stored settings first and then overlays what the container holds.
 */
#include "flattener/settings.h"

#include "library/util/shell/settings_atom.h"
#include "platform/byte_order.h"

namespace movara::zarv {
namespace {

struct StoredLocation {
    BigEndian<VolumeRef> volume;
    BigEndian<FolderID> folder;
    CountedString name;
};
// The struct goes into the atom byte for byte, so padding or a field of another size would change
// the stored format.
static_assert(sizeof(StoredLocation) == 262);

using StoredDivisor = BigEndian<std::uint16_t>;

// Each caller goes on to hand it settings, which come after the preferences.
OwnedInstance OpenCompressor() {
    OwnedInstance compressor(
        Required(Comp_OpenDefault(kCompressorType, kCompressorSubtype), Result::CodecNotFound));
    Check(Compress_SetSetting(compressor.get(), kPreferenceSetting, &kCompressorPreferences));
    return compressor;
}

void InsertPreviewSettings(AtomContainer container, const PreviewSettings& preview) {
    const SettingsAtom own = SettingsAtom::Insert(container, kFlattenerSettingsAtom);
    const FileSpec& picture = preview.pictureLocation;
    own.Put(kPreviewResolutionAtom, StoredDivisor(preview.resolutionDivisor));
    own.Put(kPictureLocationAtom, StoredLocation{picture.volume, picture.folder, picture.name});
    own.Put(kMakePreviewAtom, Byte{preview.makePreview});
    own.Put(kUsePictureAtom, Byte{preview.usePicture});
    own.Put(kBlurAtom, Byte{preview.blur});
}

// What the container lacks is reset, but the picture keeps its volume and folder: only its name
// is emptied.
PreviewSettings ReadPreviewSettings(AtomContainer container, const FileSpec& formerPicture) {
    PreviewSettings preview;
    preview.pictureLocation = {formerPicture.volume, formerPicture.folder, {}};
    // From here on a value is replaced only if its atom was read, so each missing one keeps what
    // was set above.
    const SettingsAtom own = SettingsAtom::Find(container, kFlattenerSettingsAtom);
    if (auto divisor = own.Get<StoredDivisor>(kPreviewResolutionAtom)) {
        preview.resolutionDivisor = *divisor;
    }
    if (auto picture = own.Get<StoredLocation>(kPictureLocationAtom)) {
        preview.pictureLocation = {picture->volume, picture->folder, picture->name};
    }
    const auto readFlag = [&](FourCC type, bool& flag) {
        // Any byte but 0 counts as set.
        if (auto stored = own.Get<Byte>(type)) flag = *stored != 0;
    };
    readFlag(kMakePreviewAtom, preview.makePreview);
    readFlag(kUsePictureAtom, preview.usePicture);
    readFlag(kBlurAtom, preview.blur);
    return preview;
}

}  // namespace

// The spatial settings go in after the preferences that `OpenCompressor` sets, which is the order
// the compressor needs.
OwnedInstance OpenCompressorWith(const SpatialSettings& spatial) {
    OwnedInstance compressor = OpenCompressor();
    Check(Compress_SetSetting(compressor.get(), kSpatialSetting, &spatial));
    return compressor;
}

// Hands the caller a container to dispose of. `settings` is written only at the very end: if a
// step throws, the container built so far is freed and the caller's variable is untouched.
void FlattenerGetSettings(FlattenerInstance* storage, AtomContainer* settings) {
    Required(settings);
    const OwnedInstance compressor = OpenCompressorWith(storage->spatial);
    OwnedBlock container;
    Check(Compress_SettingsToAtoms(compressor.get(), Out(container)));
    InsertPreviewSettings(container.get(), storage->preview);
    *settings = container.release();
}

Result FlattenerSetSettings(FlattenerInstance* storage, AtomContainer settings) {
    // Opened before anything is stored, so a missing compressor leaves the former settings as they
    // were.
    const OwnedInstance compressor = OpenCompressor();
    // This default is what remains when the compressor refuses the container below.
    storage->spatial = kDefaultPreviewCompression;
    // The former picture location is still needed while the new settings are read; they replace it
    // only when the call has returned.
    storage->preview = ReadPreviewSettings(settings, storage->preview.pictureLocation);

    // A container that the compressor refuses merely names no compression.
    const Result taken = Compress_SettingsFromAtoms(compressor.get(), settings);
    // Running out of memory is the one refusal that is reported. Even then the preview settings
    // have been replaced and the compression is back at its default.
    if (taken != Result::Ok) return taken == Result::OutOfMemory ? taken : Result::Ok;
    // The compressor has taken over the atoms, so its spatial setting is now the one to keep.
    return Compress_GetSetting(compressor.get(), kSpatialSetting, &storage->spatial);
}

}  // namespace movara::zarv
