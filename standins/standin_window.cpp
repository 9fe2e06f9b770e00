/*
 * Builds a window over a platform screen, paints whole pages of text into its back buffer, and
 * turns keys, clicks and elapsed time into return values. A caller gets the window from open,
 * which loads fonts, sprites and palette before anything is drawn, then alternates show with
 * wait_for_key or pause_until. Both waits consume the input that ends them, so one press does not
 * answer two pages. The wrapping function measures with the same font number that show draws body
 * lines in. The last two functions serve the program around the window: one runs its body and
 * keeps the final frame, the other asks on the terminal instead.
 */
#include "standins/standin_window.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <ostream>
#include <stdexcept>

#include "generic/font.h"
#include "generic/runner.h"
#include "generic/sprites.h"
#include "generic/text.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

// The page's colours (main.pal's interface colours): a dark navy backdrop,
// a dark slate panel framed in light grey under the line score, cream text,
// white titles, yellow for the prompt.
constexpr u8 BACKDROP = 10;
constexpr u8 PANEL = 8;
constexpr u8 FRAME = 7;
constexpr u8 TEXT = 6;
constexpr u8 TITLE = 9;
constexpr u8 PROMPT = 14;

// The panel covers x 30 to 609 and y 140 to 235, so the heading and both team rows start inside
// it.
constexpr int PANEL_TOP = 140, PANEL_HEIGHT = 96, PANEL_LEFT = 30, PANEL_WIDTH = 580;
constexpr int NAME_COLUMN = 44;
constexpr int FIRST_INNING_COLUMN = 224;  // centre of the first inning's column
// Fifteen innings put the last column's centre at 224 + 14 * 20 = 504, clear of the runs column at
// 532; a sixteenth would land at 524, on top of it.
constexpr int INNING_WIDTH = 20;
constexpr int RUNS_COLUMN = 532, HITS_COLUMN = 562, ERRORS_COLUMN = 592;
constexpr int HEADER_ROW = 150, VISITOR_ROW = 180, HOME_ROW = 206;
constexpr int LINES_ROW = 262, LINE_HEIGHT = 22;
constexpr int PROMPT_ROW = 420;

