/*
 * Runs four roster screens: two that build a new team from the players of a universe, and two that
 * add such players to the loaded team. A BuildKind tells the shared drawing, text and key code
 * which screen it serves, and a TeamBuildWork in the program state holds the selection, the cached
 * player pools and the facts needed to leave a source universe. The key handler turns clicks and
 * drags into a selection and a target, from which players are copied, removed or shown. The home
 * universe must be loaded again before a team is saved or the screens are left.
 */
#include "main/roster/team_build.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "generic/drag.h"
#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/yesno.h"
#include "main/engine/dhsets.h"
#include "main/engine/lineup.h"
#include "main/era/eras.h"
#include "main/manager/layout.h"
#include "main/manager/lineup_edit.h"
#include "main/manager/manager_common.h"
#include "main/roster/colours.h"
#include "main/roster/name_popups.h"
#include "main/roster/pool_teams.h"
#include "main/shell/cards.h"
#include "main/shell/choosers.h"
#include "main/shell/mainmenu.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "main/universe/chooser.h"
#include "platform/dosfs.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Marks both "no selection" and "no slot". It also fills unused reserve_list entries, so no real
// slot or selectable row may have this value.
constexpr u8 NONE = 255;
constexpr int LIST_TOP = 126;
constexpr int LIST_BOTTOM = 421;
constexpr int ROW_HEIGHT = 12;
constexpr int BAR_X = 590;
// A created team keeps pitchers from slot 0 and batters from slot 16. compact_team_players packs
// the same two ranges, so the boundary must agree in both places.
constexpr int FIRST_BATTER_SLOT = 16;
constexpr int FIRST_PITCHER_SLOT = 0;

// Which of the four screens: its number, its picture, whether it lists
// pitchers and whether it adds players to the edited team.
struct BuildKind {
    int number;
    int picture;
    bool pitchers;
    bool adding;
};
// On the create screens pictures 61 and 62 and the flag for pitchers differ; the last flag sends
// the two add screens to the loaded user team instead of a new one.
constexpr BuildKind k58{CREATE_BATTERS_SCREEN, 61, false, false};
constexpr BuildKind k59{CREATE_PITCHERS_SCREEN, 62, true, false};
constexpr BuildKind k76{ADD_BATTERS_SCREEN, 98, false, true};
constexpr BuildKind k77{ADD_PITCHERS_SCREEN, 99, true, true};

// Orders two texts without regard to case and gives -1, 0 or 1. When one is a prefix of the other
// the shorter comes first, so "Lee" sorts before "LEEDS".
int upper_compare(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast is needed because std::toupper is undefined for negative values, which a plain
        // char above 127 can have.
        const int x = std::toupper(static_cast<unsigned char>(a[i]));
        const int y = std::toupper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Position 0 means pitcher and every other position a batter. An empty slot is neither, so both
// tests fail for it.
bool is_batter(const PlayerRecord& p) { return player_slot_used(p) && p.position != 0; }
bool is_pitcher(const PlayerRecord& p) { return player_slot_used(p) && p.position == 0; }

int count_named(const TeamRecord& t, bool pitchers) {
    int n = 0;
    // Only the historical block is counted; the other blocks hold the same player at the same
    // slot. The bool adds 1 or 0.
    for (const PlayerRecord& p : t.block[BLOCK_HISTORICAL].player) n += pitchers ? is_pitcher(p) : is_batter(p);
    return n;
}

// Gives the record that edits go to. The new team is used only while creating and once it exists;
// otherwise it is the loaded user team.
TeamRecord& worked_team(ProgramState& state) {
    TeamBuildWork& w = team_build_work(state);
    return w.adding || !w.new_team ? *state.user_team : *w.new_team;
}

// The loaded universe is the home universe, read from the hard disk.
bool at_home(ProgramState& state) {
    const TeamBuildWork& w = team_build_work(state);
    // A universe read from CD is not home even when its name matches, so leaving it still reloads
    // the one on the hard disk.
    return !w.source_on_cd && state.universe && same_name(state.universe->directory.view(), w.home);
}

// Builds a pool on first use and keeps it, since building loads every league team. The result
// refers to the cached vector, so references and pointers into it end when drop_pools runs.
std::vector<PlayerRecord>& pool_of(ProgramState& state, bool pitchers) {
    TeamBuildWork& w = team_build_work(state);
    bool& built = pitchers ? w.pitchers_built : w.batters_built;
    std::vector<PlayerRecord>& pool = pitchers ? w.pitchers : w.batters;
    if (!built) {
        pool = build_player_pool(state, pitchers);
        built = true;
    }
    return pool;
}

// Must follow each change of universe, because pool players carry league slot codes that have
// meaning only in the universe they were read from. The scroll position goes back to the top since
// it indexed the old list.
void drop_pools(TeamBuildWork& w) {
    w.batters.clear();
    w.pitchers.clear();
    w.batters_built = w.pitchers_built = false;
    w.first = w.percent = 0;
}

// ---- layout ----

ScreenLayout make_layout(bool pitchers) {
    // Elements must be added in this order: team rows, pool rows, then buttons. The row tests
    // count team rows from 0 and take everything below the first button as a row.
    ScreenLayout l(0);
    const int team_rows = team_rows_of(pitchers);
    for (int k = 0; k < team_rows; ++k) {
        // Rows are 12 high from 126 down, so the third row stands at 150. Team and pool rows share
        // these heights and therefore line up across the screen.
        l.row(LIST_TOP + ROW_HEIGHT * k, 10, 290, ROW_HEIGHT, {160, 190, 235, 265});
        if (k == 0) l.head(pitchers ? std::initializer_list<std::string_view>{"PITCHER", "T", "ERA", "W", "SV"}
                                    : std::initializer_list<std::string_view>{"BATTER", "POS", "AVG", "HR", "SB"}, true);
    }
    for (int k = 0; k < POOL_ROWS; ++k) {
        l.row(LIST_TOP + ROW_HEIGHT * k, 305, 280, ROW_HEIGHT, {445, 475, 520, 550});
        if (k == 0) l.head(pitchers ? std::initializer_list<std::string_view>{"PITCHER", "T", "ERA", "W", "SV"}
                                    : std::initializer_list<std::string_view>{"BATTER", "POS", "AVG", "HR", "SB"}, true);
    }
    l.button(420, 20, 180);
    l.button(420, 230, 150);
    l.button(420, 410, 180);
    return l;
}
const ScreenLayout g_batters = make_layout(false);
const ScreenLayout g_pitchers = make_layout(true);

bool is_team_row(const BuildKind& k, int e) { return e >= 0 && e < team_rows_of(k.pitchers); }
bool is_pool_row(const BuildKind& k, int e) { return e >= pool_first_of(k.pitchers) && e < other_button_of(k.pitchers); }

// The team slot of team row e (NONE for an empty row of the edited team).
int slot_of_row(ProgramState& state, const BuildKind& k, int e) {
    // In a created team a row is a fixed slot: batter row 3 is slot 19 and pitcher row 3 is slot
    // 3. The slot may be empty, so callers still have to test it.
    if (!k.adding) return (k.pitchers ? FIRST_PITCHER_SLOT : FIRST_BATTER_SLOT) + e;
    const TeamRecord& t = worked_team(state);
    // In an existing team players of both kinds may stand in any slot, so the row is found by
    // counting the matching ones. With pitchers in slots 0, 1 and 4, row 2 gives slot 4 and row 3
    // gives NONE.
    int row = 0;
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        const PlayerRecord& p = t.block[BLOCK_HISTORICAL].player[s];
        if (!(k.pitchers ? is_pitcher(p) : is_batter(p))) continue;
        if (row++ == e) return s;
    }
    return NONE;
}

