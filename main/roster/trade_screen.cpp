// Screen 57: the trade of up to three players of one team for up to three of
// another. Both teams come from their files; both sides must accept; the
// result is tested against the roster limits before the players change
// teams. Leaving the screen saves both teams.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/msgbox.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/valtext.h"
#include "main/manager/layout.h"
#include "main/manager/manager_common.h"
#include "main/roster/roster_screens.h"
#include "main/roster/trades.h"
#include "main/shell/cards.h"
#include "main/shell/choosers.h"
#include "main/shell/mainmenu.h"
#include "main/shell/notbuilt.h"
#include "main/shell/print.h"
#include "main/shell/shell.h"
#include "platform/platform.h"

namespace vb {

namespace {

// Keeps two whole teams in memory, collects up to three player slots of each as an offer and
// exchanges them once both sides have accepted. TradeWork is the shared state: clicks change it,
// and refresh builds the lists from it again and draws. run_trades loads the teams and marks the
// work open before the screen runs, and the handlers use the teams only while it is open. A trade
// is written to the files at once; leave writes both teams again, so a new way out of the screen
// has to go through it.
constexpr u8 NONE = 255;
constexpr int LIST_ROWS = 10;
constexpr int FIRST_LIST = 6;    // rows 6..15, then 16..25
constexpr int ACCEPT_FIRST = 26;
constexpr int REJECT = 27;
constexpr int ACCEPT_SECOND = 28;
constexpr int SWITCH_VIEW = 29;
constexpr int RESTORE = 30;
constexpr int FIRST_NAME = 31;
constexpr int SECOND_NAME = 36;
constexpr int LAST_ELEMENT = 38;
constexpr int BAR_TOP = 277;
constexpr int BAR_BOTTOM = 390;
constexpr std::array<int, 2> BAR_X = {280, 593};

// chosen holds player slots, with 255 for a free place, while place is an element number from 0 to
// 5. team is what the trades change; copy is set only at loading and is what RESTORE goes back to.
// first is the list index at the top of each window.
struct TradeWork {
    bool open = false;
    std::array<std::unique_ptr<TeamRecord>, 2> team;
    std::array<std::unique_ptr<TeamRecord>, 2> copy;
    std::array<TradeChoice, 2> chosen = {NO_TRADE_CHOICE, NO_TRADE_CHOICE};
    std::array<bool, 2> accepted{};
    bool pitchers = false;
    std::array<PlayerList, 2> list{};
    std::array<int, 2> count{};
    std::array<int, 2> first{};
    std::array<int, 2> percent{};
    int place = NO_ELEMENT;  // a chosen place selected for a swap
};
TradeWork& work_of(ProgramState& state) { return state.screens.get<TradeWork>(); }

// Left list, right list: rows of four cells, name and three figures.
ScreenLayout make_layout() {
    ScreenLayout l(0);
    // The adding order fixes the element numbers that player_of and the constants count on: three
    // places for each side first (0-5), then ten rows for each side (6-25).
    for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? 20 : 333;
        for (int k = 0; k < 3; ++k) l.row(104 + 18 * k, x, 258, 16, {x + 150, x + 190, x + 230});
    }
    for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? 20 : 333;
        for (int k = 0; k < LIST_ROWS; ++k) l.row(262 + 14 * k, x, 258, 13, {x + 150, x + 190, x + 230});
    }
    l.button(176, 20, 140);   // 26 ACCEPT
    l.button(176, 250, 140);  // 27 REJECT
    l.button(176, 480, 140);  // 28 ACCEPT
    l.button(420, 120, 180);  // 29 SEE PITCHERS
    l.button(420, 340, 180);  // 30 RESTORE
    // 31 the first team's name, 32..34 its list's headings; 35 the first
    // heading of the second list, 36 the second team's name, 37 and 38 its
    // other two headings.
    l.field(74, 20, 258, 20);
    for (int k = 0; k < 3; ++k) l.field(240, 170 + 40 * k, 40, 18);
    l.field(240, 483, 40, 18);
    l.field(74, 333, 258, 20);
    // Only the first heading of the second list comes before the team's name, so k starts at 1 for
    // the other two, at x 523 and 563.
    for (int k = 1; k < 3; ++k) l.field(240, 483 + 40 * k, 40, 18);
    return l;
}

const ScreenLayout g_layout = make_layout();