// Nothing is clipped: the rectangle must lie wholly inside a buffer whose rows are kScreenWidth
// bytes long.
void fill(std::span<u8> buffer, int x, int y, int width, int height, u8 colour) {
    for (int row = y; row < y + height; ++row)
        std::fill_n(buffer.begin() + row * kScreenWidth + x, width, colour);
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::unique_ptr<StandinWindow> StandinWindow::open(const PlatformOptions& options, ProgramState& state,
                                                   std::ostream& log) {
    auto platform = Platform::create(options, log);
    // A headless platform that neither the options nor a script asked for means no display was
    // found, so the caller gets nullptr.
    if (platform->headless() && !options.headless && options.script.empty()) return nullptr;
    state.headless = platform->headless();
    auto window = std::make_unique<StandinWindow>(std::move(platform), state);
    Program& p = window->program();
    // A kit file that cannot be read leaves the stand-in on the terminal.
    auto saved = state.fatal_handler;
    // Throwing carries a loader's fatal error out to the catch below. The caller's handler is put
    // back on both the failing and the successful path.
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    try {
        reset_font_tables(p.fonts);
        load_fonts(p.fonts, state);
        load_standing_sprite_sets(p.sprites, state);
        load_palette_file(*p.runner, "main.pal");
    } catch (const std::exception& e) {
        state.fatal_handler = saved;
        log << "The window cannot be shown: " << e.what() << "\n";
        return nullptr;
    }
    state.fatal_handler = saved;
    // The pages are read, not pointed at: keys (or a click anywhere) answer
    // them, and the pointer is an image of nothing but its transparent
    // colour, so no pointer is drawn over them.
    PointerImage none;
    none.width = 1;
    none.height = 1;
    none.transparent = 255;
    none.pixels = {255};
    init_mouse_pointer(window->platform().screen(), none);
    window->platform().display().set_palette(p.runner_state.palette, 0, 256);
    return window;
}

// The program is built on *platform_, not on the parameter, which is already moved from. This
// relies on platform_ being declared before program_: it is then initialised first and destroyed
// last.
StandinWindow::StandinWindow(std::unique_ptr<Platform> platform, ProgramState& state)
    : platform_(std::move(platform)), program_(std::make_unique<Program>(*platform_, state)) {}

void StandinWindow::show(const StandinPage& page) {
    pages_.push_back(page);
    Kit& kit = *program_->kit;
    Screen& screen = platform_->screen();
    const std::span<u8> back = screen.back_buffer();
    // Repainting the whole buffer removes the previous page, so a shorter text leaves no remains.
    fill(back, 0, 0, kScreenWidth, kScreenHeight, BACKDROP);
    const TextStyle title{2, TITLE, 0, ALIGN_CENTRE, 0};
    const TextStyle text{0, TEXT, 0, ALIGN_LEFT, 0};
    const TextStyle centred{0, TEXT, 0, ALIGN_CENTRE, 0};
    const TextStyle header{0, FRAME, 0, ALIGN_CENTRE, 0};
    draw_text(kit, title, 40, kScreenWidth / 2, page.title);
    if (page.score) {
        const LineScoreView& s = *page.score;
        draw_text(kit, centred, 90, kScreenWidth / 2, s.teams[0] + " AT " + s.teams[1]);
        // The frame is a filled rectangle two pixels larger on each side; the panel painted over
        // it leaves just the border, so the order matters.
        fill(back, PANEL_LEFT - 2, PANEL_TOP - 2, PANEL_WIDTH + 4, PANEL_HEIGHT + 4, FRAME);
        fill(back, PANEL_LEFT, PANEL_TOP, PANEL_WIDTH, PANEL_HEIGHT, PANEL);
        // At least nine headings appear however few innings are played. With first_inning 3 and
        // fifteen cells they run from 3 to 17.
        const int shown = std::max(9, static_cast<int>(std::max(s.innings[0].size(), s.innings[1].size())));
        for (int i = 0; i < std::min(shown, WINDOW_INNINGS); ++i)
            draw_text(kit, header, HEADER_ROW, FIRST_INNING_COLUMN + INNING_WIDTH * i,
                      std::to_string(s.first_inning + i));
        draw_text(kit, header, HEADER_ROW, RUNS_COLUMN, "R");
        draw_text(kit, header, HEADER_ROW, HITS_COLUMN, "H");
        draw_text(kit, header, HEADER_ROW, ERRORS_COLUMN, "E");
        for (int side = 0; side < 2; ++side) {
            const int row = side == 0 ? VISITOR_ROW : HOME_ROW;
            draw_text(kit, text, row, NAME_COLUMN, s.teams[static_cast<std::size_t>(side)]);
            const auto& cells = s.innings[static_cast<std::size_t>(side)];
            for (std::size_t i = 0; i < cells.size() && i < WINDOW_INNINGS; ++i)
                draw_text(kit, centred, row, FIRST_INNING_COLUMN + INNING_WIDTH * static_cast<int>(i), cells[i]);
            draw_text(kit, centred, row, RUNS_COLUMN, std::to_string(s.runs[static_cast<std::size_t>(side)]));
            draw_text(kit, centred, row, HITS_COLUMN, std::to_string(s.hits[static_cast<std::size_t>(side)]));
            draw_text(kit, centred, row, ERRORS_COLUMN, std::to_string(s.errors[static_cast<std::size_t>(side)]));
        }
    }
    // Under a line score the seventh line falls at 262 + 6 * 22 = 394; an eighth, at 416, would
    // run into the prompt at 420.
    int row = page.score ? LINES_ROW : 120;
    for (const std::string& line : page.lines) {
        draw_text(kit, centred, row, kScreenWidth / 2, line);
        row += LINE_HEIGHT;
    }
    if (!page.prompt.empty()) draw_text(kit, TextStyle{0, PROMPT, 0, ALIGN_CENTRE, 0}, PROMPT_ROW, kScreenWidth / 2, page.prompt);
    screen.request_full_redraw();
    screen.present_screen();
}

int StandinWindow::wait_for_key() {
    Kit& kit = *program_->kit;
    // A button still held from before would otherwise count at once as a click on this page.
    wait_for_button_release(kit);
    for (;;) {
        if (platform_->quit_requested()) return -1;
        if (platform_->key_waiting()) {
            const int key = platform_->read_key();
            // Codes outside 1 to 255 are returned as they are, since toupper is defined just for
            // unsigned char values and EOF.
            return key > 0 && key < 256 ? std::toupper(key) : key;
        }
        if (platform_->mouse_button_down()) {
            wait_for_button_release(kit);
            return 0;
        }
        kit_wait_turn(kit);
    }
}

std::int64_t StandinWindow::now_ms() const { return program_->kit->clock().now_ms(); }

bool StandinWindow::pause_until(std::int64_t until) {
    Kit& kit = *program_->kit;
    // The deadline is an absolute clock time, so a caller that adds a fixed step to it does not
    // accumulate delays.
    while (kit.clock().now_ms() < until && !platform_->quit_requested()) {
        kit_wait_turn(kit);
        if (platform_->key_waiting()) {
            // The key is taken off the queue here, or the next wait_for_key would accept it as its
            // answer.
            platform_->read_key();
            return false;
        }
        if (platform_->mouse_button_down()) {
            wait_for_button_release(kit);
            return false;
        }
    }
    // The loop also ends when the window is closed, so this tells that apart from a deadline
    // reached.
    return !platform_->quit_requested();
}

std::vector<std::string> wrap_window_text(const StandinWindow& window, std::string_view text, int width) {
    const FontTables& fonts = window.program().fonts;
    const TextStyle style{0, TEXT, 0, ALIGN_LEFT, 0};
    std::vector<std::string> lines;
    // A line end of the text starts a new line; words go on while they fit.
    const std::string all = upper(text);
    std::size_t paragraph = 0;
    while (paragraph < all.size()) {
        std::size_t stop = all.find('\n', paragraph);
        if (stop == std::string::npos) stop = all.size();
        std::string line;
        std::size_t at = paragraph;
        while (at < stop) {
            // Without a further space find gives npos, and the minimum then ends the word at the
            // line end; a space in a later paragraph is cut off likewise.
            std::size_t end = std::min(all.find(' ', at), stop);
            const std::string word = all.substr(at, end - at);
            at = end + 1;
            // Neighbouring spaces yield empty words; skipping them reduces a run of spaces to one.
            if (word.empty()) continue;
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word wider than width still gets a line of its own, unbroken, because an empty
            // line is never pushed. If "AA BB" fits and "AA BB CC" does not, the result is "AA BB"
            // and "CC".
            if (!line.empty() && text_width(fonts, style, longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // Blank lines vanish: "A\n\nB" gives two lines, and empty text gives none.
        if (!line.empty()) lines.push_back(line);
        paragraph = stop + 1;
    }
    return lines;
}

bool run_in_window(StandinWindow& window, const std::string& frame_file, std::string_view program, std::ostream& log,
                   const std::function<void()>& run) {
    bool ended = true;
    // Other exceptions pass through to the caller, and then no frame is written.
    try {
        run();
    } catch (const ScriptExhausted&) {
        log << program << ": the input script ended before the stand-in did\n";
        ended = false;
    }
    if (!frame_file.empty() && window.platform().headless_display())
        window.platform().headless_display()->write_png(frame_file);
    return ended;
}

char ask_on_terminal(std::string_view question) {
    // With redirected input the question is not printed and nothing is read.
    if (!::isatty(STDIN_FILENO)) return 0;
    std::cout << question << std::flush;
    std::string line;
    std::getline(std::cin, line);
    // Clearing bit 0x20 turns 'p' (0x70) into 'P' (0x50). It suits letters alone: '1' (0x31)
    // becomes 0x11, and a leading space becomes 0, the same as no answer.
    return line.empty() ? 0 : static_cast<char>(line[0] & ~0x20);
}

}  // namespace vb
