// What the settings dialogs of the three components have in common.
#pragma once

#include "library/util/dialogs/dialog_items.h"
#include "library/util/shell/component_support.h"

namespace movara::zarv {

// A dialog from a component's own resource file, which is open and current for as long. The
// dialog's reference value is the instance's storage.
class SettingsDialog : NonCopyable {
public:
    enum class Look { Plain, Themed };

    SettingsDialog(ExporterInstance& storage, ResourceID id, Look look = Look::Plain);

    operator Dialog() const { return dialog_.get(); }

    // Shows the dialog and hands `respond` each item that is hit, until that is OK (true) or
    // Cancel (false). A null filter is the standard one.
    template <typename Respond>
    [[nodiscard]] bool Run(EventFilterProc filter, Respond respond) const {
        Dlg_MakeVisible(dialog_.get());
        while (true) {
            ItemNumber item = kNoItem;
            Dlg_RunModalStep(filter, &item);
            if (item == kOkItem || item == kCancelItem) return item == kOkItem;
            respond(item);
        }
    }

private:
    OwnResourceFile resources_;
    OwnedDialog dialog_;
};

template <typename Storage>
Storage& StorageOfDialog(Dialog dialog) {
    return static_cast<Storage&>(*reinterpret_cast<ExporterInstance*>(Dlg_GetRefValue(dialog)));
}

// For a component that reports Cancel both by its answer and by the flag. `edit` tells whether its
// dialog was accepted.
template <typename Edit>
Result AnswerOfDialog(bool* cancelled, Edit edit) {
    *Required(cancelled) = false;
    *cancelled = !edit();
    return *cancelled ? Result::Cancelled : Result::Ok;
}

}  // namespace movara::zarv
