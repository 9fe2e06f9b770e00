// Roster lists and the magic number.
//
// Small shared operations over a team record and the universe: a team's
// batters or pitchers in display order (active players first, reserves
// last), counts, whether a player may be used today (reserves only in
// September), the division magic number of the standings, and whether the
// leagues have divisions. Rosters are read from the first player block.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "generic/records.h"

namespace vb {

// A player list: 40 player slots, 255 for none.
using PlayerList = std::array<u8, TEAM_PLAYERS>;

// Season day of September 1 (day 0 is April 1).
constexpr std::uint16_t SEPTEMBER_1 = 153;

// The team's named batters (position byte not 0) or pitchers (position 0) in
// slot order, active players first and reserves last; the rest of the list
// is 255. With skip_empty 1 players named "EMPTY" (any letter case) are left
// out. Returns the count.
u8 list_batters(const TeamRecord& team, PlayerList& list, int skip_empty);
u8 list_pitchers(const TeamRecord& team, PlayerList& list, int skip_empty);

// Moves the first `count` entries that are on the team's reserve list behind
// the others. Returns the count.
u8 order_reserves_last(const TeamRecord& team, u8 count, std::span<u8> list);

// Named batters or pitchers; players named "EMPTY" count.
u8 count_batters(const TeamRecord& team);
u8 count_pitchers(const TeamRecord& team);

// 1 when slot is not 255 and is on the team's reserve list.
int in_team_list(const TeamRecord& team, u8 slot);

// 1 from September 1 up to and including the last regular-season day.
int in_september_roster_period(const UniverseRecord& universe);

// 1 when slot is not 255 and it is the September period or the player is
// not on the reserve list.
int is_player_eligible(const UniverseRecord& universe, const TeamRecord& team, u8 slot);

// The division magic number: the team's further wins plus its nearest
// rival's further losses that clinch the division, that is season games - its
// wins - the fewest losses among its division rivals + 1; 0 when that is
// negative, when the team is alone in its division, and for a code that
// names no league slot. The standings show it from 1 to 10.
u8 division_magic_number(const UniverseRecord& universe, u8 team_code);

// 1 when neither league has a second or a third division.
int leagues_are_undivided(const UniverseRecord& universe);

}  // namespace vb
