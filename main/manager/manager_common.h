// What the Manager screens share: the edited team, the statistics block a
// screen shows, the player columns, the events every one of them handles
// alike (player card, statistics views, printing, another team, help, the
// menu bar) and the links to the shell's player cards and printing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "generic/records.h"
#include "generic/runner.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

// The shell's player cards and screen printing, reached through these links
// so that the Manager screens build before them; the links have the shell's
// own signatures. An unset link shows "NOT AVAILABLE YET".
struct ManagerLinks {
    // The player's card over the calling screen; 0x4000 after DONE, else a
    // menu command to pass on.
    int (*show_player_card)(ProgramState& state, const TeamRecord& team, int slot, int overlay) = nullptr;
    // The print pop-up: 256 with the destination name, 0x4000 when cancelled,
    // else a menu command to pass on.
    int (*ask_print_destination)(ProgramState& state, std::string& out_name) = nullptr;
    // Renders the current screen under a layout's headings and writes it.
    void (*print_screen_text)(ProgramState& state, int layout, std::string_view name) = nullptr;
};
// The overlay the player lists give the cards.
constexpr int PLAYER_CARD_OVERLAY = 192;
ManagerLinks& manager_links();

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

// How a Manager screen answers the events it does not handle itself.
struct CommonEvent {
    bool handled = false;    // the event was one of the common ones
    bool redraw = false;     // the screen is to be drawn again
    bool new_team = false;   // another team was chosen (take a new RESTORE copy)
    int result = RESULT_STAY;
};
// Handles a right click (570) and Player Info (571) on a player (the
// screen's player under the element, 255 for none), F2-F4 (572-574), F5 print
// (575) with the print code, F6 (576) "CHOOSE A TEAM" (the team is saved
// first through before_team_change), F10 (580) help of the screen, and Escape
// or a press on the menu bar. Any menu command that leaves is its result.
CommonEvent manager_common_event(ProgramState& state, int event, int screen, int print_code, int player,
                                 void (*before_team_change)(ProgramState&));

// The same for a code already read (from the menu bar when from_menu).
CommonEvent manager_common_code(ProgramState& state, int code, bool from_menu, int screen, int print_code, int player,
                                void (*before_team_change)(ProgramState&));

// Draws the screen's menu bar with all Opt items (statistics screens).
void draw_statistics_menu_bar(ProgramState& state);

}  // namespace vb
