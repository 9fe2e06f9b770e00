// Screen 20, the pitching box of a stored game.
#include "main/stats/bullpen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/valtext.h"
#include "main/manager/layout.h"
#include "main/manager/manager_common.h"
#include "main/shell/boxfiles.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "main/stats/boxscore.h"

namespace vb {

namespace {

// Runs the pitching box as a pop-up over a game that the batters' box holds. show_bullpen_box puts
// pointers to the game and both teams into a BullpenBox kept with the program state, and the
// screen's callbacks find it there: one draws, one supplies the text of each cell, one handles
// keys and the mouse. Changing the side or scrolling alters that shared state and then redraws,
// and the text callback reads the new values. The pointers are dropped as soon as the screen ends,
// so the callbacks that read the game first check that there is one.
constexpr int BULLPEN_PICTURE = 19;
constexpr int SCORE_LINE_TOP = 68;
constexpr int TEAM_LINE_TOP = 92;
constexpr int ROW_TOP = 128;
constexpr int ROW_HEIGHT = 17;
constexpr int LIST_LEFT = 10;
constexpr int NAME_WIDTH = 232;
constexpr int NUMBER_WIDTH = 30;
// The name and eleven number columns take 562 pixels from 10, so the list ends at 572, left of the
// scroll bar at 590.
constexpr int LIST_WIDTH = NAME_WIDTH + 11 * NUMBER_WIDTH;
constexpr int BAR_X = 590;
constexpr int BAR_TOP = ROW_TOP;
// The places below the list are derived from the number of rows, so the totals and information
// lines move along when it changes. The buttons have a fixed top and do not.
constexpr int BAR_BOTTOM = ROW_TOP + BULLPEN_ROWS * ROW_HEIGHT;
constexpr int TOTALS_TOP = BAR_BOTTOM + 6;
constexpr int INFO_TOP = TOTALS_TOP + ROW_HEIGHT + 24;
constexpr int BUTTON_TOP = 430;

// Elements are numbered in the order they are added here, and the BULLPEN element constants rely
// on that order. A line inserted in the middle shifts the numbers of all that follow.
ScreenLayout make_layout() {
    ScreenLayout l(0);
    std::vector<int> edges;
    // These are the left edges of the eleven number columns: 242, 272 and so on up to 542. The
    // name fills the space before the first one.
    for (int k = 0; k < 11; ++k) edges.push_back(LIST_LEFT + NAME_WIDTH + NUMBER_WIDTH * k);
    auto row = [&](int top) {
        l.row(top, LIST_LEFT, LIST_WIDTH, ROW_HEIGHT,
              {edges[0], edges[1], edges[2], edges[3], edges[4], edges[5], edges[6], edges[7], edges[8], edges[9],
               edges[10]});
    };
    for (int k = 0; k < BULLPEN_ROWS; ++k) {
        row(ROW_TOP + ROW_HEIGHT * k);
        // The titles belong to the row just added. Their order has to match pitching_row_text:
        // name, innings, then columns 2 to 11 of column_value.
        if (k == 0) l.head({"PITCHERS", "IP", "ER", "K", "BB", "H", "D", "T", "HR", "R", "BK", "WP"}, true);
    }
    row(TOTALS_TOP);                            // 5 totals
    l.field(INFO_TOP, 20, 600, 20);             // 6 heading: home team, night game
    l.field(SCORE_LINE_TOP, 20, 600, 20);       // 7 score line
    l.field(TEAM_LINE_TOP, 20, 600, 20);        // 8 the shown team
    l.field(INFO_TOP + 30, 20, 600, 20);        // 9 pitchers of record
    l.field(INFO_TOP + 60, 20, 600, 20);        // 10 time and attendance
    for (int b = 0; b < 5; ++b) l.button(BUTTON_TOP, 14 + 124 * b, 116);  // 11-15
    return l;
}

// What the pop-up works on while it is open: the box score's game and teams
// (owned by the box score), the shown side and the list.
struct BullpenBox {
    // Null when no pitching box is open. The game and both teams have to outlive the screen, since
    // only their addresses are kept.
    GameState* game = nullptr;
    const TeamRecord* home = nullptr;
    const TeamRecord* visitor = nullptr;
    int kind = BOX_SPECIAL;
    int n = 0;
    // Starts with the home team; 0 is the visitor.
    int side = 1;
    PitcherList list;
    // Index in the list of the pitcher on the top row.
    int first = 0;
    int percent = 0;
};
BullpenBox& box_of(ProgramState& state) { return state.screens.get<BullpenBox>(); }

// Has to follow the side, since player slots mean nothing without the right team's record.
const TeamRecord& shown_team(const BullpenBox& b) { return b.side == 1 ? *b.home : *b.visitor; }

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int pair_value(const GameState& g, int side, int counter, int slot) {
    return box_pair(g, side, counter, slot, 0) + box_pair(g, side, counter, slot, 1);
}

// The counters of columns 2..11: ER, K, BB, H, D, T, HR, R, BK, WP.
int column_value(const GameState& g, int side, int column, int slot) {
    // Serves both the rows and the totals. Columns 0 and 1, the name and the innings, are dealt
    // with by the callers and must not be passed in, as they would fall through to the wild
    // pitches.
    switch (column) {
        case 2: return box_counter(g, side, BOX_EARNED_RUNS, slot);
        case 3: return pair_value(g, side, BOX_PITCHING_STRIKEOUTS, slot);
        case 4: return pair_value(g, side, BOX_WALKS_ALLOWED, slot);
        case 5: return pair_value(g, side, BOX_HITS_ALLOWED, slot);
        case 6: return pair_value(g, side, BOX_DOUBLES_ALLOWED, slot);
        case 7: return pair_value(g, side, BOX_TRIPLES_ALLOWED, slot);
        case 8: return pair_value(g, side, BOX_HOME_RUNS_ALLOWED, slot);
        case 9: return box_counter(g, side, BOX_RUNS_ALLOWED, slot);
        case 10: return box_counter(g, side, BOX_BALKS, slot);
        default: return box_counter(g, side, BOX_WILD_PITCHES, slot);
    }
}

std::string innings_text(int tenths) {
    std::array<char, 16> buf{};
    fixed_point_text(static_cast<std::uint32_t>(tenths), 1, buf);
    return buf.data();
}

std::string player_name(const TeamRecord& team, int slot) {
    // Keeps a slot outside the roster, such as the 255 of an empty list entry, from indexing past
    // the players.
    if (slot < 0 || slot >= TEAM_PLAYERS) return {};
    std::array<char, 40> name{};
    name_text(team.block[0].player[slot], name);
    return name.data();
}

// Gives the winning or losing pitcher of the shown side and its save, if any. A slot of
// TEAM_PLAYERS or above means there is none, so the text can be empty or hold the save alone.
std::string record_text(const BullpenBox& b) {
    const GameState& g = *b.game;
    const int s = b.side;
    const TeamRecord& team = shown_team(b);
    std::string text;
    if (g.pitcher_of_record[s] < TEAM_PLAYERS)
        text += std::string(g.runs[s] > g.runs[1 - s] ? "W: " : "L: ") + player_name(team, g.pitcher_of_record[s]);
    if (g.save_pitcher[s] < TEAM_PLAYERS) {
        if (!text.empty()) text += "   ";
        text += "S: " + player_name(team, g.save_pitcher[s]);
    }
    return upper(text);
}

std::string time_text(const GameState& g) {
    std::array<char, 16> t{};
    fixed_point_text(g.game_time.get(), 2, t);
    std::string time = t.data();
    for (char& c : time)
        if (c == '.') c = ':';
    std::array<char, 20> a{};
    // The formatter takes a signed number, so the unsigned attendance is held to the largest
    // signed value; a greater one would turn negative.
    grouped_number_text(static_cast<std::int32_t>(std::min<std::uint32_t>(g.attendance.get(), 2147483647u)), a);
    return "TIME " + time + "   ATTENDANCE " + a.data();
}

void draw_list(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const BullpenBox& b = box_of(state);
    // Draws the totals along with the rows, since both change with the side. The scroll bar gets
    // the full length of the list and the top index to place its thumb.
    for (int e = 0; e <= BULLPEN_TOTALS_ELEMENT; ++e) draw_element(kit, e);
    draw_scroll_bar(kit, BAR_TOP, BAR_BOTTOM, BAR_X, BULLPEN_ROWS, b.list.count, b.first);
}

void draw_all(ProgramState& state) {
    draw_list(state);
    for (int e = BULLPEN_HEADING_ELEMENT; e <= BULLPEN_DONE_ELEMENT; ++e) draw_element(state.runner->kit, e);
}

// Also runs when the screen is entered again, so the list is rebuilt from the current side. The
// picture comes first because the menu bar and the elements are drawn over it.
void enter_bullpen_box_screen(ProgramState& state) {
    BullpenBox& b = box_of(state);
    if (b.game) list_pitchers_in_order(*b.game, b.side, b.list);
    load_screen_picture(*state.runner, BULLPEN_PICTURE);
    draw_statistics_menu_bar(state);
    draw_all(state);
}

void get_bullpen_box_screen_text(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    static constexpr const char* kButtons[5] = {"OTHER TEAM", "SEE BATTERS", "DELETE", "SAVE", "DONE"};
    const BullpenBox& b = box_of(state);
    style = row_style(false);
    // The button captions don't depend on a game and are answered before the check for one.
    if (e >= BULLPEN_OTHER_TEAM_ELEMENT && e <= BULLPEN_DONE_ELEMENT) {
        style = title_style();
        text = kButtons[e - BULLPEN_OTHER_TEAM_ELEMENT];
        return;
    }
    if (!b.game) return;  // no pitching box is shown for this program state
    const GameState& g = *b.game;
    switch (e) {
        case BULLPEN_HEADING_ELEMENT:
            style = title_style();
            text = upper(std::string(b.home->name.view())) + (g.night == 1 ? " (N)" : "");
            return;
        case BULLPEN_SCORE_ELEMENT:
            style = title_style();
            text = box_score_line(g, *b.home, *b.visitor);
            return;
        case BULLPEN_TEAM_ELEMENT:
            style = title_style();
            text = upper(std::string(shown_team(b).name.view()));
            return;
        case BULLPEN_RECORD_ELEMENT: text = record_text(b); return;
        case BULLPEN_TIME_ELEMENT: text = time_text(g); return;
        default: break;
    }
    // From here on only the list and totals rows remain, and they are the elements made of cells.
    // The name cell keeps its default alignment; the numbers are centred.
    if (cell < 0 || cell >= BULLPEN_COLUMNS) return;
    if (cell > 0) style.align = ALIGN_CENTRE;
    if (e == BULLPEN_TOTALS_ELEMENT) {
        text = cell == 0 ? "TOTALS" : pitching_total_text(g, b.side, cell);
        return;
    }
    if (e < 0 || e >= BULLPEN_ROWS) return;
    // The row on the screen is counted from the top index: with first at 2, row 0 shows the third
    // pitcher. Rows past the end of the list get no text.
    const int i = b.first + e;
    if (i >= b.list.count) return;
    text = pitching_row_text(g, shown_team(b), b.side, b.list.entry[static_cast<std::size_t>(i)], cell);
}

void scroll(ProgramState& state, int command) {
    BullpenBox& b = box_of(state);
    // The list has no selected row, so scroll_list is given a throwaway selection.
    int selected = NO_ELEMENT;
    scroll_list(state.runner->kit, b.first, b.percent, command, b.list.count, 0, BULLPEN_ROWS, BAR_TOP, BAR_BOTTOM,
                BAR_X, selected, 0);
    // Keeps the last page full: with 7 pitchers and 5 rows first can be 0 to 2. A list shorter
    // than the page would give a negative limit, which the inner max raises to 0.
    b.first = std::clamp(b.first, 0, std::max(0, b.list.count - BULLPEN_ROWS));
    draw_list(state);
}

void redraw(ProgramState& state) { redraw_current_screen(*state.runner, BULLPEN_BOX_SCREEN, 2); }

// Private to this screen: it tells show_bullpen_box that the user wants the batters back and does
// not leave it.
constexpr int SEE_BATTERS_RESULT = 255;

// Carries out a button. The game pointer is used without a check, so the caller has to make sure
// one is open, as the key handler does.
int press(ProgramState& state, int e) {
    BullpenBox& b = box_of(state);
    GameState& g = *b.game;
    switch (e) {
        case BULLPEN_OTHER_TEAM_ELEMENT:
            b.side ^= 1;
            // The other side's list may be shorter, so the old scroll position can't be kept.
            b.first = 0;
            list_pitchers_in_order(g, b.side, b.list);
            draw_all(state);
            return RESULT_STAY;
        case BULLPEN_SEE_BATTERS_ELEMENT: return SEE_BATTERS_RESULT;
        case BULLPEN_DELETE_ELEMENT:
            // A special game is marked in the schedules of the leagues by its day and record
            // number. Both leagues are unmarked before the record goes, so that no schedule is
            // left pointing at it; all-time games skip this step.
            if (b.kind == BOX_SPECIAL && state.universe) {
                unmark_saved_game(state, state.league_a(), g.day.get(), b.n);
                unmark_saved_game(state, state.league_b(), g.day.get(), b.n);
            }
            delete_box_record(state, b.n, b.kind);
            return RESULT_DONE;
        case BULLPEN_SAVE_ELEMENT:
            // A game that already comes from the all-time file is not copied again; the button is
            // merely redrawn.
            if (b.kind == BOX_SPECIAL) {
                // Room for a whole game record is checked before anything is added to the all-time
                // file.
                if (!enough_disk_space(state, sizeof(GameState))) {
                    message_box(state.runner->kit, "", "NOT ENOUGH HARD DISK SPACE", "", MESSAGE_BOX_WAIT);
                    redraw(state);
                    return RESULT_STAY;
                }
                append_alltime_box(state, g);
            }
            draw_element(state.runner->kit, BULLPEN_SAVE_ELEMENT);
            return RESULT_STAY;
        case BULLPEN_DONE_ELEMENT: return RESULT_DONE;
        default: return RESULT_STAY;
    }
}

constexpr ScreenKeys kKeys{BULLPEN_BOX_SCREEN, redraw, OPT_PRINT, true, redraw};

int handle_bullpen_box_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    BullpenBox& b = box_of(state);
    // Without a game there is nothing to act on and the screen closes. press and the print call
    // below rely on this check.
    if (!b.game) return RESULT_DONE;
    // 13 is the Enter key and acts on the current element.
    if (event == 13) return press(state, r.runner().current_element);
    if (is_scroll_command(event) && !is_second_scroll_command(event)) {
        scroll(state, event & 0xFFFF);
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kKeys);
    if (step.done) return step.code;
    // A held mouse button may be on the scroll bar. The answer 13 means that it chose a scroll
    // command, which is then found in the current element.
    if (step.code == EVENT_BUTTON_HELD) {
        if (handle_scroll_bar_mouse(r.kit, b.first, b.percent, BAR_X, BAR_TOP, BAR_BOTTOM, b.list.count,
                                    BULLPEN_ROWS) == 13)
            scroll(state, r.runner().current_element & 0xFFFF);
        return RESULT_STAY;
    }
    // Print (575): the game's text box score, as from the batters' box.
    const int code = print_box_score(state, *b.game, *b.home, *b.visitor);
    // The print questions have covered the screen, so it is redrawn before staying. Other codes
    // leave this screen and go up to the caller.
    if (code & RESULT_STAY) {
        redraw(state);
        return RESULT_STAY;
    }
    return code;
}

// The layout has to be defined before the descriptor made from it: objects in one source file are
// initialized in the order of their definitions.
const ScreenLayout g_layout = make_layout();
const ScreenDescriptor g_descriptor =
    g_layout.descriptor(enter_bullpen_box_screen, get_bullpen_box_screen_text, handle_bullpen_box_screen_key);

}  // namespace

