/*
 * Runs the real export program as a child process on a pseudo-terminal, types keys at its dialogs
 * and checks its screen output, exit status and the files it leaves. `Start` comes first in each
 * round, because it sets the process and terminal that the other helpers use. Output gathers in
 * one buffer, which `Await` fills and searches.
 */
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>

#include <csignal>

#include "tests/support/plug_in.h"

namespace movara {
namespace {

using testing::HasSubstr;

constexpr int kPatienceMilliseconds = 30'000;
constexpr const char* kLeaveDialogScreen = "\x1B[?1049l";

// The host, with the splitter's dialog up on a pseudo-terminal.
class TerminalTest : public FrameworkTest {
protected:
    TerminalTest() {
        using zarv::examples::ObjectNode;
        zarv::examples::MakeVrMovie(LocationOf("in"), {ObjectNode{.id = 1}, ObjectNode{.id = 2}});
    }
    ~TerminalTest() override { HangUp(); }

    void Start() {
        // A test may start several hosts in turn. The old terminal is closed and the old output
        // dropped, or `Await` would find "Cancel" in the previous run's screen.
        HangUp();
        output_.clear();
        const winsize size{24, 80};
        host_ = forkpty(&terminal_, nullptr, nullptr, &size);
        ASSERT_NE(host_, -1);
        if (host_ == 0) {
            setenv("TERM", "xterm", 1);
            execl(ZARV_BUILD_DIR "/bin/zarv-export", "zarv-export", "split", PathOf("in").c_str(),
                  PathOf("out").c_str(), "--dialog", nullptr);
            // Reached only when `execl` fails. `_exit` ends the forked copy without running the
            // test program's own exit handlers.
            _exit(EXIT_FAILURE);
        }
        Await("Cancel");
    }

    void Await(const std::string& text) {
        std::array<char, 4096> bytes{};
        pollfd watched{terminal_, POLLIN};
        // The whole buffer is searched, so text split over two reads is still found. The time
        // limit holds for each wait, not for the sum of them.
        while (output_.find(text) == std::string::npos &&
               poll(&watched, 1, kPatienceMilliseconds) == 1) {
            const ssize_t count = read(terminal_, bytes.data(), bytes.size());
            // Linux reports an error rather than an end of file once the child's side is closed,
            // so both end the loop.
            if (count <= 0) break;
            output_.append(bytes.data(), count);
        }
        EXPECT_THAT(output_, HasSubstr(text));
    }

    void Type(std::string_view keys) const {
        EXPECT_EQ(write(terminal_, keys.data(), keys.size()), std::ssize(keys));
    }

    void HangUp() {
        if (terminal_ != -1) close(std::exchange(terminal_, -1));
    }

    [[nodiscard]] int ExitStatus() const {
        int status = 0;
        waitpid(host_, &status, 0);
        // A death by signal maps to 128 plus its number, as in a shell: SIGTERM, 15, would give
        // 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    void ExpectRestoredAndEndedWith(int status) {
        Await(kLeaveDialogScreen);
        // Waiting for the end first means that the modes read below are the ones the program left
        // behind.
        EXPECT_EQ(ExitStatus(), status);
        termios modes{};
        ASSERT_EQ(tcgetattr(terminal_, &modes), 0);
        EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), tcflag_t{ICANON | ECHO});
    }

    pid_t host_ = -1;

private:
    int terminal_ = -1;
    std::string output_;
};

TEST_F(TerminalTest, KeysWorkTheDialogAndTheExportFollowsIt) {
    Start();
    Type("\x1BOB\x1B[Z \r");  // down, shift-Tab, and Space turns the page off
    ExpectRestoredAndEndedWith(0);
    EXPECT_THAT(FileNames(), testing::ElementsAre("in", "out_001.mov", "out_002.mov"));
}

TEST_F(TerminalTest, EveryWayOutCancelsAndRestoresTheTerminal) {
    for (const char* keys : {"\x1B", "\x03"}) {
        Start();
        Type(keys);
        ExpectRestoredAndEndedWith(130);
    }

    Start();
    Type("\x1BOA\x1BOA\x1BOA ");  // on to the flattener's dialog
    Await("Quarter");
    // The expected 130 differs from 143, so the program must catch the signal and leave by its own
    // exit.
    kill(host_, SIGTERM);
    ExpectRestoredAndEndedWith(130);

    Start();
    HangUp();
    EXPECT_NE(ExitStatus(), 0);
    EXPECT_THAT(FileNames(), testing::ElementsAre("in"));
}

}  // namespace
}  // namespace movara
