// Season calendar, schedule search and shaped random values.
//
// A season runs on day numbers: day 0 is April 1 of the universe's season
// year (UniverseRecord::season_year). These helpers turn a day into a weekday,
// a month and a day of the month, find where a day begins in a league's
// schedule, and draw values that lean toward a given value.
#pragma once

#include <cstdint>

#include "generic/random.h"
#include "generic/records.h"

namespace vb {

// Weekday 0 (Sunday) .. 6 (Saturday) of a season day of the given season year.
int day_of_week(std::uint16_t day, int season_year);

// Month index of a season day: 3 = April .. 11 = December. Days after
// December 31 (275 and above) lie outside the calendar and give December.
int month_from_season_day(std::uint16_t day, int year);

// Day within its month, counted from 0 (day 30 is May 1, which gives 0). Days
// after December 31 are counted on from December 1.
u8 day_of_month_from_season_day(std::uint16_t day, int year);

// Binary search of the league's 2500 schedule slots: the index of the last slot
// whose day is earlier than `day`, or 0 when no slot is earlier.
int schedule_search_day(const LeagueRecord& league, std::uint16_t day);

// Teams of a league: the sum of its three division sizes.
int league_team_count(const LeagueRecord& league);

// A value from low to high whose chances peak at middle; spread_low and
// spread_high (0..100) say how fast they fall away below and above it.
// Returns middle without drawing when low > high, low > middle, middle > high
// or low == high.
int random_skewed(Random& rng, int low, int middle, int high, int spread_low, int spread_high);

// A value from low to high, bell-shaped around the middle of the range and
// pulled toward the end on the side of typical. Returns typical without
// drawing unless low < typical < high.
int random_around(Random& rng, int low, int typical, int high);

}  // namespace vb
