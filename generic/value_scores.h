// Player value scores: the integers by which computer managers, the year
// roll-over, the awards and the scouting reports rank players.
//
// Each family has a batter and a pitcher formula, chosen by the position byte
// (0 = pitcher). All divisions truncate toward zero. The overall value and the
// prospect score are 0 when below 1; the award and season scores are 0 when
// below 0.
#pragma once

#include <cstdint>

#include "generic/records.h"

namespace vb {

// Overall value of a player from his derived record (event fields in percent
// of the league norm) and his age.
std::int32_t player_value_score(const PlayerRecord& derived);

// Award vote score from a season record.
std::int32_t player_award_score(const PlayerRecord& season);

// Season performance score from a season record.
std::int32_t player_season_score(const PlayerRecord& season);

// The pitcher's season score; 0 for a batter.
std::int32_t pitcher_season_score(const PlayerRecord& season);

// Potential of a player (derived record) for the drafting team, whose manager
// tendencies weigh speed against power, defence against hitting and
// endurance against earned run average.
std::int32_t prospect_score(const TeamRecord& team, const PlayerRecord& derived);

}  // namespace vb
