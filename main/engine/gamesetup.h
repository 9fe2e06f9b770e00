// Game set-up: the game record filled from the two game teams, the universe,
// the leagues and the system options before a game is simulated or handed to
// the on-field game program.
//
// The caller allocates the record, sets the visiting and home team codes, the
// kind and the day/night flag, loads the two teams into the game team buffers
// (ProgramState::visiting_team, home_team) and selects their leagues; then
// setup_game_park_and_options and setup_game_teams fill the rest. Every chance
// is a draw in a fixed order (park conditions, then the visitor's and the home
// team's rest draws), so a seed gives the same record.
#pragma once

#include <cstdint>
#include <cstring>

#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

// Allocates the game record, all zeros, with the era number and year of the
// time-machine conversion in force (7961, 7962); returns it.
GameState& allocate_game_state(ProgramState& ps, u8 era, std::uint32_t era_year);

// Day, ballpark (the home team's, or "FENWAY"), park conditions and the
// options copied from the system record. Runs first in a game.
void setup_game_park_and_options(ProgramState& ps);

// Names, league byte, empty markers, the pre-game rest draws (or, in
// exhibition and all-star games, every condition cleared), the staffs, the
// starting pitchers, the line-ups and the benches of both sides.
void setup_game_teams(ProgramState& ps);

// Player availability on the condition byte (0 fit, 1..128 injured, 129 and
// more tired).
inline bool condition_available(u8 condition) { return condition == 0 || condition > 128; }
bool is_usable_pitcher(const TeamRecord& team, int player);
bool is_fully_fit(const TeamRecord& team, int player);

// A universe whose display name begins "1994" gives larger playing-time
// allowances.
inline bool is_1994_universe(const UniverseRecord& universe) {
    return std::memcmp(universe.display_name.c, "1994", 4) == 0;
}

// Whether a team's player may take part in the current game: any listed
// player in exhibition and all-star games, otherwise the roster rule (the
// reserve list only from the September roster date on). 255 never.
bool game_player_eligible(const ProgramState& ps, const TeamRecord& team, u8 player);

// The over-use rest of one team before a league game (with the injuries
// option on): rest draws for the position players while more than 12 are
// fully fit, then for the pitchers while more than 8 are usable.
void draw_pregame_injuries(ProgramState& ps, TeamRecord& team);

// Days of rest of a rest draw that hit, from the second draw d (1..100):
// mostly two, rising to fourteen; always 2..14.
int rest_days(int d);

// The side's starting pitchers, relief lists and closer from the team's staff.
void set_game_staff_lists(ProgramState& ps, const TeamRecord& team, int side);

// Chooses, marks and records the side's starting pitcher, moves the team's
// rotation pointer (a pointer outside the ten starter places is taken within
// them) and sets his pitch count and allowance. When nobody of the staff
// lists can start and the first starter place is empty, the team's first
// eligible pitcher starts (fit before tired before the rest). Returns him, or
// 255 when the team has no pitcher at all; nothing is then marked.
u8 choose_starting_pitcher(ProgramState& ps, TeamRecord& team, int side);

// The side's batting order, positions and bench against the opposing
// starter's arm, with substitutes for missing regulars. A batting place that
// names nobody is filled from the bench or else from the rest of the team;
// only when nobody at all can play it does it stay empty (255), and the
// pitcher's place is empty only when the side has no pitcher.
void set_game_lineup(ProgramState& ps, const TeamRecord& team, int side);

// The best unused fit bench player for a position (255 when none). Position 0
// asks the bullpen for a reliever without warming him and returns 1 when one
// is found, else 255.
u8 choose_bench_substitute(ProgramState& ps, int position, const TeamRecord& team, int side);

// Records a player's entry into the game once: his position played (10 for a
// pinch appearance) and his appearance order in his batting slot. Position
// 255 stands for the slot's own position; slot 255 for the slot that holds
// the position, 9 when none does.
void record_player_in_game(GameState& g, int side, int player, int slot, int position, bool pinch);

// The side (0 visitors, 1 home) whose set-up left it unable to take the
// field: no pitcher on the mound, or a batting place that names no player of
// the team or holds no position (0..9). -1 when both sides can play. A team
// record that cannot field a game is refused before the first pitch; the
// engine never plays with a place naming nobody.
int unfielded_side(const GameState& g);

}  // namespace vb
