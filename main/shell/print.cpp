#include "main/shell/print.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <utility>
#include <vector>

#include "generic/elements.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/services.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/yesno.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/dosfs.h"
#include "platform/screen.h"

namespace vb {

namespace {

// ---- the pop-up ----

constexpr int PRINT_OVERLAY = 76;
// Where the pop-up stands: the overlay's top left corner and its size. The
// marks stand at its left edge, in front of the two choices.
constexpr int POPUP_X = 200, POPUP_Y = 150, POPUP_WIDTH = 340, POPUP_HEIGHT = 190;
constexpr int MARK_X = 207;
constexpr int MARK_PRINTER_Y = 180;
constexpr int MARK_FILE_Y = 214;
constexpr int NAME_CHARS = 8;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_NONE, 0}, {0, 0}}};
constexpr std::array<ScreenElement, 6> kElements = {
    {{ELEMENT_FIELD, 0}, {ELEMENT_FIELD, 6}, {ELEMENT_FIELD, 12}, {ELEMENT_BUTTON, 18}, {ELEMENT_BUTTON, 24}, {0, 0}}};
// The two choices beside their marks, the name field after the file choice,
// DONE and CANCEL under them.
constexpr std::array<std::uint16_t, 30> kData = {
    RESTORE_BACKGROUND, 176, 232, 150, 22, RESTORE_BACKGROUND,
    RESTORE_BACKGROUND, 210, 232, 60, 22, RESTORE_BACKGROUND,
    0,                  210, 300, 110, 22, 0,
    BUTTON_BAR,         290, 230, 120, 29, 0,
    BUTTON_BAR,         290, 390, 120, 29, 0,
};

PrintChoiceState& choice(ScreenRunner& r) { return r.shell->print; }

void draw_mark(ScreenRunner& r) {
    const int y = choice(r).to_file ? MARK_FILE_Y : MARK_PRINTER_Y;
    draw_sprite_frame(r.kit, MISC_SET, misc_frame::CHECK_MARK, y, MARK_X, r.kit.screen().back_buffer());
}

void draw_choices(ScreenRunner& r) {
    for (int e = 0; e < 3; ++e) draw_element(r.kit, e);
    draw_mark(r);
}

void draw_print(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    draw_overlay_picture(state, PRINT_OVERLAY, POPUP_X, POPUP_Y);
    // The choices stand on the overlay: it becomes their background.
    Screen& screen = r.kit.screen();
    copy_rect_from(screen.background_buffer(), screen.back_buffer(), POPUP_X, POPUP_Y, kScreenWidth, kScreenWidth, POPUP_X,
                   POPUP_Y, POPUP_WIDTH, POPUP_HEIGHT);
    draw_choices(r);
    draw_element(r.kit, 3);
    draw_element(r.kit, 4);
    draw_menu_bar(r.kit, state);
}

void print_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    switch (element) {
        case 0: text = "PRINTER"; break;
        case 1: text = "FILE"; break;
        case 2: style.colour = 15; text = choice(runner_of(state)).name; break;
        case 3: text = "DONE"; break;
        case 4: text = "CANCEL"; break;
        default: break;
    }
}

// A held button runs the menu bar (Esc does not); its help and Opt codes
// keep the pop-up.
constexpr ScreenKeys kKeys{PRINT_SCREEN, nullptr, OPT_HELP};

