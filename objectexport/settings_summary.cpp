/*
 * Draws the compressor's own wording of the compression settings into a framed dialog item. A new
 * compressor is given the state and asked for the text, which is then drawn small and wrapped
 * inside the inset frame. The font, size and mode set for it outlast the drawing and are put back
 * at the end.
 */
#include "objectexport/settings_summary.h"

#include "library/util/dialogs/drawing_savers.h"
#include "library/util/dialogs/settings_dialog.h"
#include "objectexport/settings.h"

namespace movara::zarv {
namespace {

constexpr std::int16_t kHorizontalInset = 3;
constexpr std::int16_t kVerticalInset = 2;
constexpr std::int16_t kTextSize = 9;

// Null when the compressor has nothing to say.
OwnedBlock Describe(AtomContainer state) {
    const OwnedInstance compressor = OpenCompressor();
    if (state) SetCompressorState(compressor.get(), state);
    OwnedBlock text;
    Compress_DescribeSettings(compressor.get(), Out(text));
    return text;
}

void DrawDescription(Block text, const Rect& box, bool active) {
    Text_SetFont(Font::Small);
    Text_SetSize(kTextSize);
    Text_SetMode(active ? TextMode::Transparent : TextMode::Dimmed);
    // Pinned because drawing may move memory while the text's address is in use.
    Mem_PinBlock(text);
    Text_DrawWrapped(text->address, Mem_GetBlockSize(text), &box, Alignment::Left);
    Mem_UnlockBlock(text);
}

}  // namespace

void DrawSettingsSummary(Dialog dialog, ItemNumber item) {
    const auto& storage = StorageOfDialog<ObjectExporterInstance>(dialog);
    const PortSaver inDialog(Dlg_GetPort(dialog));
    const bool active = item == kSettingsSummaryItem;
    Rect box = LookUpDialogItem(dialog, item).rect;

    // A failure costs only the picture: it is swallowed here, so the text settings are still
    // restored below.
    CatchFailure([&] {
        const OwnedBlock text = Describe(active ? storage.workingSettings.get() : nullptr);
        if (storage.themedFrames) {
            Gfx_DrawThemedFrame(&box, active);
        } else {
            Gfx_OutlineRect(&box);
        }
        Gfx_ShrinkRect(&box, kHorizontalInset, kVerticalInset);
        if (text) DrawDescription(text.get(), box, active);
    });

    Dlg_MarkRectDrawn(&box);
    Text_SetFont(Font::System);
    Text_SetSize(kDefaultTextSize);
    Text_SetMode(TextMode::Opaque);
}

}  // namespace movara::zarv
