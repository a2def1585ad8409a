/*
 * Runs the dialog for compression, block size and target size. Edits of the compression go to
 * storage.workingSettings, a copy that replaces the accepted settings on OK and is dropped on
 * every way out. Target size and data rate express one quantity: the size shown sets the rate
 * before the compressor's own dialog opens and again on OK, and a rate chosen there is turned back
 * into a size. Both conversions use storage.analysed, so the analysis has to come first.
 */
#include "objectexport/settings_dialog.h"

#include "library/util/dialogs/settings_dialog.h"
#include "objectexport/settings.h"
#include "objectexport/settings_summary.h"
#include "objectexport/target_size.h"

namespace movara::zarv {
namespace {

constexpr ResourceID kDialogID = -19570;

constexpr ItemNumber kCompressionButton = 3;
constexpr ItemNumber kBlockSizeControl = 4;
constexpr ItemNumber kTargetSizeText = 6;
constexpr ItemNumber kCommandDItem = 7;

// A target size below this has not been chosen yet.
constexpr double kLeastTargetSize = 0.001;

// The cast matters where char is signed: a character above 127 would be negative and pass as a
// control character. The range below the space lets Return, Tab and Backspace through.
bool CanEditNumber(char key) {
    const bool isControl = static_cast<Byte>(key) < ' ' || key == kDeleteKey;
    return isControl || key == '.' || (key >= '0' && key <= '9');
}

bool SettingsDialogFilter(Dialog dialog, Event* event, ItemNumber* itemHit) {
    const bool handled = Evt_StandardDialogFilter(dialog, event, itemHit, nullptr);
    if (!event->IsKey()) return handled;
    const char key = event->Character();
    // Sorted out before the digit test, which would otherwise refuse Command-C or Command-V with a
    // beep.
    if (event->HasCommandModifier()) {
        if (key != 'D' && key != 'd') return handled;
        *itemHit = kCommandDItem;
        return true;
    }
    if (CanEditNumber(key)) return handled;
    // Answering true after the beep keeps the refused key from reaching the text.
    Sys_SoundAlert(1);
    return true;
}

// Text that cannot be parsed counts as 0. On OK that 0 is stored, and as it lies below
// kLeastTargetSize the next dialog offers the source's size instead.
float ReadTargetSize(Dialog dialog) {
    return ParseKilobytes(GetDialogItemText(dialog, kTargetSizeText)).value_or(0);
}

void ShowTargetSize(Dialog dialog, float kilobytes) {
    PutDialogItemText(dialog, kTargetSizeText, FormatKilobytes(kilobytes), false);
}

// A block size from a settings container may be anything, and must not wrap into range.
void ShowBlockSize(Dialog dialog, std::int32_t blockSize) {
    // 70000 shows as 32767, where a bare cast would give 4464. On OK the control's value is
    // stored, so an out-of-range size does not survive.
    SetDialogItemValue(dialog, kBlockSizeControl,
                       static_cast<std::int16_t>(std::clamp(blockSize, 0, INT16_MAX)));
}

DataRateSettings DataRateOf(ComponentInstance compressor) {
    DataRateSettings settings;
    Check(Compress_GetSetting(compressor, kDataRateSetting, &settings));
    return settings;
}

// A compressor with the working settings at the rate of this target size; null when there is none.
OwnedInstance OpenCompressorFor(const ObjectExporterInstance& storage, float targetSize) {
    OwnedInstance compressor = OpenCompressorIfPresent();
    if (!compressor) return nullptr;
    SetCompressorState(compressor.get(), storage.workingSettings.get());
    // Read first so that only the rate changes; the frame duration and least qualities of the
    // working settings are kept.
    DataRateSettings settings = DataRateOf(compressor.get());
    settings.dataRate = DataRateFromTargetSize(*storage.analysed, targetSize);
    Check(Compress_SetSetting(compressor.get(), kDataRateSetting, &settings));
    return compressor;
}

void AlignDataRate(ObjectExporterInstance& storage, float targetSize) {
    if (const OwnedInstance compressor = OpenCompressorFor(storage, targetSize)) {
        storage.workingSettings = GetCompressorState(compressor.get());
    }
}

// Null when there is none to be had, which the compressor's dialog can do without.
OwnedPicture TakeTestPicture(Movie movie, Track track) {
    const Time now = Movie_GetCurrentTime(movie, nullptr);
    if (track) return OwnedPicture(Track_GetPictureAtTime(track, now));
    return OwnedPicture(movie ? Movie_GetPictureAtTime(movie, now) : nullptr);
}

void EditCompression(ObjectExporterInstance& storage, Dialog dialog, Movie movie, Track track) {
    const OwnedInstance compressor = OpenCompressorFor(storage, ReadTargetSize(dialog));
    if (!compressor) return;
    const OwnedPicture picture = TakeTestPicture(movie, track);
    Compress_SetPreviewPicture(compressor.get(), picture.get(), nullptr, kFitPreviewPicture);
    // Cancelled or failed, the compressor's dialog leaves the working settings and the size shown
    // as they were.
    if (Compress_RunMovieDialog(compressor.get()) != Result::Ok) return;

    storage.workingSettings = GetCompressorState(compressor.get());
    const std::uint32_t rate = DataRateOf(compressor.get()).dataRate;
    ShowTargetSize(dialog, TargetSizeFromDataRate(*storage.analysed, rate));
}

void Accept(ObjectExporterInstance& storage, Dialog dialog) {
    const float targetSize = ReadTargetSize(dialog);
    // The size may have been typed after the last rate was set, so the rate follows it before the
    // working settings are moved away. A failure here is thrown with the accepted settings
    // untouched.
    AlignDataRate(storage, targetSize);
    storage.targetSize = targetSize;
    storage.blockSize = GetDialogItemValue(dialog, kBlockSizeControl);
    storage.compressionSettings = std::move(storage.workingSettings);
}

bool EditWorkingSettings(ObjectExporterInstance& storage, Movie movie, Track track) {
    const SettingsDialog dialog(storage, kDialogID, SettingsDialog::Look::Themed);
    Required(LookUpDialogItem(dialog, kBlockSizeControl).handle, Result::ResourceNotFound);

    const float targetSize =
        storage.targetSize >= kLeastTargetSize ? storage.targetSize : storage.analysed->sourceSize;
    AlignDataRate(storage, targetSize);
    SetDialogItemProc(dialog, kSettingsSummaryItem, DrawSettingsSummary);
    ShowBlockSize(dialog, storage.blockSize);
    ShowTargetSize(dialog, targetSize);
    EnableDialogItem(dialog, kCompressionButton, true);

    const bool accepted = dialog.Run(SettingsDialogFilter, [&](ItemNumber item) {
        if (item == kCompressionButton) EditCompression(storage, dialog, movie, track);
    });
    if (accepted) Accept(storage, dialog);
    return accepted;
}

}  // namespace

void ObjectExporterSettingsDialog(ObjectExporterInstance* storage, Movie movie, Track track,
                                  Time /*start*/, Time /*duration*/, bool* cancelled) {
    *Required(cancelled) = false;
    // The flag is already false, so a failure from here on is thrown and does not look like
    // Cancel.
    if (!storage->analysed) AnalyseSourceMovie(movie, *storage);
    if (!storage->compressionSettings) storage->compressionSettings = MakeDefaultSettings();

    storage->workingSettings.reset(
        CheckAllocation(Mem_NewCopyOfBlock(storage->compressionSettings.get())));
    const ScopeExit dropWorkingSettings([&] { storage->workingSettings.reset(); });
    *cancelled = !EditWorkingSettings(*storage, movie, track);
}

}  // namespace movara::zarv