int print_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    const int e = r.runner().current_element;
    if (event == 13) {
        if (e == 0 || e == 1) {
            choice(r).to_file = e == 1;
            // The old mark is removed with the rows it stands in.
            fill_element_rect(r.kit, MARK_PRINTER_Y, MARK_X, 60, 24, RESTORE_BACKGROUND);
            draw_choices(r);
        } else if (e == 3) {
            draw_element_pressed(r.kit, 3);
            r.kit.screen().present_screen();
            return RESULT_DONE;
        } else if (e == 4) {
            draw_element_pressed(r.kit, 4);
            r.kit.screen().present_screen();
            return RESULT_NO;
        }
        return RESULT_STAY;
    }
    if (event == EVENT_BUTTON_HELD) return screen_key_result(state, event, kKeys);
    // Typing edits the name (after a click on it): letters, digits and _, at
    // most 8; Backspace takes the last one off.
    if (e == 2 && event > 0 && event < 256) {
        if (event == 8) {
            if (!choice(r).name.empty()) choice(r).name.pop_back();
        } else if ((std::isalnum(event) || event == '_') && choice(r).name.size() < NAME_CHARS) {
            choice(r).name.push_back(static_cast<char>(std::toupper(event)));
        } else {
            return RESULT_STAY;
        }
        draw_element(r.kit, 2);
    }
    return RESULT_STAY;
}

const ScreenDescriptor kPrint{kPictures, kElements, kData, draw_print, print_text, print_key};

// ---- the page ----

struct Heading {
    int layout;
    int row;
    int column;
    std::string_view text;
};

constexpr std::string_view kPitchCols = "DU   T     IP   ERA   W-L SV  K     BB  END";

