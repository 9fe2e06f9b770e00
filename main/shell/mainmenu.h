// The main menu: screen 74 with its four buttons, the menu loop that carries
// out every command of the menu bar, the per-menu command handlers, the
// universe switch, the title sequence and the credits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int MAIN_MENU_SCREEN = 74;
constexpr int MAIN_MENU_PICTURE = 22;
// Free space switching to a CD universe needs: 1.5 x (64 team records + one
// universe record).
constexpr std::uint64_t UNIVERSE_COPY_BYTES = 4671096;

const ScreenDescriptor& main_menu_screen();

// The title sequence when it is due, then the menu loop until the mode byte
// leaves 1.
void run_main_menu(ProgramState& state);

// The turn of the menu loop after a result: the next result, carrying out
// the command the result names. Results of 128 or more that no screen means
// to pass on become 0x4000 (see mainmenu.cpp).
int carry_out_result(ProgramState& state, int result);

int run_main_command(ProgramState& state, int item);
int run_league_command(ProgramState& state, int item);
int run_season_command(ProgramState& state, int item);
int run_manager_command(ProgramState& state, int item);
int run_utilities_command(ProgramState& state, int item);
int run_gm_command(ProgramState& state, int item);

// League item 0 (and the GM menu's Load/Erase Universe with gm set).
int switch_universe(ProgramState& state, bool gm = false);

// Loads the user's team into the user-team buffer when the system record
// names one; otherwise runs the team chooser. 256 when a team is loaded,
// else the chooser's result.
int need_team(ProgramState& state);
// Reads the user's team file again when one is loaded.
void reload_user_team(ProgramState& state);
// Clears the user's team choices (system bytes 105, 106, 107 and 76).
void clear_team_choices(ProgramState& state);

void play_title_sequence(ProgramState& state);
int show_credits(ProgramState& state);

}  // namespace vb