// An invalid slot or a column past the last gives an empty text, so an unfilled list entry shows
// as a blank cell.
std::string pitching_row_text(const GameState& g, const TeamRecord& team, int side, int slot, int column) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return {};
    if (column == 0) return player_name(team, slot);
    if (column == 1) return innings_text(box_counter(g, side, BOX_INNINGS_PITCHED, slot));
    if (column < BULLPEN_COLUMNS) return std::to_string(column_value(g, side, column, slot));
    return {};
}

// Adds up all slots of the side, whether listed or not. Innings go through add_innings so that
// thirds carry: 62 and 12 give 81, shown as 8.1, where a plain sum would give 74. Column 0 is
// empty because the screen supplies its own label.
std::string pitching_total_text(const GameState& g, int side, int column) {
    if (column <= 0 || column >= BULLPEN_COLUMNS) return {};
    int sum = 0;
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot)
        sum = column == 1 ? add_innings(sum, box_counter(g, side, BOX_INNINGS_PITCHED, slot))
                          : sum + column_value(g, side, column, slot);
    return column == 1 ? innings_text(sum) : std::to_string(sum);
}

const ScreenDescriptor& bullpen_box_screen() { return g_descriptor; }

int show_bullpen_box(ProgramState& state, GameState& game, const TeamRecord& home, const TeamRecord& visitor, int kind,
                     int n) {
    // A fresh state resets the side, the scroll position and the list, so nothing remains from an
    // earlier game.
    BullpenBox& b = state.screens.fresh<BullpenBox>();
    b.game = &game;
    b.home = &home;
    b.visitor = &visitor;
    b.kind = kind;
    b.n = n;
    list_pitchers_in_order(game, b.side, b.list);
    const int result = run_screen(*state.runner, BULLPEN_BOX_SCREEN);
    // Clears the pointers once the screen has ended, because the caller's game and teams may not
    // exist much longer.
    state.screens.fresh<BullpenBox>();
    // The request for the batters becomes RESULT_STAY, which keeps the calling box score open;
    // done, delete and menu codes are passed on as they are.
    return result == SEE_BATTERS_RESULT ? RESULT_STAY : result;
}

}  // namespace vb
