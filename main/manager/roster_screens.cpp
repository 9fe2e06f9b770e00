// Screens 54 (player roster, the batters) and 55 (pitching staff, the
// pitchers): the active group and the reserve list of the edited team, with
// exchanges between the two groups and RESTORE.
#include <string>

#include "generic/elements.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/stats.h"
#include "generic/valtext.h"
#include "main/manager/layout.h"
#include "main/manager/lineup_edit.h"
#include "main/manager/manager.h"
#include "main/manager/manager_common.h"
#include "platform/platform.h"

namespace vb {

namespace {

// Stands for an element with no player behind it, such as an empty row or a button.
constexpr u8 NONE = 255;

// Which of the two screens: its number, whether it lists the pitchers, and
// its row count.
struct RosterKind {
    // rows must equal the number of rows make_layout adds, because the button and title elements
    // are numbered from it.
    int number = 0;
    bool pitchers = false;
    int rows = 0;
};
constexpr RosterKind kBatters{PLAYER_ROSTER_SCREEN, false, 24};
constexpr RosterKind kPitchers{PITCHING_STAFF_SCREEN, true, 16};

// What one of the two screens keeps while it is shown.
struct RosterWork : EditedScreen {
    // Player numbers, the active group first and the reserve after it; a row's element number is
    // its index here.
    PlayerList list{};
    int count = 0;
    // Also the index of the first reserve row.
    int active = 0;
};

// The family of the two screens.
struct RosterScreens {
    RosterWork batters;
    RosterWork pitchers;
};

// One screen: what it is and what it keeps.
struct RosterScreen {
    const RosterKind& kind;
    RosterWork& w;
};
RosterScreen screen_of(ProgramState& state, const RosterKind& kind) {
    RosterScreens& all = state.screens.get<RosterScreens>();
    return {kind, kind.pitchers ? all.pitchers : all.batters};
}

// Elements after the rows: the other screen, RESTORE, the title.
int switch_element(const RosterScreen& s) { return s.kind.rows; }
int restore_element(const RosterScreen& s) { return s.kind.rows + 1; }
int title_element(const RosterScreen& s) { return s.kind.rows + 2; }

// Under the picture's title: the team's line, then the active group and the
// reserve group, each under its column headers (the batters' reserve group
// goes on under the active one's).
ScreenLayout make_layout(bool pitchers) {
    // The order matters: rows, then the button to the other screen, RESTORE and the title field,
    // as the element functions above number them.
    ScreenLayout l(0);
    if (pitchers) {
        for (int k = 0; k < 16; ++k) {
            // The reserve group starts at row 10, one line lower to make room for its headers: row
            // 9 lies at 268 and row 10 at 304.
            l.row(106 + 18 * k + (k >= 10 ? 18 : 0), 20, 600, 17, {220, 260, 290, 350, 410, 470, 510, 550, 590});
            if (k == 0 || k == 10)
                l.head({k == 0 ? "ACTIVE" : "RESERVE", "DU", "T", "IP", "ERA", "W-L", "SV", "K", "BB", "END"});
        }
        l.button(420, 120, 180);
        l.button(420, 340, 180);
    } else {
        for (int k = 0; k < 24; ++k) {
            // The reserve group starts at row 15, set off by 4 pixels: row 14 lies at 302 and row
            // 15 at 320.
            l.row(106 + 14 * k + (k >= 15 ? 4 : 0), 20, 600, 13, {220, 260, 300, 340, 370, 430, 490, 550});
            if (k == 0) l.head({"ACTIVE", "DU", "POS1", "POS2", "B", "AB", "AVG", "HR", "SB"});
        }
        l.button(449, 120, 180);
        l.button(449, 340, 180);
    }
    l.field(72, 20, 600, 20);
    return l;
}

// Reads the list anew from the team, so it must run after every change to the roster and before
// rows are drawn. count is limited to the rows on the screen first, then active to count: a list
// of 18 pitchers would show 16.
void rebuild(ProgramState& state, const RosterScreen& s) {
    s.w.count = roster_list(edited_team(state), s.kind.pitchers, s.w.list, s.w.active);
    if (s.w.count > s.kind.rows) s.w.count = s.kind.rows;
    if (s.w.active > s.w.count) s.w.active = s.w.count;
}

// Buttons and the title give NONE too, because rebuild keeps count within the rows that come
// before them.
u8 player_at(const RosterScreen& s, int e) {
    return e >= 0 && e < s.w.count ? s.w.list[static_cast<std::size_t>(e)] : NONE;
}

void draw_elements(ProgramState& state, const RosterScreen& s) {
    draw_elements_with_choice(state.runner->kit, title_element(s), s.w.choice);
}

void draw_screen(ProgramState& state, const RosterScreen& s) {
    // Only the first draw after entering takes the RESTORE copy; later draws keep it, along with
    // the choice.
    if (!s.w.open) {
        s.w.restore.take(edited_team(state));
        s.w.choice = NO_ELEMENT;
        s.w.open = true;
    }
    // The row texts read the list, so it has to be current before the elements are drawn.
    rebuild(state, s);
    load_screen_picture(*state.runner, s.kind.pitchers ? 57 : 56);
    draw_statistics_menu_bar(state);
    draw_elements(state, s);
}
void draw_54(ProgramState& state) { draw_screen(state, screen_of(state, kBatters)); }
void draw_55(ProgramState& state) { draw_screen(state, screen_of(state, kPitchers)); }

// For changes made while the screen stays up: the picture and menu bar are left alone, and the
// result is presented at once.
void redraw_all(ProgramState& state, const RosterScreen& s) {
    rebuild(state, s);
    draw_elements(state, s);
    state.runner->kit.screen().present_screen();
}

// The screen drawn again after the help, or after the menu bar closed with
// nothing to do: no row is chosen any more.
void redraw_unchosen(ProgramState& state, const RosterScreen& s) {
    // Cleared before the redraw, which would otherwise draw the row pressed again.
    s.w.choice = NO_ELEMENT;
    redraw_current_screen(*state.runner, s.kind.number, 2);
}
void redraw_54(ProgramState& state) { redraw_unchosen(state, screen_of(state, kBatters)); }
void redraw_55(ProgramState& state) { redraw_unchosen(state, screen_of(state, kPitchers)); }

// The team is saved before the copy goes. The choice needs no reset here, since draw_screen clears
// it on the next entry.
int leave(ProgramState& state, const RosterScreen& s, int result) {
    bring_into_line_and_save(state);
    s.w.restore.release();
    s.w.open = false;
    return result;
}

std::string text_of(ProgramState& state, const RosterScreen& s, int e, int cell, TextStyle& style) {
    const TeamRecord& t = edited_team(state);
    style = title_style();
    if (e == switch_element(s)) return s.kind.pitchers ? "PLAYER ROSTER" : "PITCHING STAFF";
    if (e == restore_element(s)) return "RESTORE";
    if (e == title_element(s)) return team_title(t);
    const u8 p = player_at(s, e);
    if (p == NONE) return {};
    // The reserve group is drawn greyed.
    style = row_style(e >= s.w.active);
    // The player number is valid in each block of the team, so the same index picks the statistics
    // of the current view and, below, the historical record that supplies the condition in every
    // view.
    const PlayerRecord& shown = shown_block(state, t).player[p];
    const PlayerRecord& cond = t.block[BLOCK_HISTORICAL].player[p];
    if (s.kind.pitchers) return pitcher_column(shown, cond, cell);
    TextBuffer<> b;
    switch (cell) {
        case 0: return player_name_text(shown);
        case 1: return player_condition_text(cond, false);
        case 2: position_text(shown.position, b); return std::string(b.view());
        case 3: position_text(shown.second_position, b); return std::string(b.view());
        // This screen orders its columns differently from batter_column: cells 4 to 8 are bats, at
        // bats, average, home runs and stolen bases, its columns 3, 7, 4, 5 and 6. Split 2 takes
        // the average against both hands.
        case 4: return batter_column(shown, cond, 3, 2);
        case 5: return batter_column(shown, cond, 7, 2);
        case 6: return batter_column(shown, cond, 4, 2);
        case 7: return batter_column(shown, cond, 5, 2);
        case 8: return batter_column(shown, cond, 6, 2);
        default: return {};
    }
}
void text_54(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, screen_of(state, kBatters), e, cell, style);
}
void text_55(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, screen_of(state, kPitchers), e, cell, style);
}

