// Handing a game over to the on-field game program, and what leads up to it:
// the game configuration screen (68), the pre-game options screen (6), the
// line-up cards of the game (7, with the defence 10 and batting order 8 of
// one side), the time machine screen of an exhibition game (83) and the
// load-saved-game screen (24).
//
// A hand-over builds the game record, runs the screens on it and, when the
// user says "PLAY BALL", writes the record to game.30 and sets the mode byte
// to 3, so that the program ends with exit status 3 and the launcher runs the
// on-field game program. At the next start the game is posted
// (recover_interrupted_game).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"
#include "main/era/timemach.h"

namespace vb {

constexpr int PREGAME_OPTIONS_SCREEN = 6;
constexpr int LINEUP_CARDS_SCREEN = 7;
constexpr int GAME_BATTING_ORDER_SCREEN = 8;
constexpr int GAME_DEFENSE_SCREEN = 10;
constexpr int LOAD_GAME_SCREEN = 24;
constexpr int CONFIGURATION_SCREEN = 68;
constexpr int TIME_MACHINE_SCREEN = 83;
constexpr int STADIUM_ASSIGNMENT_SCREEN = 22;

constexpr u8 MODE_GAME_HANDED_OVER = 3;

// ---- the screen table's entries ----
const ScreenDescriptor& pregame_options_screen();    // 6
const ScreenDescriptor& lineup_cards_screen();       // 7
const ScreenDescriptor& game_batting_order_screen(); // 8
const ScreenDescriptor& game_defense_screen();       // 10
const ScreenDescriptor& load_game_screen();          // 24
const ScreenDescriptor& configuration_screen();      // 68
const ScreenDescriptor& time_machine_screen();       // 83

// ---- the three hand-over flows (Main menu "Exhibition Game", a featured
// game of the day loop, the all-star game) ----
int play_exhibition_game(ProgramState& state);
// The exhibition flow after the two teams are picked (steps 3 onward).
int play_exhibition_game_between(ProgramState& state, u8 visitor, u8 home);
int play_scheduled_game(ProgramState& state, int league, int entry, int kind);
int play_all_star_game(ProgramState& state);

// home.tmp and away.tmp, the unconverted copies of an exhibition's two teams,
// restored over those teams and deleted. A copy whose stem is not the given
// one, or whose identity (name, home town, abbreviation, stem, universe code)
// differs from the team file it would replace, is not restored; every copy is
// deleted.
void restore_game_team_copies(ProgramState& state, std::string_view home_stem, std::string_view visitor_stem);

// Writes state.game to game.30 of the program directory (through a
// temporary renamed into place) after resetting the used and line-up flags;
// on success the mode byte becomes 3 and 1 is returned. When it cannot be
// written the user is told ("UNABLE TO WRITE THE GAME FILE" /
// "THE GAME CANNOT BE HANDED OVER."), the mode stays and 0 is returned.
int hand_over_game(ProgramState& state);

// ---- game configuration (screen 68) over the system record ----
// 0, or 1 / 2 when choice A = 2 needs more free memory than the two figures
// give (with choice B 1 / not 1).
int configuration_memory_shortfall(const SystemRecord& s);
bool configuration_strains_memory(const SystemRecord& s);
void apply_recommended_configuration(SystemRecord& s);
// What a click on element k of screen 68 does to the choices; the texts of
// the message box it asks for (empty when none). True when the screen is
// redrawn whole (the recommended setting was applied after a shortfall).
struct ConfigurationClick {
    std::vector<std::string> message;
    bool full_redraw = false;
};
ConfigurationClick click_configuration_element(SystemRecord& s, int k);

// ---- pre-game options (screen 6) over the game record ----
// Carries out a click on element e of screen 6 (labels and boxes act alike):
// control modes, controllers, side option bits, game options, the 8256
// choice and the innings arrows. True when something may have changed.
bool click_pregame_option(GameState& g, const SystemRecord& s, int e);
// "DONE": the choices the screen edits copied into the system record. The
// injuries option and the music flag (+20) stay the user's.
void save_pregame_options(const GameState& g, SystemRecord& s);

// ---- load saved game (screen 24) ----
constexpr int SAVED_GAME_LIMIT = 25;
constexpr std::size_t SAVED_GAME_NAME_SIZE = 14;  // 12 characters and the terminator
// The names of teams30\<universe>\game.* (plain files), at most 25 in the
// order found, with "game.0" (any case) swapped to the first place.
std::vector<std::string> list_saved_games(ProgramState& state);
// The saved record, or a record whose two team codes are 255 when the file
// cannot be read.
GameState read_saved_game(ProgramState& state, std::string_view name);
std::string saved_game_summary_text(const ProgramState& state, const GameState& g);
std::string saved_game_detail_text(const ProgramState& state, const GameState& g, int line);
// Copies the saved game, byte for byte, to game.30 and, like every other
// hand-over, writes the era averages for the on-field game and balances the
// leagues; 1 when game.30 was written.
int hand_over_saved_game(ProgramState& state, std::string_view name);
// Runs screen 24; after a hand-over the mode byte is 3 and 0x4000 returned.
int load_saved_game(ProgramState& state);

// ---- line-up cards and the game's line-up boxes (screens 7, 10, 8) ----
// Exchanges on one side s of the game record (0 visiting, 1 home).
// Two defensive positions (1..9): the two batters exchange positions.
bool exchange_game_positions(GameState& g, int side, int position_a, int position_b);
// The batter at a position and bench entry j exchange places.
bool exchange_position_with_bench(GameState& g, int side, int position, int bench_entry);
// Two batting slots exchange their batters, each keeping his position.
bool exchange_batting_slots(GameState& g, int side, int slot_a, int slot_b);
// A batting slot and bench entry j exchange places (only when the slot's
// player index is 12 or more, the bound the batting-order screens keep).
bool exchange_slot_with_bench(GameState& g, int side, int slot, int bench_entry);
// Two bench entries exchange.
bool exchange_bench_entries(GameState& g, int side, int a, int b);
// Filled bench entries of a side.
int game_bench_count(const GameState& g, int side);

// Opens screen 10 for the side whose team is in the edited-team record,
// with a copy of the game record for RESTORE.
int show_game_defense(ProgramState& state, GameState& game);

// ---- time machine screen (screen 83) ----
// The time machine's selection, kept for the whole run of the program (the
// exhibition flow's visits and the era the hand-overs balance the leagues
// to); until the first visit it stands for the universe's own year.
TimeMachineSelection& time_machine_selection(ProgramState& state);
// The screen as open_time_machine runs it (also for a universe-mode visit).
int run_time_machine_screen(ProgramState& state, TimeMachineSelection& selection);

}  // namespace vb
