// Rating ladders: the 1..12 ratings of a player computed from his stat line.
//
// When a player arrives from outside statistics, is converted or is edited,
// each rating is read off a fixed threshold ladder of one figure of his line;
// afterwards every rating is forced into its range. A cruder set of estimates
// serves a player drawn from counting totals alone.
#pragma once

#include <cstdint>

#include "generic/random.h"
#include "generic/records.h"

namespace vb {

// Sets arm, bunt, speed, power, range, hit-and-run, control, velocity and
// endurance from the player's own line (both splits summed). A player who is
// not a pitcher gets random pitching ratings instead: control and velocity
// 1..3, endurance 1..2, drawn in that order.
void derive_player_ratings(Random& rng, PlayerRecord& player);

// Forces every rating into its range: 1..12 ratings that are 0 or above 12
// become 7 (the pickoff and the pitch nibbles 1), endurance outside 1..10
// becomes 4, a streak of 0 becomes 7.
void clamp_player_ratings(PlayerRecord& player);

// Power, hit-and-run and bunt from the split-0 counts alone.
void estimate_player_ratings(PlayerRecord& player);

// The single ladders, from the figure each one reads.
int power_from_slugging(std::int64_t slugging);
int bunt_from_value(std::int64_t v);
int hit_and_run_from_value(std::int64_t v);
int speed_from_value(std::int64_t v);
// Range and arm: the quotient capped at 12, 0 becoming 1.
int fielding_from_value(std::int64_t v);
int velocity_from_value(std::int64_t v);
int control_from_value(std::int64_t v);
int endurance_from_value(std::int64_t a);
int estimated_power_from_value(std::int64_t v);
int estimated_hit_and_run_from_value(std::int64_t v);

// The ladder figures of a player's line (both splits unless stated).
std::int64_t bunt_value(const PlayerRecord& p);
std::int64_t hit_and_run_value(const PlayerRecord& p);
std::int64_t speed_value(const PlayerRecord& p);
std::int64_t range_value(const PlayerRecord& p);
std::int64_t arm_value(const PlayerRecord& p);
std::int64_t velocity_value(const PlayerRecord& p);
std::int64_t control_value(const PlayerRecord& p);
std::int64_t endurance_value(const PlayerRecord& p);

// Fielding group of a position: 0 catcher, 1 first base, 2 second base,
// 3 shortstop, 4 third base, 5 outfield, 7 pitcher or designated hitter.
int fielding_group(int position);

}  // namespace vb
