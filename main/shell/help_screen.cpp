/*
 * Runs the help viewer as a screen whose fields show 20 consecutive rows of the wrapped text.
 * Opening it loads and wraps the text, then turns the calling screen's topic into a first row; the
 * runner then calls the draw, text and key functions through the descriptor. They share the viewer
 * state in the shell, where top is the first visible row. The key function changes top and
 * repaints the page, and the fields fetch their text again from the new position.
 */
#include "main/shell/help_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "generic/elements.h"
#include "generic/font.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "main/shell/help.h"
#include "main/shell/notbuilt.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/dosfs.h"
#include "platform/screen.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace vb {

namespace {

// The viewer keeps the text and its place in the shell while it runs; each
// opening starts again at the calling screen's topic.
HelpViewerState& viewer(ProgramState& state) { return shell_of(state).help; }

// Twenty lines of 13 from 131 end at 391, inside the scroll bar's 130 to 395. The text box ends at
// 30 + 540 = 570, left of the bar at 580.
constexpr int LINE_TOP = 131;
constexpr int LINE_HEIGHT = 13;
constexpr int LINE_LEFT = 30;
constexpr int LINE_WIDTH = 540;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

// Each element holds the offset of its six-word record in make_data's array, after the picture
// number in word 0: field 0 is at 1, DONE at 121 and INDEX at 127. Both functions must keep the
// same layout.
constexpr std::array<ScreenElement, 23> make_elements() {
    std::array<ScreenElement, 23> e{};
    for (int k = 0; k < 22; ++k) e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k < 20 ? ELEMENT_FIELD : ELEMENT_BUTTON), static_cast<std::int16_t>(1 + 6 * k)};
    e[22] = {0, 0};
    return e;
}
constexpr std::array<std::uint16_t, 1 + 6 * 22> make_data() {
    std::array<std::uint16_t, 1 + 6 * 22> d{};
    d[0] = 75;  // the viewer's picture
    for (int k = 0; k < 20; ++k) {
        const std::size_t at = 1 + 6 * static_cast<std::size_t>(k);
        d[at] = RESTORE_BACKGROUND;
        d[at + 1] = static_cast<std::uint16_t>(LINE_TOP + LINE_HEIGHT * k);
        d[at + 2] = LINE_LEFT;
        d[at + 3] = LINE_WIDTH;
        d[at + 4] = LINE_HEIGHT;
        d[at + 5] = RESTORE_BACKGROUND;
    }
    // DONE and INDEX: bar buttons under the text.
    const std::array<std::uint16_t, 12> buttons = {BUTTON_BAR, 412, 180, 120, 29, 0, BUTTON_BAR, 412, 340, 120, 29, 0};
    for (std::size_t i = 0; i < buttons.size(); ++i) d[1 + 6 * 20 + i] = buttons[i];
    return d;
}
constexpr auto kElements = make_elements();
constexpr auto kData = make_data();

void draw_help_parts(ScreenRunner& r, ProgramState& state) {
    mask_menu_items(r.menus, -2);
    mask_menu_items(r.menus, 0xFFF1);
    mask_menu_items(r.menus, 0xFFDF);
    draw_menu_bar(r.kit, state);
    // The bar is measured in wrapped rows, the same unit as top; file line counts would put its
    // marker in the wrong place.
    draw_scroll_bar(r.kit, HELP_BAR_TOP, HELP_BAR_BOTTOM, HELP_BAR_X, HELP_PAGE_LINES, viewer(state).text.row_count(),
                    viewer(state).top);
    for (int e = 0; e < 22; ++e) draw_element(r.kit, e);
}

void draw_help(ProgramState& state) { draw_help_parts(runner_of(state), state); }

// The repaint used from within the key handler: unlike draw_help it also selects the viewer's
// elements, sets the screen number and presents the result.
void redraw_help(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    select_screen_elements(r.kit, HELP_SCREEN);
    r.runner().screen_number = HELP_SCREEN;
    mask_menu_items(r.menus, -1);
    draw_help_parts(r, state);
    r.kit.screen().present_screen();
}

// A text line's style: font 0 in the line's colour with a black shadow.
TextStyle line_style(const std::string& line) {
    return TextStyle{0, static_cast<u8>(HelpText::colour_of(line)), 0, ALIGN_LEFT, 0};
}

void help_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    if (element >= 0 && element < 20) {
        // A row past the end comes back as "", so the fields below the last row of text are drawn
        // empty.
        text = viewer(state).text.line(viewer(state).top + element);
        style = line_style(text);
    } else if (element == HELP_DONE_ELEMENT) {
        text = "DONE";
    } else if (element == HELP_INDEX_ELEMENT) {
        text = "INDEX";
    }
}

void go_to_index(ProgramState& state) {
    viewer(state).top = 0;
    redraw_help(state);
}

// Print from the menu bar and help (the index) are the viewer's own.
constexpr ScreenKeys kKeys{.help_topic = HELP_SCREEN, .own = OPT_PRINT | OPT_HELP, .own_from_bar = true};

