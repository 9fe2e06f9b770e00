// Schedule entry operations: the table of a league's games and the small
// queries every season step asks of it.
//
// A league's schedule is its 2500 ScheduleEntry slots, sorted by day, ended by
// the first slot whose day is 0xFFFF; every slot after the end marker is blank.
// A league holds at most 2499 games so that the end marker always has a slot.
// Team codes are compared as stored: plain slots while a generator works,
// slots with 0x20 for the second league once the season is built, 253 and 254
// for the all-star teams.
#pragma once

#include <array>
#include <cstdint>

#include "generic/records.h"

namespace vb {

// Most games a league's schedule holds: one slot is kept for the end marker.
constexpr int SCHEDULE_MAX_GAMES = SCHEDULE_SLOTS - 1;

// Blanks an entry: day 0xFFFF, both teams 255, everything else 0.
void clear_schedule_entry(ScheduleEntry& entry);

// Inserts a copy of a filled entry after the entries of the same or earlier
// days, then puts the day's unplayed day games before its night games.
// False, with the table unchanged, when the schedule already holds 2499 games
// or the entry carries no day (0xFFFF).
bool insert_schedule_entry(LeagueRecord& league, const ScheduleEntry& entry);
// The same for a caller that knows the index of the end marker (end), as
// the schedule generator does while it books games one after another.
bool insert_schedule_entry_at(LeagueRecord& league, const ScheduleEntry& entry, int end);

// Removes the entry at index; the entries after it move down one slot, the end
// marker with them. An index at or past the end marker changes nothing.
void delete_schedule_entry(LeagueRecord& league, int index);

// Index of the end marker; 2500 for a table filled to the last slot.
int find_schedule_end(const LeagueRecord& league);

// Index of the first entry on or after day (the end marker when none).
int first_entry_on_or_after(const LeagueRecord& league, int day);

// Within the unplayed games of a day, day games come before night games; each
// group keeps its order and played games keep their slots.
void order_day_games(LeagueRecord& league, int day);
void order_all_day_games(LeagueRecord& league);

// 1 when the team is the home or visiting team of an entry on that day.
int find_team_game_on_day(const LeagueRecord& league, u8 team, int day);
// 1 when an entry on that day has the two teams, either way round; 0 for a
// negative day.
int pair_meets_on_day(const LeagueRecord& league, int day, u8 team_a, u8 team_b);
// The same test as find_team_game_on_day.
int team_plays_on_day(const LeagueRecord& league, u8 team, int day);

// Consecutive days immediately before day (day - 1, day - 2, ... down to day
// 0) on which the team has a game; 0 for day 0.
int days_in_a_row(const LeagueRecord& league, u8 team, int day);

// The team codes 0..31 that are the home or visiting team of an entry on that
// day, as bits (bit t for team t): the find_team_game_on_day test for every
// team at once.
std::uint32_t teams_playing_on_day(const LeagueRecord& league, int day);
// The team codes 0..31 whose days_in_a_row before day is at least limit.
std::uint32_t teams_at_days_in_a_row(const LeagueRecord& league, int day, int limit);
// For each team code 0..31, the codes 0..31 it meets on that day, as bits:
// the pair_meets_on_day test for every pair at once (nothing for a negative
// day).
std::array<std::uint32_t, 32> opponents_on_day(const LeagueRecord& league, int day);

// The division (0 slots 0-9, 1 slots 10-19, 2 slots 20-29) of the home team of
// the team's most recent game before day; 255 when it has none.
int region_of_last_game(const LeagueRecord& league, u8 team, int day);

// Day of the first entry of the first league with team 253 on either side;
// 0xFFFF when there is none.
std::uint16_t find_all_star_day(const UniverseRecord& universe);

// 255 when the entry has no home team; 0 when its home team has only this game
// on its day; otherwise 2 for a night game and 1 for a day game.
int doubleheader_game_number(const LeagueRecord& league, int index);

// The later of the two leagues' last scheduled days; an empty league's is not
// counted; 0 when both are empty.
std::uint16_t last_scheduled_day(const UniverseRecord& universe);

// Index of the first entry on or after day with the featured flag (a game the
// user plays) in the first (selector 0) or second (selector 1) league; 0xFFFF
// when there is none.
int next_featured_game(const UniverseRecord& universe, int day, int selector);

}  // namespace vb
