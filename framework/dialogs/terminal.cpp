// Dialogs for a person, through ncurses.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cwchar>
#include <string>

#include "framework/controls.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/event_source.h"
#include "framework/dialogs/held_signals.h"

// Last, since their macros have everyday names.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace movara {
namespace {

// How long the Escape key waits to see whether it is the beginning of another key's sequence.
constexpr int kEscapeDelayMilliseconds = 50;

constexpr int kAsciiDelete = 127;  // what most terminals send for Backspace

// The output may be piped away while the messages still reach the person.
std::FILE* TerminalOutput() {
    return isatty(STDOUT_FILENO) ? stdout : stderr;
}

bool CanPlaceCursor(int descriptor) {
    int error = 0;
    if (setupterm(nullptr, descriptor, &error) != OK) return false;
    const bool can = tigetstr("cup") != nullptr;
    del_curterm(cur_term);
    return can;
}

attr_t AttributesOf(Style style) {
    return (style.dim ? A_DIM : 0) | (style.bold ? A_BOLD : 0) | (style.inverse ? A_REVERSE : 0) |
           (style.underlined ? A_UNDERLINE : 0);
}

// For a character that the locale lacks, or that does not take up exactly one cell.
chtype SubstituteFor(char32_t character) {
    switch (character) {
        case U'─': return ACS_HLINE;
        case U'│': return ACS_VLINE;
        case U'┌':
        case U'╭': return ACS_ULCORNER;
        case U'┐':
        case U'╮': return ACS_URCORNER;
        case U'└':
        case U'╰': return ACS_LLCORNER;
        case U'┘':
        case U'╯': return ACS_LRCORNER;
        case U'↑': return '^';
        case U'↓': return 'v';
        case U'»': return '>';
        default: return '?';
    }
}

void PutCell(int row, int column, const Cell& cell) {
    if (move(row, column) != OK) return;
    attrset(AttributesOf(cell.style));
    const auto character = static_cast<wchar_t>(cell.character);
    if (wcwidth(character) == 1) {
        addnwstr(&character, 1);
    } else {
        addch(SubstituteFor(cell.character));
    }
}

Event KeyEvent(int character, std::uint16_t modifiers = 0) {
    return {EventKind::KeyDown, static_cast<std::uint32_t>(character), modifiers};
}

// Alt, which stands for the command key, sends Escape before its character. So does a key whose
// sequence the terminal's description does not know, and that must not cancel the dialog.
Event AfterEscape() {
    const int next = getch();
    if (next == '[' || next == 'O') {
        flushinp();
        return {};
    }
    if (next > ' ' && next < kAsciiDelete) return KeyEvent(next, kCommandModifier);
    if (next != ERR) ungetch(next);
    return KeyEvent(kEscapeKey);
}

// What is no key of ours, such as a change of size, is an event of no kind.
Event EventOf(int key) {
    switch (key) {
        case kEscapeKey: return AfterEscape();
        case '\n': return KeyEvent(kReturnKey);
        case KEY_ENTER: return KeyEvent(kEnterKey);
        case KEY_BTAB: return KeyEvent(kTabKey, kShiftModifier);
        case KEY_LEFT: return KeyEvent(kLeftKey);
        case KEY_RIGHT: return KeyEvent(kRightKey);
        case KEY_UP: return KeyEvent(kUpKey);
        case KEY_DOWN: return KeyEvent(kDownKey);
        case KEY_DC: return KeyEvent(kDeleteKey);
        case KEY_BACKSPACE:
        case kAsciiDelete: return KeyEvent(kBackspaceKey);
        default: return key < KEY_MIN ? KeyEvent(key) : Event();
    }
}

// The user's character set, for a scope.
class UsersCharacterSet : NonCopyable {
public:
    UsersCharacterSet() { std::setlocale(LC_CTYPE, ""); }
    ~UsersCharacterSet() { std::setlocale(LC_CTYPE, previous_.c_str()); }

private:
    std::string previous_ = std::setlocale(LC_CTYPE, nullptr);
};

// The terminal, taken for as long as this lives.
class Screen : NonCopyable {
public:
    Screen()
        : screen_(Required(newterm(nullptr, TerminalOutput(), stdin), Result::NoDialogEvents)) {
        cbreak();
        noecho();
        keypad(stdscr, true);
        nodelay(stdscr, true);
        set_escdelay(kEscapeDelayMilliseconds);
        curs_set(0);
    }

    ~Screen() {
        erase();
        refresh();
        endwin();
        delscreen(screen_);
    }

    // No value once a signal has come or the terminal is gone.
    [[nodiscard]] std::optional<Event> NextEvent() const {
        // ncurses may hold keys that it has read ahead.
        if (const int key = getch(); key != ERR) return EventOf(key);

        std::array<pollfd, 2> watched{{{signals_.Descriptor(), POLLIN}, {STDIN_FILENO, POLLIN}}};
        if (poll(watched.data(), watched.size(), -1) == -1) {
            return errno == EINTR ? std::optional(Event()) : std::nullopt;
        }
        const int key = watched.front().revents != 0 ? ERR : getch();
        return key == ERR ? std::nullopt : std::optional(EventOf(key));
    }

private:
    HeldSignals signals_;
    UsersCharacterSet characterSet_;
    SCREEN* screen_;
};

// The keys still work on a dialog that is cut off, but the person should know that it is.
void AskForRoom(const CharacterGrid& grid) {
    const std::string request = "Make the terminal " + std::to_string(grid.Width()) + " x " +
                                std::to_string(grid.Height()) + " to see the whole dialog";
    move(LINES - 1, 0);
    clrtoeol();
    attron(A_REVERSE);
    addnstr(request.c_str(), COLS);
    attroff(A_REVERSE);
}

class Terminal final : public EventSource {
public:
    void Show(DialogRecord& dialog) override {
        const CharacterGrid grid = dialog.Draw();
        if (!screen_) screen_.emplace();
        const int top = std::max((LINES - grid.Height()) / 2, 0);
        const int left = std::max((COLS - grid.Width()) / 2, 0);
        erase();
        for (int row = 0; row < grid.Height(); ++row) {
            for (int column = 0; column < grid.Width(); ++column) {
                PutCell(top + row, left + column, grid.At(row, column));
            }
        }
        if (LINES < grid.Height() || COLS < grid.Width()) AskForRoom(grid);
        refresh();
    }

    std::optional<Event> NextEvent(DialogRecord& dialog) override {
        Show(dialog);
        return screen_->NextEvent();
    }

    void SoundAlert() noexcept override {
        if (screen_) beep();
    }

    void Leave() noexcept override { screen_.reset(); }

private:
    std::optional<Screen> screen_;
};

}  // namespace

void controls::UseTerminalForDialogs() {
    const int output = fileno(TerminalOutput());
    Require(isatty(STDIN_FILENO) && isatty(output) && CanPlaceCursor(output),
            Result::NoDialogEvents);
    UseEventSource(std::make_unique<Terminal>());
}

}  // namespace movara
