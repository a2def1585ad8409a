#include "splitter/settings_dialog.h"

#include "library/util/dialogs/settings_dialog.h"
#include "splitter/settings.h"

namespace movara::zarv {
namespace {

constexpr ResourceID kDialogID = -19560;

constexpr ItemNumber kExporterButton = 6;

// The standard keys for OK and Cancel, but with a flash of the button, and not when they repeat.
bool SplitterDialogFilter(Dialog dialog, Event* event, ItemNumber* itemHit) {
    if (event->kind != EventKind::KeyDown) return false;
    if (!Evt_StandardDialogFilter(dialog, event, itemHit, nullptr)) return false;
    FlashDialogButton(dialog, *itemHit);
    return true;
}

// An exporter that refuses the settings it had before still shows its dialog, from its own
// settings. A dialog that fails, or settings that cannot be had, leave the former ones in place;
// the splitter's dialog goes on in every case.
void EditExporterSettings(SplitterInstance& storage) {
    const OwnedInstance exporter(Comp_OpenInstance(storage.exporter));
    if (!exporter) return;
    if (storage.exporterSettings) {
        Exporter_SetSettings(exporter.get(), storage.exporterSettings.get());
    }
    bool cancelled = false;
    const ComponentResult shown =
        Exporter_RunDialog(exporter.get(), nullptr, nullptr, 0, 0, &cancelled);
    if (CodeOf(shown) == Result::Ok && !cancelled) {
        Exporter_GetSettings(exporter.get(), Out(storage.exporterSettings));
    }
}

void EnableExporterButton(Dialog dialog) {
    EnableDialogItem(dialog, kExporterButton, IsDialogItemOn(dialog, kUseExporterBox));
}

void Respond(Dialog dialog, ItemNumber item, SplitterInstance& storage) {
    if (item == kExporterButton) {
        EditExporterSettings(storage);
    } else if (std::ranges::count(kSplitterFlags, item, &SplitterFlag::checkBox) != 0) {
        ToggleDialogItem(dialog, item);
        EnableExporterButton(dialog);
    }
}

bool EditSettings(SplitterInstance& storage) {
    const SettingsDialog dialog(storage, kDialogID);
    Dlg_MarkDefaultButton(dialog, kOkItem);
    for (const SplitterFlag& flag : kSplitterFlags) {
        TurnDialogItem(dialog, flag.checkBox, storage.settings.*flag.value != 0);
    }
    EnableDialogItem(dialog, kUseExporterBox, storage.exporterFound);
    EnableExporterButton(dialog);

    const auto respond = [&](ItemNumber item) { Respond(dialog, item, storage); };
    if (!dialog.Run(SplitterDialogFilter, respond)) return false;
    for (const SplitterFlag& flag : kSplitterFlags) {
        storage.settings.*flag.value = IsDialogItemOn(dialog, flag.checkBox) ? 1 : 0;
    }
    return true;
}

}  // namespace

Result SplitterRunDialog(SplitterInstance* storage, Movie /*movie*/, Track /*track*/,
                         Time /*start*/, Time /*duration*/, bool* cancelled) {
    return AnswerOfDialog(cancelled, [&] { return EditSettings(*storage); });
}

}  // namespace movara::zarv