const PlayerRecord* pool_player(ProgramState& state, const BuildKind& k, int e) {
    TeamBuildWork& w = team_build_work(state);
    const std::vector<PlayerRecord>& pool = pool_of(state, k.pitchers);
    // Scrolling shifts the rows over the pool: with first at 12, the third pool row shows index
    // 14. Rows past the end give a null pointer, which callers take as an empty row.
    const int i = w.first + e - pool_first_of(k.pitchers);
    return i >= 0 && i < static_cast<int>(pool.size()) ? &pool[static_cast<std::size_t>(i)] : nullptr;
}

// Maps the five cells on screen to the column numbers of the shared formatters. A pitcher's wins
// are the exception and come straight from the record.
std::string column_text(const PlayerRecord& p, bool pitchers, int cell) {
    if (pitchers) {
        switch (cell) {
            case 0: return pitcher_column(p, p, 0);
            case 1: return pitcher_column(p, p, 2);
            case 2: return pitcher_column(p, p, 4);
            case 3: return std::to_string(p.wins.get());
            default: return pitcher_column(p, p, 6);
        }
    }
    switch (cell) {
        case 0: return batter_column(p, p, 0, 2);
        case 1: return batter_column(p, p, 2, 2);
        case 2: return batter_column(p, p, 4, 2);
        case 3: return batter_column(p, p, 5, 2);
        default: return batter_column(p, p, 6, 2);
    }
}