// The heading rows of each layout. Rows given whole are full 79-character
// rows; a caption with columns has the caption at column 0 and its columns
// from column 16; the captions of the cards stand in columns 0, 20, 40 and 60.
constexpr Heading kHeadings[] = {
    {0, 5, 0, "                       EAST           W   L      %  GB   L10  STREAK HOME AWAY "},
    {0, 14, 0, "                       CENTRAL        W   L      %  GB   L10  STREAK HOME AWAY "},
    {0, 22, 0, "                       WEST           W   L      %  GB   L10  STREAK HOME AWAY "},
    {7, 7, 0, "HOME PITCHER                  T ERA  V  AWAY  PITCHER           T ERA  V       "},
    {7, 9, 0, "HOME BATTERS                  B AVG  P  AWAY  BATTERS           T AVG  P       "},
    {9, 5, 0, "TODAY'S"}, {9, 5, 16, kPitchCols},   {9, 9, 0, "STARTERS"}, {9, 9, 16, kPitchCols},
    {9, 15, 0, "LONG"},   {9, 15, 16, kPitchCols},  {9, 21, 0, "SETUP"},   {9, 21, 16, kPitchCols},
    {9, 27, 0, "CLOSER"}, {9, 27, 16, kPitchCols},
    {19, 5, 0, "                           AB H   D  T  HR RBI K  BB SB CS ER R                "},
    {19, 22, 0, "TOTALS"},
    {20, 5, 0, "                           IP   ER  K   BB  H  D  T  HR R   BK WP              "},
    {20, 15, 0, "TOTALS"}, {20, 17, 0, "LOB"}, {20, 18, 0, "DP"}, {20, 19, 0, "WP"}, {20, 19, 40, "TIME"},
    {20, 20, 0, "LP"}, {20, 20, 40, "ATTENDANCE"}, {20, 21, 0, "SV"}, {20, 21, 40, "PLAYED AT"},
    {20, 23, 0, "                       1  2  3  4  5  6  7  8  9  10   R   H  E                "},
    {49, 6, 0, "RETIRED PLAYERS"}, {49, 16, 0, "SEASON RECORDS BROKEN"}, {49, 26, 0, "CAREER RECORDS BROKEN"},
    {50, 10, 21, "YEARS MANAGED"}, {50, 11, 21, "OVERALL RECORD"}, {50, 13, 21, "WINNING PERCENTAGE"},
    {50, 14, 21, "BEST RECORD"}, {50, 16, 21, "WORST RECORD"}, {50, 17, 21, "PENNANTS WON"},
    {50, 19, 21, "CHAMPIONSHIPS WON"}, {50, 20, 21, "POST SEASON RECORD"},
    {50, 23, 0, "RANK                 NAME                   SCORE"},
    {51, 5, 0, "ACTIVE"}, {51, 5, 16, "DU  POS B    AVG    HR   SB  FA"},
    {51, 15, 0, "PINCH HITTER"}, {51, 15, 16, "DU  POS B    AVG    HR   SB  FA"},
    {51, 18, 0, "RESERVE"}, {51, 18, 16, "DU  POS B    AVG    HR   SB  FA"},
    {52, 5, 0, "STARTERS"}, {52, 5, 16, "DU  POS1  POS2 B   AVG   FA1  FA2  A  R"},
    {52, 15, 0, "BENCH"}, {52, 15, 16, "DU  POS1  POS2 B   AVG   FA1  FA2  A  R"},
    {53, 5, 0, "STARTERS"}, {53, 5, 16, kPitchCols}, {53, 11, 0, "LONG"}, {53, 11, 16, kPitchCols},
    {53, 19, 0, "SETUP"}, {53, 19, 16, kPitchCols}, {53, 27, 0, "CLOSER"}, {53, 27, 16, kPitchCols},
    {54, 5, 0, "ACTIVE"}, {54, 5, 16, "DU   POS1  POS2 B     AB     AVG HR   SB"},
    {54, 21, 0, "RESERVE"}, {54, 21, 16, "DU   POS1  POS2 B     AB     AVG HR   SB"},
    {55, 5, 0, "ACTIVE"}, {55, 5, 16, "DU  T     IP    ERA  W-L   SV   K    BB END"},
    {55, 16, 0, "RESERVE"}, {55, 16, 16, "DU  T     IP    ERA  W-L   SV   K    BB END"},
    {67, 8, 0, "MVP"}, {67, 9, 0, "PITCHER OF THE YEAR"}, {67, 11, 0, "ROOKIE OF THE YEAR"},
    {67, 12, 0, "MANAGER OF THE YEAR"}, {67, 14, 0, "BATTING TITLE"}, {67, 16, 0, "HOME RUN TITLE"},
    {67, 17, 0, "STOLEN BASE TITLE"}, {67, 19, 0, "GAMES WON"},
    {69, 7, 0, "YEAR AGE  EXP B T  POS1  POS2"},
    {69, 9, 0, "GAMES"}, {69, 9, 20, "BB"}, {69, 9, 40, "GRND%"}, {69, 9, 60, "SPEED"},
    {69, 10, 0, "AB"}, {69, 10, 20, "SO"}, {69, 10, 40, "PULL"}, {69, 10, 60, "POWER"},
    {69, 11, 0, "RUNS"}, {69, 11, 20, "OPP"}, {69, 11, 40, "BUNT"},
    {69, 13, 0, "HITS"}, {69, 13, 20, "SB"}, {69, 13, 40, "H+R"},
    {69, 14, 0, "DBLS"}, {69, 14, 20, "CS"}, {69, 14, 40, "FLY%"}, {69, 14, 60, "CLUTCH"},
    {69, 15, 0, "TRPS"}, {69, 15, 20, "PULL"}, {69, 15, 40, "STREAK"},
    {69, 16, 0, "HR"}, {69, 16, 20, "SAC"}, {69, 16, 40, "OPP"}, {69, 16, 60, "DAY/NGT"},
    {69, 17, 0, "RBI"}, {69, 18, 0, "P AB"},
    {69, 19, 0, "AVG"}, {69, 19, 20, "TOTAL"}, {69, 19, 40, "VS L"}, {69, 19, 60, "VS R"}, {69, 19, 70, "HITS"},
    {69, 20, 0, "BAT"}, {69, 20, 60, "HR"}, {69, 21, 0, "SLUG"}, {69, 22, 0, "OB"},
    {70, 7, 0, "YEAR AGE  EXP B T  POS1  POS2   PITCH 4"},
    {71, 7, 0, "YEAR AGE  EXP B T  POS1  POS2"},
    {71, 9, 0, "POS1"}, {71, 9, 20, "POS2"}, {71, 9, 40, "ARM"},
    {71, 10, 0, "PUTOUTS"}, {71, 10, 20, "PUTOUTS"}, {71, 10, 40, "RANGE"},
    {71, 11, 0, "ASSISTS"}, {71, 11, 20, "ASSISTS"}, {71, 12, 0, "ERRORS"}, {71, 12, 20, "ERROR"},
    {71, 15, 0, "DBL PLAYS"}, {71, 15, 20, "DBL PLAYS"}, {71, 17, 0, "FLD AVG"}, {71, 17, 20, "FLD AVG"},
    {71, 18, 0, "PASSED"}, {71, 18, 20, "RUNNERS CAUGHT%"},
};

