#include "main/manager/manager_common.h"

#include <cctype>

#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/stats.h"
#include "generic/valtext.h"
#include "main/engine/lineup.h"
#include "main/shell/help_screen.h"
#include "main/shell/choosers.h"
#include "main/shell/notbuilt.h"

namespace vb {

ManagerLinks& manager_links() {
    static ManagerLinks links;
    return links;
}

TeamRecord& edited_team(ProgramState& state) { return *state.user_team; }

const PlayerBlock& shown_block(ProgramState& state, const TeamRecord& team) {
    const int view = state.runner ? state.runner->runner().stat_view : STAT_VIEW_HISTORICAL;
    if (view == STAT_VIEW_SIMULATED) return team.block[BLOCK_SIMULATED];
    if (view == STAT_VIEW_CAREER && state.universe && state.universe->gm_challenge == 1) return team.block[BLOCK_CAREER];
    return team.block[BLOCK_HISTORICAL];
}

int team_dh_rule(ProgramState& state, const TeamRecord& team) {
    return state.universe ? league_uses_dh(*state.universe, team) : 0;
}

std::string player_name_text(const PlayerRecord& p) {
    TextBuffer<40> b;
    name_text(p, b);
    return std::string(b.view());
}

std::string player_condition_text(const PlayerRecord& c, bool dash_when_fit) {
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
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

TextStyle row_style(bool greyed) { return TextStyle{0, static_cast<u8>(greyed ? 8 : 6), NO_SHADOW, ALIGN_LEFT, 0}; }
TextStyle title_style() { return TextStyle{1, 6, 0, ALIGN_CENTRE, 0}; }

void RestoreCopy::take(const TeamRecord& team) {
    if (!copy) copy = std::make_unique<TeamRecord>();
    *copy = team;
}

void RestoreCopy::restore(TeamRecord& team) const {
    if (copy) team = *copy;
}

CommonEvent manager_common_event(ProgramState& state, int event, int screen, int print_code, int player,
                                 void (*before_team_change)(ProgramState&)) {
    ScreenRunner& r = *state.runner;
    CommonEvent out;
    int code = event;
    bool from_menu = false;
    if (event == 27 || event == EVENT_BUTTON_HELD) {
        code = menu_bar_event(r, event);
        if (code == 0) return out;  // a held button elsewhere: the screen's own
        from_menu = true;
        out.handled = true;
        if (code & RESULT_STAY) {
            out.redraw = true;
            return out;
        }
    }
    return manager_common_code(state, code, from_menu, screen, print_code, player, before_team_change);
}

CommonEvent manager_common_code(ProgramState& state, int code, bool from_menu, int screen, int print_code, int player,
                                void (*before_team_change)(ProgramState&)) {
    CommonEvent out;
    out.handled = from_menu;
    switch (code) {
        case EVENT_RIGHT_CLICK:
        case 571:
            out.handled = true;
            if (player < 0 || player >= TEAM_PLAYERS) return out;
            if (manager_links().show_player_card) {
                const int card = manager_links().show_player_card(state, edited_team(state), player, PLAYER_CARD_OVERLAY);
                if (!(card & RESULT_STAY) && card < 128) {
                    out.result = card;
                    return out;
                }
            } else {
                not_available(state, "player card");
            }
            out.redraw = true;
            return out;
        case 572:
        case 573:
        case 574:
            out.handled = true;
            out.redraw = true;
            return out;
        case 575: {
            out.handled = true;
            if (!manager_links().ask_print_destination || !manager_links().print_screen_text) {
                not_available(state, "printing");
                out.redraw = true;
                return out;
            }
            std::string name;
            const int asked = manager_links().ask_print_destination(state, name);
            // The screen is drawn again before it is printed: the printer
            // renders the current screen's elements.
            redraw_current_screen(*state.runner, screen, 2);
            if (asked == RESULT_DONE) {
                manager_links().print_screen_text(state, print_code, name);
            } else if (!(asked & RESULT_STAY) && asked < 128) {
                out.result = asked;
            }
            return out;
        }
        case 576: {
            out.handled = true;
            // The team on the screen is brought into line and saved before
            // another one is loaded over it.
            if (before_team_change) before_team_change(state);
            const int chosen = choose_team(state, "CHOOSE A TEAM");
            if (chosen == RESULT_DONE) {
                out.new_team = true;
            } else if (!(chosen & RESULT_STAY) && chosen < 128) {
                out.result = chosen;
                return out;
            }
            out.redraw = true;
            return out;
        }
        case RESULT_HELP: {
            out.handled = true;
            const int help = show_help(state, screen);
            if (!(help & RESULT_STAY) && help < 128) {
                out.result = help;
                return out;
            }
            out.redraw = true;
            return out;
        }
        default: break;
    }
    if (out.handled && code >= 0 && code < 128) out.result = code;  // a menu command: leave with it
    return out;
}

void draw_statistics_menu_bar(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    mask_menu_items(r.menus, -1);
    draw_menu_bar(r.kit, state);
}

}  // namespace vb
