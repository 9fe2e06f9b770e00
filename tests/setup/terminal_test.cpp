// The terminal text page under a pseudo-terminal of 80 x 25: a child process
// shows the title screen through ncurses and reports the keys it decodes; the
// test reads what the terminal was sent through a small terminal emulator.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/textpage.h"
#include "setup/textscreen.h"

namespace vb {
namespace {

// Enough of a terminal for what ncurses sends to xterm-256color.
struct Emulator {
    // A colour of -1 is the terminal's default; 0 to 7 are the normal colours and 8 to 15 the
    // bright ones.
    struct Cell {
        char32_t ch = ' ';
        int fg = -1, bg = -1;
    };
    std::vector<Cell> cells = std::vector<Cell>(80 * 25);
    // The column may stand at 80, one past the edge, after a character in the last column.
    int row = 0, column = 0, fg = -1, bg = -1;
    char32_t last = ' ';
    // Bytes not decoded yet: an escape sequence or UTF-8 character can be split between two reads.
    std::string pending;

    // Clamping keeps a cursor past the edge from indexing outside the vector: column 80 of row 3
    // lands on cell 319, the last of that row.
    Cell& at(int c, int r) { return cells[static_cast<std::size_t>(std::clamp(r, 0, 24) * 80 + std::clamp(c, 0, 79))]; }
    void put(char32_t ch) {
        // The wrap waits for the next character, so filling column 79 does not move the cursor
        // down by itself. On row 24 the cursor stays on that row, as nothing scrolls here.
        if (column >= 80) {
            column = 0;
            row = std::min(row + 1, 24);
        }
        at(column, row) = Cell{ch, fg, bg};
        last = ch;
        ++column;
    }
    // Applies the parameters from left to right, so later ones win: 97;41 gives foreground 15 on
    // background 1. An empty list resets both colours, and codes not listed, such as bold, leave
    // them alone.
    void sgr(const std::vector<int>& p) {
        if (p.empty()) { fg = bg = -1; return; }
        for (std::size_t i = 0; i < p.size(); ++i) {
            const int v = p[i];
            if (v == 0) fg = bg = -1;
            else if (v >= 30 && v <= 37) fg = v - 30;
            else if (v >= 40 && v <= 47) bg = v - 40;
            else if (v >= 90 && v <= 97) fg = v - 90 + 8;
            else if (v >= 100 && v <= 107) bg = v - 100 + 8;
            else if (v == 39) fg = -1;
            else if (v == 49) bg = -1;
            else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
                (v == 38 ? fg : bg) = p[i + 2];
                // Skips the 5 and the palette index, which would otherwise be taken as codes of
                // their own: 38;5;42 would also set the background to 2.
                i += 2;
            }
        }
    }
    // Decodes as much as is complete and keeps the rest. Each break leaves i at the start of the
    // unfinished item, so the next call sees it again from its first byte.
    void feed(const std::string& bytes) {
        pending += bytes;
        std::size_t i = 0;
        while (i < pending.size()) {
            const unsigned char b = static_cast<unsigned char>(pending[i]);
            if (b == 0x1B) {
                if (i + 1 >= pending.size()) break;
                const char k = pending[i + 1];
                if (k == '[') {
                    std::size_t j = i + 2;
                    while (j < pending.size() && (pending[j] < 0x40 || pending[j] > 0x7E)) ++j;
                    if (j >= pending.size()) break;
                    std::string params = pending.substr(i + 2, j - i - 2);
                    csi(params, pending[j]);
                    i = j + 1;
                } else if (k == ']') {
                    // An operating system command, such as a window title, is skipped up to its
                    // closing bell; it changes no cell.
                    std::size_t j = pending.find('\a', i);
                    if (j == std::string::npos) break;
                    i = j + 1;
                } else if (k == '(' || k == ')') {
                    if (i + 2 >= pending.size()) break;
                    // Choosing a character set takes three bytes, for example ESC ( B.
                    i += 3;
                } else {
                    i += 2;
                }
                continue;
            }
            if (b == '\r') { column = 0; ++i; continue; }
            if (b == '\n') { row = std::min(row + 1, 24); ++i; continue; }
            if (b == '\b') { column = std::max(column - 1, 0); ++i; continue; }
            if (b < 0x20 || b == 0x7F) { ++i; continue; }
            // UTF-8
            int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            if (i + static_cast<std::size_t>(n) > pending.size()) break;
            char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
            // Each continuation byte adds six bits: E2 94 82 starts as 2, becomes 0x94 and then
            // 0x2502, the vertical line the title screen test expects.
            for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(pending[i + k]) & 0x3F);
            put(cp);
            i += static_cast<std::size_t>(n);
        }
        pending.erase(0, i);
    }
    void csi(const std::string& params, char final) {
        // Private modes such as ?1049h are passed over here; the tests look for the alternate
        // screen in the raw output instead.
        if (!params.empty() && (params[0] == '?' || params[0] == '>' || params[0] == '=')) return;
        std::vector<int> p;
        // -1 means no digit seen yet, so an empty parameter counts as 0: ";5" gives 0 and 5, "5;"
        // gives 5 and 0, and an empty string gives an empty list.
        int v = -1;
        for (char ch : params) {
            if (ch >= '0' && ch <= '9') v = (v < 0 ? 0 : v) * 10 + (ch - '0');
            else if (ch == ';') { p.push_back(v < 0 ? 0 : v); v = -1; }
        }
        if (v >= 0 || !params.empty()) p.push_back(v < 0 ? 0 : v);
        // Missing and zero parameters both take the default, so ESC[H and ESC[0;0H both go to the
        // top left cell.
        auto arg = [&](std::size_t k, int d) { return k < p.size() && p[k] > 0 ? p[k] : d; };
        switch (final) {
        // The terminal counts rows and columns from 1, the cells from 0.
        case 'H': case 'f': row = arg(0, 1) - 1; column = arg(1, 1) - 1; break;
        case 'A': row = std::max(0, row - arg(0, 1)); break;
        case 'B': row = std::min(24, row + arg(0, 1)); break;
        case 'C': column = std::min(79, column + arg(0, 1)); break;
        case 'D': column = std::max(0, column - arg(0, 1)); break;
        case 'G': case '`': column = arg(0, 1) - 1; break;
        case 'd': row = arg(0, 1) - 1; break;
        case 'm': sgr(p); break;
        // Erases in the current colours and leaves the cursor where it is, unlike the repeat
        // below, which goes through put and advances it.
        case 'X': for (int k = 0; k < arg(0, 1) && column + k < 80; ++k) at(column + k, row) = Cell{' ', fg, bg}; break;
        case 'b': for (int k = 0; k < arg(0, 1); ++k) put(last); break;
        case 'K': for (int c = column; c < 80; ++c) at(c, row) = Cell{' ', fg, bg}; break;
        case 'J':
            if (arg(0, 0) == 2) for (auto& c : cells) c = Cell{' ', fg, bg};
            else for (int k = row * 80 + column; k < 80 * 25; ++k) cells[static_cast<std::size_t>(k)] = Cell{' ', fg, bg};
            break;
        default: break;
        }
    }
    std::u32string text(int c, int r, int n) {
        std::u32string s;
        for (int k = 0; k < n; ++k) s.push_back(at(c + k, r).ch);
        return s;
    }
};

