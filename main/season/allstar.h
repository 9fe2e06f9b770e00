// The all-star teams: the best players of each league by the chosen
// statistics (historical season, simulated season or career), placed into a
// 25-man template and written as teams30\allstar1.t30 (visitors) and
// teams30\allstar2.t30 (home team) for the all-star game, team codes 253 and 254.
#pragma once

#include <cstdint>

#include "generic/records.h"
#include "generic/state.h"

namespace vb {

constexpr u8 ALL_STAR_FIRST_LEAGUE = 253;
constexpr u8 ALL_STAR_SECOND_LEAGUE = 254;
constexpr int ALL_STAR_PLACES = 25;

// 0 for an empty record, else the batter or pitcher value, 109..9999.
int all_star_value(const PlayerRecord& p);
int all_star_batter_value(const PlayerRecord& p);
int all_star_pitcher_value(const PlayerRecord& p);
bool all_star_compatible(const PlayerRecord& candidate, const PlayerRecord& occupant);

// Blank team with the roster template in every block.
void lay_out_all_star_template(TeamRecord& team);
// Offers every player of source (block `basis` decides) to the places.
void select_all_stars(int basis, TeamRecord& all_stars, const TeamRecord& source, bool source_in_second_league);
// Every team of a league offered in slot order; then the era and team code.
void fill_all_star_team(ProgramState& state, int league, int basis, TeamRecord& all_stars);

// Builds both teams into the game's visiting and home buffers and writes them.
void build_all_star_teams(ProgramState& state, int basis);

}  // namespace vb
