// Working dialogs from a test.
#pragma once

#include <deque>
#include <variant>

#include "platform/exporters.h"
#include "tests/support/framework_test.h"

namespace movara {

using controls::DialogView;

// An event, a key, characters that are typed one by one, or a look at the front dialog.
using Look = std::function<void(const DialogView& view)>;
using Step = std::variant<Event, char, std::string, Look>;

// Takes its steps in whatever dialogs come up, and fails the test when any are left over.
class DialogSteps : NonCopyable {
public:
    explicit DialogSteps(const std::vector<Step>& steps);
    ~DialogSteps();

private:
    std::optional<Event> Next(const DialogView& view);

    std::deque<std::variant<Event, Look>> steps_;
};

Event Click(ItemNumber item);
Event Key(char character, std::uint16_t modifiers = 0);

// The first two name all the items that are dimmed, and all whose value is not 0.
Look ExpectDimmed(const std::vector<ItemNumber>& items);
Look ExpectOn(const std::vector<ItemNumber>& items);
Look ExpectFocus(ItemNumber item);
Look ExpectText(ItemNumber item, const std::string& text);
Look ExpectShown(const std::string& text);
Look ExpectAlerts(int count);

struct DialogOutcome {
    Result result = Result::Ok;
    bool cancelled = false;

    bool operator==(const DialogOutcome&) const = default;
};
void PrintTo(const DialogOutcome& outcome, std::ostream* out);

constexpr DialogOutcome kAccepted{};

// Asks an exporter for its settings dialog and takes the steps.
DialogOutcome WorkDialog(const OwnedInstance& exporter, Movie movie,
                         const std::vector<Step>& steps);

}  // namespace movara
