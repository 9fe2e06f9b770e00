// Screen 19, the box score of a stored game.
#include "main/stats/boxscore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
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
#include "main/shell/cards.h"
#include "main/shell/help_screen.h"
#include "main/shell/screen_keys.h"
#include "main/stats/boxtext.h"
#include "main/stats/bullpen.h"

namespace vb {

namespace {

constexpr int BOX_SCORE_PICTURE = 18;  // the batting box picture
// Under the picture's title: the score line, the team's line, the column
// headers and the rows.
constexpr int SCORE_LINE_TOP = 68;
constexpr int TEAM_LINE_TOP = 92;
constexpr int ROW_TOP = 128;
constexpr int ROW_HEIGHT = 17;
constexpr int LIST_LEFT = 10;
constexpr int NAME_WIDTH = 232;
constexpr int NUMBER_WIDTH = 28;
// 232 + 12 * 28 = 568 pixels, so the list ends at x 578, just left of the scroll bar at 590.
constexpr int LIST_WIDTH = NAME_WIDTH + 12 * NUMBER_WIDTH;
constexpr int BAR_X = 590;
constexpr int BAR_TOP = ROW_TOP;
// With 16 rows this is 128 + 16 * 17 = 400. The totals row starts 6 pixels lower and ends at 423,
// which leaves it clear of the buttons at 430.
constexpr int BAR_BOTTOM = ROW_TOP + BOX_SCORE_ROWS * ROW_HEIGHT;
constexpr int BUTTON_TOP = 430;

// Counters of the row columns 1..12 and whether each is a paired counter.
struct Column {
    int counter;
    // A paired counter is kept in two halves that have to be added; an unpaired one is read as it
    // is.
    bool pair;
};
// The order is that of the headers in make_layout, and entry k is column k + 1. Moving an entry
// means moving its header too, and ERRORS_COLUMN when the errors move.
constexpr std::array<Column, 12> kColumns = {{
    {BOX_AT_BATS, true},
    {BOX_HITS, true},
    {BOX_DOUBLES, true},
    {BOX_TRIPLES, true},
    {BOX_HOME_RUNS, true},
    {BOX_RUNS_BATTED_IN, false},
    {BOX_STRIKEOUTS, true},
    {BOX_WALKS, true},
    {BOX_STOLEN_BASES, false},
    {BOX_CAUGHT_STEALING, false},
    {BOX_FIELDING_ERRORS, true},
    {BOX_RUNS, false},
}};
constexpr int ERRORS_COLUMN = 11;

// The column is 1 to 12. Column 0 is the name and has no entry in kColumns, so callers must sort
// it out before they call.
int column_value(const GameState& g, int side, int column, int slot) {
    const Column& c = kColumns[static_cast<std::size_t>(column - 1)];
    if (!c.pair) return box_counter(g, side, c.counter, slot);
    return box_pair(g, side, c.counter, slot, 0) + box_pair(g, side, c.counter, slot, 1);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Elements are numbered in the order they are added here, and the BOX_..._ELEMENT constants and
// the row tests count on those numbers. A new element in the middle would shift all that follow
// it.
ScreenLayout make_layout() {
    ScreenLayout l(0);
    std::vector<int> edges;
    // Left edges of the number cells: 242, 270 and so on up to 550. The name cell takes the space
    // before the first, which makes 13 cells a row.
    for (int k = 0; k < 12; ++k) edges.push_back(LIST_LEFT + NAME_WIDTH + NUMBER_WIDTH * k);
    auto row = [&](int top) {
        l.row(top, LIST_LEFT, LIST_WIDTH, ROW_HEIGHT,
              {edges[0], edges[1], edges[2], edges[3], edges[4], edges[5], edges[6], edges[7], edges[8], edges[9],
               edges[10], edges[11]});
    };
    for (int k = 0; k < BOX_SCORE_ROWS; ++k) {
        row(ROW_TOP + ROW_HEIGHT * k);
        // The counters' headers, as the text box score heads them.
        if (k == 0) l.head({"BATTERS", "AB", "H", "D", "T", "HR", "BI", "SO", "BB", "SB", "CS", "E", "R"}, true);
    }
    row(BAR_BOTTOM + 6);                            // 16 totals
    l.field(SCORE_LINE_TOP, 20, 600, 20);           // 17 score line
    l.field(TEAM_LINE_TOP, 20, 600, 20);            // 18 team line
    for (int b = 0; b < 5; ++b) l.button(BUTTON_TOP, 14 + 124 * b, 116);  // 19-23
    return l;
}

// The screen's working copies, held from entry to exit, in the program
// state's screen states (one family for the screen).
struct BoxScore {
    // The three records are empty until show_box_score hands them over; the text callback checks
    // for that, the other callbacks do not.
    std::unique_ptr<GameState> game;
    std::unique_ptr<TeamRecord> home;
    std::unique_ptr<TeamRecord> visitor;
    // Kind and number identify the stored record, for the pitching box and for deleting it.
    int kind = BOX_SPECIAL;
    int n = 0;
    // 1 is the home team and 0 the visitors, the same index the game record uses for its runs and
    // player arrays.
    int side = 1;
    BattingList list;
    // Index in the batting list of the batter on the top row.
    int first = 0;
    int percent = 0;
    bool fresh = true;  // the next entry starts on the home side at the top
};
BoxScore& box_of(ProgramState& state) { return state.screens.get<BoxScore>(); }

const TeamRecord& shown_team(const BoxScore& b) { return b.side == 1 ? *b.home : *b.visitor; }

void draw_list(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const BoxScore& b = box_of(state);
    for (int e = 0; e <= BOX_TOTALS_ELEMENT; ++e) draw_element(kit, e);
    draw_scroll_bar(kit, BAR_TOP, BAR_BOTTOM, BAR_X, BOX_SCORE_ROWS, b.list.count, b.first);
}

void draw_all(ProgramState& state) {
    draw_list(state);
    for (int e = BOX_SCORE_LINE_ELEMENT; e <= BOX_DONE_ELEMENT; ++e) draw_element(state.runner->kit, e);
}

void enter_box_score_screen(ProgramState& state) {
    BoxScore& box = box_of(state);
    // Only the first entry resets the view. When the screen is entered again with the same state,
    // the team and the scroll position the user had are kept.
    if (box.fresh) {
        box.fresh = false;
        box.side = 1;
        box.first = 0;
        box.percent = 0;
    }
    // Comes after the reset above, because the list depends on the side.
    build_batting_list(*box.game, box.side, box.list);
    load_screen_picture(*state.runner, BOX_SCORE_PICTURE);
    draw_statistics_menu_bar(state);
    draw_all(state);
}

void get_box_score_screen_text(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    static constexpr const char* kButtons[5] = {"OTHER TEAM", "SEE PITCHERS", "DELETE", "SAVE", "DONE"};
    const BoxScore& box = box_of(state);
    style = row_style(false);
    // The buttons are answered before the game is looked at, so they have their text even when no
    // game is loaded.
    if (e >= BOX_OTHER_TEAM_ELEMENT && e <= BOX_DONE_ELEMENT) {
        style = title_style();
        text = kButtons[e - BOX_OTHER_TEAM_ELEMENT];
        return;
    }
    if (!box.game) return;  // no box score is shown for this program state
    const GameState& g = *box.game;
    if (e == BOX_SCORE_LINE_ELEMENT || e == BOX_TEAM_LINE_ELEMENT) {
        style = title_style();
        text = e == BOX_SCORE_LINE_ELEMENT ? box_score_line(g, *box.home, *box.visitor) : upper(std::string(shown_team(box).name.view()));
        return;
    }
    if (cell < 0 || cell >= BOX_BATTING_COLUMNS) return;
    if (cell > 0) style.align = ALIGN_CENTRE;
    if (e == BOX_TOTALS_ELEMENT) {
        text = cell == 0 ? "TOTALS" : batting_total_text(g, box.side, box.list, cell);
        return;
    }
    if (e < 0 || e >= BOX_SCORE_ROWS) return;
    const int i = box.first + e;
    // Rows below the last batter leave the text as it came in.
    if (i >= box.list.count) return;
    text = batting_row_text(g, shown_team(box), box.side, box.list.entry[static_cast<std::size_t>(i)], cell);
}

void scroll(ProgramState& state, int command) {
    BoxScore& box = box_of(state);
    int selected = NO_ELEMENT;
    scroll_list(state.runner->kit, box.first, box.percent, command, box.list.count, 0, BOX_SCORE_ROWS, BAR_TOP,
                BAR_BOTTOM, BAR_X, selected, 0);
    // The last allowed top row leaves the final page full: 20 batters on 16 rows give 0 to 4. The
    // max keeps the upper limit from going below 0 when the list is shorter than a page, which
    // std::clamp does not allow.
    box.first = std::clamp(box.first, 0, std::max(0, box.list.count - BOX_SCORE_ROWS));
    draw_list(state);
}

void redraw(ProgramState& state) { redraw_current_screen(*state.runner, BOX_SCORE_SCREEN, 2); }

// Carries out the button under the current element. RESULT_STAY keeps the box score open; another
// value ends the screen and becomes its result.
int press(ProgramState& state, int e) {
    BoxScore& box = box_of(state);
    GameState& g = *box.game;
    switch (e) {
        case BOX_OTHER_TEAM_ELEMENT:
            box.side ^= 1;
            // The list is rebuilt before the scroll position is limited, since the other team may
            // have fewer batters than the one just shown.
            build_batting_list(g, box.side, box.list);
            box.first = std::clamp(box.first, 0, std::max(0, box.list.count - BOX_SCORE_ROWS));
            draw_all(state);
            return RESULT_STAY;
        case BOX_SEE_PITCHERS_ELEMENT: {
            // The pitching box of the same game; it hands back stay when the
            // user goes back to the batters.
            const int code = show_bullpen_box(state, g, *box.home, *box.visitor, box.kind, box.n);
            if (code & RESULT_STAY) {
                redraw(state);
                return RESULT_STAY;
            }
            return code;
        }
        case BOX_DELETE_ELEMENT:
            // Only a special box score is referred to by the schedules, and they can be changed
            // only while a universe is loaded. The day comes from the working copy of the game.
            if (box.kind == BOX_SPECIAL && state.universe) {
                // The schedules no longer point at the game.
                unmark_saved_game(state, state.league_a(), g.day.get(), box.n);
                unmark_saved_game(state, state.league_b(), g.day.get(), box.n);
            }
            delete_box_record(state, box.n, box.kind);
            // The record on the screen is gone from the store, so the screen closes.
            return RESULT_DONE;
        case BOX_SAVE_ELEMENT:
            // Only a special box score is copied to the all-time file. For another kind the button
            // is just drawn again and nothing is written.
            if (box.kind == BOX_SPECIAL) {
                if (enough_disk_space(state, sizeof(GameState))) {
                    append_alltime_box(state, g);
                } else {
                    message_box(state.runner->kit, "", "NOT ENOUGH HARD DISK SPACE", "", MESSAGE_BOX_WAIT);
                    redraw(state);
                    return RESULT_STAY;
                }
            }
            draw_element(state.runner->kit, BOX_SAVE_ELEMENT);
            return RESULT_STAY;
        case BOX_DONE_ELEMENT:
            return RESULT_DONE;
        default:
            return RESULT_STAY;
    }
}

constexpr ScreenKeys kKeys{BOX_SCORE_SCREEN, redraw, OPT_PRINT, true, redraw};

// Enter, right clicks and the list's own scroll commands are taken first, then the key handling
// shared by the screens. What that leaves undone is either a held mouse button or a print request.
int handle_box_score_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    BoxScore& box = box_of(state);
    if (event == 13) return press(state, r.runner().current_element);
    if (event == EVENT_RIGHT_CLICK) {
        // A right click on a batter's row opens his card.
        const int e = r.runner().current_element;
        const int i = box.first + e;
        if (e < 0 || e >= BOX_SCORE_ROWS || i >= box.list.count) return RESULT_STAY;
        // The mask removes the starter bit and leaves the player's slot in the team record.
        const int card =
            show_player_card(state, shown_team(box), box.list.entry[static_cast<std::size_t>(i)] & 0x7F);
        // A result below 128 without the stay bit is passed on and ends this screen too; after
        // anything else the box score is drawn again.
        if (!(card & RESULT_STAY) && card < 128) return card;
        redraw(state);
        return RESULT_STAY;
    }
    // This screen has one scroll bar, so commands meant for a second one go on to the shared key
    // handling.
    if (is_scroll_command(event) && !is_second_scroll_command(event)) {
        scroll(state, event & 0xFFFF);
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kKeys);
    if (step.done) return step.code;
    if (step.code == EVENT_BUTTON_HELD) {
        // A result of 13 means the mouse work on the bar produced a scroll command, which is then
        // found in the current element.
        if (handle_scroll_bar_mouse(r.kit, box.first, box.percent, BAR_X, BAR_TOP, BAR_BOTTOM, box.list.count,
                                    BOX_SCORE_ROWS) == 13)
            scroll(state, r.runner().current_element & 0xFFFF);
        return RESULT_STAY;
    }
    // Print (575): the game's text box score, to the printer or a file.
    const int code = print_box_score(state, *box.game, *box.home, *box.visitor);
    if (code & RESULT_STAY) {
        redraw(state);
        return RESULT_STAY;
    }
    return code;
}

// The layout must stay above the descriptor: objects in one source file are initialised from top
// to bottom, and the descriptor is made from the finished layout.
const ScreenLayout g_layout = make_layout();
const ScreenDescriptor g_descriptor =
    g_layout.descriptor(enter_box_score_screen, get_box_score_screen_text, handle_box_score_screen_key);

}  // namespace

// Lists the batters by batting-order slot, and within a slot by their turn of appearance. The low
// four bits of a player's appearance byte are the slot and the high four the turn, so 0x13 is the
// first man in slot 3 and 0x23 the one who followed him. Unused entries stay 255.
void build_batting_list(const GameState& g, int side, BattingList& list) {
    list.entry.fill(255);
    list.count = 0;
    // Batting-order slots 0..9: slot 9 holds a player outside the nine.
    for (int i = 0; i < 10; ++i) {
        for (int j = 1; j < 16; ++j) {
            int found = -1;
            for (int slot = 0; slot < TEAM_PLAYERS && found < 0; ++slot) {
                if (!g.used[side][slot]) continue;
                // With a designated hitter the pitcher does not bat, so he gets no row.
                if (g.position_played[side][slot] == LINEUP_PITCHER && g.designated_hitter) continue;
                const u8 a = g.appearance[side][slot];
                if ((a & 0x0F) == i && (a >> 4) == j) found = slot;
            }
            // Turns are expected without gaps: the first one nobody holds ends the slot, and later
            // turns in it are not looked for.
            if (found < 0) break;
            if (list.count < TEAM_PLAYERS)
                list.entry[static_cast<std::size_t>(list.count++)] =
                    static_cast<u8>(found | (j == 1 ? BOX_STARTER_BIT : 0));
        }
    }
}

// Column 0 gives the name and position, columns 1 to 12 the counters. An unused entry, a slot
// outside the team or an unknown column gives an empty text.
std::string batting_row_text(const GameState& g, const TeamRecord& team, int side, u8 entry, int column) {
    if (entry == 255) return {};
    const int slot = entry & 0x7F;
    if (slot >= TEAM_PLAYERS) return {};
    if (column > 0 && column < BOX_BATTING_COLUMNS) return std::to_string(column_value(g, side, column, slot));
    if (column != 0) return {};
    std::array<char, 40> name{};
    name_text(team.block[0].player[slot], name);
    const int played = g.position_played[side][slot];
    std::string position;
    if (played == 11) {
        position = "PR";
    } else if (played == PLAYED_PINCH) {
        position = "PH";
    } else {
        std::array<char, 8> p{};
        position_text(played, p);
        position = p.data();
    }
    // Those who came in later are set in by one space under the starter of their slot, as in "
    // NAME (PH)".
    std::string text = (entry & BOX_STARTER_BIT) ? "" : " ";
    text += name.data();
    text += " (" + position + ")";
    return text;
}

std::string batting_total_text(const GameState& g, int side, const BattingList& list, int column) {
    if (column <= 0 || column >= BOX_BATTING_COLUMNS) return {};
    int sum = 0;
    // The other columns add up every slot of the team, listed or not. A pitcher left out of the
    // list because of a designated hitter therefore adds nothing to the errors here, while his
    // other counters are still included.
    if (column == ERRORS_COLUMN) {
        // Errors count only the players in the batting list.
        for (int i = 0; i < list.count; ++i) sum += column_value(g, side, column, list.entry[static_cast<std::size_t>(i)] & 0x7F);
    } else {
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) sum += column_value(g, side, column, slot);
    }
    return std::to_string(sum);
}