// The team file of a team code: its stem in its league's slot, or "".
std::string stem_of(ProgramState& state, u8 code) {
    if (!state.universe || cache_slot_of(code) < 0) return {};
    return state.universe->league[team_in_league_b(code) ? 1 : 0].team_stems[team_slot_of(code)].str();
}

void rebuild(TradeWork& w) {
    for (std::size_t t = 0; t < 2; ++t) {
        w.count[t] = w.pitchers ? list_pitchers(*w.team[t], w.list[t], 1) : list_batters(*w.team[t], w.list[t], 1);
        // A list can have shrunk since the last drawing, after a trade or a change of view, so the
        // window is moved back: 13 players allow a first of 0 to 3, and 7 players only 0.
        w.first[t] = std::clamp(w.first[t], 0, std::max(0, w.count[t] - LIST_ROWS));
    }
}

// Reads the two team codes from the system record, so they must be set before the call. A failure
// can leave w half filled, and success does not set open; both are left to the caller.
bool load_trade_teams(ProgramState& state, TradeWork& w) {
    for (std::size_t t = 0; t < 2; ++t) {
        const std::string stem = stem_of(state, state.system->trade_teams[t]);
        if (stem.empty()) return false;
        w.team[t] = std::make_unique<TeamRecord>();
        load_team(state, stem, *w.team[t]);
        if (!team_is_loaded(*w.team[t])) return false;
        w.copy[t] = std::make_unique<TeamRecord>(*w.team[t]);
    }
    w.chosen = {NO_TRADE_CHOICE, NO_TRADE_CHOICE};
    w.accepted = {false, false};
    w.pitchers = false;
    w.first = {0, 0};
    w.place = NO_ELEMENT;
    rebuild(w);
    return true;
}

// Both teams to their files; the user's team buffer follows them, so the
// shut-down's save of it keeps what was traded.
void save_both(ProgramState& state, TradeWork& w) {
    for (const auto& t : w.team)
        if (t) save_team(state, *t);
    reload_user_team(state);
}

u8 list_player(const TradeWork& w, int side, int row) {
    const int i = w.first[static_cast<std::size_t>(side)] + row;
    return i < w.count[static_cast<std::size_t>(side)] ? w.list[static_cast<std::size_t>(side)][static_cast<std::size_t>(i)] : NONE;
}

// The player slot an element shows (chosen places and list rows), with its
// side; 255 for none.
u8 player_of(const TradeWork& w, int e, int& side) {
    if (e >= 0 && e < 6) {
        side = e / 3;
        return w.chosen[static_cast<std::size_t>(side)][static_cast<std::size_t>(e % 3)];
    }
    if (e >= FIRST_LIST && e < FIRST_LIST + 2 * LIST_ROWS) {
        // Element 17 is 11 rows into the two lists, which gives side 1, row 1. In the same way
        // element 4 above is side 1, place 1.
        side = (e - FIRST_LIST) / LIST_ROWS;
        return list_player(w, side, (e - FIRST_LIST) % LIST_ROWS);
    }
    side = 0;
    return NONE;
}

void draw_bars(ProgramState& state, TradeWork& w) {
    for (std::size_t t = 0; t < 2; ++t)
        draw_scroll_bar(state.runner->kit, BAR_TOP, BAR_BOTTOM, BAR_X[t], LIST_ROWS, w.count[t], w.first[t]);
}

void draw_elements(ProgramState& state, TradeWork& w) {
    Kit& kit = state.runner->kit;
    for (int e = 0; e <= LAST_ELEMENT; ++e) {
        const bool pressed = e == w.place || (e == ACCEPT_FIRST && w.accepted[0]) || (e == ACCEPT_SECOND && w.accepted[1]);
        if (pressed) draw_element_pressed(kit, e);
        else draw_element(kit, e);
    }
    draw_bars(state, w);
}

void enter_trade_screen(ProgramState& state) {
    TradeWork& w = work_of(state);
    // The teams are loaded only when the work is not open yet, so coming in again keeps the offer
    // and the trades made. If loading fails, no elements are drawn and the next event leaves with
    // RESULT_NO.
    if (!w.open) w.open = load_trade_teams(state, w);
    load_screen_picture(*state.runner, 60);
    draw_statistics_menu_bar(state);
    if (w.open) draw_elements(state, w);
}

void redraw(ProgramState& state) {
    TradeWork& w = work_of(state);
    w.place = NO_ELEMENT;
    redraw_current_screen(*state.runner, TRADE_SCREEN, 2);
}