// Works in two clicks: the first marks a row, and a second in the other group exchanges the two
// players. Clicks on empty rows or the title change nothing.
int click(ProgramState& state, const RosterScreen& s, int e) {
    Kit& kit = state.runner->kit;
    TeamRecord& t = edited_team(state);
    if (e == switch_element(s)) return leave(state, s, s.kind.pitchers ? COMMAND_PLAYER_ROSTER : COMMAND_PITCHING_STAFF);
    if (e == restore_element(s)) {
        s.w.restore.restore(t);
        // The restored roster may put other players in the rows, so an old choice could point at
        // the wrong one.
        s.w.choice = NO_ELEMENT;
        redraw_all(state, s);
        return RESULT_STAY;
    }
    if (player_at(s, e) == NONE) return RESULT_STAY;
    // With 15 active players and row 3 chosen, row 9 is in the same group and becomes the choice,
    // while row 18 is in the reserve and goes on to the exchange.
    if (s.w.choice == NO_ELEMENT || s.w.choice == e || (s.w.choice < s.w.active) == (e < s.w.active)) {
        // A first choice, or a row of the same group: the choice moves.
        move_choice(kit, s.w.choice, e);
        return RESULT_STAY;
    }
    // Active rows come before reserve rows, so the smaller number is the active player whichever
    // was clicked first.
    const int active_row = std::min(s.w.choice, e);
    const int reserve_row = std::max(s.w.choice, e);
    exchange_roster_players(t, player_at(s, active_row), player_at(s, reserve_row));
    s.w.choice = NO_ELEMENT;
    redraw_all(state, s);
    return RESULT_STAY;
}