// Writes text at (row, column), clipped to the page: nothing lands past
// column 78 or outside rows 0..33.
void put_text(PrintPage& page, int row, int column, std::string_view text) {
    if (row < 0 || row >= PAGE_ROWS) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = column + static_cast<int>(i);
        if (c < 0) continue;
        if (c >= PAGE_COLUMNS - 1) break;
        page[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = text[i];
    }
}

int page_column(int x) { return x * PAGE_COLUMNS / kScreenWidth; }
int page_row(int y) { return y * PAGE_ROWS / kScreenHeight; }

}  // namespace

const ScreenDescriptor& print_screen() { return kPrint; }

int ask_print_destination(ProgramState& state, std::string& out_name) {
    choice(runner_of(state)) = PrintChoiceState{};
    runner_of(state).runner().current_element = NO_ELEMENT;
    // The pop-up puts its picture into the background buffer (its choices
    // are drawn over it); the screen's own background comes back when it
    // ends, so no empty box stays behind on the screen's later redraws.
    Screen& screen = runner_of(state).kit.screen();
    std::vector<u8> under(static_cast<std::size_t>(POPUP_WIDTH) * POPUP_HEIGHT);
    copy_rect_from(under, screen.background_buffer(), POPUP_X, POPUP_Y, POPUP_WIDTH, kScreenWidth, 0, 0, POPUP_WIDTH,
                   POPUP_HEIGHT);
    const int result = run_screen(runner_of(state), PRINT_SCREEN);
    copy_rect(screen.background_buffer(), under, kScreenWidth, POPUP_HEIGHT, POPUP_WIDTH, POPUP_X, POPUP_Y);
    if (result == RESULT_NO) return RESULT_STAY;
    if (result == RESULT_DONE) out_name = choice(runner_of(state)).to_file ? (choice(runner_of(state)).name.empty() ? "SCREEN" : choice(runner_of(state)).name) : "";
    return result;
}

namespace {

// One element's texts as they go onto the page: its row and each text with
// its column.
struct PlacedText {
    bool list_row = false;
    int row = 0;
    std::vector<std::pair<int, std::string>> parts;
};

// The characters of the layout's headings: a text written over one of them
// would hide the heading.
using HeadingMask = std::array<std::array<bool, PAGE_COLUMNS>, PAGE_ROWS>;

bool hides_heading(const HeadingMask& mask, int row, const PlacedText& t) {
    if (row < 0 || row >= PAGE_ROWS) return false;
    for (const auto& [column, text] : t.parts)
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int c = column + static_cast<int>(i);
            if (c >= 0 && c < PAGE_COLUMNS - 1 && mask[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)])
                return true;
        }
    return false;
}

// A text that would stand on a heading goes up to the row above it. A row of
// a list takes the list's rows above it along, each one row up, as far as
// they would otherwise stand on one another: the player roster's fifteenth
// active batter maps onto the "RESERVE" heading, and the whole active group
// then moves up into the free row under "ACTIVE". Where no such room is
// found, the texts stay where their screen positions put them.
void keep_off_headings(const HeadingMask& mask, std::vector<PlacedText>& placed) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!hides_heading(mask, placed[i].row, placed[i])) continue;
        std::vector<int> rows(placed.size());
        for (std::size_t k = 0; k < placed.size(); ++k) rows[k] = placed[k].row;
        bool fits = false;
        for (int target = placed[i].row - 1; target >= 0 && !fits; --target) {
            if (hides_heading(mask, target, placed[i])) continue;
            rows[i] = target;
            fits = true;
            if (!placed[i].list_row) break;
            // The list's rows above follow while they would collide.
            for (std::size_t k = i; k > 0 && placed[k - 1].list_row && rows[k - 1] >= rows[k]; --k) {
                rows[k - 1] = rows[k] - 1;
                if (rows[k - 1] < 0 || hides_heading(mask, rows[k - 1], placed[k - 1])) {
                    fits = false;
                    break;
                }
            }
            break;
        }
        if (!fits) continue;
        for (std::size_t k = 0; k < placed.size(); ++k) placed[k].row = rows[k];
    }
}

}  // namespace

