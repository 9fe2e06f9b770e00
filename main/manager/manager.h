// The Manager menu's screens for the user's team: batting order (51),
// starting defence (52), pitching rotation (53, and 90 for teams of era class
// 1), player roster (54), pitching staff (55), manager profile (56), and the
// starting pitcher screens of a game (9, and 91 for era class 1).
//
// Each screen is a descriptor for the screen table; the entry functions are
// what the Manager menu and the pre-game flow call. The screens edit the
// program's edited-team record (ProgramState::user_team) and save it to its
// team file when they are left.
#pragma once

#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

constexpr int BATTING_ORDER_SCREEN = 51;
constexpr int STARTING_DEFENSE_SCREEN = 52;
constexpr int ROTATION_SCREEN = 53;
constexpr int PLAYER_ROSTER_SCREEN = 54;
constexpr int PITCHING_STAFF_SCREEN = 55;
constexpr int MANAGER_PROFILE_SCREEN = 56;
constexpr int EARLY_ROTATION_SCREEN = 90;
constexpr int STARTING_PITCHER_SCREEN = 9;
constexpr int EARLY_STARTING_PITCHER_SCREEN = 91;

// Manager menu commands the screens return to switch to one another.
constexpr int COMMAND_PLAYER_ROSTER = 48;
constexpr int COMMAND_STARTING_DEFENSE = 49;
constexpr int COMMAND_BATTING_ORDER = 50;
constexpr int COMMAND_PITCHING_STAFF = 51;

const ScreenDescriptor& batting_order_screen();      // 51
const ScreenDescriptor& starting_defense_screen();   // 52
const ScreenDescriptor& rotation_screen();           // 53
const ScreenDescriptor& early_rotation_screen();     // 90
const ScreenDescriptor& player_roster_screen();      // 54
const ScreenDescriptor& pitching_staff_screen();     // 55
const ScreenDescriptor& manager_profile_screen();    // 56
const ScreenDescriptor& starting_pitcher_screen();   // 9
const ScreenDescriptor& early_starting_pitcher_screen();  // 91

// The viewed pitcher hand of the line-up screens (0 against left-handed, 1
// against right-handed pitching), kept between the screens for the program
// state.
int viewed_pitcher_hand(ProgramState& state);
void set_viewed_pitcher_hand(ProgramState& state, int hand);

// Forgets what the screens keep while they are shown (their RESTORE copies
// and choices), as when a run ends on a screen without leaving it.
void close_manager_screens(ProgramState& state);

// Menu entries: each runs its screen for the edited team and returns the
// screen's result. The rotation entry runs screen 53, or 90 for a team of era
// class 1, again for as long as the screen returns 256.
int run_batting_order(ProgramState& state);
int run_starting_defense(ProgramState& state);
int run_pitching_rotation(ProgramState& state);
int run_player_roster(ProgramState& state);
int run_pitching_staff(ProgramState& state);
int run_manager_profile(ProgramState& state);

// The starting pitcher screens on a game record: screen 9, or 91 when the
// edited team's era class is 1, again while the screen returns 255 (another
// team shown); returns the last result. The edited-team record holds a copy
// of the side shown (the home side when its stem matches, else the visitors).
int show_starting_lineup(ProgramState& state, GameState& game);

}  // namespace vb