// Supplies the text of one cell. Rows without a player leave the text as it came in, and names are
// put in capitals at the end together with everything else.
void text_of(ProgramState& state, const BuildKind& k, int e, int cell, TextStyle& style, std::string& text) {
    style = TextStyle{0, 6, 0, cell == 0 ? ALIGN_LEFT : ALIGN_RIGHT, 0};
    if (is_team_row(k, e)) {
        const int slot = slot_of_row(state, k, e);
        if (slot == NONE) return;
        const PlayerRecord& p = worked_team(state).block[BLOCK_HISTORICAL].player[slot];
        if (player_slot_used(p)) text = column_text(p, k.pitchers, cell);
    } else if (is_pool_row(k, e)) {
        if (const PlayerRecord* p = pool_player(state, k, e)) text = column_text(*p, k.pitchers, cell);
    } else {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        if (e == other_button_of(k.pitchers)) text = k.pitchers ? "BATTING STAFF" : "PITCHING STAFF";
        else if (e == done_button_of(k.pitchers)) text = k.adding ? "RESTORE" : "DONE";
        else if (e == source_button_of(k.pitchers)) text = "NEW SOURCE";
    }
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Redraws the rows and the scroll bar but not the buttons or the picture, and does not present the
// screen; callers do that. The first call for a pool also builds it, through pool_of.
void draw_rows(ProgramState& state, const BuildKind& k) {
    ScreenRunner& r = runner_of(state);
    const TeamBuildWork& w = team_build_work(state);
    const int count = static_cast<int>(pool_of(state, k.pitchers).size());
    for (int e = 0; e < other_button_of(k.pitchers); ++e) {
        if (e == w.selection) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
    draw_scroll_bar(r.kit, LIST_TOP, LIST_BOTTOM, BAR_X, POOL_ROWS, count, w.first);
}

void draw_all(ProgramState& state, const BuildKind& k) {
    ScreenRunner& r = runner_of(state);
    load_screen_picture(r, k.picture);
    // Player Info, the historical statistics, printing and the music (and
    // another team while adding); not the other statistics views.
    MenuBar& bar = r.menus;
    mask_menu_items(bar, -1);
    // The two masks differ in bit 5 alone, the choice of another team, which key_inner accepts
    // only while adding.
    mask_menu_items(bar, k.adding ? 0b1110011 : 0b1010011);
    // The pools and the team rows are read from the historical block, so the view is held there to
    // agree with the figures shown.
    r.runner().stat_view = STAT_VIEW_HISTORICAL;
    draw_bottom_bar(r.kit);
    draw_rows(state, k);
    for (int e = other_button_of(k.pitchers); e <= source_button_of(k.pitchers); ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

// Selects this screen's elements and number again before drawing, because a chooser, question or
// card may have used the display since. enter_screen needs only draw_all.
void redraw(ProgramState& state, const BuildKind& k) {
    ScreenRunner& r = runner_of(state);
    select_screen_elements(r.kit, k.number);
    r.runner().screen_number = k.number;
    draw_all(state, k);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

// ---- the source universe ----

void load_source(ProgramState& state, const std::string& name, bool on_cd) {
    // Leaves the loaded universe and reads another in its place. While a source is loaded it
    // carries the home universe's gm_challenge, and its own value waits in source_gm.
    TeamBuildWork& w = team_build_work(state);
    ScreenRunner& r = runner_of(state);
    set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, true);
    if (state.universe) {
        // Gives the outgoing universe its own setting back before it is saved; otherwise the home
        // value would be written into the source. With home 1 and source 0, the source runs with 1
        // and is saved with 0.
        state.universe->gm_challenge = w.source_gm;
        // A universe from CD is dropped unsaved; one from the hard disk is written back before the
        // next load replaces it.
        if (w.source_on_cd) state.universe.reset();
        else save_universe(state);
    }
    state.system->current_universe.set(name);
    if (on_cd) load_universe_from_cd(state);
    else load_universe(state);
    w.source_on_cd = on_cd;
    state.source_on_cd = on_cd;
    if (state.universe) {
        // Keeps the new universe's own value before overwriting it. If these two steps were
        // exchanged, the value to restore later would be lost.
        w.source_gm = state.universe->gm_challenge;
        state.universe->gm_challenge = w.home_gm;
    }
    drop_pools(w);
    set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
}

// Lets the user pick the universe the pool comes from. A result other than RESULT_STAY leaves the
// screen at once; a valid name loads that source. After a cancelled choice the create screen for
// pitchers keeps its source, while the other three go back home.
int new_source(ProgramState& state, const BuildKind& k) {
    TeamBuildWork& w = team_build_work(state);
    std::string name, description;
    int source = SOURCE_NONE;
    const int result = choose_universe(state, name, description, source);
    if (result != RESULT_STAY) return result;
    // The name must be a valid DOS name before it is used to load anything; an invalid one is
    // treated like a cancelled choice.
    if (source != SOURCE_NONE && valid_dos_name(name, false)) {
        load_source(state, name, source == SOURCE_CD);
    } else if (k.adding || !k.pitchers) {
        // A cancelled choice makes the home universe the source again.
        if (!at_home(state)) return_to_home_universe(state);
        drop_pools(w);
    }
    w.selection = NONE;
    redraw(state, k);
    return RESULT_STAY;
}

// ---- the buttons ----

int create_done(ProgramState& state, const BuildKind& k) {
    // The reference stays valid through the change of universe below, since drop_pools clears only
    // the cached lists and not the team itself.
    TeamRecord& t = worked_team(state);
    // A roster below the minimum has already been reported to the user, so the screen is merely
    // drawn again and editing goes on.
    if (!finish_new_team(state, t, true)) {
        redraw(state, k);
        return RESULT_STAY;
    }
    const int named = enter_team_name(state, t);
    // The home universe must be back before the team is pooled, because add_team_to_pool looks for
    // a free entry in whichever universe is loaded.
    return_to_home_universe(state);
    add_team_to_pool(state, t);
    // RESULT_DONE from a screen means "show the other staff" to create_team's loop. A finished
    // team therefore returns RESULT_NO, which ends the loop and which create_team turns into
    // RESULT_STAY.
    return named == RESULT_DONE ? RESULT_NO : named;
}

void remove_row(ProgramState& state, const BuildKind& k, int e) {
    TeamRecord& t = worked_team(state);
    const int slot = slot_of_row(state, k, e);
    if (slot == NONE || !player_slot_used(t.block[BLOCK_HISTORICAL].player[slot])) return;
    // An existing team is cleared in place, because its lineups and reserve list refer to players
    // by slot number. Closing the gap would make those numbers point at other players. Freed
    // reserve entries become NONE and can be used again by add_pool_player.
    if (k.adding) {
        remove_player_from_lineups(t, static_cast<u8>(slot));
        for (PlayerBlock& b : t.block) {
            b.player[slot].last_name.c[0] = '\0';
            b.player[slot].team_code = NO_TEAM;
        }
        for (u8& entry : t.reserve_list)
            if (entry == slot) entry = NONE;
    } else {
        // A new team may close the gap, since finish_new_team builds its reserve list only when
        // the roster is complete.
        remove_team_player(t, slot);
    }
}

// Acts on a pair of selection and target, which comes from two clicks or from one drag. The order
// of the tests matters: the same row twice cancels, a team row alone is selected, a team row with
// another row removes, and a pool row on a team row copies. What is left is a button, a scroll
// command or nothing.
int enter_key(ProgramState& state, const BuildKind& k, int selection, int target) {
    TeamBuildWork& w = team_build_work(state);
    ScreenRunner& r = runner_of(state);
    if (selection != NONE && selection == target) {
        w.selection = NONE;
        draw_rows(state, k);
        r.kit.screen().present_screen();
        return RESULT_STAY;
    }
    if (is_team_row(k, target) && selection == NONE) {
        // This is the only place that sets a real selection, so w.selection is a team row or NONE.
        // A pool row reaches this function as a selection only through a drag.
        w.selection = target;
        draw_rows(state, k);
        r.kit.screen().present_screen();
        return RESULT_STAY;
    }
    // A chosen team row dropped or clicked anywhere but on a button: the
    // player leaves the team.
    if (is_team_row(k, selection) && (target == NONE || target < other_button_of(k.pitchers))) {
        // Dropping on a different team row counts as well: the player is removed, not swapped with
        // the one there.
        remove_row(state, k, selection);
        w.selection = NONE;
        redraw(state, k);
        return RESULT_STAY;
    }
    if (is_team_row(k, target) && is_pool_row(k, selection)) {
        if (const PlayerRecord* p = pool_player(state, k, selection)) {
            // Taken by value so that the player does not depend on the cached pool while the team
            // is being changed.
            const PlayerRecord pool = *p;
            TeamRecord& t = worked_team(state);
            // While adding, an empty row gives NONE here, which add_pool_player takes as a request
            // for a free slot. While creating, the slot is real, and a player already in it is
            // overwritten.
            const int slot = slot_of_row(state, k, target);
            if (k.adding) add_pool_player(state, t, pool, slot);
            else copy_pool_player_into_slot(state, t, pool, slot);
        }
        w.selection = NONE;
        redraw(state, k);
        return RESULT_STAY;
    }
    // Buttons and scrolling clear any selection first, so a chosen player is not removed by a
    // later click made after them.
    w.selection = NONE;
    if (target == other_button_of(k.pitchers)) return RESULT_DONE;
    if (target == done_button_of(k.pitchers)) {
        draw_element_pressed(r.kit, target);
        r.kit.screen().present_screen();
        if (!k.adding) return create_done(state, k);
        // RESTORE puts back the whole team as it was at the last backup, undoing every addition
        // and removal since then without asking.
        if (w.backup) *state.user_team = *w.backup;
        redraw(state, k);
        return RESULT_STAY;
    }
    if (target == source_button_of(k.pitchers)) {
        draw_element_pressed(r.kit, target);
        r.kit.screen().present_screen();
        return new_source(state, k);
    }
    if (is_scroll_command(target)) {
        int row = NO_ELEMENT;
        scroll_list(r.kit, w.first, w.percent, target, static_cast<int>(pool_of(state, k.pitchers).size()),
                    pool_first_of(k.pitchers), POOL_ROWS, LIST_TOP, LIST_BOTTOM, BAR_X, row, 0);
        draw_rows(state, k);
        r.kit.screen().present_screen();
    }
    return RESULT_STAY;
}

// The card of the player under element e: a team row's from the team, a
// pool row's from his source team.
void player_card(ProgramState& state, const BuildKind& k, int e) {
    if (is_team_row(k, e)) {
        const int slot = slot_of_row(state, k, e);
        if (slot != NONE && player_slot_used(worked_team(state).block[BLOCK_HISTORICAL].player[slot]))
            show_batter_card(state, worked_team(state), slot, CARD_OVERLAY);
    } else if (const PlayerRecord* p = is_pool_row(k, e) ? pool_player(state, k, e) : nullptr) {
        // A pool entry is only the historical record, while the card works on a whole team. The
        // player is therefore copied with all five records into a blank team that lives just for
        // this call.
        auto source = std::make_unique<TeamRecord>();
        make_new_team(*source);
        const PlayerRecord pool = *p;
        // Slot 0 is the lowest slot, so the compaction after the copy cannot move the player away
        // from it, even when he is a batter.
        const int slot = 0;
        if (copy_pool_player_into_slot(state, *source, pool, slot)) show_batter_card(state, *source, slot, CARD_OVERLAY);
    }
    redraw(state, k);
}

// Both are defined further down, where the unnamed namespace is opened again; within one source
// file that is the same namespace.
int count_named_of(const TeamRecord& t, bool pitchers);
int save_question(ProgramState& state);

// Another team to add players to: the home universe again, the save
// question for the team worked on, the team chooser, and the source
// universe read again for the new team.
int select_new_team(ProgramState& state, const BuildKind& k) {
    TeamBuildWork& w = team_build_work(state);
    // The source's name and origin must be noted before the return home, which replaces the loaded
    // universe and clears source_on_cd.
    const std::string source = state.universe ? state.universe->directory.str() : std::string{};
    const bool source_on_cd = w.source_on_cd;
    const bool away = !at_home(state);
    if (away) return_to_home_universe(state);
    const int answer = save_question(state);
    if (answer == RESULT_DONE) {
        // The team failed its roster check: the screen stays.
        redraw(state, k);
        return RESULT_STAY;
    }
    const int chosen = choose_team(state, "CHOOSE A TEAM");
    TeamRecord& team = *state.user_team;
    // The minimum follows the chosen team but stops at 15 batters and 10 pitchers: a team with 13
    // batters must keep 13, one with 18 must keep 15.
    w.min_batters = std::min(count_named_of(team, false), 15);
    w.min_pitchers = std::min(count_named_of(team, true), 10);
    if (away && valid_dos_name(source, false)) load_source(state, source, source_on_cd);
    // A result carrying the RESULT_STAY bit keeps the user on this screen; any other than
    // RESULT_DONE is passed on and leaves it.
    if (chosen != RESULT_DONE && !(chosen & RESULT_STAY)) return chosen;
    // Only a team that was really chosen gets a new backup. This copy is what RESTORE brings back
    // and what save_question compares with.
    if (chosen == RESULT_DONE) w.backup = std::make_unique<TeamRecord>(team);
    w.selection = NONE;
    redraw(state, k);
    return RESULT_STAY;
}

// Handles one event: a held mouse button, Enter, a right click or a key from the shared screen
// shell. A held button is first tried as a drag and then as a scroll bar action, and only if it
// ends as 13 does it go on as Enter on the current element.
int key_inner(ProgramState& state, const BuildKind& k, int event) {
    ScreenRunner& r = runner_of(state);
    TeamBuildWork& w = team_build_work(state);
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        // Team rows can be dragged from and dropped on, pool rows only dragged from. The array has
        // 64 places, so the rows of both lists together must not exceed that.
        std::array<u8, 64> roles{};
        for (int e = 0; e < other_button_of(k.pitchers); ++e)
            roles[static_cast<std::size_t>(e)] = is_team_row(k, e) ? DRAG_BOTH : DRAG_SOURCE;
        const ScreenDescriptor& d = *r.runner().current;
        int dragged = NO_ELEMENT;
        if (drag_element(r.kit, dragged, std::span<const u8>(roles.data(), static_cast<std::size_t>(other_button_of(k.pitchers))),
                         d.elements, d.data) == 13) {
            const int target = r.runner().current_element;
            // A press and release on one row is a click on it.
            if (dragged == target) return enter_key(state, k, w.selection, target);
            // A real drag passes the dragged row as the selection, in place of whatever was
            // selected by an earlier click.
            return enter_key(state, k, dragged, target);
        }
        const int count = static_cast<int>(pool_of(state, k.pitchers).size());
        if (handle_scroll_bar_mouse(r.kit, w.first, w.percent, BAR_X, LIST_TOP, LIST_BOTTOM, count, POOL_ROWS) != 13)
            return RESULT_STAY;
        event = 13;
    }
    if (event == 13) return enter_key(state, k, w.selection, r.runner().current_element);
    const ScreenKeys keys{.help_topic = k.number,
                          .own = OPT_PLAYER_INFO | OPT_STAT_VIEWS | OPT_PRINT | (k.adding ? OPT_SELECT_TEAM : 0u)};
    if (event == EVENT_RIGHT_CLICK || event == 571) {
        player_card(state, k, r.runner().current_element);
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, keys);
    if (step.done) return step.code;
    if (step.code == 571) player_card(state, k, r.runner().current_element);
    else if (step.code >= 572 && step.code <= 574) {
        // All three statistics keys lead to the historical view, the only one these screens offer.
        r.runner().stat_view = STAT_VIEW_HISTORICAL;
        redraw(state, k);
    } else if (step.code == 575) {
        std::string name;
        const int result = ask_print_destination(state, name);
        // The screen is redrawn before printing or leaving, so that the question about the
        // destination is no longer on it.
        redraw(state, k);
        if (result == RESULT_DONE) print_screen_text(state, k.number, name);
        else if (!(result & RESULT_STAY)) return result;
    } else if (step.code == 576 && k.adding) {
        return select_new_team(state, k);
    }
    return RESULT_STAY;
}

// Wraps the key handling so that every way out of the screens restores the home universe.
// RESULT_STAY and RESULT_DONE are left out because they keep the user here or on the other staff,
// where the source is still wanted.
int key(ProgramState& state, const BuildKind& k, int event) {
    const int result = key_inner(state, k, event);
    if (result != RESULT_STAY && result != RESULT_DONE && !at_home(state)) return_to_home_universe(state);
    return result;
}

// Each entry, also from the other staff's screen, clears the selection and scrolls to the top, as
// both belong to the list just left. The cached pools stay.
void enter_screen(ProgramState& state, const BuildKind& k) {
    TeamBuildWork& w = team_build_work(state);
    w.selection = NONE;
    w.first = w.percent = 0;
    draw_all(state, k);
}

// The screen callbacks have no parameter for the kind of screen, so each of these small functions
// fixes one BuildKind and passes the call on.
void draw_58(ProgramState& s) { enter_screen(s, k58); }
void draw_59(ProgramState& s) { enter_screen(s, k59); }
void draw_76(ProgramState& s) { enter_screen(s, k76); }
void draw_77(ProgramState& s) { enter_screen(s, k77); }
void text_58(ProgramState& s, int e, int c, TextStyle& st, std::string& t) { text_of(s, k58, e, c, st, t); }
void text_59(ProgramState& s, int e, int c, TextStyle& st, std::string& t) { text_of(s, k59, e, c, st, t); }
void text_76(ProgramState& s, int e, int c, TextStyle& st, std::string& t) { text_of(s, k76, e, c, st, t); }
void text_77(ProgramState& s, int e, int c, TextStyle& st, std::string& t) { text_of(s, k77, e, c, st, t); }
int key_58(ProgramState& s, int e) { return key(s, k58, e); }
int key_59(ProgramState& s, int e) { return key(s, k59, e); }
int key_76(ProgramState& s, int e) { return key(s, k76, e); }
int key_77(ProgramState& s, int e) { return key(s, k77, e); }

// These must stand below g_batters and g_pitchers: objects in one source file that need run-time
// initialisation are built in the order of their definitions.
const ScreenDescriptor g_58 = g_batters.descriptor(draw_58, text_58, key_58);
const ScreenDescriptor g_59 = g_pitchers.descriptor(draw_59, text_59, key_59);
const ScreenDescriptor g_76 = g_batters.descriptor(draw_76, text_76, key_76);
const ScreenDescriptor g_77 = g_pitchers.descriptor(draw_77, text_77, key_77);

// Does nothing when there is no screen runner, so the checks that call it also work without a
// display and report through their return value alone.
void message(ProgramState& state, std::string_view a, std::string_view b, std::string_view c) {
    if (state.runner) message_box(runner_of(state).kit, a, b, c, MESSAGE_BOX_WAIT);
}

// The team's source team for a pool player: his league slot code (+54).
bool load_source_team(ProgramState& state, const PlayerRecord& pool, TeamRecord& team) {
    // Undoes the code given by build_player_pool: bit 0x20 is the league and the low five bits the
    // slot, so 0x23 is slot 3 of the second league. It works only with the universe the pool was
    // built from. NO_TEAM is refused before it can be read as a code.
    if (!state.universe || pool.team_code == NO_TEAM) return false;
    const LeagueRecord& league = state.universe->league[(pool.team_code & 0x20) ? 1 : 0];
    const int slot = pool.team_code & 0x1F;
    if (slot >= LEAGUE_TEAMS || league.team_stems[slot].empty()) return false;
    // team_is_loaded judges by the record alone, so it is zeroed first to keep old contents from
    // passing as a loaded team.
    std::memset(&team, 0, sizeof team);
    load_team(state, league.team_stems[slot].view(), team);
    return team_is_loaded(team);
}

// A pool record does not hold the slot its player came from, so he is found by last and first
// name. If two players share both, the lower slot wins.
int find_by_name(const TeamRecord& team, const PlayerRecord& pool) {
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        const PlayerRecord& p = team.block[BLOCK_HISTORICAL].player[s];
        if (player_slot_used(p) && same_name(p.last_name.view(), pool.last_name.view()) &&
            same_name(p.first_name.view(), pool.first_name.view()))
            return s;
    }
    return NONE;
}

// Copies the five records of the pool player into the slot; false when his
// source team no longer holds him.
bool copy_five(ProgramState& state, TeamRecord& team, const PlayerRecord& pool, int slot) {
    // All checks come before the first write, so a false result leaves the team as it was.
    auto source = std::make_unique<TeamRecord>();
    if (!load_source_team(state, pool, *source)) return false;
    const int from = find_by_name(*source, pool);
    if (from == NONE) return false;
    // A player has the same slot number in every block, so all five records move together. Each
    // then takes the receiving team's code in place of the league slot code from the source.
    for (int b = 0; b < 5; ++b) {
        team.block[b].player[slot] = source->block[b].player[from];
        team.block[b].player[slot].team_code = team.team_code;
    }
    return true;
}

// A pool entry is in use when its stem is set and either its team file can be read or a league
// lists the stem. An entry whose team is gone from both counts as free and may be overwritten.
bool entry_taken(ProgramState& state, const UniverseRecord& u, int k) {
    const FixedStr<9>& stem = u.team_pool[k];
    if (stem.empty()) return false;
    if (read_pool_team(state, stem.view(), nullptr)) return true;
    for (const LeagueRecord& l : u.league)
        for (const FixedStr<9>& s : l.team_stems)
            if (!s.empty() && same_name(s.view(), stem.view())) return true;
    return false;
}

// The lowest number whose text is no pool stem, no league stem and no team
// file of the universe.
std::string free_stem(ProgramState& state, const UniverseRecord& u) {
    // Tries "0", "1", "2" and so on; with 0 and 1 in use the answer is "2". All pool stems are
    // compared, even those entry_taken calls free, so no two entries get the same name.
    for (int n = 0;; ++n) {
        const std::string stem = std::to_string(n);
        bool used = read_pool_team(state, stem, nullptr);
        for (const FixedStr<9>& s : u.team_pool) used = used || same_name(s.view(), stem);
        for (const LeagueRecord& l : u.league)
            for (const FixedStr<9>& s : l.team_stems) used = used || same_name(s.view(), stem);
        if (!used) return stem;
    }
}

}  // namespace

TeamBuildWork& team_build_work(ProgramState& state) { return state.screens.get<TeamBuildWork>(); }

const ScreenDescriptor& create_batters_screen() { return g_58; }
const ScreenDescriptor& create_pitchers_screen() { return g_59; }
const ScreenDescriptor& add_batters_screen() { return g_76; }
const ScreenDescriptor& add_pitchers_screen() { return g_77; }

bool team_pool_full(ProgramState& state, const UniverseRecord& universe) {
    for (int k = 0; k < TEAM_POOL_SIZE; ++k)
        if (!entry_taken(state, universe, k)) return false;
    return true;
}

// Gives the team the first free pool entry and a new file stem, then writes it. Returns false
// without touching the team when no universe is loaded or the pool is full.
bool add_team_to_pool(ProgramState& state, TeamRecord& team) {
    if (!state.universe) return false;
    UniverseRecord& u = *state.universe;
    int k = 0;
    while (k < TEAM_POOL_SIZE && entry_taken(state, u, k)) ++k;
    if (k == TEAM_POOL_SIZE) return false;
    const std::string stem = free_stem(state, u);
    // The stem and universe code are set before save_team so that the written record already holds
    // them.
    team.stem.set(stem);
    team.universe_code = u.abbreviation;
    u.team_pool[k].set(stem);
    save_team(state, team);
    return true;
}

// Checks the roster and fills in what follows from it: reserve list, lineups and pitching staff.
// Returns 0 before changing anything if a minimum is missed, otherwise 1. Presets for colours,
// stadium and era are applied to a new team only, so an existing one keeps its own.
int finish_new_team(ProgramState& state, TeamRecord& team, bool new_team) {
    const TeamBuildWork& w = team_build_work(state);
    if (count_named(team, false) < w.min_batters) {
        message(state, "THIS TEAM DOES NOT HAVE", "ENOUGH BATTERS. PLEASE,", "FILL OUT THE ROSTER.");
        return 0;
    }
    if (count_named(team, true) < w.min_pitchers) {
        message(state, "THIS TEAM DOES NOT HAVE", "ENOUGH PITCHERS. PLEASE,", "FILL OUT THE ROSTER.");
        return 0;
    }
    if (new_team) {
        apply_shirt_colour_preset(team, 0);
        apply_cap_colour_preset(team, 0);
        team.stadium.set("FENWAY");
        // The era comes from the home universe's year noted at the start, not from the source that
        // happens to be loaded.
        team.era_class = static_cast<u8>(era_of_year(w.home_year));
        team.league = 255;
        team.division = 255;
    }
    // The extra players: the pitchers after the tenth, then the batters
    // after the fifteenth, in slot order.
    std::memset(team.reserve_list, NONE, sizeof team.reserve_list);
    // Counts entries over both passes, and at most 15 are written. With 12 pitchers in slots 0 to
    // 11 and 17 batters in 16 to 32, the list is 10, 11, 31, 32 and the rest stays NONE.
    int listed = 0;
    for (bool pitchers : {true, false}) {
        int seen = 0;
        for (int s = 0; s < TEAM_PLAYERS && listed < 15; ++s) {
            const PlayerRecord& p = team.block[BLOCK_HISTORICAL].player[s];
            if (!(pitchers ? is_pitcher(p) : is_batter(p))) continue;
            if (++seen > (pitchers ? 10 : 15)) team.reserve_list[listed++] = static_cast<u8>(s);
        }
    }
    if (state.universe) {
        for (int hand = 0; hand < 2; ++hand) {
            // Both hands have their lineups picked and ordered before the designated hitter
            // lineups are brought into line with them. Without a universe this whole part is
            // skipped and the function still succeeds.
            pick_lineup_for_hand(*state.universe, team, hand);
            order_batting_lineup(*state.universe, team, hand);
        }
        set_pitching_staff(team);
        sync_dh_lineups(*state.universe, team);
    }
    return 1;
}

// Collects the used pitchers or batters of every league team that loads. League slots without a
// stem and teams that fail to load are passed over, and no universe gives an empty pool.
std::vector<PlayerRecord> build_player_pool(ProgramState& state, bool pitchers) {
    std::vector<PlayerRecord> pool;
    if (!state.universe) return pool;
    auto t = std::make_unique<TeamRecord>();
    for (int league = 0; league < 2; ++league)
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
            const FixedStr<9>& stem = state.universe->league[league].team_stems[slot];
            if (stem.empty()) continue;
            std::memset(t.get(), 0, sizeof *t);
            load_team(state, stem.view(), *t);
            if (!team_is_loaded(*t)) continue;
            for (const PlayerRecord& p : t->block[BLOCK_HISTORICAL].player) {
                if (!(pitchers ? is_pitcher(p) : is_batter(p))) continue;
                // The copy's own team code is replaced so that load_source_team can find the file
                // again: league 1, slot 3 becomes 0x23. The slot has five bits, so a league must
                // have no more than 32 teams.
                pool.push_back(p);
                // The team is found again by its league slot.
                pool.back().team_code = static_cast<u8>((league ? 0x20 : 0) | slot);
            }
        }
    // Batters by position, then by name; pitchers by name.
    std::stable_sort(pool.begin(), pool.end(), [pitchers](const PlayerRecord& a, const PlayerRecord& b) {
        // Names decide only between equal positions. Pitchers all have position 0, so for them the
        // names alone count.
        if (!pitchers && a.position != b.position) return a.position < b.position;
        const int last = upper_compare(a.last_name.view(), b.last_name.view());
        if (last != 0) return last < 0;
        return upper_compare(a.first_name.view(), b.first_name.view()) < 0;
    });
    return pool;
}

