// The team chooser (screens 2 and 79), the team marking lists (screens 5 and
// 81) and the position chooser (screen 38).
//
// Teams are shown on the layout of the universe: with divisions (screens 2
// and 5) 24 buttons per league, three groups of eight (the teams of division
// 1, then 2, then 0, each in slot order); undivided (79 and 81) ten buttons per
// league in slot order. A team code is its slot, plus 0x20 in the second
// league.
#pragma once

#include <span>
#include <string_view>

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int CHOOSE_TEAM_SCREEN = 2;
constexpr int CHOOSE_TEAM_UNDIVIDED_SCREEN = 79;
constexpr int FLAG_TEAMS_SCREEN = 5;
constexpr int FLAG_TEAMS_UNDIVIDED_SCREEN = 81;
constexpr int POSITION_SCREEN = 38;
constexpr int POSITION_CANCEL = 1016;

const ScreenDescriptor& choose_team_screen();             // 2
const ScreenDescriptor& choose_team_undivided_screen();   // 79
const ScreenDescriptor& flag_teams_screen();              // 5
const ScreenDescriptor& flag_teams_undivided_screen();    // 81
const ScreenDescriptor& position_screen();                // 38

// Picks the user's team: stores its code in system.30 +105 and loads it into
// the user-team buffer; 256 when a team was chosen, else the menu command
// that ended the chooser. A team loaded before is saved first.
int choose_team(ProgramState& state, std::string_view prompt);

// Marks count teams; on 256 the 60-entry list holds their codes in the order
// marked (255 after them). Returns the screen's result.
int flag_team_players(ProgramState& state, int count, std::span<u8> list, std::string_view prompt);

// The position chooser: 1000 + the choice (1016 CANCEL), or a menu command.
int choose_position(ProgramState& state);

// The team code of button b of a layout (255 when the button has no team).
u8 chooser_button_team(ProgramState& state, bool divided, int button);

}  // namespace vb
