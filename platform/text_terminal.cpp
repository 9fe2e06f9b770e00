// The text page on the terminal, through ncurses.
//
// Colours: with 16 colours and at least 257 colour pairs each of the 256
// attributes gets its own pair (pair = attribute + 1); with 8 colours the
// bright foregrounds are drawn bold and the bright backgrounds (blinking is
// off) fall back to their dark colours, 64 pairs; without colours the page is
// drawn plain. The DOS colour order (blue before red) is mapped onto the
// terminal's.
#include <clocale>
#include <csignal>
#include <cwchar>
#include <thread>
#include <chrono>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "platform/textpage.h"

namespace vb {
namespace {

constexpr short kDosToCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Puts the terminal back, then lets the signal end the program as it would
// have. The only state is the library's own (isendwin).
extern "C" void restore_terminal_on_signal(int sig) {
    if (!isendwin()) endwin();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

class TerminalTextPage final : public TextPage {
public:
    bool open();
    ~TerminalTextPage() override;
    void present() override;
    int read_key() override;
    bool key_waiting() override;
    void discard_keys() override;
    void wait_frame() override { std::this_thread::sleep_for(std::chrono::microseconds(14286)); }

private:
    int decode(int ch);
    attr_t attribute_of(std::uint8_t attr, short& pair) const;

    SCREEN* screen_ = nullptr;
    bool open_ = false;
    int colour_mode_ = 0;  // 0 none, 8 or 16
    std::deque<int> decoded_;
    void (*previous_[4])(int) = {};
};

bool TerminalTextPage::open() {
    std::setlocale(LC_ALL, "");
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) return false;
    set_term(screen_);
    open_ = true;
    for (int i = 0; i < 4; ++i) previous_[i] = std::signal(kEndingSignals[i], restore_terminal_on_signal);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(1);
    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS >= 257) {
            colour_mode_ = 16;
            for (int a = 0; a < 256; ++a) {
                const short fg = static_cast<short>(kDosToCurses[a & 7] + ((a & 8) ? 8 : 0));
                const short bg = static_cast<short>(kDosToCurses[(a >> 4) & 7] + ((a & 0x80) ? 8 : 0));
                init_pair(static_cast<short>(a + 1), fg, bg);
            }
        } else if (COLORS >= 8 && COLOR_PAIRS >= 65) {
            colour_mode_ = 8;
            for (int a = 0; a < 64; ++a)
                init_pair(static_cast<short>(a + 1), kDosToCurses[a & 7], kDosToCurses[a >> 3]);
        }
    }
    return true;
}

TerminalTextPage::~TerminalTextPage() {
    if (!open_) return;
    if (!isendwin()) endwin();
    for (int i = 0; i < 4; ++i) std::signal(kEndingSignals[i], previous_[i]);
    delscreen(screen_);
}

attr_t TerminalTextPage::attribute_of(std::uint8_t attr, short& pair) const {
    pair = 0;
    if (colour_mode_ == 16) {
        pair = static_cast<short>(attr + 1);
        return A_NORMAL;
    }
    if (colour_mode_ == 8) {
        pair = static_cast<short>(((attr >> 4) & 7) * 8 + (attr & 7) + 1);
        return (attr & 8) ? A_BOLD : A_NORMAL;
    }
    // No colours: a light background shows as reverse video.
    return ((attr >> 4) & 7) >= 7 || ((attr >> 4) & 7) == 3 ? A_REVERSE : A_NORMAL;
}

void TerminalTextPage::present() {
    for (int row = 0; row < kRows && row < LINES; ++row) {
        for (int column = 0; column < kColumns && column < COLS; ++column) {
            const std::uint8_t* c = cell(column, row);
            short pair = 0;
            const attr_t a = attribute_of(c[1], pair);
            wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(c[0])), 0};
            cchar_t cc;
            setcchar(&cc, text, a, pair, nullptr);
            // The bottom right cell would scroll some terminals: insert it instead.
            if (row == LINES - 1 && column == COLS - 1) mvins_wch(row, column, &cc);
            else mvadd_wch(row, column, &cc);
        }
    }
    // Bit 5 of the cursor's start line switches the hardware cursor off.
    const bool cursor_on = (cursor_shape_start() & 0x20) == 0;
    if (cursor_on && cursor_row() >= 0 && cursor_row() < kRows && cursor_column() >= 0 && cursor_column() < kColumns) {
        curs_set(1);
        move(cursor_row(), cursor_column());
    } else {
        curs_set(0);
    }
    refresh();
}

// Turns one key of the terminal into the DOS bytes; queued in decoded_.
int TerminalTextPage::decode(int ch) {
    auto extended = [this](int scan) { decoded_.push_back(0); decoded_.push_back(scan); };
    switch (ch) {
    case KEY_UP: extended(textkeys::UP); break;
    case KEY_DOWN: extended(textkeys::DOWN); break;
    case KEY_LEFT: extended(textkeys::LEFT); break;
    case KEY_RIGHT: extended(textkeys::RIGHT); break;
    case KEY_HOME: extended(textkeys::HOME); break;
    case KEY_END: extended(textkeys::END); break;
    case KEY_PPAGE: extended(textkeys::PGUP); break;
    case KEY_NPAGE: extended(textkeys::PGDN); break;
    case KEY_IC: extended(textkeys::INSERT); break;
    case KEY_DC: extended(textkeys::DELETE); break;
    case KEY_BTAB: extended(textkeys::SHIFT_TAB); break;
    case KEY_BACKSPACE: case 127: decoded_.push_back(textkeys::BACKSPACE); break;
    case KEY_ENTER: case '\n': decoded_.push_back(textkeys::ENTER); break;
    case KEY_F(11): extended(textkeys::F11); break;
    case KEY_F(12): extended(textkeys::F12); break;
    default:
        if (ch >= KEY_F(1) && ch <= KEY_F(10)) extended(textkeys::F1 + (ch - KEY_F(1)));
        else if (ch >= 0 && ch < 256) decoded_.push_back(ch);
        break;  // other terminal keys have no DOS code
    }
    return 0;
}

int TerminalTextPage::read_key() {
    int key = 0;
    if (take_pushed(key)) return key;
    while (decoded_.empty()) {
        nodelay(stdscr, FALSE);
        const int ch = getch();
        if (ch == ERR) return kNoMoreKeys;
        // Escape followed at once by "i" is Alt-I on terminals that send Meta as Escape.
        if (ch == 27) {
            nodelay(stdscr, TRUE);
            const int next = getch();
            nodelay(stdscr, FALSE);
            if (next == 'i' || next == 'I') { decoded_.push_back(0); decoded_.push_back(textkeys::ALT_I); continue; }
            decoded_.push_back(27);
            if (next != ERR) decode(next);
            continue;
        }
        decode(ch);
    }
    key = decoded_.front();
    decoded_.pop_front();
    return key;
}

bool TerminalTextPage::key_waiting() {
    if (!pushed_.empty() || !decoded_.empty()) return true;
    nodelay(stdscr, TRUE);
    const int ch = getch();
    nodelay(stdscr, FALSE);
    if (ch == ERR) return false;
    ungetch(ch);
    return true;
}

void TerminalTextPage::discard_keys() {
    TextPage::discard_keys();
    decoded_.clear();
    flushinp();
}

}  // namespace

std::unique_ptr<TextPage> open_terminal_text_page() {
    auto page = std::make_unique<TerminalTextPage>();
    if (!page->open()) return nullptr;
    return page;
}

}  // namespace vb
