/*
 * Lets a script work the dialogs in place of a person. Whenever a dialog waits for an event, the
 * script gets its title, focus, items and drawn text, and its answer becomes the event. Show is
 * not overridden, so drawings between events go unseen.
 */
#include "framework/controls.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/event_source.h"

namespace movara {
namespace {

class ScriptedEvents final : public EventSource {
public:
    explicit ScriptedEvents(controls::DialogScript script) : script_(std::move(script)) {}

    std::optional<Event> NextEvent(DialogRecord& dialog) override {
        controls::DialogView view{.title = dialog.Title(),
                                  .focus = dialog.Focus(),
                                  .screen = dialog.Draw().ToText(),
                                  .alerts = alerts_};
        for (ItemNumber number = 1; number <= dialog.ItemCount(); ++number) {
            const ItemRecord& item = dialog.Item(number);
            view.items[number] = {item.IsEnabled(), item.value, std::string(item.text.View())};
        }
        return script_(view);
    }

    void SoundAlert() noexcept override { ++alerts_; }

private:
    controls::DialogScript script_;
    // Counts on across dialogs for as long as this source is in use.
    int alerts_ = 0;
};

}  // namespace

void controls::UseScriptForDialogs(DialogScript script) {
    UseEventSource(std::make_unique<ScriptedEvents>(std::move(script)));
}

}  // namespace movara
