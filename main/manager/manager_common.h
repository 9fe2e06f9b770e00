// What the Manager screens share: the edited team, the statistics block a
// screen shows, the player columns, the events every one of them handles
// alike (player card, statistics views, printing, another team, help, the
// menu bar) and the part of the working state every editing screen keeps.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "generic/records.h"
#include "generic/runner.h"
#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/shell/screen_keys.h"

namespace vb {

// The team the Manager screens edit: the program's edited-team record.
TeamRecord& edited_team(ProgramState& state);

// The player block of the current statistics view: the simulated season
// (view 1), the career (view 2, only in the general-manager challenge), else
// the historical season.
const PlayerBlock& shown_block(ProgramState& state, const TeamRecord& team);

// 1 when the edited team's league plays with the designated hitter.
int team_dh_rule(ProgramState& state, const TeamRecord& team);

// Column texts of a player row. Batters: name, condition, first position,
// bats, average against a hand (split 0/1, 2 both), home runs, stolen bases,
// at bats. Pitchers: name, condition, throws, innings, ERA, W-L, saves,
// strikeouts, walks, endurance.
std::string player_name_text(const PlayerRecord& p);
std::string player_condition_text(const PlayerRecord& condition_record, bool dash_when_fit);
std::string batter_column(const PlayerRecord& p, const PlayerRecord& condition_record, int column, int split);
std::string pitcher_column(const PlayerRecord& p, const PlayerRecord& condition_record, int column);

// The team's name in capitals.
std::string team_title(const TeamRecord& team);

// Text styles of the rows: normal, greyed (a player who cannot be chosen),
// and of titles.
TextStyle row_style(bool greyed);
TextStyle title_style();

// A saved copy of the team record for RESTORE.
struct RestoreCopy {
    std::unique_ptr<TeamRecord> copy;
    void take(const TeamRecord& team);
    void restore(TeamRecord& team) const;
    void release() { copy.reset(); }
};

// What an editing Manager screen keeps while it is shown: whether it has
// been entered, the RESTORE copy and the element chosen for an exchange.
struct EditedScreen {
    bool open = false;
    RestoreCopy restore;
    int choice = NO_ELEMENT;
    // Forgets the screen's copy and choice, as when it is left.
    void close() {
        open = false;
        restore.release();
        choice = NO_ELEMENT;
    }
};

// Draws elements 0..last, the chosen one pressed.
void draw_elements_with_choice(Kit& kit, int last, int choice);

// The first click of an exchange chooses element e (drawn pressed), a click
// on the chosen one takes the choice back (drawn plain): true for either,
// false for the second click of an exchange.
bool choose_or_take_back(Kit& kit, int& choice, int e);
// The choice moves to element e: the chosen one is drawn plain, e pressed.
void move_choice(Kit& kit, int& choice, int e);

// The other rule's line-up sets follow the edited ones, and the team is
// saved: what an editing screen does before it is left or another team is
// loaded over it.
void bring_into_line_and_save(ProgramState& state);

// The Opt commands the Manager screens handle themselves (ScreenKeys::own).
constexpr unsigned MANAGER_OPT = OPT_PLAYER_INFO | OPT_STAT_VIEWS | OPT_PRINT | OPT_SELECT_TEAM;

// How a Manager screen answers the events it does not handle itself.
struct CommonEvent {
    bool handled = false;    // the screen acts on what follows
    bool redraw = false;     // the screen is to be drawn again
    bool new_team = false;   // another team was chosen (take a new RESTORE copy)
    int result = RESULT_STAY;
    int own = 0;             // the screen's own event: a held button off the menu bar, or an Opt command left to it
};
// Everything of a Manager screen's keys but its own elements: the shared
// shell (the menu bar, F10 help of keys.help_topic with keys.redraw after it,
// keys of no meaning), a right click (570) and Player Info (571) on a player
// (the screen's player under the element, 255 for none), F2-F4 (572-574), F5
// print (575) with the print code (the screen is drawn again before it is
// printed), and F6 (576) "CHOOSE A TEAM" (the team is brought into line and
// saved first). Opt commands of keys.own outside `shared` come back in own,
// as does a held button off the menu bar when keys.own_drags. Any menu
// command that leaves is the result.
CommonEvent manager_key_event(ProgramState& state, int event, const ScreenKeys& keys, int screen, int print_code,
                              int player, unsigned shared = MANAGER_OPT);

// Draws the screen's menu bar with all Opt items (statistics screens).
void draw_statistics_menu_bar(ProgramState& state);

}  // namespace vb
