// The computer's depth charts: line-ups and pitching staff of a team.
//
// The builder writes the team header's batting orders and positions (with and
// without the designated hitter, against left- and right-handed starters), the
// benches, the rotation (thirteen deep before 1893, its last eight places
// being the first relief list's bytes), the closer (from 1977 on), the two
// relief lists and the reserve list, so that at most 15 position players and
// 10 pitchers stay active. The choices follow the team's manager tendencies
// ("SPEED" / "POWER", "DEFENSE" / "HITTERS", "ENDURANCE" / "ERA").
//
// The early-era rules go by the era of the team's season year, never by team
// byte +48, whose two readings (era class and manager mode) are kept as stored.
#pragma once

#include <cstdint>

#include "generic/records.h"
#include "main/engine/dhsets.h"

namespace vb {

constexpr int ACTIVE_BATTERS = 15;
constexpr int ACTIVE_PITCHERS = 10;
constexpr int ROTATION_SLOTS = 5;
constexpr int EARLY_ROTATION_SLOTS = 13;
constexpr int TEAM_BENCH_SLOTS = 7;
constexpr int RESERVE_SLOTS = 15;
constexpr int RESERVE_PITCHER_FIRST = 0;  // reserve places 0..5 for trimmed pitchers
constexpr int RESERVE_PITCHER_PLACES = 6;
constexpr int RESERVE_BATTER_FIRST = 6;   // reserve places 6..14 for trimmed batters
constexpr int RESERVE_BATTER_PLACES = 9;

// Rotation place i (0..12): places 5..12 are the bytes of the first relief list.
u8 rotation_slot(const TeamRecord& team, int i);
void set_rotation_slot(TeamRecord& team, int i, u8 player);

// The team's season year: that of its first player in the historical block
// (0 for a team without players, which counts as the modern era).
int team_season_year(const TeamRecord& team);
// True for a team of the earliest era (before 1893).
bool is_early_era_team(const TeamRecord& team);

// 1 when the team's league plays with the designated hitter.
int league_uses_dh(const UniverseRecord& universe, const TeamRecord& team);

// A named player: the slot holds a player whose name is not "EMPTY". It is
// asked very often, so a last name that neither is blank nor begins with an
// E in either case answers here without the full comparison.
inline bool is_named_player(const TeamRecord& team, int player) {
    if (player < 0 || player >= TEAM_PLAYERS) return false;
    const PlayerRecord& r = team.block[BLOCK_HISTORICAL].player[player];
    const char first = r.last_name.c[0];
    if (first != 0 && (static_cast<unsigned char>(first) | 0x20u) != 'e') return true;
    return !player_is_empty(r);
}
// True when the player is on the team's reserve list (255 never is).
bool on_reserve_list(const TeamRecord& team, int player);

// For each line-up position, bit (code - 10) set for the group codes 10..15
// of a second position that cover it.
inline constexpr u8 POSITION_GROUPS_COVERING[POS_DH + 1] = {
    0,     // pitcher
    0x38,  // catcher: 13, 14, 15
    0x36,  // first base: 11, 12, 14, 15
    0x16,  // second base: 11, 12, 14
    0x16,  // third base
    0x16,  // shortstop
    0x0D,  // left field: 10, 12, 13
    0x0D,  // center field
    0x0D,  // right field
    0,     // designated hitter
};

// How well a player fits a line-up position: 0 his own (and everybody at
// designated hitter), 1 his second position or group, 2 otherwise.
inline int position_fit(const PlayerRecord& player, int position) {
    const int primary = player.position;
    const int second = player.second_position;
    if (position == primary || position == POS_DH) return 0;
    if (position == second) return 1;
    if (position < 0 || position > POS_DH) return 2;
    // A natural outfielder covers every outfield position.
    if (position >= POS_LF && position <= POS_RF && primary >= POS_LF && primary <= POS_RF) return 1;
    const unsigned group = static_cast<unsigned>(second) - 10u;
    return group < 6 && ((POSITION_GROUPS_COVERING[position] >> group) & 1) != 0 ? 1 : 2;
}

// Defensive weight of a position from a player's arm and range ratings.
std::int64_t defensive_weight(const PlayerRecord& player, int position);

// Score of a player at a line-up position against a starter's arm.
std::int64_t lineup_score(const TeamRecord& team, const PlayerRecord& player, int position, int arm);

// Builders of the team's own designated-hitter rule, for one arm of the
// opposing starter (0 left, 1 right).
void pick_lineup_for_hand(const UniverseRecord& universe, TeamRecord& team, int arm);
void pick_field_from_ratings(const UniverseRecord& universe, TeamRecord& team, int arm);
void order_batting_lineup(const UniverseRecord& universe, TeamRecord& team, int arm);

// Surplus players marked for the reserve list: batters beyond 15 into places
// 6..14, pitchers beyond 10 into places 0..5, the weakest first. At most nine
// batters and six pitchers are marked, however many surplus players the team
// has: the marks never run past the list.
void trim_batters_to_limit(TeamRecord& team);
void trim_pitchers_to_limit(TeamRecord& team);

// Marks the surplus batters beyond 15, then the surplus pitchers beyond 10,
// for the reserve list. A roster operation of its own (the team screens and
// the builder use it); it lives with the builder because it is made of the
// builder's two trims.
void trim_roster_to_limits(TeamRecord& team);

// Rotation, closer and relief lists; the closer and relief lists alone.
void set_pitching_staff(TeamRecord& team);
void set_closer_and_relievers(TeamRecord& team);

// Puts every player missing from the line-ups, benches and pitching lists
// into a free place (or onto the reserve list when the active roster is full).
void place_new_player_in_lineup(const UniverseRecord& universe, TeamRecord& team);

// The whole depth chart from the historical block (when a universe's teams
// are set up) and from the ratings in force (after call-ups and imports).
void set_computer_lineup(const UniverseRecord& universe, TeamRecord& team);
void set_computer_team_lineup(const UniverseRecord& universe, TeamRecord& team);

// sync_dh_lineups (main/engine/dhsets.h) derives the line-up set of the other
// designated-hitter rule from the set of the team's own rule.

}  // namespace vb