struct Child {
    pid_t pid = -1;
    int master = -1;
    int report = -1;  // what the child decoded
    // The raw bytes are kept beside the decoded screen because the emulator drops the mode
    // switches that the restore checks search for.
    std::string output;
    Emulator screen;
};

// Reads the terminal's output until the child reports a byte (or ends).
int pump_until_report(Child& child, int timeout_ms = 20000) {
    char buffer[4096];
    // Counts idle polls, not elapsed time: the default gives up after 200 polls of 100 ms without
    // any event, and steady output does not use it up.
    for (int waited = 0; waited < timeout_ms;) {
        pollfd fds[2] = {{child.master, POLLIN, 0}, {child.report, POLLIN, 0}};
        const int n = poll(fds, 2, 100);
        if (n == 0) { waited += 100; continue; }
        // Terminal output goes first, so the report is read when no output is waiting and the
        // child does not block on a full terminal.
        if (fds[0].revents & POLLIN) {
            const ssize_t got = read(child.master, buffer, sizeof buffer);
            if (got > 0) {
                child.output.append(buffer, static_cast<std::size_t>(got));
                child.screen.feed(std::string(buffer, static_cast<std::size_t>(got)));
                continue;
            }
        }
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            unsigned char byte = 0;
            if (read(child.report, &byte, 1) == 1) return byte;
            // The pipe is at its end, which means the child has gone.
            return -1;
        }
        if (fds[0].revents & (POLLHUP | POLLERR)) return -1;
    }
    return -1;
}

// Reads until the terminal is silent for a second or closes. The report travels by its own pipe
// and can overtake output still on its way, so the screen is compared after this.
void drain(Child& child) {
    char buffer[4096];
    for (;;) {
        pollfd fd{child.master, POLLIN, 0};
        if (poll(&fd, 1, 1000) <= 0) return;
        const ssize_t got = read(child.master, buffer, sizeof buffer);
        if (got <= 0) return;
        child.output.append(buffer, static_cast<std::size_t>(got));
        child.screen.feed(std::string(buffer, static_cast<std::size_t>(got)));
    }
}