void refresh(ProgramState& state, TradeWork& w) {
    rebuild(w);
    draw_elements(state, w);
    state.runner->kit.screen().present_screen();
}

std::string figure(ProgramState& state, const TeamRecord& team, u8 slot, int cell) {
    const PlayerRecord& shown = shown_block(state, team).player[slot];
    // The position comes from the historical block whatever statistics are shown. It decides the
    // kind of figures, not w.pitchers, so a chosen pitcher keeps pitching figures while the lists
    // show batters.
    const PlayerRecord& cond = team.block[BLOCK_HISTORICAL].player[slot];
    if (cell == 0) return player_name_text(shown);
    if (cond.position == POS_P) return pitcher_column(shown, cond, cell == 1 ? 2 : cell == 2 ? 4 : 9);
    if (cell == 1) {
        TextBuffer<> b;
        position_text(cond.position, b);
        return std::string(b.view());
    }
    return batter_column(shown, cond, cell == 2 ? 4 : 5, 2);
}

void trade_text(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    TradeWork& w = work_of(state);
    style = title_style();
    // A team pointer may be null until loading has succeeded, and the cases below dereference
    // both.
    if (!w.open) return;
    static constexpr std::array<const char*, 3> kBatterHeads = {"POS", "AVG", "HR"};
    static constexpr std::array<const char*, 3> kPitcherHeads = {"T", "ERA", "END"};
    const auto& heads = w.pitchers ? kPitcherHeads : kBatterHeads;
    switch (e) {
        case ACCEPT_FIRST: text = "ACCEPT " + w.team[0]->abbreviation.str(); return;
        case REJECT: text = "REJECT"; return;
        case ACCEPT_SECOND: text = "ACCEPT " + w.team[1]->abbreviation.str(); return;
        case SWITCH_VIEW: text = w.pitchers ? "SEE BATTERS" : "SEE PITCHERS"; return;
        case RESTORE: text = "RESTORE"; return;
        case FIRST_NAME: text = team_title(*w.team[0]); return;
        case SECOND_NAME: text = team_title(*w.team[1]); return;
        case 32: case 33: case 34: text = heads[static_cast<std::size_t>(e - 32)]; return;
        case 35: text = heads[0]; return;
        // Element 36 is the team's name, which lies between the headings, so 37 and 38 stand for
        // heads 1 and 2.
        case 37: case 38: text = heads[static_cast<std::size_t>(e - 36)]; return;
        default: break;
    }
    int side = 0;
    const u8 p = player_of(w, e, side);
    if (p == NONE) return;
    style = row_style(false);
    text = figure(state, *w.team[static_cast<std::size_t>(side)], p, cell);
}

void choose_player(TradeWork& w, int side, u8 slot) {
    TradeChoice& c = w.chosen[static_cast<std::size_t>(side)];
    // A player already offered is not taken twice, and when all three places are filled a further
    // one is dropped without a message.
    for (const u8 p : c)
        if (p == slot) return;
    for (u8& p : c) {
        if (p != NONE) continue;
        p = slot;
        break;
    }
}

void order_both(TradeWork& w) {
    for (std::size_t t = 0; t < 2; ++t) order_trade_choice(*w.team[t], w.chosen[t]);
}

// Both sides have accepted: the limits, then the exchange.
void try_trade(ProgramState& state, TradeWork& w) {
    const TradeLimit limit = check_trade_limits(*w.team[0], *w.team[1], w.chosen[0], w.chosen[1]);
    // Both acceptances end here whatever the outcome. When a limit is broken the offer itself
    // stays, so that it can be changed and accepted again.
    w.accepted = {false, false};
    if (limit != TradeLimit::ok) {
        message_box(state.runner->kit, "THE RESULT OF THIS TRADE", "WOULD PLACE TOO MANY",
                    limit == TradeLimit::too_many_batters ? "BATTERS ON ONE TEAM." : "PITCHERS ON ONE TEAM.",
                    MESSAGE_BOX_WAIT);
        return;
    }
    execute_trade(*w.team[0], *w.team[1], w.chosen[0], w.chosen[1]);
    // The slots may hold other players after the exchange, so the offer is emptied before it is
    // drawn again. w.copy stays as loaded, and RESTORE can still undo this trade.
    w.chosen = {NO_TRADE_CHOICE, NO_TRADE_CHOICE};
    save_both(state, w);
}