// Moves empty slots to the end of each group without changing the order of the players or mixing
// the groups. One pass carries a gap upward by swaps with the next slot; gaps side by side need
// more, and as many passes as slots is enough for any arrangement. Swapping in all blocks keeps
// each player's records at one slot number.
void compact_team_players(TeamRecord& team) {
    for (auto [from, to] : {std::pair{0, 16}, std::pair{16, 40}})
        for (int pass = from; pass < to; ++pass)
            for (int s = from; s + 1 < to; ++s) {
                if (player_slot_used(team.block[BLOCK_HISTORICAL].player[s]) ||
                    !player_slot_used(team.block[BLOCK_HISTORICAL].player[s + 1]))
                    continue;
                for (PlayerBlock& b : team.block) std::swap(b.player[s], b.player[s + 1]);
            }
}

// Clears the slot in every block and closes the gap, so later players of the same group move down
// one. Slot numbers noted before the call may no longer fit.
void remove_team_player(TeamRecord& team, int slot) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return;
    for (PlayerBlock& b : team.block) {
        b.player[slot].last_name.c[0] = '\0';
        b.player[slot].team_code = NO_TEAM;
    }
    compact_team_players(team);
}

// For a team whose slots may still shift: the player can end up lower than the slot asked for.
// Copied to slot 9 of an otherwise empty team, he finishes in slot 0.
bool copy_pool_player_into_slot(ProgramState& state, TeamRecord& team, const PlayerRecord& pool, int slot) {
    if (slot < 0 || slot >= TEAM_PLAYERS || !copy_five(state, team, pool, slot)) return false;
    compact_team_players(team);
    return true;
}