// The child: the title screen, then each decoded key byte to the report pipe
// ('R' first, when the screen is shown); ends at "q".
Child start_child() {
    Child child;
    int pipe_fds[2];
    // On failure the pid is still -1, which the callers' ASSERT_GT catches.
    if (pipe(pipe_fds) != 0) return child;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // The child gets the new terminal as its standard input and output, already 25 rows by 80
    // columns when ncurses asks.
    child.pid = forkpty(&child.master, nullptr, nullptr, &size);
    if (child.pid == 0) {
        close(pipe_fds[0]);
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        // ncurses would prefer these two variables to the real window size.
        unsetenv("LINES");
        unsetenv("COLUMNS");
        {
            // The inner braces end the page's life before _exit, which runs no destructors.
            std::unique_ptr<TextPage> page = open_terminal_text_page();
            if (!page) _exit(3);
            TextScreen screen(*page);
            screen.init_text_screen();
            page->present();
            // Sent after present, so the parent does not type keys before the screen has been
            // handed over.
            const char ready = 'R';
            if (write(pipe_fds[1], &ready, 1) != 1) _exit(4);
            for (;;) {
                const int key = page->read_key();
                if (key == kNoMoreKeys || key == 'q') break;
                const unsigned char byte = static_cast<unsigned char>(key);
                if (write(pipe_fds[1], &byte, 1) != 1) break;
            }
        }
        _exit(0);
    }
    // While the parent held this end open, reading the report would not reach its end when the
    // child dies.
    close(pipe_fds[1]);
    child.report = pipe_fds[0];
    return child;
}

void expect_terminal_restored(const Child& child) {
    // This is xterm's sequence for leaving the alternate screen.
    EXPECT_NE(child.output.find("\x1b[?1049l"), std::string::npos) << "the alternate screen was not left";
    termios t{};
    if (tcgetattr(child.master, &t) == 0) {
        // Echo and line mode must be on again, or the user's shell would be left without visible
        // typing.
        EXPECT_TRUE(t.c_lflag & ECHO);
        EXPECT_TRUE(t.c_lflag & ICANON);
    }
}

TEST(TerminalTextPage, ShowsTheTitleScreenDecodesKeysAndRestoresTheTerminal) {
    Child child = start_child();
    ASSERT_GT(child.pid, 0);
    ASSERT_EQ(pump_until_report(child), 'R');
    drain(child);
    Emulator& s = child.screen;
    EXPECT_EQ(s.text(4, 2, 30), U"Vintage Baseball Setup Program");
    // 0x4F: bright white on red (the terminal's red is 1, DOS red 4).
    EXPECT_EQ(s.at(4, 2).fg, 15);
    EXPECT_EQ(s.at(4, 2).bg, 1);
    // The frame's edge in code page 437 (0xB3) and 0x87: light grey on dark grey.
    EXPECT_EQ(s.at(2, 5).ch, U'\u2502');
    EXPECT_EQ(s.at(2, 5).fg, 7);
    EXPECT_EQ(s.at(2, 5).bg, 8);
    // U+2555 is code page 437's 0xB8, the byte the headless title screen test finds in this cell.
    EXPECT_EQ(s.at(59, 1).ch, U'\u2555');
    // 0x80: a bright background, since blinking is off.
    EXPECT_EQ(s.at(0, 4).bg, 8);
    EXPECT_EQ(s.at(40, 24).bg, 7);
    EXPECT_EQ(s.at(40, 24).fg, 15);

    // Special keys are expected as two reports, a 0 and then the key's code; plain keys as one.
    const struct {
        const char* sent;
        std::vector<int> bytes;
    } keys[] = {
        {"\x1bOA", {0, textkeys::UP}},     {"\x1bOB", {0, textkeys::DOWN}}, {"\x1bOD", {0, textkeys::LEFT}},
        {"\x1bOP", {0, textkeys::F1}},     {"\x1b[21~", {0, textkeys::F10}}, {"\x1b[24~", {0, textkeys::F12}},
        {"\x1bOH", {0, textkeys::HOME}},   {"\x1b[3~", {0, textkeys::DELETE}}, {"\x1b[Z", {0, textkeys::SHIFT_TAB}},
        {"\r", {textkeys::ENTER}},         {"x", {'x'}},                     {"\x7f", {textkeys::BACKSPACE}},
    };
    for (const auto& k : keys) {
        ASSERT_EQ(write(child.master, k.sent, std::strlen(k.sent)), static_cast<ssize_t>(std::strlen(k.sent)));
        // Printing from the second character keeps the escape byte out of the failure message.
        for (int expected : k.bytes) EXPECT_EQ(pump_until_report(child), expected) << "sent " << k.sent + 1;
    }
    ASSERT_EQ(write(child.master, "q", 1), 1);
    // Emptying the terminal before waitpid lets the child finish its closing output; otherwise
    // both could wait on each other.
    drain(child);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    expect_terminal_restored(child);
    close(child.master);
    close(child.report);
}

TEST(TerminalTextPage, TheTerminalIsRestoredAfterASignal) {
    Child child = start_child();
    ASSERT_GT(child.pid, 0);
    ASSERT_EQ(pump_until_report(child), 'R');
    drain(child);
    // Marks where the output stood before the signal, so the leaving sequence has to come after
    // it.
    const std::size_t shown = child.output.size();
    ASSERT_EQ(kill(child.pid, SIGTERM), 0);
    drain(child);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    // The child must die of SIGTERM itself; a handler that restored the terminal and then exited
    // normally would fail here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_NE(child.output.find("\x1b[?1049l", shown), std::string::npos);
    expect_terminal_restored(child);
    close(child.master);
    close(child.report);
}

}  // namespace
}  // namespace vb
