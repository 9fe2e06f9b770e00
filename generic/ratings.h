// Ratings from statistics and projected stat lines.
//
// The simulation does not play from raw counts. Block 3 of a team holds each
// player's derived record: the player record layout in which every event
// counter holds the player's rate for that event in percent of a fixed league
// norm (100 = the norm), with his ratings copied over. The reverse direction
// turns a derived record into a plausible season line for a player of a
// given age, with random variation and ageing, trimmed to sane bounds.
#pragma once

#include <array>
#include <cstdint>

#include "generic/random.h"
#include "generic/records.h"

namespace vb {

// League norms per 1000 plate appearances (or batters faced): hits, doubles,
// triples, home runs, walks, strikeouts.
constexpr std::array<std::int64_t, 6> LEAGUE_NORMS = {243, 43, 5, 23, 90, 154};

// Event indexes: 0 stolen bases; 1..6 batting against left-handers (hits,
// doubles, triples, home runs, walks, strikeouts), 7..12 the same against
// right-handers; 13..18 and 19..24 the pitching events of the two splits;
// 25 range, 26 arm, 27 speed; 28 and 29 the fielding lines of position slots
// 0 and 1; 30 games.
constexpr int EVENT_INDEXES = 31;

// Fills target (a derived record) from source (a historical record). The
// source's names are cut to 12 and 8 characters on the way, as every player
// copy does.
void derive_ratings_from_stats(PlayerRecord& source, PlayerRecord& target);

// Fills target's line with a season projected from source (a derived record)
// for a player of the given age. The target keeps its identity; source and
// target may be the same record.
void project_ratings(Random& rng, const PlayerRecord& source, PlayerRecord& target, int age);

// Puts a computer-managed team's weakest spare pitchers (lowest season score
// of the ratings in force) on its reserve list, so that ten stay active.
void choose_reserve_players(TeamRecord& team);

// Ageing percentage of event index i for a player of the given age (ages
// below 20 read the age-20 entry, above 49 the age-49 entry).
int ageing_factor(int index, int age);

// A projected rating folded into 1..12: 0 or less becomes 1, above 12 is
// reflected at 12 (14 becomes 10).
int fold_projected_rating(std::int64_t e);

}  // namespace vb
