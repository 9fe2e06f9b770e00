/*
 * Gives the Manager screens their shared pieces: access to the edited team and its statistics
 * block, cell texts of player rows, the pressed look of a chosen element, the RESTORE copy and the
 * handling of common keys. A screen passes its events to manager_key_event, then acts on the
 * CommonEvent that comes back: handled says whether to act, result whether to leave, new_team
 * whether to take a new RESTORE copy. The edited team lives in the program state, so edits show at
 * once in whatever reads it, while bring_into_line_and_save writes them out.
 */
#include "main/manager/manager_common.h"

#include <cctype>

#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/elements.h"
#include "generic/files.h"
#include "generic/stats.h"
#include "generic/valtext.h"
#include "main/engine/lineup.h"
#include "main/engine/dhsets.h"
#include "main/shell/cards.h"
#include "main/shell/choosers.h"
#include "main/shell/print.h"

namespace vb {

TeamRecord& edited_team(ProgramState& state) { return *state.user_team; }

// Without a runner the historical view is taken. The career view also falls back to the historical
// block unless a universe is loaded with gm_challenge equal to 1.
const PlayerBlock& shown_block(ProgramState& state, const TeamRecord& team) {
    const int view = state.runner ? state.runner->runner().stat_view : STAT_VIEW_HISTORICAL;
    if (view == STAT_VIEW_SIMULATED) return team.block[BLOCK_SIMULATED];
    if (view == STAT_VIEW_CAREER && state.universe && state.universe->gm_challenge == 1) return team.block[BLOCK_CAREER];
    return team.block[BLOCK_HISTORICAL];
}

int team_dh_rule(ProgramState& state, const TeamRecord& team) {
    return state.universe ? league_uses_dh(*state.universe, team) : 0;
}

// The std::string owns its characters, so the text outlives the local buffer; the helpers below
// work the same way.
std::string player_name_text(const PlayerRecord& p) {
    TextBuffer<40> b;
    name_text(p, b);
    return std::string(b.view());
}

std::string player_condition_text(const PlayerRecord& c, bool dash_when_fit) {
    // Zero is answered here and never reaches condition_text; the caller picks "-" or "0" for it.
    if (c.condition == 0) return dash_when_fit ? "-" : "0";
    TextBuffer<> b;
    condition_text(c, b);
    return std::string(b.view());
}

namespace {
std::string number(std::uint32_t v) {
    TextBuffer<> b;
    number_text(v, b);
    return std::string(b.view());
}
// v is a whole number holding the decimals as its last digits: with one decimal, 1832 stands for
// 183.2.
std::string fixed(std::uint32_t v, int decimals) {
    TextBuffer<> b;
    fixed_point_text(v, decimals, b);
    return std::string(b.view());
}
std::string position(int code) {
    TextBuffer<> b;
    position_text(code, b);
    return std::string(b.view());
}
std::string hand(int code) {
    TextBuffer<> b;
    bats_throws_text(code, b);
    return std::string(b.view());
}
}  // namespace

// Only the condition comes from c; the other columns read p, so a caller can show one block's
// statistics beside another block's condition. split matters to column 4 alone, and an unknown
// column gives an empty text.
std::string batter_column(const PlayerRecord& p, const PlayerRecord& c, int column, int split) {
    switch (column) {
        case 0: return player_name_text(p);
        case 1: return player_condition_text(c, false);
        case 2: return position(p.position);
        case 3: return hand(player_bats(p) == 2 ? 2 : player_bats(p));
        case 4: return fixed(batting_average(p, split), 3);
        case 5: return number(home_runs(p, 2));
        case 6: return number(p.stolen_bases);
        case 7: return number(at_bats(p, 2));
        default: return {};
    }
}

std::string pitcher_column(const PlayerRecord& p, const PlayerRecord& c, int column) {
    switch (column) {
        case 0: return player_name_text(p);
        case 1: return player_condition_text(c, false);
        case 2: return hand(player_throws(p));
        case 3: {
            // Tenths whose digit counts thirds: one decimal of the innings.
            return fixed(p.innings, 1);
        }
        case 4: return fixed(earned_run_average(p, 2), 2);
        case 5: {
            TextBuffer<> b;
            won_lost_text(p.wins, p.losses, b);
            return std::string(b.view());
        }
        case 6: return number(p.saves);
        case 7: return number(pitcher_strikeouts(p, 2));
        case 8: return number(walks_allowed(p, 2));
        case 9: return number(p.endurance);
        default: return {};
    }
}

std::string team_title(const TeamRecord& team) {
    std::string s(team.name.view());
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // step through unsigned char.
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

TextStyle row_style(bool greyed) { return TextStyle{0, static_cast<u8>(greyed ? 8 : 6), NO_SHADOW, ALIGN_LEFT, 0}; }
TextStyle title_style() { return TextStyle{1, 6, 0, ALIGN_CENTRE, 0}; }

// The record is allocated on the first call and overwritten by later ones, so a new copy replaces
// the old.
void RestoreCopy::take(const TeamRecord& team) {
    if (!copy) copy = std::make_unique<TeamRecord>();
    *copy = team;
}

// Without a copy the team stays as it is. The copy is kept, so RESTORE can be used again.
void RestoreCopy::restore(TeamRecord& team) const {
    if (copy) team = *copy;
}

void draw_elements_with_choice(Kit& kit, int last, int choice) {
    for (int e = 0; e <= last; ++e) {
        if (e == choice) {
            draw_element_pressed(kit, e);
        } else {
            draw_element(kit, e);
        }
    }
}

// When e is already the choice it is drawn plain and then pressed, so it ends up pressed.
void move_choice(Kit& kit, int& choice, int e) {
    if (choice != NO_ELEMENT) draw_element(kit, choice);
    choice = e;
    draw_element_pressed(kit, e);
}

bool choose_or_take_back(Kit& kit, int& choice, int e) {
    if (choice == NO_ELEMENT) {
        move_choice(kit, choice, e);
        return true;
    }
    if (choice == e) {
        choice = NO_ELEMENT;
        draw_element(kit, e);
        return true;
    }
    // Nothing has changed here: the caller makes the exchange and clears the choice itself.
    return false;
}

void bring_into_line_and_save(ProgramState& state) {
    TeamRecord& t = edited_team(state);
    // The sets are synchronised before saving so that the saved team includes them; without a
    // universe there is no league to follow and the team is saved as it is.
    if (state.universe) sync_dh_lineups(*state.universe, t);
    save_team(state, t);
}

CommonEvent manager_key_event(ProgramState& state, int event, const ScreenKeys& keys, int screen, int print_code,
                              int player, unsigned shared) {
    CommonEvent out;
    int code = event;
    // A right click skips the shell and shares the player card case with 571.
    if (event != EVENT_RIGHT_CLICK) {
        const KeyStep step = screen_key_shell(state, event, keys);
        if (step.done) {
            // The shell stays (having drawn the screen again where it had to)
            // or passes on a menu command that leaves.
            out.handled = !(step.code & RESULT_STAY);
            out.result = step.code;
            return out;
        }
        // Bit 0 of shared stands for 571, so 576 tests bit 5. The held button is checked first
        // because it has no bit in the mask.
        if (step.code == EVENT_BUTTON_HELD || !(shared >> (step.code - 571) & 1u)) {
            out.own = step.code;
            return out;
        }
        code = step.code;
    }
    out.handled = true;
    switch (code) {
        case EVENT_RIGHT_CLICK:
        case 571: {
            // An element without a player counts as handled, with nothing to draw again.
            if (player < 0 || player >= TEAM_PLAYERS) return out;
            const int card = show_player_card(state, edited_team(state), player);
            // Below 128 and without the stay bit, the value is a command that leaves, so it is
            // passed on without a redraw.
            if (!(card & RESULT_STAY) && card < 128) {
                out.result = card;
                return out;
            }
            out.redraw = true;
            return out;
        }
        case 575: {
            std::string name;
            const int asked = ask_print_destination(state, name);
            // The screen is drawn again before it is printed: the printer
            // renders the current screen's elements.
            redraw_current_screen(*state.runner, screen, 2);
            if (asked == RESULT_DONE) {
                print_screen_text(state, print_code, name);
            } else if (!(asked & RESULT_STAY) && asked < 128) {
                out.result = asked;
            }
            // redraw stays false, since the screen was already drawn again above.
            return out;
        }
        case 576: {
            // The team on the screen is brought into line and saved before
            // another one is loaded over it.
            bring_into_line_and_save(state);
            const int chosen = choose_team(state, "CHOOSE A TEAM");
            if (chosen == RESULT_DONE) {
                // The caller must now replace its RESTORE copy, or RESTORE would put the previous
                // team's record over this one.
                out.new_team = true;
            } else if (!(chosen & RESULT_STAY) && chosen < 128) {
                out.result = chosen;
                return out;
            }
            out.redraw = true;
            return out;
        }
        default:  // 572-574: another statistics view
            out.redraw = true;
            return out;
    }
}

void draw_statistics_menu_bar(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    // -1 has every bit set, so no Opt item is masked out; the mask has to be in place before the
    // bar is drawn.
    mask_menu_items(r.menus, -1);
    draw_menu_bar(r.kit, state);
}

}  // namespace vb
