/*
 * Loads a dialog from the component's own resource file and stores the instance's address in it,
 * where `StorageOfDialog` finds it again.
 */
#include "library/util/dialogs/settings_dialog.h"

namespace movara::zarv {

SettingsDialog::SettingsDialog(ExporterInstance& storage, ResourceID id, Look look)
    : resources_(storage.instance) {
    Check(resources_.Status());
    dialog_.reset(look == Look::Themed
                      ? Sys_NewDialogFromResource(id, nullptr, WindowOrder::InFront, kThemedDialog)
                      : Dlg_LoadDialog(id, nullptr, WindowOrder::InFront));
    if (!dialog_) {
        // When the resource error is `Ok` although no dialog came back, the next line still
        // throws.
        Check(Res_GetLastError());
        Fail(Result::ResourceNotFound);
    }
    Dlg_SetRefValue(dialog_.get(), reinterpret_cast<RefValue>(&storage));
}

}  // namespace movara::zarv
