/*
 * Moves a compressor's settings between three forms: the `CompressionSettings` value, an atom
 * container in stored byte order, and text for the user. Reading and writing mirror each other:
 * both use one parent atom with a child per setting, and pass each fixed record through `Swapped`,
 * while the codec's own bytes go through as they are. A child that is absent when read leaves the
 * default in place. `CopySettingOut` hands single settings to a caller and uses the writer when
 * the whole state is wanted. `DescribeSettings` builds its text from `NameOfCodec` and
 * `Percentage`, which the dialogs also use for their choices.
 */
#include "framework/compressor/settings.h"

#include <optional>

#include "framework/images/codec.h"
#include "platform/byte_order.h"

namespace movara {
namespace {

// Reader and writer must agree on this identifier, since children are looked up by type and
// identifier together.
constexpr AtomID kOnlyID = 1;

// Each turns a record from host to stored order or back.

SpatialSettings Swapped(const SpatialSettings& settings) {
    FourCC codecType = settings.codecType;
    CodecID codec = settings.codec;
    std::int16_t depth = settings.depth;
    Quality quality = settings.quality;
    SwapFields(codecType, codec, depth, quality);
    // Filled by position, so the order here must stay that of the fields in `SpatialSettings`.
    return {codecType, codec, depth, quality};
}

// The parameter is a copy, so swapping in place leaves the caller's settings in host order.
TemporalSettings Swapped(TemporalSettings settings) {
    SwapFields(settings.quality, settings.frameRate, settings.keyFrameRate);
    return settings;
}

DataRateSettings Swapped(DataRateSettings settings) {
    SwapFields(settings.dataRate, settings.frameDuration, settings.minSpatialQuality,
               settings.minTemporalQuality);
    return settings;
}

// No value when the parent has no such child; any other failure is thrown.
std::optional<std::span<const Byte>> FindData(AtomContainer container, Atom parent, FourCC type) {
    // The error must be read straight after the look-up, before another call can replace it.
    // `AtomNotFound` is the one result that means "use the default".
    const Atom atom = Atom_FindChildByID(container, parent, type, kOnlyID, nullptr);
    if (Movie_GetLastError() == Result::AtomNotFound) return std::nullopt;
    return AtomData(container, Checked(atom));
}

template <typename Record>
void ReadRecord(AtomContainer container, Atom parent, FourCC type, Record& record) {
    // Without the child, `record` is not touched and keeps what the caller put there, which is its
    // default.
    if (const auto data = FindData(container, parent, type)) {
        record = Swapped(RecordFromBytes<Record>(*data, Result::DamagedAtom));
    }
}

}  // namespace

CompressionSettings SettingsFromAtoms(AtomContainer container) {
    // The parent is not optional as its children are: a container without it fails instead of
    // giving defaults throughout.
    const Atom parent = Checked(
        Atom_FindChildByID(container, kRootAtom, kCompressorSettingsAtom, kOnlyID, nullptr));
    CompressionSettings settings;
    ReadRecord(container, parent, kSpatialSetting, settings.spatial);
    ReadRecord(container, parent, kTemporalSetting, settings.temporal);
    ReadRecord(container, parent, kDataRateSetting, settings.dataRate);
    // These bytes are not swapped, because only the codec knows their layout. `assign` copies
    // them, so the result does not depend on the container's lifetime.
    if (const auto data = FindData(container, parent, kCodecSetting)) {
        settings.codecSettings.assign(data->begin(), data->end());
    }
    return settings;
}

OwnedBlock SettingsToAtoms(const CompressionSettings& settings) {
    OwnedBlock container = MakeAtomContainer();
    const Atom parent =
        InsertAtom(container.get(), kRootAtom, kCompressorSettingsAtom, kOnlyID, kLastAtom);
    // Appends behind the last child, so the children stand in the order of the calls below.
    const auto append = [&](FourCC type, std::span<const Byte> data) {
        InsertAtom(container.get(), parent, type, kOnlyID, kLastAtom, data);
    };
    append(kSpatialSetting, BytesOfRecord(Swapped(settings.spatial)));
    append(kTemporalSetting, BytesOfRecord(Swapped(settings.temporal)));
    append(kDataRateSetting, BytesOfRecord(Swapped(settings.dataRate)));
    // An empty setting gets no atom, and the reader turns a missing atom back into an empty
    // vector.
    if (!settings.codecSettings.empty()) append(kCodecSetting, settings.codecSettings);
    return container;
}

// The caller must pass a pointer to the type that belongs to `setting`: the matching record, a
// `Block` for the codec's settings, or an `AtomContainer` for the whole state. The casts cannot
// check this.
void CopySettingOut(const CompressionSettings& settings, FourCC setting, void* value) {
    Required(value);
    switch (setting) {
        case kSpatialSetting: *static_cast<SpatialSettings*>(value) = settings.spatial; break;
        case kTemporalSetting: *static_cast<TemporalSettings*>(value) = settings.temporal; break;
        case kDataRateSetting: *static_cast<DataRateSettings*>(value) = settings.dataRate; break;
        // The caller receives a new block and owns it. Empty settings give a null block, not a
        // block of no bytes.
        case kCodecSetting:
            *static_cast<Block*>(value) = settings.codecSettings.empty()
                                              ? nullptr
                                              : MakeBlock(settings.codecSettings).release();
            break;
        // The container is complete before it is released to the caller, so a failure while
        // building it leaves `*value` unchanged.
        case kWholeStateSetting:
            *static_cast<AtomContainer*>(value) = SettingsToAtoms(settings).release();
            break;
        default: Fail(Result::BadParameter);
    }
}

std::string NameOfCodec(FourCC codecType) {
    // Answered before the list is fetched, so "none" needs no codec list and cannot fail with it.
    if (codecType == FourCC::None) return "none";
    OwnedCodecList list;
    Check(Image_ListCodecNames(Out(list), true));
    for (const CodecName& codec : std::span(list->names, static_cast<std::size_t>(list->count))) {
        // The name's extent comes from `nameLength`, not from a terminator.
        if (codec.codecType == codecType) return {codec.name.data(), codec.nameLength};
    }
    return "not available";
}

std::string Percentage(Quality quality) {
    // Anything above lossless reads as 100%. The division rounds down, so a value just short of a
    // whole percentage shows the one below; `OfferQualities` in the dialog allows for that.
    return std::to_string(std::min(quality, kLosslessQuality) * 100 / kLosslessQuality) + "%";
}

// Leaves out what the codec has no use for, as the dialog dims it.
std::string DescribeSettings(const CompressionSettings& settings) {
    const auto known = Compressions();
    const auto codec =
        std::ranges::find(known, settings.spatial.codecType, &Compression::codecType);
    // An unknown codec counts as lossy and as having difference frames, so none of its settings
    // are left out of the text.
    const bool isLossless = codec != known.end() && codec->isLossless;
    const bool hasDifferenceFrames = codec == known.end() || codec->hasDifferenceFrames;

    std::string text = "Compressor: " + NameOfCodec(settings.spatial.codecType);
    text += "\nQuality: " + (isLossless ? "lossless" : Percentage(settings.spatial.quality));
    // Both 0, which sets no limit, and 1, where no difference frames come between key frames, give
    // no line.
    if (const std::uint32_t frames = settings.temporal.keyFrameRate;
        hasDifferenceFrames && frames > 1) {
        text += "\nKey frame every " + std::to_string(frames) + " frames";
    }
    // A rate of 0 means no limit, so there is nothing to tell.
    if (const std::uint32_t rate = settings.dataRate.dataRate; !isLossless && rate != 0) {
        text += "\nData rate: " + std::to_string(rate) + " bytes/s";
    }
    return text;
}

}  // namespace movara
