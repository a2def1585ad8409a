/*
 * Carries the exporter's settings between the instance, atom containers, the standard compressor
 * and the base exporter. The instance keeps the compression settings as one whole compressor
 * state; to turn that state into atoms or single values, or back, a compressor is opened for the
 * one job and given the preferences and the state. The two sizes bypass it as plain numbers.
 * Storing, loading and pushing skip the compression part when the system has no compressor, while
 * OpenCompressor throws.
 */
#include "objectexport/settings.h"

#include <limits>

namespace movara::zarv {
namespace {

constexpr SpatialSettings kDefaultSpatial{
    .codecType = kVectorQuantiserCodec, .depth = 16, .quality = kNormalQuality};
constexpr TemporalSettings kDefaultTemporal{.quality = kNormalQuality, .keyFrameRate = 100};
constexpr DataRateSettings kDefaultDataRate{.dataRate = 92160,
                                            .frameDuration = 83,
                                            .minSpatialQuality = kLowQuality,
                                            .minTemporalQuality = kLowQuality};

using StoredNumber = BigEndian<std::uint32_t>;

// The dialog lets the target size be any float.
std::uint32_t WholeKilobytes(float size) {
    // Compared as double, because a float cannot hold 4294967295 exactly and casting anything
    // greater is undefined. A size of 700.9 becomes 700, so fractions are lost in the container; a
    // negative size or a NaN fails the test and gives 0.
    constexpr double kMost = std::numeric_limits<std::uint32_t>::max();
    return size > 0 ? static_cast<std::uint32_t>(std::min<double>(size, kMost)) : 0;
}

// A missing atom gives kNoAtom, any other failure is thrown. The last error has to be that of the
// search, so no other call may come between.
Atom FindRootAtom(AtomContainer settings, FourCC type) {
    const Atom atom = Atom_FindChildByID(settings, kRootAtom, type, kOnlyAtom, nullptr);
    return Movie_GetLastError() == Result::AtomNotFound ? kNoAtom : Checked(atom);
}

OwnedBlock AtomsOfCompressor(ComponentInstance compressor) {
    OwnedBlock atoms;
    Check(Compress_SettingsToAtoms(compressor, Out(atoms)));
    return atoms;
}

void WriteCompressionSettings(const ObjectExporterInstance& storage, AtomContainer settings) {
    const OwnedInstance compressor = OpenCompressorIfPresent();
    if (!compressor) return;
    SetCompressorState(compressor.get(), storage.compressionSettings.get(),
                       kCompressorPreferences | kListEveryCodec);
    if (!storage.compressionSettings) {
        // With no state of its own the exporter writes the built-in defaults. A compressor that
        // refuses them is no failure here: its settings as they then stand are written.
        CatchFailure([&] { BuiltInCompressionDefaults(compressor.get()); });
    }
    Check(Atom_InsertChildren(settings, kRootAtom, AtomsOfCompressor(compressor.get()).get()));
}

void ReadCompressionSettings(ObjectExporterInstance& storage, AtomContainer settings) {
    // A container without the compressor's atom keeps the present state, and no compressor is
    // opened for it.
    if (FindRootAtom(settings, kCompressorSettingsAtom) == kNoAtom) return;
    const OwnedInstance compressor = OpenCompressorIfPresent();
    if (!compressor) return;
    SetCompressorState(compressor.get(), nullptr);
    Check(Compress_SettingsFromAtoms(compressor.get(), settings));
    // Replaced only after the atoms were read, so a failure above leaves the old state in place.
    storage.compressionSettings = GetCompressorState(compressor.get());
}

void WriteNumber(AtomContainer settings, FourCC type, StoredNumber number) {
    InsertAtom(settings, kRootAtom, type, kOnlyAtom, kLastAtom, BytesOfRecord(number));
}

// Leaves the value alone when the atom is missing or cannot be read.
template <typename Value>
Result ReadNumber(AtomContainer settings, FourCC type, Value& value) {
    // A missing atom returns early and so counts as Ok; a failed search or copy comes back as its
    // code instead of being thrown.
    return CatchFailure([&] {
        const Atom atom = FindRootAtom(settings, type);
        if (atom == kNoAtom) return;
        StoredNumber number;
        Check(Atom_CopyDataToBuffer(settings, atom, true, sizeof number, &number, nullptr));
        value = static_cast<Value>(std::uint32_t{number});
    });
}

SourceSettings SettingsOfState(AtomContainer state) {
    const OwnedInstance compressor = OpenCompressor();
    SetCompressorState(compressor.get(), state);
    SourceSettings settings;
    Block codecSettings = nullptr;
    Check(Compress_GetSetting(compressor.get(), kSpatialSetting, &settings.spatial));
    Check(Compress_GetSetting(compressor.get(), kTemporalSetting, &settings.temporal));
    Check(Compress_GetSetting(compressor.get(), kDataRateSetting, &settings.dataRate));
    Compress_GetSetting(compressor.get(), kCodecSetting, &codecSettings);  // a codec may have none
    settings.codecSettings.reset(codecSettings);
    return settings;
}

}  // namespace

void ObjectExporterGetSettings(ObjectExporterInstance* storage, AtomContainer* settings) {
    *Required(settings) = nullptr;
    // Owned here until the release at the end, so a failure on the way frees the container and the
    // caller is left with null.
    OwnedBlock container = MakeAtomContainer();
    WriteCompressionSettings(*storage, container.get());
    WriteNumber(container.get(), kBlockSizeAtom, static_cast<std::uint32_t>(storage->blockSize));
    WriteNumber(container.get(), kTargetSizeAtom, WholeKilobytes(storage->targetSize));
    *settings = container.release();
}

Result ObjectExporterSetSettings(ObjectExporterInstance* storage, AtomContainer settings) {
    ReadCompressionSettings(*storage, Required(settings));
    // Failures of the two sizes are collected as codes, so a damaged block size does not keep the
    // target size from being read. A failure in the compression settings is thrown before either
    // is tried.
    const Result blockSizeRead = ReadNumber(settings, kBlockSizeAtom, storage->blockSize);
    const Result targetSizeRead = ReadNumber(settings, kTargetSizeAtom, storage->targetSize);
    // With both damaged, the target size's code is the one answered.
    return targetSizeRead != Result::Ok ? targetSizeRead : blockSizeRead;
}

OwnedInstance OpenCompressor() {
    return Required(OpenCompressorIfPresent(), Result::ComponentNotFound);
}

OwnedInstance OpenCompressorIfPresent() {
    OwnedInstance compressor;
    const Result opened =
        Comp_OpenDefaultChecked(kCompressorType, kCompressorSubtype, Out(compressor));
    if (opened != Result::ComponentNotFound) Check(opened);
    return compressor;
}

void SetCompressorState(ComponentInstance compressor, AtomContainer state,
                        std::uint32_t preferences) {
    Check(Compress_SetSetting(compressor, kPreferenceSetting, &preferences));
    if (state) Check(Compress_SetSetting(compressor, kWholeStateSetting, &state));
}

OwnedBlock GetCompressorState(ComponentInstance compressor) {
    AtomContainer state = nullptr;
    Check(Compress_GetSetting(compressor, kWholeStateSetting, &state));
    return OwnedBlock(state);
}

// Throws at the first setting refused, when earlier ones have already been given to the
// compressor. Callers that catch the failure have to reckon with such a mixture.
void BuiltInCompressionDefaults(ComponentInstance compressor) {
    SetCompressorState(compressor, nullptr);
    Check(Compress_SetSetting(compressor, kSpatialSetting, &kDefaultSpatial));
    Check(Compress_SetSetting(compressor, kTemporalSetting, &kDefaultTemporal));
    Check(Compress_SetSetting(compressor, kDataRateSetting, &kDefaultDataRate));
}

OwnedBlock MakeDefaultSettings() {
    const OwnedInstance compressor = OpenCompressor();
    if (CatchFailure([&] { BuiltInCompressionDefaults(compressor.get()); }) != Result::Ok) {
        SetCompressorState(compressor.get(), nullptr);
        Check(Compress_PickDefaults(compressor.get(), nullptr, true));
    }
    return GetCompressorState(compressor.get());
}

// A failure must not pass: the base exporter would answer with older settings, and those would win.
void PushSettingsToBaseExporter(const ObjectExporterInstance& storage) {
    const OwnedInstance compressor = OpenCompressorIfPresent();
    if (!compressor) return;
    SetCompressorState(compressor.get(), storage.compressionSettings.get());
    const OwnedBlock atoms = AtomsOfCompressor(compressor.get());
    Check(CodeOf(Exporter_SetSettings(storage.baseExporter.get(), atoms.get())));
}

SourceSettings ReadSourceSettings(const ObjectExporterInstance& storage,
                                  const ExportDataSource& source) {
    AtomContainer state = storage.compressionSettings.get();
    // The stored state gives the starting values, over which the source's answers are laid. Width
    // and height can only come from the source, as SettingsOfState reads neither.
    SourceSettings settings = state ? SettingsOfState(state) : SourceSettings();
    const auto ask = [&](FourCC property, void* value) {
        return source.procs->property(source.procs->refValue, source.trackID, property, value) ==
               Result::Ok;
    };
    ask(kWidthProperty, &settings.width);
    ask(kHeightProperty, &settings.height);
    if (!ask(kSpatialSetting, &settings.spatial) && !state)
        settings.spatial.codecType = FourCC::None;
    if (settings.HasCodec()) {
        if (!ask(kTemporalSetting, &settings.temporal)) settings.temporal.quality = 0;
        if (!ask(kDataRateSetting, &settings.dataRate)) settings.dataRate.dataRate = 0;
    }
    // On an answer the settings take over the source's block and let go of the one from the state.
    if (Block block = nullptr; ask(kCodecSetting, &block)) settings.codecSettings.reset(block);
    return settings;
}

}  // namespace movara::zarv