// The home team comes first although its runs have index 1: home runs[1] = 5 and visitors runs[0]
// = 3 read "HOM 5, VIS 3" for teams abbreviated HOM and VIS.
std::string box_score_line(const GameState& g, const TeamRecord& home, const TeamRecord& visitor) {
    return upper(std::string(home.abbreviation.view()) + " " + std::to_string(g.runs[1]) + ", " +
                 std::string(visitor.abbreviation.view()) + " " + std::to_string(g.runs[0]));
}

const ScreenDescriptor& box_score_screen() { return g_descriptor; }

// Reads the game and both teams into local records and hands them to the screen state only once
// the game has been accepted. A record that cannot be read or does not match returns RESULT_STAY
// without opening the screen.
int show_box_score(ProgramState& state, int kind, int n) {
    auto game = std::make_unique<GameState>();
    std::memset(game.get(), 0, sizeof *game);
    if (!read_box_record(state, *game, n, kind) || !game_record_matches(state, *game)) return RESULT_STAY;
    auto home = std::make_unique<TeamRecord>();
    auto visitor = std::make_unique<TeamRecord>();
    load_team(state, game->home_stem.view(), *home);
    load_team(state, game->visitor_stem.view(), *visitor);
    // Entering the screen anew: nothing of an earlier box score is kept.
    BoxScore& box = state.screens.fresh<BoxScore>();
    box.game = std::move(game);
    box.home = std::move(home);
    box.visitor = std::move(visitor);
    box.kind = kind;
    box.n = n;
    // The new state starts on the home side, so this is the home team's list; entering the screen
    // builds it again.
    build_batting_list(*box.game, box.side, box.list);
    const int result = run_screen(*state.runner, BOX_SCORE_SCREEN);
    // Replacing the state releases the game and both teams, so the box reference must not be used
    // after this. The result was taken beforehand.
    state.screens.fresh<BoxScore>();  // the working copies go with the screen
    return result;
}

int view_special_box_score(ProgramState& state, int record) { return show_box_score(state, BOX_SPECIAL, record); }

}  // namespace vb
