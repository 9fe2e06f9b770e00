// Screens 46 (call up batters) and 47 (call up pitchers): the user's team's
// roster players above, its available prospects of the minors pool below. A
// roster row and a prospect row chosen together call the prospect up in the
// roster player's place (an empty roster row: into a free slot). Leaving
// saves the team and appends the retired and hall lists.
#include <algorithm>
#include <memory>
#include <string>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "main/engine/lineup.h"
#include "main/manager/layout.h"
#include "main/manager/manager_common.h"
#include "main/roster/callups.h"
#include "main/roster/minors.h"
#include "main/roster/roster_screens.h"
#include "main/shell/cards.h"
#include "main/shell/choosers.h"
#include "main/shell/mainmenu.h"
#include "main/shell/notbuilt.h"
#include "main/shell/print.h"
#include "main/shell/shell.h"
#include "platform/platform.h"

namespace vb {

namespace {

// Stands for an empty roster place. It is also handed on as the slot of a call-up, where
// call_up_prospect compares the slot with NO_TEAM before looking for a free one, so the two values
// have to agree.
constexpr u8 NONE = 255;
constexpr int ROSTER_ROWS = 16;
constexpr int PROSPECT_ROWS = 6;
// Element numbers follow the order in which make_layout adds things: 0 to 15 are roster rows, 16
// to 21 prospect rows, 22 to 25 the buttons and the name. Adding a row or moving a button means
// renumbering these constants.
constexpr int FIRST_PROSPECT = 16;
constexpr int SWITCH_SCREEN = 22;
constexpr int RESTORE = 23;
constexpr int TEAM_NAME = 24;
constexpr int OTHER_TEAM = 25;
constexpr int ROSTER_BAR_X = 534;
constexpr int ROSTER_BAR_TOP = 118;
constexpr int ROSTER_BAR_BOTTOM = 300;
constexpr int PROSPECT_BAR_TOP = 370;
constexpr int PROSPECT_BAR_BOTTOM = 413;

// State shared by the batters' and the pitchers' screen, so a call-up made on one is covered by
// RESTORE and by the saving on the other. fresh replaces it when a visit begins or ends, or
// another club is chosen.
struct CallupWork {
    bool open = false;
    std::unique_ptr<TeamRecord> copy;  // the club as the screen found it, for RESTORE
    // Players displaced by call-ups since the screen was opened. They reach the files only through
    // append_roster_move_lists, so RESTORE can still drop them.
    RosterMoveLists lists;
    // Drawn once on opening and given to show_cut_report, so reopening a prospect's report uses
    // the same value.
    std::uint32_t jitter = 0;
    // Derived from the club and the pool by rebuild; stale after either changes until rebuild runs
    // again.
    TeamMinorsLists minors{};
    // Index 0 is for batters and 1 for pitchers, see side(). The first values are the list index
    // shown in the top row; the percent values belong to the scroll bar code.
    std::array<int, 2> roster_first{}, roster_percent{}, prospect_first{}, prospect_percent{};
    // Both choices are element numbers on the screen, not list indexes, so they lose their meaning
    // once the list scrolls or is rebuilt.
    int roster_choice = NO_ELEMENT;
    int prospect_choice = NO_ELEMENT;
};
CallupWork& work_of(ProgramState& state) { return state.screens.get<CallupWork>(); }

int screen_number(bool pitchers) { return pitchers ? PITCHER_CALLUP_SCREEN : BATTER_CALLUP_SCREEN; }

// Each list of edges gives one cell more than it has numbers: 10 edges make the 11 batter cells
// and 11 edges the 12 pitcher cells. Headings, edges and the cases in batter_cell and pitcher_cell
// have to be changed together.
ScreenLayout make_layout(bool pitchers) {
    ScreenLayout l(0);
    // Batters: name, age, years, position, second position, bats, at bats,
    // average, home runs, stolen bases, fielding average. Pitchers: name,
    // age, years, throws, innings, ERA, earned runs, won-lost, saves,
    // strikeouts, walks, workload class.
    const std::initializer_list<int> batter_edges = {170, 206, 242, 278, 314, 350, 386, 422, 458, 494};
    const std::initializer_list<int> pitcher_edges = {150, 186, 222, 258, 294, 330, 366, 402, 438, 474, 510};
    // The pitchers' rows are 16 wider, which is why their prospect bar is drawn at 550 and not at
    // 534.
    const int width = pitchers ? 526 : 510;
    for (int k = 0; k < ROSTER_ROWS; ++k) {
        l.row(112 + 12 * k, 20, width, 11, pitchers ? pitcher_edges : batter_edges);
        if (k == 0) {
            if (pitchers) l.head({"PITCHERS", "AGE", "YRS", "T", "IP", "ERA", "ER", "W-L", "SV", "K", "BB", "END"});
            else l.head({"BATTERS", "AGE", "YRS", "POS", "POS2", "B", "AB", "AVG", "HR", "SB", "FA"});
        }
    }
    for (int k = 0; k < PROSPECT_ROWS; ++k) {
        l.row(350 + 12 * k, 20, width, 11, pitchers ? pitcher_edges : batter_edges);
        if (k == 0) l.head({"PROSPECTS"});
    }
    l.button(436, 20, 180);   // 22 SEE PITCHERS / SEE BATTERS
    l.button(436, 230, 180);  // 23 RESTORE
    l.field(74, 20, 600, 20);  // 24 the club's name
    l.button(436, 440, 180);  // 25 OTHER TEAM
    return l;
}
// The layouts must stay above the descriptors made from them near the end: objects in one source
// file are initialised in the order of their definition.
const ScreenLayout g_layout_46 = make_layout(false);
const ScreenLayout g_layout_47 = make_layout(true);

TeamRecord& club(ProgramState& state) { return edited_team(state); }

std::size_t side(bool pitchers) { return pitchers ? 1 : 0; }

// The roster players and the prospects of the screen's kind.
int roster_count(const CallupWork& w, bool pitchers) {
    int n = 0;
    if (pitchers) {
        for (const u8 p : w.minors.roster_pitchers) n += p != NONE;
    } else {
        for (const u8 p : w.minors.roster_batters) n += p != NONE;
    }
    return n;
}
// Used as the length of the list for scrolling, which works only while the used entries stand at
// its front.
int prospect_count(const CallupWork& w, bool pitchers) {
    int n = 0;
    for (const std::uint16_t e : pitchers ? w.minors.minors_pitchers : w.minors.minors_batters) n += e != NO_MINORS_ENTRY;
    return n;
}
// The limit, not the number of players, is the length of the roster list, so free places appear as
// empty rows that can be chosen for a call-up.
int roster_places(bool pitchers) { return pitchers ? CALLUP_PITCHER_LIMIT : CALLUP_BATTER_LIMIT; }

// The roster slot of a roster row; 255 for an empty row (a free place of a
// roster below its limit) and for a row past the places.
u8 roster_slot(const CallupWork& w, bool pitchers, int row) {
    // With the list scrolled to 3, screen row 2 shows place 5.
    const int i = w.roster_first[side(pitchers)] + row;
    if (i < 0 || i >= roster_places(pitchers)) return NONE;
    return pitchers ? w.minors.roster_pitchers[static_cast<std::size_t>(i)] : w.minors.roster_batters[static_cast<std::size_t>(i)];
}
// Tells apart the two cases for which roster_slot gives 255: a free place below the limit is in
// use and can be clicked, a row past the limit is not.
bool roster_row_in_use(const CallupWork& w, bool pitchers, int row) {
    return w.roster_first[side(pitchers)] + row < roster_places(pitchers);
}
// Turns a prospect row into the entry number that read_minors_entry and write_minors_entry take,
// or -1 when the row shows nobody.
int prospect_entry(const CallupWork& w, bool pitchers, int row) {
    const int i = w.prospect_first[side(pitchers)] + row;
    if (i < 0 || i >= MINORS_PER_TEAM) return -1;
    const std::uint16_t e = pitchers ? w.minors.minors_pitchers[static_cast<std::size_t>(i)]
                                     : w.minors.minors_batters[static_cast<std::size_t>(i)];
    return e == NO_MINORS_ENTRY ? -1 : e;
}

// Lists the club's players and prospects anew and pulls the scroll positions back into range.
// Needed after a call-up, a RESTORE or a kept prospect, since rows are looked up in these lists.
void rebuild(ProgramState& state, CallupWork& w) {
    list_team_minors(state, club(state), w.minors);
    for (const bool p : {false, true}) {
        const std::size_t s = side(p);
        w.roster_first[s] = std::clamp(w.roster_first[s], 0, std::max(0, roster_places(p) - ROSTER_ROWS));
        // With 9 prospects and 6 rows the top row can be at most 3, so a position of 5 becomes 3.
        // With 4 prospects the inner max keeps the upper bound at 0, as clamp must not get a bound
        // below its lower one.
        w.prospect_first[s] = std::clamp(w.prospect_first[s], 0, std::max(0, prospect_count(w, p) - PROSPECT_ROWS));
    }
}

void open_screen(ProgramState& state, CallupWork& w) {
    // Drawing calls this each time, so without the flag a redraw after a call-up would replace the
    // RESTORE copy with the changed club and empty the lists.
    if (w.open) return;
    w.open = true;
    w.copy = std::make_unique<TeamRecord>(club(state));
    w.lists.clear();
    w.jitter = state.rng.random_below(65535);
    rebuild(state, w);
}

void draw_rows(ProgramState& state, CallupWork& w, bool pitchers) {
    Kit& kit = state.runner->kit;
    for (int e = 0; e <= OTHER_TEAM; ++e) {
        // Prospect rows are there only as far as there are prospects.
        if (e >= FIRST_PROSPECT && e < FIRST_PROSPECT + PROSPECT_ROWS && prospect_entry(w, pitchers, e - FIRST_PROSPECT) < 0)
            continue;
        // The pressed look comes from the stored choices, so a redraw that should show nothing
        // chosen has to clear them first.
        if (e == w.roster_choice || e == w.prospect_choice) draw_element_pressed(kit, e);
        else draw_element(kit, e);
    }
    const std::size_t s = side(pitchers);
    // The pitchers' roster has no scroll bar, and scroll() leaves its position alone to match.
    if (!pitchers)
        draw_scroll_bar(kit, ROSTER_BAR_TOP, ROSTER_BAR_BOTTOM, ROSTER_BAR_X, ROSTER_ROWS, roster_places(false),
                        w.roster_first[s]);
    draw_scroll_bar(kit, PROSPECT_BAR_TOP, PROSPECT_BAR_BOTTOM, pitchers ? 550 : 534, PROSPECT_ROWS,
                    prospect_count(w, pitchers), w.prospect_first[s]);
}

void draw_callup(ProgramState& state, bool pitchers) {
    CallupWork& w = work_of(state);
    // Opening comes first because it copies the club for RESTORE. The rebuild after it serves the
    // later draws, when open_screen returns at once.
    open_screen(state, w);
    rebuild(state, w);
    // The picture goes down before the menu bar and the rows, which are drawn over it.
    load_screen_picture(*state.runner, pitchers ? 49 : 48);
    draw_statistics_menu_bar(state);
    draw_rows(state, w, pitchers);
}
void draw_46(ProgramState& state) { draw_callup(state, false); }
void draw_47(ProgramState& state) { draw_callup(state, true); }

// The lighter way to show a change: lists and rows are done again without loading the picture, and
// the result is presented once at the end.
void refresh(ProgramState& state, CallupWork& w, bool pitchers) {
    rebuild(state, w);
    draw_rows(state, w, pitchers);
    state.runner->kit.screen().present_screen();
}

std::string number(std::uint32_t v) {
    TextBuffer<> b;
    number_text(v, b);
    return std::string(b.view());
}
std::string position(int code) {
    TextBuffer<> b;
    position_text(code, b);
    return std::string(b.view());
}

// The record is passed twice to batter_column, so a cell depends on this one record alone. That
// lets the same function serve roster players and prospects.
std::string batter_cell(const PlayerRecord& p, int cell) {
    switch (cell) {
        case 0: return player_name_text(p);
        case 1: return number(p.age);
        case 2: return number(p.experience);
        case 3: return position(p.position);
        case 4: return position(p.second_position);
        case 5: return batter_column(p, p, 3, 2);
        case 6: return batter_column(p, p, 7, 2);
        case 7: return batter_column(p, p, 4, 2);
        case 8: return batter_column(p, p, 5, 2);
        case 9: return batter_column(p, p, 6, 2);
        case 10: {
            TextBuffer<> b;
            fixed_point_text(fielding_percentage(p, 0), 3, b);
            return std::string(b.view());
        }
        default: return {};
    }
}

// Cells follow the pitcher headings from 0 to 11; earned runs are read straight from the record,
// while most other figures go through pitcher_column.
std::string pitcher_cell(const PlayerRecord& p, int cell) {
    switch (cell) {
        case 0: return player_name_text(p);
        case 1: return number(p.age);
        case 2: return number(p.experience);
        case 3: return pitcher_column(p, p, 2);
        case 4: return pitcher_column(p, p, 3);
        case 5: return pitcher_column(p, p, 4);
        case 6: return number(p.earned_runs);
        case 7: return pitcher_column(p, p, 5);
        case 8: return pitcher_column(p, p, 6);
        case 9: return pitcher_column(p, p, 7);
        case 10: return pitcher_column(p, p, 8);
        case 11: return pitcher_column(p, p, 9);
        default: return {};
    }
}

// Supplies one cell of one element. A row without a player returns with the plain row style and
// leaves the text as it was passed in.
void callup_text(ProgramState& state, bool pitchers, int e, int cell, TextStyle& style, std::string& text) {
    CallupWork& w = work_of(state);
    style = title_style();
    switch (e) {
        case SWITCH_SCREEN: text = pitchers ? "SEE BATTERS" : "SEE PITCHERS"; return;
        case RESTORE: text = "RESTORE"; return;
        case TEAM_NAME: text = team_title(club(state)); return;
        case OTHER_TEAM: text = "OTHER TEAM"; return;
        default: break;
    }
    style = row_style(false);
    if (e >= 0 && e < ROSTER_ROWS) {
        const u8 slot = roster_slot(w, pitchers, e);
        if (slot == NONE) return;
        // The block comes from shown_block, so roster figures follow the statistics view in force;
        // prospects below are shown from their own statistics record whatever the view.
        const PlayerRecord& p = shown_block(state, club(state)).player[slot];
        text = pitchers ? pitcher_cell(p, cell) : batter_cell(p, cell);
        return;
    }
    const int entry = prospect_entry(w, pitchers, e - FIRST_PROSPECT);
    if (entry < 0) return;
    PlayerRecord statistics{}, ratings{};
    // The entry is read again for each cell asked for, so a change written to the pool shows at
    // the next draw without a copy kept here.
    if (!read_minors_entry(state, entry, statistics, ratings)) return;
    // A kept prospect's row is drawn greyed.
    style = row_style(statistics.team_code == MINORS_KEPT);
    text = pitchers ? pitcher_cell(statistics, cell) : batter_cell(statistics, cell);
}
void text_46(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    callup_text(state, false, e, cell, style, text);
}
void text_47(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    callup_text(state, true, e, cell, style, text);
}

void redraw(ProgramState& state, bool pitchers) {
    CallupWork& w = work_of(state);
    // Cleared before drawing, or draw_rows would still show the old rows pressed.
    w.roster_choice = w.prospect_choice = NO_ELEMENT;
    redraw_current_screen(*state.runner, screen_number(pitchers), 2);
}
void redraw_46(ProgramState& state) { redraw(state, false); }
void redraw_47(ProgramState& state) { redraw(state, true); }

// What leaving the screens does: new players into the line-ups, the club to
// its file, the lists to their files.
int leave(ProgramState& state, int result) {
    CallupWork& w = work_of(state);
    // When the pitchers' screen has already left, the batters' screen calls this again with the
    // same result. The work is fresh by then and not open, so the second call saves nothing.
    if (w.open) {
        TeamRecord& t = club(state);
        // Comes before save_team so that the saved club already has its new players in the
        // line-up.
        if (state.universe) place_new_player_in_lineup(*state.universe, t);
        save_team(state, t);
        append_roster_move_lists(state, w.lists);
    }
    state.screens.fresh<CallupWork>();
    return result;
}

// The chosen roster row and prospect row: the call-up.
void call_up_chosen(ProgramState& state, CallupWork& w, bool pitchers) {
    // Slot and entry are worked out before the choices are cleared, because both are looked up
    // from the chosen row numbers.
    const u8 slot = roster_slot(w, pitchers, w.roster_choice);
    const int entry = prospect_entry(w, pitchers, w.prospect_choice - FIRST_PROSPECT);
    w.roster_choice = w.prospect_choice = NO_ELEMENT;
    // An empty row takes a free slot only while the roster is below its limit.
    if (entry < 0 || (slot == NONE && roster_count(w, pitchers) >= roster_places(pitchers))) return;
    // The prospect's entry is written back to the pool here, whereas the club is saved only on
    // leaving. A failed call-up returns -1 with club and entry unchanged, so the result needs no
    // handling.
    call_up_or_send_down(state, club(state), slot, entry, w.lists);
}

// The present club is completed and saved before the chooser runs, since t refers to the edited
// team and may hold another club afterwards.
int choose_other_team(ProgramState& state, CallupWork& w, bool pitchers) {
    TeamRecord& t = club(state);
    if (state.universe) place_new_player_in_lineup(*state.universe, t);
    save_team(state, t);
    append_roster_move_lists(state, w.lists);
    // Kept together with the team code below, so that choosing a computer-managed club can be
    // undone in full.
    const auto before = std::make_unique<TeamRecord>(t);
    const u8 before_code = state.system->user_team;
    const int chosen = choose_team(state, "CHOOSE A TEAM");
    if (chosen == RESULT_DONE) {
        if (team_is_computer_managed(t)) {
            shell_message(state, COMPUTER_MANAGED_TEXT, "");
            // Assigning through the reference puts the former club back as the edited team; its
            // code has to go back with it or the two would disagree.
            t = *before;
            state.system->user_team = before_code;
        }
        // The screen starts anew with the club now shown.
        state.screens.fresh<CallupWork>();
        // The work is fetched again rather than used through w, which was taken before fresh.
        // Opening it now makes the RESTORE copy from the club just chosen.
        open_screen(state, work_of(state));
    } else if (!(chosen & RESULT_STAY) && chosen < 128) {
        // A result below 128 without the stay bit leaves the screen; anything else falls through
        // to a redraw with the same club.
        return leave(state, chosen);
    }
    redraw(state, pitchers);
    return RESULT_STAY;
}

int click(ProgramState& state, CallupWork& w, bool pitchers, int e) {
    Kit& kit = state.runner->kit;
    if (e == SWITCH_SCREEN) {
        // The pitchers' screen runs inside the batters' click below, so going back means ending
        // it, not starting a further batters' screen.
        if (pitchers) return RESULT_DONE;
        // Both screens use the same element numbers, so a batter chosen in row 3 would otherwise
        // appear as a pitcher chosen in row 3.
        w.roster_choice = w.prospect_choice = NO_ELEMENT;
        const int result = show_pitcher_callup(state);
        // RESULT_DONE means the user came back to the batters; any other result ends both screens
        // and is passed on.
        if (result != RESULT_DONE) return leave(state, result);
        redraw(state, false);
        return RESULT_STAY;
    }
    if (e == RESTORE) {
        // Assigned from the copy, which stays in place, so RESTORE can be used again after further
        // call-ups.
        if (w.copy) club(state) = *w.copy;
        // The displaced players are back in the club and must not be written as retired or as hall
        // candidates.
        w.lists.clear();
        // Call-ups have already changed the pool, so it is gone over too, after the club has been
        // put back because the call works from that club.
        prune_minors_of_team(state, club(state));
        w.roster_choice = w.prospect_choice = NO_ELEMENT;
        refresh(state, w, pitchers);
        return RESULT_STAY;
    }
    if (e == OTHER_TEAM) {
        // With fewer than two clubs in both leagues together there is no other team to choose.
        if (!state.universe || league_team_count(state.league_a()) + league_team_count(state.league_b()) < 2)
            return RESULT_STAY;
        return choose_other_team(state, w, pitchers);
    }
    // Bound before e is checked, which does no harm: elements that are not rows return below
    // before the reference is used.
    int& choice = e < ROSTER_ROWS ? w.roster_choice : w.prospect_choice;
    if (e >= 0 && e < ROSTER_ROWS) {
        // An empty place may be chosen, as it stands for a free slot; only rows past the limit are
        // refused.
        if (!roster_row_in_use(w, pitchers, e)) return RESULT_STAY;
    } else if (e >= FIRST_PROSPECT && e < FIRST_PROSPECT + PROSPECT_ROWS) {
        if (prospect_entry(w, pitchers, e - FIRST_PROSPECT) < 0) return RESULT_STAY;
    } else {
        return RESULT_STAY;
    }
    // A second click on the chosen row releases it. With row 3 chosen, a click on row 5 draws 3
    // released and 5 pressed, so one row at most is chosen in each list.
    if (choice == e) {
        choice = NO_ELEMENT;
        draw_element(kit, e);
    } else {
        if (choice != NO_ELEMENT) draw_element(kit, choice);
        choice = e;
        draw_element_pressed(kit, e);
    }
    // The second of the two choices carries out the call-up at once, in whichever order they were
    // made. The lists are then rebuilt, as both rows now mean something else.
    if (w.roster_choice != NO_ELEMENT && w.prospect_choice != NO_ELEMENT) {
        call_up_chosen(state, w, pitchers);
        refresh(state, w, pitchers);
        return RESULT_STAY;
    }
    kit.screen().present_screen();
    return RESULT_STAY;
}

// A right click (or Player Info) on a row: the roster player's card, or the
// scout's report on a prospect, whose KEEP marks him kept.
int player_info(ProgramState& state, CallupWork& w, bool pitchers, int e) {
    int result = RESULT_STAY;
    if (e >= 0 && e < ROSTER_ROWS) {
        const u8 slot = roster_slot(w, pitchers, e);
        if (slot == NONE) return RESULT_STAY;
        result = show_player_card(state, club(state), slot);
    } else if (e >= FIRST_PROSPECT && e < FIRST_PROSPECT + PROSPECT_ROWS) {
        const int entry = prospect_entry(w, pitchers, e - FIRST_PROSPECT);
        PlayerRecord statistics{}, ratings{};
        if (entry < 0 || !read_minors_entry(state, entry, statistics, ratings)) return RESULT_STAY;
        // The report is given the ratings record, while the row on the screen shows the statistics
        // record.
        result = show_cut_report(state, club(state), ratings, CUT_REPORT_OVERLAY, w.jitter);
        if (result == RESULT_NO) {
            // Both records get the mark before the entry is written. callup_text then greys the
            // row, and the computer's call-ups pass over him because they take only entries marked
            // MINORS_FREE.
            statistics.team_code = ratings.team_code = MINORS_KEPT;
            write_minors_entry(state, entry, statistics, ratings);
        }
        // These two answers only close the report, so they are turned into staying before the test
        // for leaving below.
        if (result == RESULT_DONE || result == RESULT_NO) result = RESULT_STAY;
    } else {
        return RESULT_STAY;
    }
    if (!(result & RESULT_STAY) && result < 128) return leave(state, result);
    redraw(state, pitchers);
    return RESULT_STAY;
}

void scroll(ProgramState& state, CallupWork& w, bool pitchers, bool prospects, int command) {
    const std::size_t s = side(pitchers);
    // Only satisfies scroll_list; what it puts here is dropped, since scrolling clears both
    // choices.
    int selected = NO_ELEMENT;
    if (prospects) {
        scroll_list(state.runner->kit, w.prospect_first[s], w.prospect_percent[s], command, prospect_count(w, pitchers),
                    FIRST_PROSPECT, PROSPECT_ROWS, PROSPECT_BAR_TOP, PROSPECT_BAR_BOTTOM, pitchers ? 550 : 534,
                    selected, 0);
    } else if (!pitchers) {
        scroll_list(state.runner->kit, w.roster_first[s], w.roster_percent[s], command, roster_places(false), 0,
                    ROSTER_ROWS, ROSTER_BAR_TOP, ROSTER_BAR_BOTTOM, ROSTER_BAR_X, selected, 0);
    }
    // Choices are screen rows: after scrolling by one, row 3 shows a different player, and a
    // call-up would take the wrong man.
    w.roster_choice = w.prospect_choice = NO_ELEMENT;
    refresh(state, w, pitchers);
}

// The menu options this screen answers itself; they come back from screen_key_shell as the codes
// 571 to 576 handled in callup_key.
constexpr unsigned kOwn = OPT_PLAYER_INFO | OPT_STAT_VIEWS | OPT_PRINT | OPT_SELECT_TEAM;
constexpr ScreenKeys kKeys46{BATTER_CALLUP_SCREEN, redraw_46, kOwn, true, redraw_46};
constexpr ScreenKeys kKeys47{PITCHER_CALLUP_SCREEN, redraw_47, kOwn, true, redraw_47};

// Handles clicks, player information and list scrolling first; what is left goes to
// screen_key_shell, whose codes are sorted out in the switch.
int callup_key(ProgramState& state, bool pitchers, int event) {
    ScreenRunner& r = *state.runner;
    CallupWork& w = work_of(state);
    const int e = r.runner().current_element;
    // On the pitchers' screen a leaving result goes back to the batters'
    // screen, which leaves with it.
    auto out = [&](int result) { return pitchers ? result : leave(state, result); };
    if (event == 13) return click(state, w, pitchers, e);
    // The player information key is taken by the screen runner before a
    // screen sees it; the right click on a row does the same.
    if (event == EVENT_RIGHT_CLICK || event == 571) return player_info(state, w, pitchers, e);
    // The current element decides which list moves: on a prospect row the prospects, anywhere else
    // the roster. Second scroll commands are left to the key shell.
    if (is_scroll_command(event) && !is_second_scroll_command(event)) {
        scroll(state, w, pitchers, e >= FIRST_PROSPECT && e < FIRST_PROSPECT + PROSPECT_ROWS, event & 0xFFFF);
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, pitchers ? kKeys47 : kKeys46);
    // A finished key with the stay bit goes back unchanged; without it the screen is being left,
    // so the code passes through out and the batters' screen saves.
    if (step.done) return step.code & RESULT_STAY ? step.code : out(step.code);
    switch (step.code) {
        case EVENT_BUTTON_HELD: {
            const std::size_t s = side(pitchers);
            // The roster bar is tried first and only for batters. A 13 means the bar took the
            // mouse and left its scroll command in current_element, which scroll() then carries
            // out.
            if (!pitchers && handle_scroll_bar_mouse(r.kit, w.roster_first[s], w.roster_percent[s], ROSTER_BAR_X,
                                                     ROSTER_BAR_TOP, ROSTER_BAR_BOTTOM, roster_places(false),
                                                     ROSTER_ROWS) == 13)
                scroll(state, w, pitchers, false, r.runner().current_element & 0xFFFF);
            else if (handle_scroll_bar_mouse(r.kit, w.prospect_first[s], w.prospect_percent[s], pitchers ? 550 : 534,
                                             PROSPECT_BAR_TOP, PROSPECT_BAR_BOTTOM, prospect_count(w, pitchers),
                                             PROSPECT_ROWS) == 13)
                scroll(state, w, pitchers, true, r.runner().current_element & 0xFFFF);
            return RESULT_STAY;
        }
        case 571: return player_info(state, w, pitchers, e);
        case 575: {
            std::string name;
            const int asked = ask_print_destination(state, name);
            // Draws the call-up screen again after the question about the destination and before
            // its text is printed.
            redraw(state, pitchers);
            if (asked == RESULT_DONE) print_screen_text(state, screen_number(pitchers), name);
            else if (!(asked & RESULT_STAY) && asked < 128) return out(asked);
            return RESULT_STAY;
        }
        case 576: return choose_other_team(state, w, pitchers);
        default:  // 572-574: another statistics view
            redraw(state, pitchers);
            return RESULT_STAY;
    }
}
int key_46(ProgramState& state, int event) { return callup_key(state, false, event); }
int key_47(ProgramState& state, int event) { return callup_key(state, true, event); }

const ScreenDescriptor g_descriptor_46 = g_layout_46.descriptor(draw_46, text_46, key_46);
const ScreenDescriptor g_descriptor_47 = g_layout_47.descriptor(draw_47, text_47, key_47);

}  // namespace

const ScreenDescriptor& batter_callup_screen() { return g_descriptor_46; }
const ScreenDescriptor& pitcher_callup_screen() { return g_descriptor_47; }

// The way into the pair of screens. It gives back need_team's result when that is not done, and
// refuses a computer-managed club before any work is set up.
int enter_batter_callup(ProgramState& state) {
    const int t = need_team(state);
    if (t != RESULT_DONE) return t;
    if (team_is_computer_managed(club(state))) {
        shell_message(state, COMPUTER_MANAGED_TEXT, "");
        return RESULT_NO;
    }
    // Starts with open false, so the first draw copies the club and empties the lists.
    state.screens.fresh<CallupWork>();
    return run_screen(*state.runner, BATTER_CALLUP_SCREEN);
}

// Does not call fresh, so the pitchers' screen goes on with the batters' copy, lists and scroll
// positions.
int show_pitcher_callup(ProgramState& state) { return run_screen(*state.runner, PITCHER_CALLUP_SCREEN); }

}  // namespace vb