// Adds to an existing team without compacting it, so that slots named in the lineups keep their
// players. A real slot is overwritten in place, and NONE means the lowest empty one. Returns false
// when the team is full or the source no longer has the player.
bool add_pool_player(ProgramState& state, TeamRecord& team, const PlayerRecord& pool, int slot) {
    const bool empty_row = slot == NONE;
    if (empty_row) {
        slot = 0;
        while (slot < TEAM_PLAYERS && player_slot_used(team.block[BLOCK_HISTORICAL].player[slot])) ++slot;
        if (slot == TEAM_PLAYERS) return false;
    }
    if (!copy_five(state, team, pool, slot)) return false;
    // A player on an empty row joins the extra-player list while it has room.
    if (empty_row)
        for (u8& entry : team.reserve_list)
            if (entry == NONE) {
                entry = static_cast<u8>(slot);
                break;
            }
    return true;
}

// Puts the source away as load_source does, then loads the home universe and drops the pools. It
// also works when already at home, where it saves and reads the universe again.
void return_to_home_universe(ProgramState& state) {
    TeamBuildWork& w = team_build_work(state);
    if (state.universe) {
        state.universe->gm_challenge = w.source_gm;
        if (w.source_on_cd) {
            state.universe->gm_challenge = 0;
            state.universe.reset();
        } else {
            save_universe(state);
        }
    }
    if (!w.home.empty()) state.system->current_universe.set(w.home);
    load_universe(state);
    w.source_on_cd = false;
    state.source_on_cd = false;
    // At home the universe's own value and the home value are the same, so the next change of
    // universe restores the right one.
    w.source_gm = w.home_gm;
    drop_pools(w);
}

