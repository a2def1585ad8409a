/*
 * Turns a list of steps into answers for the framework, which asks for an event whenever a dialog
 * waits for one. DialogSteps flattens the steps into a queue and installs itself as the script;
 * Next runs the looks it meets and returns the next event. The Expect functions only build looks,
 * whose checks run when the queue reaches them. WorkDialog ties this together for a single run of
 * an exporter's dialog.
 */
#include "tests/support/dialog_script.h"

namespace movara {
namespace {

// The list must match exactly, in the order of view.items: an item too many fails just like one
// missing, and an empty list means that no item qualifies. The list is copied into the look, which
// runs long after this call.
Look ExpectItemsWhere(bool (*holds)(const controls::ItemView&),
                      const std::vector<ItemNumber>& items) {
    return [=](const DialogView& view) {
        std::vector<ItemNumber> found;
        for (const auto& [number, item] : view.items) {
            if (holds(item)) found.push_back(number);
        }
        EXPECT_EQ(found, items) << view.screen;
    };
}

}  // namespace

DialogSteps::DialogSteps(const std::vector<Step>& steps) {
    // A step holds one of the four kinds, so one branch applies. A string becomes a key event per
    // character: "ab" adds two.
    for (const Step& step : steps) {
        if (const auto* event = std::get_if<Event>(&step)) steps_.emplace_back(*event);
        if (const auto* key = std::get_if<char>(&step)) steps_.emplace_back(Key(*key));
        if (const auto* look = std::get_if<Look>(&step)) steps_.emplace_back(*look);
        if (const auto* text = std::get_if<std::string>(&step)) {
            for (const char character : *text) steps_.emplace_back(Key(character));
        }
    }
    // The script keeps a pointer to this object, which therefore must stay in place until the
    // destructor replaces the script.
    controls::UseScriptForDialogs([this](const DialogView& view) { return Next(view); });
}

DialogSteps::~DialogSteps() {
    EXPECT_EQ(steps_.size(), 0U) << "steps were left when the last dialog ended";
    // Without this the framework would go on calling into a destroyed object.
    controls::UseScriptForDialogs([](const DialogView&) { return std::nullopt; });
}

// Looks are run on the way to the next event: for two looks and a click, one call runs both and
// returns the click. Looks at the end of the list run on a further call, which then returns
// nothing.
std::optional<Event> DialogSteps::Next(const DialogView& view) {
    while (!steps_.empty()) {
        const auto step = std::move(steps_.front());
        steps_.pop_front();
        if (const auto* event = std::get_if<Event>(&step)) return *event;
        std::get<Look>(step)(view);
    }
    return std::nullopt;
}

Event Click(ItemNumber item) {
    return {EventKind::Click, static_cast<std::uint32_t>(item)};
}

Event Key(char character, std::uint16_t modifiers) {
    // Going through Byte keeps a character above 127 from being sign-extended into a huge code.
    return {EventKind::KeyDown, static_cast<Byte>(character), modifiers};
}

Look ExpectDimmed(const std::vector<ItemNumber>& items) {
    return ExpectItemsWhere([](const controls::ItemView& item) { return !item.enabled; }, items);
}

Look ExpectOn(const std::vector<ItemNumber>& items) {
    return ExpectItemsWhere([](const controls::ItemView& item) { return item.value != 0; }, items);
}

Look ExpectFocus(ItemNumber item) {
    return [=](const DialogView& view) { EXPECT_EQ(view.focus, item) << view.screen; };
}

Look ExpectText(ItemNumber item, const std::string& text) {
    return [=](const DialogView& view) { EXPECT_EQ(view.items.at(item).text, text); };
}

Look ExpectShown(const std::string& text) {
    return [=](const DialogView& view) {
        EXPECT_NE(view.screen.find(text), std::string::npos) << text << " in\n" << view.screen;
    };
}

Look ExpectAlerts(int count) {
    return [=](const DialogView& view) { EXPECT_EQ(view.alerts, count); };
}

void PrintTo(const DialogOutcome& outcome, std::ostream* out) {
    *out << static_cast<int>(outcome.result) << (outcome.cancelled ? ", cancelled" : "");
}

DialogOutcome WorkDialog(const OwnedInstance& exporter, Movie movie,
                         const std::vector<Step>& steps) {
    const DialogSteps script(steps);
    const ResourceFileRef fileBefore = Res_GetCurrentFile();
    // Starts as true, so that an exporter which never sets it cannot pass for one whose dialog was
    // accepted.
    bool cancelled = true;
    const Result result =
        CodeOf(Exporter_RunDialog(exporter.get(), movie, nullptr, 0, 0, &cancelled));
    // The dialog must leave the current resource file as it found it, however it ended.
    EXPECT_EQ(Res_GetCurrentFile(), fileBefore);
    return {result, cancelled};
}

}  // namespace movara
