// Screens 54 (player roster, the batters) and 55 (pitching staff, the
// pitchers): the active group and the reserve list of the edited team, with
// exchanges between the two groups and RESTORE.
#include <string>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/stats.h"
#include "generic/valtext.h"
#include "main/engine/dhsets.h"
#include "main/manager/layout.h"
#include "main/manager/lineup_edit.h"
#include "main/manager/manager.h"
#include "main/manager/manager_common.h"
#include "platform/platform.h"

namespace vb {

namespace {

constexpr u8 NONE = 255;

struct RosterScreen {
    int number = 0;
    bool pitchers = false;
    int rows = 0;
    bool open = false;
    RestoreCopy restore;
    int choice = NO_ELEMENT;
    PlayerList list{};
    int count = 0;
    int active = 0;
};

RosterScreen make_screen(int number, bool pitchers, int rows) {
    RosterScreen s;
    s.number = number;
    s.pitchers = pitchers;
    s.rows = rows;
    return s;
}
RosterScreen g54 = make_screen(PLAYER_ROSTER_SCREEN, false, 24);
RosterScreen g55 = make_screen(PITCHING_STAFF_SCREEN, true, 16);

// Elements after the rows: the other screen, RESTORE, the title.
int switch_element(const RosterScreen& s) { return s.rows; }
int restore_element(const RosterScreen& s) { return s.rows + 1; }
int title_element(const RosterScreen& s) { return s.rows + 2; }

ScreenLayout make_layout(bool pitchers) {
    ScreenLayout l(0);
    if (pitchers) {
        for (int k = 0; k < 16; ++k) l.row(60 + 21 * k, 20, 600, 20, {220, 260, 290, 350, 410, 470, 510, 550, 590});
    } else {
        for (int k = 0; k < 24; ++k) l.row(58 + 15 * k, 20, 600, 14, {220, 260, 300, 340, 370, 430, 490, 550});
    }
    l.button(418, 120, 180);
    l.button(418, 340, 180);
    l.field(31, 20, 600, 24);
    return l;
}

void rebuild(ProgramState& state, RosterScreen& s) {
    s.count = roster_list(edited_team(state), s.pitchers, s.list, s.active);
    if (s.count > s.rows) s.count = s.rows;
    if (s.active > s.count) s.active = s.count;
}

u8 player_at(const RosterScreen& s, int e) {
    return e >= 0 && e < s.count ? s.list[static_cast<std::size_t>(e)] : NONE;
}

void draw_elements(ProgramState& state, RosterScreen& s) {
    Kit& kit = state.runner->kit;
    for (int e = 0; e <= title_element(s); ++e) {
        if (e == s.choice) {
            draw_element_pressed(kit, e);
        } else {
            draw_element(kit, e);
        }
    }
}

void draw_screen(ProgramState& state, RosterScreen& s) {
    if (!s.open) {
        s.restore.take(edited_team(state));
        s.choice = NO_ELEMENT;
        s.open = true;
    }
    rebuild(state, s);
    load_screen_picture(*state.runner, s.pitchers ? 57 : 56);
    draw_statistics_menu_bar(state);
    draw_elements(state, s);
}
void draw_54(ProgramState& state) { draw_screen(state, g54); }
void draw_55(ProgramState& state) { draw_screen(state, g55); }

void redraw_all(ProgramState& state, RosterScreen& s) {
    rebuild(state, s);
    draw_elements(state, s);
    state.runner->kit.screen().present_screen();
}

void bring_into_line_and_save(ProgramState& state) {
    TeamRecord& t = edited_team(state);
    if (state.universe) sync_dh_lineups(*state.universe, t);
    save_team(state, t);
}

int leave(ProgramState& state, RosterScreen& s, int result) {
    bring_into_line_and_save(state);
    s.restore.release();
    s.open = false;
    return result;
}

std::string text_of(ProgramState& state, RosterScreen& s, int e, int cell, TextStyle& style) {
    const TeamRecord& t = edited_team(state);
    style = title_style();
    if (e == switch_element(s)) return s.pitchers ? "PLAYER ROSTER" : "PITCHING STAFF";
    if (e == restore_element(s)) return "RESTORE";
    if (e == title_element(s)) return team_title(t);
    const u8 p = player_at(s, e);
    if (p == NONE) return {};
    // The reserve group is drawn greyed.
    style = row_style(e >= s.active);
    const PlayerRecord& shown = shown_block(state, t).player[p];
    const PlayerRecord& cond = t.block[BLOCK_HISTORICAL].player[p];
    if (s.pitchers) return pitcher_column(shown, cond, cell);
    TextBuffer<> b;
    switch (cell) {
        case 0: return player_name_text(shown);
        case 1: return player_condition_text(cond, false);
        case 2: position_text(shown.position, b); return std::string(b.view());
        case 3: position_text(shown.second_position, b); return std::string(b.view());
        case 4: return batter_column(shown, cond, 3, 2);
        case 5: return batter_column(shown, cond, 7, 2);
        case 6: return batter_column(shown, cond, 4, 2);
        case 7: return batter_column(shown, cond, 5, 2);
        case 8: return batter_column(shown, cond, 6, 2);
        default: return {};
    }
}
void text_54(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, g54, e, cell, style);
}
void text_55(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    text = text_of(state, g55, e, cell, style);
}

int click(ProgramState& state, RosterScreen& s, int e) {
    Kit& kit = state.runner->kit;
    TeamRecord& t = edited_team(state);
    if (e == switch_element(s)) return leave(state, s, s.pitchers ? COMMAND_PLAYER_ROSTER : COMMAND_PITCHING_STAFF);
    if (e == restore_element(s)) {
        s.restore.restore(t);
        s.choice = NO_ELEMENT;
        redraw_all(state, s);
        return RESULT_STAY;
    }
    if (player_at(s, e) == NONE) return RESULT_STAY;
    if (s.choice == NO_ELEMENT || s.choice == e || (s.choice < s.active) == (e < s.active)) {
        // A first choice, or a row of the same group: the choice moves.
        if (s.choice != NO_ELEMENT) draw_element(kit, s.choice);
        s.choice = e;
        draw_element_pressed(kit, e);
        return RESULT_STAY;
    }
    const int active_row = std::min(s.choice, e);
    const int reserve_row = std::max(s.choice, e);
    exchange_roster_players(t, player_at(s, active_row), player_at(s, reserve_row));
    s.choice = NO_ELEMENT;
    redraw_all(state, s);
    return RESULT_STAY;
}

int key(ProgramState& state, RosterScreen& s, int event) {
    ScreenRunner& r = *state.runner;
    if (event == 13) return click(state, s, r.runner().current_element);
    const int e = r.runner().current_element;
    const int player = (event == EVENT_RIGHT_CLICK || event == 571) ? player_at(s, e) : NONE;
    const CommonEvent c = manager_common_event(state, event, s.number, s.pitchers ? 55 : 54, player,
                                               bring_into_line_and_save);
    if (!c.handled) return RESULT_STAY;
    if (c.new_team) s.restore.take(edited_team(state));
    if (!(c.result & RESULT_STAY)) return leave(state, s, c.result);
    s.choice = NO_ELEMENT;
    if (c.redraw) redraw_current_screen(r, s.number, 2);
    return RESULT_STAY;
}
int key_54(ProgramState& state, int event) { return key(state, g54, event); }
int key_55(ProgramState& state, int event) { return key(state, g55, event); }

ScreenLayout g_layout_54 = make_layout(false);
ScreenLayout g_layout_55 = make_layout(true);
const ScreenDescriptor g_descriptor_54 = g_layout_54.descriptor(draw_54, text_54, key_54);
const ScreenDescriptor g_descriptor_55 = g_layout_55.descriptor(draw_55, text_55, key_55);

}  // namespace

const ScreenDescriptor& player_roster_screen() { return g_descriptor_54; }
const ScreenDescriptor& pitching_staff_screen() { return g_descriptor_55; }

void close_roster_screens() {
    for (RosterScreen* s : {&g54, &g55}) {
        s->open = false;
        s->restore.release();
        s->choice = NO_ELEMENT;
    }
}

int run_player_roster(ProgramState& state) { return run_screen(*state.runner, PLAYER_ROSTER_SCREEN); }
int run_pitching_staff(ProgramState& state) { return run_screen(*state.runner, PITCHING_STAFF_SCREEN); }

}  // namespace vb