constexpr ScreenKeys kKeys54{PLAYER_ROSTER_SCREEN, redraw_54, MANAGER_OPT, false, redraw_54};
constexpr ScreenKeys kKeys55{PITCHING_STAFF_SCREEN, redraw_55, MANAGER_OPT, false, redraw_55};

int key(ProgramState& state, const RosterScreen& s, int event) {
    ScreenRunner& r = *state.runner;
    if (event == 13) return click(state, s, r.runner().current_element);
    const int e = r.runner().current_element;
    // Only the player card needs a player; other events pass NONE.
    const int player = (event == EVENT_RIGHT_CLICK || event == 571) ? player_at(s, e) : NONE;
    const CommonEvent c = manager_key_event(state, event, s.kind.pitchers ? kKeys55 : kKeys54, s.kind.number,
                                            s.kind.pitchers ? 55 : 54, player);
    // The shell has already dealt with the event, or it is one this screen does not use.
    if (!c.handled) return RESULT_STAY;
    // Taken before anything else, so RESTORE goes back to the newly loaded team and not to the one
    // before it.
    if (c.new_team) s.w.restore.take(edited_team(state));
    // A command that leaves goes through leave, which saves the roster first.
    if (!(c.result & RESULT_STAY)) return leave(state, s, c.result);
    s.w.choice = NO_ELEMENT;
    if (c.redraw) redraw_current_screen(r, s.kind.number, 2);
    return RESULT_STAY;
}
int key_54(ProgramState& state, int event) { return key(state, screen_of(state, kBatters), event); }
int key_55(ProgramState& state, int event) { return key(state, screen_of(state, kPitchers), event); }

// The layouts are defined before the descriptors built from them, as initialisation follows the
// order of definition.
const ScreenLayout g_layout_54 = make_layout(false);
const ScreenLayout g_layout_55 = make_layout(true);
const ScreenDescriptor g_descriptor_54 = g_layout_54.descriptor(draw_54, text_54, key_54);
const ScreenDescriptor g_descriptor_55 = g_layout_55.descriptor(draw_55, text_55, key_55);

}  // namespace

const ScreenDescriptor& player_roster_screen() { return g_descriptor_54; }
const ScreenDescriptor& pitching_staff_screen() { return g_descriptor_55; }

// Drops both copies and choices without saving; an edit that is to be kept must be saved
// beforehand.
void close_roster_screens(ProgramState& state) {
    RosterScreens& all = state.screens.get<RosterScreens>();
    all.batters.close();
    all.pitchers.close();
}

int run_player_roster(ProgramState& state) { return run_screen(*state.runner, PLAYER_ROSTER_SCREEN); }
int run_pitching_staff(ProgramState& state) { return run_screen(*state.runner, PITCHING_STAFF_SCREEN); }

}  // namespace vb
