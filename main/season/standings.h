// Standings: the order of the teams within each division and the measures
// every standings view shows.
//
// The order and the games behind are rebuilt from the league records'
// per-team counters, which the game driver keeps after every regular-season
// game; nothing here changes a counter. The magic number is the one of the
// roster services (division_magic_number, generic/rosters.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "generic/records.h"

namespace vb {

// Colour of a clinched leader's row and of the magic-number text.
constexpr u8 STANDINGS_HIGHLIGHT_COLOUR = 99;

// Both leagues, the first league first.
void sort_standings(UniverseRecord& universe);
// Teams ranked by wins minus losses within their division (slots 0-9, 10-19,
// 20-29), the lower slot first on a tie, and each team's games behind its
// division leader in tenths.
void sort_league_standings(LeagueRecord& league);

// Wins among the last ten results (the low ten bits of the history).
int count_last_ten_wins(std::uint16_t history);

// The games-behind text of stored tenths: whole games, "@" for the half
// game ("@" alone for half a game, "2@" for two and a half), "-" for 0.
std::string games_behind_text(int tenths);

// One field of a standings row with its style bytes.
struct StandingsCell {
    std::string text;
    u8 font = 1;
    u8 colour = 0;
    u8 shadow = 255;
    u8 alignment = 1;  // 0 left, 1 right
};
using StandingsRow = std::array<StandingsCell, 9>;

// The row of the team at a place of the standings order of league 0 or 1
// (place 0..29: division place / 10, position in it place % 10): name, W, L,
// PCT, GB (or "MN " and the magic number), last ten, streak, home and road
// records. An empty place gives empty texts.
StandingsRow standings_row(const UniverseRecord& universe, int league, int place);

}  // namespace vb