int click(ProgramState& state, TradeWork& w, int e) {
    Kit& kit = state.runner->kit;
    if (e == ACCEPT_FIRST || e == ACCEPT_SECOND) {
        w.accepted[e == ACCEPT_FIRST ? 0 : 1] = true;
        if (w.accepted[0] && w.accepted[1]) try_trade(state, w);
        w.place = NO_ELEMENT;
        refresh(state, w);
        return RESULT_STAY;
    }
    if (e == REJECT) {
        w.chosen = {NO_TRADE_CHOICE, NO_TRADE_CHOICE};
        w.accepted = {false, false};
        w.place = NO_ELEMENT;
        refresh(state, w);
        return RESULT_STAY;
    }
    if (e == SWITCH_VIEW) {
        // The offer and the acceptances are kept, so batters and pitchers can be part of one
        // trade. The windows go back to the top because they belong to the other lists.
        w.pitchers = !w.pitchers;
        w.first = {0, 0};
        w.place = NO_ELEMENT;
        refresh(state, w);
        return RESULT_STAY;
    }
    if (e == RESTORE) {
        // This goes back over all trades since the teams were loaded, but only in memory; the
        // files follow at the next save_both, such as the one in leave.
        for (std::size_t t = 0; t < 2; ++t) *w.team[t] = *w.copy[t];
        w.chosen = {NO_TRADE_CHOICE, NO_TRADE_CHOICE};
        w.accepted = {false, false};
        w.place = NO_ELEMENT;
        refresh(state, w);
        return RESULT_STAY;
    }
    int side = 0;
    const u8 p = player_of(w, e, side);
    if (e >= 0 && e < 6) {
        if (p == NONE) return RESULT_STAY;
        // Two places of one chosen list one after the other swap.
        if (w.place != NO_ELEMENT && w.place != e && w.place / 3 == e / 3) {
            std::swap(w.chosen[static_cast<std::size_t>(side)][static_cast<std::size_t>(w.place % 3)],
                      w.chosen[static_cast<std::size_t>(side)][static_cast<std::size_t>(e % 3)]);
            w.place = NO_ELEMENT;
            refresh(state, w);
            return RESULT_STAY;
        }
        // A click on the selected place drops the selection. A click on a filled place of the
        // other side moves it instead of swapping: with 1 selected, 4 fails the test above because
        // 1 / 3 is 0 and 4 / 3 is 1.
        if (w.place == e) {
            w.place = NO_ELEMENT;
            draw_element(kit, e);
        } else {
            move_choice(kit, w.place, e);
        }
        kit.screen().present_screen();
        return RESULT_STAY;
    }
    if (p == NONE) return RESULT_STAY;
    choose_player(w, side, p);
    order_both(w);
    // A changed offer must be accepted anew by both sides.
    w.accepted = {false, false};
    w.place = NO_ELEMENT;
    refresh(state, w);
    return RESULT_STAY;
}

// The save has to come before the fresh work, which throws the teams away. w refers to the
// replaced work, so a caller must return at once and not touch it again.
int leave(ProgramState& state, TradeWork& w, int result) {
    if (w.open) save_both(state, w);
    state.screens.fresh<TradeWork>();
    return result;
}

void scroll(ProgramState& state, TradeWork& w, int side, int command) {
    int selected = NO_ELEMENT;
    const auto s = static_cast<std::size_t>(side);
    scroll_list(state.runner->kit, w.first[s], w.percent[s], command, w.count[s], FIRST_LIST + LIST_ROWS * side,
                LIST_ROWS, BAR_TOP, BAR_BOTTOM, BAR_X[s], selected, 0);
    refresh(state, w);
}

constexpr ScreenKeys kKeys{TRADE_SCREEN, redraw, OPT_PLAYER_INFO | OPT_STAT_VIEWS | OPT_PRINT | OPT_SELECT_TEAM, true,
                           redraw};

}  // namespace