// Handles one event: the mouse on the scroll bar first, then the keys shared with other screens,
// and last the chosen element. RESULT_STAY keeps the viewer open, and other results are handed to
// the runner.
int help_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    Screen& screen = r.kit.screen();
    const bool on_title = menu_title_at(state, pointer_hit_x(screen), pointer_hit_y(screen)) != 0;
    // A press on a menu title skips the scroll bar and goes on to the shared key handling. A 13
    // from the scroll bar is treated like Enter on the current element.
    if (event == EVENT_BUTTON_HELD && !on_title) {
        if (handle_scroll_bar_mouse(r.kit, viewer(state).top, viewer(state).percent, HELP_BAR_X, HELP_BAR_TOP, HELP_BAR_BOTTOM,
                                    viewer(state).text.row_count(), HELP_PAGE_LINES) == 13)
            event = 13;
        else
            return RESULT_STAY;
    }
    if (event != 13) {
        const KeyStep step = screen_key_shell(state, event, kKeys);
        if (step.done) return step.code;
        if (step.code == 575) {
            std::string name;
            const int asked = ask_print_destination(state, name);
            // Any other answer ends the viewer with that code. RESULT_STAY only restores the page,
            // while RESULT_DONE restores it and then prints.
            if (asked != RESULT_STAY && asked != RESULT_DONE) return asked;
            // The pop-up is taken away with the clean picture, then the page drawn again.
            Screen& s = r.kit.screen();
            std::copy(s.background_buffer().begin(), s.background_buffer().end(), s.back_buffer().begin());
            redraw_help(state);
            if (asked == RESULT_DONE) print_screen_text(state, HELP_SCREEN, name);
            return RESULT_STAY;
        }
        go_to_index(state);  // help within help: the index
        return RESULT_STAY;
    }
    const int e = r.runner().current_element;
    if (e == HELP_DONE_ELEMENT) {
        draw_element_pressed(r.kit, e);
        screen.present_screen();
        return RESULT_DONE;
    }
    if (e == HELP_INDEX_ELEMENT) {
        go_to_index(state);
    } else if (e >= 0 && e < 20) {
        // Jumps go by the file's lines; the page shows rows of them.
        const HelpText& text = viewer(state).text;
        // All rows wrapped from one index entry give the same line, so each of them leads to its
        // topic. An empty field gives -1, for which no jump is made.
        const int line = text.line_of_row(viewer(state).top + e);
        // The line is already counted from the start of the file, so the offset is 0. A real
        // target is at least 62 and an index line at most 61, so an equal result can only mean no
        // jump.
        const int target = help_jump_from_index(line, 0);
        if (target != line) {
            viewer(state).top = text.row_of_line(target);
            redraw_help(state);
        }
    } else if (is_scroll_command(e)) {
        // The scrolling call takes a selection, but the viewer has none: this local is dropped
        // afterwards, and only top and percent last.
        int selected = NO_ELEMENT;
        scroll_list(r.kit, viewer(state).top, viewer(state).percent, e, viewer(state).text.row_count(), 0, HELP_PAGE_LINES,
                    HELP_BAR_TOP, HELP_BAR_BOTTOM, HELP_BAR_X, selected, 0);
        redraw_help(state);
    }
    return RESULT_STAY;
}

const ScreenDescriptor kHelp{kPictures, kElements, kData, draw_help, help_text, help_key};

}  // namespace

const ScreenDescriptor& help_screen() { return kHelp; }

// The value is an index into the wrapped rows, not a line number of the file.
int help_top_line(ProgramState& state) { return viewer(state).top; }

int show_help(ProgramState& state, int screen) {
    viewer(state) = HelpViewerState{};
    const auto path = resolve_dos_path(state.program_dir, "extras30\\help.txt");
    // Without the file the viewer shows empty pages, which DONE leaves.
    if (!path.empty() && read_help_text(path, viewer(state).text)) {
        // The rows hold what a line's field shows: the text and its shadow
        // from the left margin to the box's right edge.
        const FontTables& fonts = runner_of(state).kit.fonts;
        // Line styles differ only in colour, so the first row's style serves to measure all of
        // them.
        const TextStyle style = line_style(viewer(state).text.line(0));
        // This replaces the one-row-per-line layout made by reading, with a limit of 540 - 3 - 1 =
        // 536.
        viewer(state).text.lay_out(LINE_WIDTH - 3 - 1, [&](std::string_view t) { return text_width(fonts, style, t); });
    }
    viewer(state).top = viewer(state).text.row_of_line(help_topic_start(help_topic_of_screen(screen)));
    // An element number left by the calling screen would otherwise count as one of the viewer's
    // own: with 20, Enter would mean DONE.
    runner_of(state).runner().current_element = NO_ELEMENT;
    const int result = run_screen(runner_of(state), HELP_SCREEN);
    // The text is released once the viewer ends, but top stays readable until the next opening
    // resets the state.
    viewer(state).text = HelpText{};
    // DONE becomes RESULT_STAY so that a caller can tell a plain return from a menu command, which
    // is passed on unchanged.
    return result == RESULT_DONE ? RESULT_STAY : result;
}

}  // namespace vb
