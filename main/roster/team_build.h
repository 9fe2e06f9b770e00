// Building a team from the players of a universe: "Create Team" (screens 58
// and 59, the batters and the pitchers of a new team) and "Add Players To
// Team" (screens 76 and 77, the edited team). The user drags players from a
// pool of every player of a source universe onto the team's rows; a team row
// dragged off the team removes that player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int CREATE_BATTERS_SCREEN = 58;
constexpr int CREATE_PITCHERS_SCREEN = 59;
constexpr int ADD_BATTERS_SCREEN = 76;
constexpr int ADD_PITCHERS_SCREEN = 77;
constexpr int POOL_ROWS = 24;
constexpr std::uint64_t NEW_TEAM_BYTES = 47743;

// Elements: the team rows (24 batters, 16 pitchers), the 24 pool rows, then
// the other screen, DONE (create) or RESTORE (add), NEW SOURCE.
constexpr int team_rows_of(bool pitchers) { return pitchers ? 16 : 24; }
constexpr int pool_first_of(bool pitchers) { return team_rows_of(pitchers); }
constexpr int other_button_of(bool pitchers) { return team_rows_of(pitchers) + POOL_ROWS; }
constexpr int done_button_of(bool pitchers) { return other_button_of(pitchers) + 1; }
constexpr int source_button_of(bool pitchers) { return other_button_of(pitchers) + 2; }

// What the creation and the adding work share: the home universe, the
// roster minimums, the challenge flags, where the source universe was read
// from, the two pools and the team worked on.
struct TeamBuildWork {
    std::string home;                 // the home universe's name
    int min_batters = 15;
    int min_pitchers = 10;
    u8 home_gm = 0;                   // the home universe's challenge flag
    u8 source_gm = 0;                 // the loaded universe's own flag on disk
    bool source_on_cd = false;
    bool adding = false;              // screens 76/77
    std::vector<PlayerRecord> batters, pitchers;
    bool batters_built = false, pitchers_built = false;
    std::unique_ptr<TeamRecord> new_team;  // the team being created
    std::unique_ptr<TeamRecord> backup;    // the edited team as it was (adding)
    int home_year = 0;                // the home universe's season year
    int selection = 255;
    int first = 0, percent = 0;
};
TeamBuildWork& team_build_work(ProgramState& state);

const ScreenDescriptor& create_batters_screen();   // 58
const ScreenDescriptor& create_pitchers_screen();  // 59
const ScreenDescriptor& add_batters_screen();      // 76
const ScreenDescriptor& add_pitchers_screen();     // 77

// A pool entry is taken while its team file opens or a league slot still
// lists its stem. Full when all 64 are taken.
bool team_pool_full(ProgramState& state, const UniverseRecord& universe);
// Takes the first pool entry that is not taken: the next free stem becomes
// the team's file stem and the entry's, the universe's abbreviation the
// team's (+43), and the team file is written. False when none is free.
bool add_team_to_pool(ProgramState& state, TeamRecord& team);
// The roster check and the finishing of a kept team (colours, park, era and
// league bytes for a new one; the extra-player list and the line-ups); 0
// with its message when the team is short of batters or pitchers.
int finish_new_team(ProgramState& state, TeamRecord& team, bool new_team);
// The pool of the loaded universe: every named player of every league team,
// batters (position not 0) or pitchers, each with the league slot code of his
// team at +54, sorted as the screens list them.
std::vector<PlayerRecord> build_player_pool(ProgramState& state, bool pitchers);
// Clears a slot of every block and closes up the players behind it within
// the pitchers' slots 0-15 and the batters' 16-39.
void remove_team_player(TeamRecord& team, int slot);
void compact_team_players(TeamRecord& team);
// Copies the pool player's five records from his source team into the slot
// (found by last name, then first name, without regard to case) and gives
// them the team's code (+47). False when his team no longer holds him.
bool copy_pool_player_into_slot(ProgramState& state, TeamRecord& team, const PlayerRecord& pool, int slot);
// Adding: into the slot of the target row, or for 255 into the first free
// slot, which then joins the extra-player list.
bool add_pool_player(ProgramState& state, TeamRecord& team, const PlayerRecord& pool, int slot);
// The loaded universe gets its own challenge flag back and is saved (or
// dropped when it came from the CD); the home universe is loaded again.
void return_to_home_universe(ProgramState& state);

// Utilities "Create Team": 0x4000 when done or refused, else the screens'
// menu command.
int create_team(ProgramState& state);
// Utilities "Add Players To Team" on the edited team (the user's team).
int enter_add_batter(ProgramState& state);

}  // namespace vb