namespace {

int count_named_of(const TeamRecord& t, bool pitchers) { return count_named(t, pitchers); }

// With the team changed since it was taken: "yes" keeps it when it passes
// the roster check (256 when it does not), "no" (or leaving the question)
// brings back the team as it was. 0x4000 when the question is done with.
int save_question(ProgramState& state) {
    TeamBuildWork& w = team_build_work(state);
    TeamRecord& team = *state.user_team;
    // A comparison of the whole records byte by byte finds any change, so an untouched team is
    // neither asked about nor saved.
    if (!w.backup || std::memcmp(&team, w.backup.get(), sizeof team) == 0) return RESULT_STAY;
    const int answer = ask_yes_no(state, "DO YOU WISH TO SAVE THE CURRENT", "TEAM AS IT NOW EXISTS?", "");
    if (answer != RESULT_DONE) {
        team = *w.backup;
        return RESULT_STAY;
    }
    // The roster check fails before it changes anything, so the team stays as the user left it and
    // can be edited further.
    if (!finish_new_team(state, team, false)) return RESULT_DONE;
    // The players new to the team take their places before it is written.
    if (state.universe) place_new_player_in_lineup(*state.universe, team);
    // The backup is then set to the saved team, so asking again without new changes finds nothing
    // to save.
    save_team(state, team);
    *w.backup = team;
    return RESULT_STAY;
}

// Starts with a fresh work record and must run before any source is loaded, because the name,
// gm_challenge and year are taken from the universe that is current now and count as home from
// then on.
void begin_work(ProgramState& state, bool adding) {
    TeamBuildWork& w = state.screens.fresh<TeamBuildWork>();
    w.adding = adding;
    w.home = current_universe_name(state);
    w.home_gm = w.source_gm = state.universe ? state.universe->gm_challenge : 0;
    w.home_year = state.universe ? state.universe->era_year.get() : 0;
}

}  // namespace