void render_screen_page(ProgramState& state, int layout, PrintPage& page) {
    for (auto& row : page) {
        row.fill(' ');
        row[PAGE_COLUMNS - 1] = '\0';
    }
    for (const Heading& h : kHeadings)
        if (h.layout == layout) put_text(page, h.row, h.column, h.text);
    HeadingMask mask{};
    for (int row = 0; row < PAGE_ROWS; ++row)
        for (int c = 0; c < PAGE_COLUMNS - 1; ++c)
            mask[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] =
                page[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] != ' ';
    const ScreenDescriptor* d = runner_of(state).runner().current;
    if (!d || !d->text) return;
    const int count = element_count(*d);
    std::vector<PlacedText> placed;
    for (int e = 0; e < count; ++e) {
        const auto g = element_geometry(*d, e);
        if (!g) continue;
        const bool label = layout == 35 && e >= 12 && e <= 18;
        if (g->type != ELEMENT_ROW && g->type != ELEMENT_FIELD && !label) continue;
        PlacedText t;
        t.row = page_row(g->top);
        if (g->type == ELEMENT_ROW) {
            t.list_row = true;
            for (int c = 0; c <= g->last_cell; ++c) {
                TextStyle style{};
                std::string text;
                d->text(state, e, c, style, text);
                t.parts.emplace_back(page_column(cell_span(*g, c).start), std::move(text));
            }
        } else {
            TextStyle style{};
            std::string text;
            d->text(state, e, 0, style, text);
            int column = page_column(g->left);
            const int width = page_column(g->left + g->width) - column;
            const int length = static_cast<int>(text.size());
            if ((style.align & 0x7F) == ALIGN_CENTRE) column += std::max(0, (width - length) / 2);
            else if ((style.align & 0x7F) == ALIGN_RIGHT) column += std::max(0, width - length);
            t.parts.emplace_back(column, std::move(text));
        }
        placed.push_back(std::move(t));
    }
    keep_off_headings(mask, placed);
    for (const PlacedText& t : placed)
        for (const auto& [column, text] : t.parts) put_text(page, t.row, column, text);
}

void print_screen_text(ProgramState& state, int layout, std::string_view name) {
    PrintPage page;
    render_screen_page(state, layout, page);
    std::filesystem::path path;
    std::ios::openmode mode = std::ios::out | std::ios::trunc;
    if (name.empty()) {
        if (!printer_is_ready()) {
            shell_message(state, "YOUR PRINTER IS NOT RESPONDING.", "PLEASE, CHECK THE PRINTER");
            return;
        }
        path = resolve_dos_path(state.program_dir, PRINTER_SPOOL_FILE);
        mode = std::ios::out | std::ios::app;
    } else {
        if (!valid_dos_name(name, false)) return;
        path = resolve_dos_path(state.program_dir, std::string(name) + ".TXT");
    }
    std::string shown = name.empty() ? std::string(PRINTER_SPOOL_FILE) : std::string(name) + ".TXT";
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool written = false;
    if (!path.empty()) {
        std::ofstream out(path, mode);
        for (const auto& row : page) out << row.data() << " \n";
        written = static_cast<bool>(out);
    }
    // The user is told where the page went, or that it went nowhere.
    if (!written) {
        shell_message(state, "THE PAGE COULD NOT BE WRITTEN TO", shown);
    } else if (name.empty()) {
        shell_message(state, "PRINTED TO THE PRINTER FILE", shown);
    } else {
        shell_message(state, "PRINTED TO THE FILE", shown);
    }
}

}  // namespace vb
