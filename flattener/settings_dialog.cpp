/*
 * Lets the user edit the compression and preview settings in a dialog. The preview choices live in
 * the dialog's own items and the compression in a local copy, and both reach the flattener's
 * storage only when the dialog is accepted. After each click the item is updated first, and then
 * the enabled state of all dependent items is worked out afresh.
 */
#include "flattener/settings_dialog.h"

#include "flattener/compression_choice.h"
#include "library/movie/movie_kind.h"
#include "library/util/dialogs/group_frame_item.h"
#include "library/util/dialogs/settings_dialog.h"

namespace movara::zarv {
namespace {

constexpr ResourceID kDialogID = -19550;

// These numbers are positions in the dialog resource's item list, so they have to change together
// with it.
constexpr ItemNumber kCompressionButton = 3;
constexpr ItemNumber kSummaryText = 4;
constexpr ItemNumber kBlurBox = 6;
constexpr ItemNumber kQuarterButton = 8;
constexpr ItemNumber kHalfButton = 9;
constexpr ItemNumber kUsePictureBox = 10;
constexpr ItemNumber kMakePreviewBox = 11;
constexpr ItemNumber kPreviewFrame = 12;

// Without a movie the settings are for any movie to come.
bool CanHavePreview(Movie movie) {
    if (!movie) return true;
    const FourCC kind = GetZarvMovieKind(movie);
    return kind == kPanoramaMovie1 || kind == kPanoramaMovie2;
}

void ShowSummary(Dialog dialog, const SpatialSettings& spatial) {
    CountedString summary;
    // The full description can fail; the summary is then built from just the quality and the codec
    // type, so that the dialog still opens.
    if (CatchFailure([&] { summary = DescribeSpatialSettings(spatial); }) != Result::Ok) {
        summary = BuildSettingsSummary(spatial.quality, spatial.codecType);
    }
    PutDialogItemText(dialog, kSummaryText, summary, false);
}

// Sets both buttons at once, so that exactly one of the two is on.
void ShowResolution(Dialog dialog, bool quarter) {
    TurnDialogItem(dialog, kQuarterButton, quarter);
    TurnDialogItem(dialog, kHalfButton, !quarter);
}

void ShowSettings(Dialog dialog, const PreviewSettings& preview) {
    TurnDialogItem(dialog, kMakePreviewBox, preview.makePreview);
    TurnDialogItem(dialog, kUsePictureBox, preview.usePicture);
    TurnDialogItem(dialog, kBlurBox, preview.blur);
    // A divisor other than a quarter shows as a half, and accepting the dialog then stores
    // `kHalfResolution` in its place.
    ShowResolution(dialog, preview.resolutionDivisor == kQuarterResolution);
}

// Items are read whether they are enabled or not, so choices that do not apply at the moment are
// kept as well.
void ReadSettings(Dialog dialog, PreviewSettings& preview) {
    preview.makePreview = IsDialogItemOn(dialog, kMakePreviewBox);
    preview.usePicture = IsDialogItemOn(dialog, kUsePictureBox);
    preview.blur = IsDialogItemOn(dialog, kBlurBox);
    preview.resolutionDivisor =
        IsDialogItemOn(dialog, kQuarterButton) ? kQuarterResolution : kHalfResolution;
}

void EnableItems(Dialog dialog, bool canHavePreview) {
    const bool previewed = canHavePreview && IsDialogItemOn(dialog, kMakePreviewBox);
    // A picture file is used at its own size, so the resolution matters only when the panorama's
    // image is reduced. With both boxes on, blur and compression stay enabled and the two
    // resolution buttons do not.
    const bool reduced = previewed && !IsDialogItemOn(dialog, kUsePictureBox);
    EnableDialogItem(dialog, kMakePreviewBox, canHavePreview);
    for (const ItemNumber item : {kBlurBox, kUsePictureBox, kCompressionButton}) {
        EnableDialogItem(dialog, item, previewed);
    }
    for (const ItemNumber item : {kQuarterButton, kHalfButton}) {
        EnableDialogItem(dialog, item, reduced);
    }
}

// Changes the dialog's items and the caller's copy of the compression, never the stored settings.
// Items without a case, such as the OK button, need nothing here.
void Respond(Dialog dialog, ItemNumber item, SpatialSettings& spatial) {
    switch (item) {
        case kCompressionButton:
            RunCodecSettingsDialog(spatial);  // the summary tells what came of it
            ShowSummary(dialog, spatial);
            break;
        case kQuarterButton:
        case kHalfButton: ShowResolution(dialog, item == kQuarterButton); break;
        case kBlurBox:
        case kUsePictureBox:
        case kMakePreviewBox: ToggleDialogItem(dialog, item); break;
    }
}

bool EditSettings(FlattenerInstance& storage, bool canHavePreview) {
    const SettingsDialog dialog(storage, kDialogID);
    Dlg_MarkDefaultButton(dialog, kOkItem);
    Dlg_MarkCancelButton(dialog, kCancelItem);
    // Declared after `dialog`, so it is destroyed while the dialog still exists.
    const GroupFrameItem frame(dialog, kPreviewFrame);

    // The codec dialog changes this copy, so cancelling here also undoes a compression that was
    // confirmed there.
    SpatialSettings spatial = storage.spatial;
    ShowSummary(dialog, spatial);
    ShowSettings(dialog, storage.preview);
    // Has to follow `ShowSettings`, since it looks at the boxes that were just set.
    EnableItems(dialog, canHavePreview);

    const bool accepted = dialog.Run(nullptr, [&](ItemNumber item) {
        Respond(dialog, item, spatial);
        // Run after every response, as toggling the preview or picture box changes which other
        // items apply.
        EnableItems(dialog, canHavePreview);
    });
    if (accepted) {
        storage.spatial = spatial;
        ReadSettings(dialog, storage.preview);
    }
    return accepted;
}

}  // namespace

Result FlattenerSettingsDialog(FlattenerInstance* storage, Movie movie, Track /*track*/,
                               Time /*start*/, Time /*duration*/, bool* cancelled) {
    // The movie's kind is looked up inside the callback, so a failure there is handled like one in
    // the dialog itself.
    return AnswerOfDialog(cancelled, [&] { return EditSettings(*storage, CanHavePreview(movie)); });
}

}  // namespace movara::zarv