// Checks for disk space and a free pool entry before the work starts, then moves between the
// batting and pitching screens until one returns something other than RESULT_DONE. The team
// reaches the pool through create_done, not from here.
int create_team(ProgramState& state) {
    begin_work(state, false);
    TeamBuildWork& w = team_build_work(state);
    w.min_batters = 15;
    w.min_pitchers = 10;
    if (!enough_disk_space(state, NEW_TEAM_BYTES)) {
        message(state, "YOU DO NOT HAVE ENOUGH HARD DISK", "SPACE TO DO THIS.", "");
        return RESULT_STAY;
    }
    if (!state.universe || team_pool_full(state, *state.universe)) {
        message(state, "THERE IS NO MORE SLOTS", "AVAILABLE FOR MORE TEAMS", "IN THIS UNIVERSE.");
        return RESULT_STAY;
    }
    w.new_team = std::make_unique<TeamRecord>();
    make_new_team(*w.new_team);
    // The new team stands in no league slot.
    w.new_team->team_code = NO_TEAM;
    int result = run_screen(runner_of(state), CREATE_BATTERS_SCREEN);
    while (result == RESULT_DONE) {
        result = run_screen(runner_of(state), CREATE_PITCHERS_SCREEN);
        if (result == RESULT_DONE) result = run_screen(runner_of(state), CREATE_BATTERS_SCREEN);
    }
    // Begins the work record anew, which lets go of the new team and the cached pools.
    state.screens.fresh<TeamBuildWork>();
    return result == RESULT_NO ? RESULT_STAY : result;
}

// Edits the loaded team in place and keeps a copy to go back to. After the screens are left
// save_question decides between the two, and a roster it refuses brings the user back to the
// batting screen.
int enter_add_batter(ProgramState& state) {
    begin_work(state, true);
    TeamBuildWork& w = team_build_work(state);
    TeamRecord& team = *state.user_team;
    w.backup = std::make_unique<TeamRecord>(team);
    // A team that started short of 15 batters or 10 pitchers need only keep its starting number,
    // so it can still be saved.
    w.min_batters = std::min(count_named(team, false), 15);
    w.min_pitchers = std::min(count_named(team, true), 10);
    int result = RESULT_DONE;
    for (;;) {
        result = run_screen(runner_of(state), ADD_BATTERS_SCREEN);
        while (result == RESULT_DONE) {
            result = run_screen(runner_of(state), ADD_PITCHERS_SCREEN);
            if (result == RESULT_DONE) result = run_screen(runner_of(state), ADD_BATTERS_SCREEN);
        }
        // A refused roster runs the screens again.
        if (save_question(state) != RESULT_DONE) break;
    }
    state.screens.fresh<TeamBuildWork>();
    return result;
}

}  // namespace vb