int handle_trade_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    TradeWork& w = work_of(state);
    if (!w.open) return leave(state, w, RESULT_NO);
    const int e = r.runner().current_element;
    if (event == 13) return click(state, w, e);
    if (event == EVENT_RIGHT_CLICK || event == 571) {
        int side = 0;
        const u8 p = player_of(w, e, side);
        if (p == NONE) return RESULT_STAY;
        const int card = show_player_card(state, *w.team[static_cast<std::size_t>(side)], p);
        // A card result below 128 without the RESULT_STAY bit ends this screen too, and the teams
        // are saved on the way; any other result comes back to the trade.
        if (!(card & RESULT_STAY) && card < 128) return leave(state, w, card);
        redraw(state);
        return RESULT_STAY;
    }
    if (is_scroll_command(event) && !is_second_scroll_command(event)) {
        // The current element picks the list: rows 16-25 scroll the second, anything else the
        // first.
        const int side = e >= FIRST_LIST + LIST_ROWS && e < FIRST_LIST + 2 * LIST_ROWS ? 1 : 0;
        scroll(state, w, side, event & 0xFFFF);
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kKeys);
    // Codes without the RESULT_STAY bit go through leave so that the teams are saved. When done is
    // not set, the code is an event for the switch below.
    if (step.done) return step.code & RESULT_STAY ? step.code : leave(state, w, step.code);
    switch (step.code) {
        case EVENT_BUTTON_HELD:
            for (int side = 0; side < 2; ++side) {
                const auto s = static_cast<std::size_t>(side);
                if (handle_scroll_bar_mouse(r.kit, w.first[s], w.percent[s], BAR_X[s], BAR_TOP, BAR_BOTTOM, w.count[s],
                                            LIST_ROWS) == 13) {
                    scroll(state, w, side, r.runner().current_element & 0xFFFF);
                    break;
                }
            }
            return RESULT_STAY;
        case 575: {
            std::string name;
            const int asked = ask_print_destination(state, name);
            redraw(state);
            if (asked == RESULT_DONE) print_screen_text(state, TRADE_SCREEN, name);
            else if (!(asked & RESULT_STAY) && asked < 128) return leave(state, w, asked);
            return RESULT_STAY;
        }
        case 576: {
            // The two teams go to their files before two others are chosen.
            save_both(state, w);
            std::array<u8, 60> picked{};
            const int result = flag_team_players(state, 2, picked, "CHOOSE TWO TEAMS");
            if (result == RESULT_DONE) {
                // load_trade_teams takes its codes from the system record, so the new pair is put
                // there first and the old pair is kept for a refusal.
                const u8 before[2] = {state.system->trade_teams[0], state.system->trade_teams[1]};
                state.system->trade_teams[0] = picked[0];
                state.system->trade_teams[1] = picked[1];
                // Loading into a separate work leaves the present teams and offer whole if the new
                // pair is refused. The load must be tested first, because a failed one may leave
                // the team pointers null.
                TradeWork chosen;
                if (!load_trade_teams(state, chosen) || team_is_computer_managed(*chosen.team[0]) ||
                    team_is_computer_managed(*chosen.team[1])) {
                    shell_message(state, COMPUTER_MANAGED_TEXT, "");
                    state.system->trade_teams[0] = before[0];
                    state.system->trade_teams[1] = before[1];
                } else {
                    w = std::move(chosen);
                    w.open = true;
                }
            } else if (!(result & RESULT_STAY) && result < 128) {
                return leave(state, w, result);
            }
            redraw(state);
            return RESULT_STAY;
        }
        default:  // 572-574: another statistics view
            redraw(state);
            return RESULT_STAY;
    }
}

int run_trades(ProgramState& state) {
    SystemRecord& s = *state.system;
    TradeWork& w = state.screens.fresh<TradeWork>();
    if (!load_trade_teams(state, w)) {
        state.screens.fresh<TradeWork>();
        return RESULT_NO;
    }
    if (team_is_computer_managed(*w.team[0]) || team_is_computer_managed(*w.team[1])) {
        shell_message(state, COMPUTER_MANAGED_TEXT, "");
        // Unlike a failed load, this refusal also clears both codes, so the pair does not stay
        // chosen.
        s.trade_teams[0] = NO_TEAM;
        s.trade_teams[1] = NO_TEAM;
        state.screens.fresh<TradeWork>();
        return RESULT_NO;
    }
    // Set before the screen runs, so that enter_trade_screen does not load the teams a second
    // time.
    w.open = true;
    return run_screen(*state.runner, TRADE_SCREEN);
}

namespace {
// Built from g_layout at start-up, so it must stay below it in this file.
const ScreenDescriptor g_descriptor = g_layout.descriptor(enter_trade_screen, trade_text, handle_trade_screen_key);
}  // namespace

const ScreenDescriptor& trade_screen() { return g_descriptor; }

}  // namespace vb
