// The standings screens: screen 0 shows the three divisions of one league
// with a button that switches leagues, screen 78 both leagues as single
// tables. The rows are those of the standings order (main/season/standings.h),
// sorted once on entry; a league switch or a redraw does not sort again.
#include <array>
#include <string>

#include "generic/elements.h"
#include "generic/menubar_draw.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/valtext.h"
#include "main/season/standings.h"
#include "main/seasonui/views/common.h"
#include "main/seasonui/views/views.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/screen.h"

namespace vb {

namespace {

using views::DataBuilder;

// The standings' working state: the league screen 0 shows while a
// standings screen runs.
struct Standings {
    // Stays 0 or 1: show_standings stores only bit 0 and the key handler flips it with ^= 1. That
    // matters because the name field uses it directly as an index into the universe's league
    // array.
    int shown_league = 0;
};
// Returns a reference into the state's screen store, so a value written before run_screen or by a
// key is what the text callbacks read at the next draw.
int& shown_league_of(ProgramState& state) { return state.screens.get<Standings>().shown_league; }

constexpr int ROW_RIGHT = 630;
// One edge for each cell number 0 to 8 that row_text accepts. The last edge is ROW_RIGHT itself,
// so the last column ends where the row does.
constexpr std::array<std::uint16_t, 9> kColumnEdges = {296, 327, 358, 401, 444, 487, 539, 582, ROW_RIGHT};

constexpr int S0_ELEMENTS = 27;
constexpr int S78_ELEMENTS = 24;

// Screen 0: the date, the button and the league's name stand above the top
// block.
struct Screen0Layout {
    std::array<ScreenElement, S0_ELEMENTS + 1> elements{};
    // In words: the picture, nine edges, eight for each of the 24 rows and six for each of the
    // three single elements, 220 together. The builder in make_screen0 has the same size and must
    // change with it.
    std::array<std::uint16_t, 1 + 9 + 24 * 8 + 3 * 6> data{};
};
constexpr Screen0Layout make_screen0() {
    Screen0Layout l{};
    DataBuilder<1 + 9 + 24 * 8 + 3 * 6> b{};
    b.d[b.at++] = 1;  // picture
    // The offset of the edge table in the data, 1 here because the picture's number comes first.
    // The rows are all given this offset and so share one table.
    const int edges = static_cast<int>(b.at);
    for (std::uint16_t e : kColumnEdges) b.d[b.at++] = e;
    // Tops and left sides of the three blocks. Eight rows of 13 pixels end at 95 + 104 = 199,
    // which leaves 16 pixels for the column headers before the next block at 215.
    constexpr int block_y[3] = {95, 215, 335};
    constexpr int block_x[3] = {126, 124, 83};
    for (int k = 0; k < 24; ++k) {
        const int block = k / 8;
        // Row 10, for example, is the third row of the middle block: 215 + 13 * 2 = 241. The width
        // is taken from ROW_RIGHT, so blocks with different left sides still line up on the right.
        const int top = block_y[block] + 13 * (k % 8);
        l.elements[static_cast<std::size_t>(k)] = {ELEMENT_ROW,
                                                   b.put_row(top, block_x[block], ROW_RIGHT - block_x[block], 13, 8, edges)};
    }
    // put6 takes the top before the left side, then width and height: this field covers 326 to 484
    // across and starts 36 down. The element numbers 24 to 26 are those get_standings_screen_text
    // tests for.
    l.elements[24] = {ELEMENT_FIELD, b.put6(0xFFFF, 36, 326, 158, 14, 0xFFFF)};
    l.elements[25] = {ELEMENT_BUTTON, b.put6(BUTTON_BAR, 30, 490, 140, 29, 0)};
    l.elements[26] = {ELEMENT_FIELD, b.put6(0xFFFF, 30, 20, 300, 30, 0xFFFF)};
    // The array has one entry more than S0_ELEMENTS, and this zero pair closes the list.
    l.elements[27] = {0, 0};
    l.data = b.d;
    return l;
}

// Screen 78: each league's name above its table.
struct Screen78Layout {
    std::array<ScreenElement, S78_ELEMENTS + 1> elements{};
    std::array<std::uint16_t, 1 + 9 + 20 * 8 + 4 * 6> data{};
};
constexpr Screen78Layout make_screen78() {
    Screen78Layout l{};
    DataBuilder<1 + 9 + 20 * 8 + 4 * 6> b{};
    b.d[b.at++] = 106;
    const int edges = static_cast<int>(b.at);
    for (std::uint16_t e : kColumnEdges) b.d[b.at++] = e;
    for (int k = 0; k < 20; ++k) {
        // Rows 0 to 9 are the first league's and 10 to 19 the second's, the same split
        // standings_row_place makes. Row 13 stands at x 83 and y 251 + 14 * 3 = 293.
        const int x = k < 10 ? 126 : 83;
        const int top = (k < 10 ? 95 : 251) + 14 * (k % 10);
        l.elements[static_cast<std::size_t>(k)] = {ELEMENT_ROW, b.put_row(top, x, ROW_RIGHT - x, 14, 8, edges)};
    }
    l.elements[20] = {ELEMENT_FIELD, b.put6(0xFFFF, 33, 430, 200, 14, 0xFFFF)};
    l.elements[21] = {ELEMENT_FIELD, b.put6(0xFFFF, 30, 20, 400, 30, 0xFFFF)};
    l.elements[22] = {ELEMENT_FIELD, b.put6(0xFFFF, 78, 126, 166, 16, 0xFFFF)};
    l.elements[23] = {ELEMENT_FIELD, b.put6(0xFFFF, 234, 83, 209, 16, 0xFFFF)};
    l.elements[24] = {0, 0};
    l.data = b.d;
    return l;
}

// The column headers above each block's first row.
#define VB_STANDINGS_COLUMNS(e)                                                                              \
    {e, 1, "W", true}, {e, 2, "L", true}, {e, 3, "%", true}, {e, 4, "GB", true}, {e, 5, "L10", true},       \
        {e, 6, "STREAK", true}, {e, 7, "HOME", true}, {e, 8, "AWAY", true}
// The first number is the row a header stands over, the second its cell. The division names must
// keep step with division_of_block in standings_row_place: CENTRAL stands over the middle block
// because that block shows division index 2.
constexpr ColumnHeader kScreen0Headers[] = {
    {0, 0, "EAST"},    VB_STANDINGS_COLUMNS(0),  {8, 0, "CENTRAL"}, VB_STANDINGS_COLUMNS(8),
    {16, 0, "WEST"},   VB_STANDINGS_COLUMNS(16),
};
// Cell 0 has no header here, since the league names in fields 22 and 23 already stand above the
// two tables.
constexpr ColumnHeader kScreen78Headers[] = {VB_STANDINGS_COLUMNS(0), VB_STANDINGS_COLUMNS(10)};
#undef VB_STANDINGS_COLUMNS

constexpr Screen0Layout kScreen0 = make_screen0();
constexpr Screen78Layout kScreen78 = make_screen78();
constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

// Player info, the three statistic views and Select New Team(s) are of no
// use here; Print Options and Music stay.
void mask_standings_menu(MenuBar& bar) {
    // The masks have a zero bit for what they take out: -2 lacks bit 0, 0xFFF1 lacks bits 1 to 3
    // and 0xFFDF lacks bit 5.
    mask_menu_items(bar, -2);
    mask_menu_items(bar, 0xFFF1);
    mask_menu_items(bar, 0xFFDF);
}

void draw_fields(ProgramState& state, int count) {
    for (int e = 0; e < count; ++e) draw_element(state.runner->kit, e);
}

void draw_parts(ProgramState& state, int count) {
    ScreenRunner& r = *state.runner;
    draw_bottom_bar(r.kit);
    draw_fields(state, count);
    draw_menu_bar(r.kit, state);
}

void enter_common(ProgramState& state, int count) {
    ScreenRunner& r = *state.runner;
    draw_bottom_bar(r.kit);
    // The sort has to come before the fields are drawn, because row_text reads its rows by their
    // place in the sorted order.
    sort_standings(*state.universe);
    mask_standings_menu(r.menus);
    draw_fields(state, count);
    draw_menu_bar(r.kit, state);
}

// The picture number must be the one that opens the screen's layout data, 1 or 106. Mode 1 puts
// back the clean picture, mode 2 loads it anew, and another mode draws over what is there.
void redraw_common(ProgramState& state, int screen, int picture, int count, int mode) {
    ScreenRunner& r = *state.runner;
    mask_menu_items(r.menus, -1);
    mask_standings_menu(r.menus);
    // Selected before anything is drawn, because draw_fields names its elements by number alone
    // and both screens count from 0.
    select_screen_elements(r.kit, screen);
    if (mode == 1) views::restore_clean_picture(state);
    if (mode == 2) load_screen_picture(r, picture);
    draw_parts(state, count);
}

void enter_standings_screen(ProgramState& state) { enter_common(state, S0_ELEMENTS); }
void enter_single_table_standings_screen(ProgramState& state) { enter_common(state, S78_ELEMENTS); }

void draw_standings_screen(ProgramState& state, int mode) { redraw_common(state, STANDINGS_SCREEN, 1, S0_ELEMENTS, mode); }
void draw_single_table_standings_screen(ProgramState& state, int mode) {
    redraw_common(state, SINGLE_TABLE_STANDINGS_SCREEN, 106, S78_ELEMENTS, mode);
}

// Fills in one cell of a table row. For a row without a place, or a cell outside 0 to 8, it
// returns with style and text as the caller passed them.
void row_text(ProgramState& state, int screen, int element, int cell, TextStyle& style, std::string& text) {
    int league = 0;
    const int place = standings_row_place(screen, element, shown_league_of(state), league);
    if (place < 0 || cell < 0 || cell > 8) return;
    const StandingsRow row = standings_row(*state.universe, league, place);
    const StandingsCell& c = row[static_cast<std::size_t>(cell)];
    text = c.text;
    // Alignment 1 means right; whatever else the cell holds is drawn to the left.
    style = TextStyle{c.font, c.colour, c.shadow, static_cast<u8>(c.alignment == 1 ? ALIGN_RIGHT : ALIGN_LEFT), 0};
}

std::string today_text(const ProgramState& state) {
    TextBuffer<32> b;
    date_text(state.universe->current_day.get(), b);
    return views::capitalised(b.view());
}

void get_standings_screen_text(ProgramState& state, int element, int cell, TextStyle& style, std::string& text) {
    if (element < 24) return row_text(state, STANDINGS_SCREEN, element, cell, style, text);
    if (element == 24) {
        style = TextStyle{0, 0, NO_SHADOW, ALIGN_RIGHT, 0};
        text = today_text(state);
    } else if (element == 25) {
        text = views::capitalised("OTHER LEAGUE");
    } else if (element == 26) {
        style = TextStyle{132, 0, NO_SHADOW, ALIGN_LEFT, 0};
        // The league is looked up when the text is asked for, so flipping shown_league and drawing
        // the fields again is enough to change the name.
        text = views::upper(state.universe->league[shown_league_of(state)].name.str());
    }
}

void get_single_table_standings_screen_text(ProgramState& state, int element, int cell, TextStyle& style,
                                            std::string& text) {
    if (element < 20) return row_text(state, SINGLE_TABLE_STANDINGS_SCREEN, element, cell, style, text);
    if (element == 20) {
        style = TextStyle{0, 0, NO_SHADOW, ALIGN_RIGHT, 0};
        text = today_text(state);
    } else if (element == 21) {
        style = TextStyle{132, 0, NO_SHADOW, ALIGN_LEFT, 0};
        text = views::upper(state.universe->display_name.str());
    } else if (element == 22 || element == 23) {
        style = TextStyle{3, 5, 0, ALIGN_LEFT, 0};
        // Fields 22 and 23 become league indexes 0 and 1.
        text = views::capitalised(state.universe->league[element - 22].name.str());
    }
}

void redraw_standings_after_help(ProgramState& state) { draw_standings_screen(state, 2); }
void redraw_single_table_after_help(ProgramState& state) { draw_single_table_standings_screen(state, 2); }

// Print Options (575) is the screens' own, from the menu or as a key.
constexpr ScreenKeys kStandingsKeys{STANDINGS_SCREEN, redraw_standings_after_help, OPT_PRINT};
constexpr ScreenKeys kSingleTableKeys{SINGLE_TABLE_STANDINGS_SCREEN, redraw_single_table_after_help, OPT_PRINT};

// Print: the destination is asked for, the screen drawn again from its clean
// picture, then its text written there.
int print_standings(ProgramState& state, int screen, void (*redraw)(ProgramState&, int)) {
    std::string name;
    const int asked = ask_print_destination(state, name);
    // Results other than these two go straight up to the caller without a redraw. RESULT_STAY goes
    // on to restore the screen but prints nothing.
    if (asked != RESULT_STAY && asked != RESULT_DONE) return asked;
    redraw(state, 1);
    if (asked == RESULT_DONE) print_screen_text(state, screen, name);
    return RESULT_STAY;
}

int standings_key(ProgramState& state, int event, const ScreenKeys& keys, void (*redraw)(ProgramState&, int)) {
    ScreenRunner& r = *state.runner;
    const int screen = keys.help_topic;
    // Everything but event 13 goes to the shared key handling. A step that is not done there is
    // the screen's own option, which the two key tables set to OPT_PRINT.
    if (event != 13) {
        const KeyStep step = screen_key_shell(state, event, keys);
        return step.done ? step.code : print_standings(state, screen, redraw);
    }
    // The screen is checked as well as the element because both screens share this handler and the
    // single tables have no league button.
    if (screen == STANDINGS_SCREEN && r.runner().current_element == STANDINGS_OTHER_LEAGUE_ELEMENT) {
        // The pressed button is presented before the league changes, so that it is seen. Drawing
        // all the fields afterwards replaces the rows and the name and also releases the button.
        draw_element_pressed(r.kit, STANDINGS_OTHER_LEAGUE_ELEMENT);
        r.kit.screen().present_screen();
        shown_league_of(state) ^= 1;
        draw_fields(state, S0_ELEMENTS);
        r.kit.screen().present_screen();
        // With no current element, a further event 13 does not switch the league back until an
        // element has been made current again.
        r.runner().current_element = NO_ELEMENT;
    }
    return RESULT_STAY;
}

int handle_standings_screen_key(ProgramState& state, int event) {
    return standings_key(state, event, kStandingsKeys, draw_standings_screen);
}
int handle_single_table_standings_screen_key(ProgramState& state, int event) {
    return standings_key(state, event, kSingleTableKeys, draw_single_table_standings_screen);
}

const ScreenDescriptor kStandings{kPictures, kScreen0.elements, kScreen0.data, enter_standings_screen,
                                  get_standings_screen_text, handle_standings_screen_key, kScreen0Headers};
const ScreenDescriptor kSingleTable{kPictures, kScreen78.elements, kScreen78.data, enter_single_table_standings_screen,
                                    get_single_table_standings_screen_text, handle_single_table_standings_screen_key,
                                    kScreen78Headers};

}  // namespace

const ScreenDescriptor& standings_screen() { return kStandings; }
const ScreenDescriptor& single_table_standings_screen() { return kSingleTable; }

int standings_shown_league(ProgramState& state) { return shown_league_of(state); }

// Turns a table row into a league and a place in the standings order. A row out of range or
// another screen gives -1 and leaves league unchanged, so callers must test the result first.
int standings_row_place(int screen, int row, int shown_league, int& league) {
    if (screen == STANDINGS_SCREEN) {
        if (row < 0 || row >= 24) return -1;
        // Top block division 1, middle block division 3, bottom block division 2.
        constexpr int division_of_block[3] = {0, 2, 1};
        league = shown_league & 1;
        // A division takes ten places in the order, though a block shows eight of them. Row 13 is
        // row 5 of the middle block, whose division index is 2, so its place is 10 * 2 + 5 = 25.
        return 10 * division_of_block[row / 8] + row % 8;
    }
    if (screen == SINGLE_TABLE_STANDINGS_SCREEN) {
        if (row < 0 || row >= 20) return -1;
        league = row / 10;
        return row % 10;
    }
    return -1;
}

// shown_league works both ways: it chooses the league the screen opens with and receives the one
// shown last. The state must be set before run_screen, since the screen's callbacks read it while
// it runs.
int show_standings(ProgramState& state, u8& shown_league) {
    shown_league_of(state) = shown_league & 1;
    state.runner->runner().current_element = NO_ELEMENT;
    const int screen = leagues_are_undivided(*state.universe) ? SINGLE_TABLE_STANDINGS_SCREEN : STANDINGS_SCREEN;
    const int result = run_screen(*state.runner, screen);
    shown_league = static_cast<u8>(shown_league_of(state));
    return result;
}

// For callers that don't keep the choice: the screen opens with league 0 and the league shown at
// the end is dropped.
int show_standings(ProgramState& state) {
    u8 flag = 0;
    return show_standings(state, flag);
}

}  // namespace vb
