// Derived statistics of a player record, calendar helpers and team totals.
//
// Every screen, sort, leader list, rating and value score reads a player's
// statistics through these small pure functions. Averages and rates are
// integers in thousandths (0.300 is 300), earned run averages in hundredths.
// The split argument s is 0 (against left-handed opponents, or first
// position), 1 (against right-handed ones, or second position) or 2 (both).
#pragma once

#include <cstdint>

#include "generic/records.h"

namespace vb {

using stat_t = std::uint32_t;

// (a x 1000 + b / 2) / b, 0 when b is 0.
stat_t rate_per_1000(std::int64_t a, std::int64_t b);
// a x 1000 / b truncated, 0 when b is 0.
stat_t ratio_per_1000(std::int64_t a, std::int64_t b);

// A split pair read with split s (2 = the sum; any other value also reads as
// the sum).
stat_t split_value(const le16 pair[2], int s);
// The share of the hit-by-pitch counter that falls to split s.
stat_t hit_by_pitch_share(const PlayerRecord& p, int s);

// Batting.
stat_t at_bats(const PlayerRecord& p, int s);
stat_t hits(const PlayerRecord& p, int s);
stat_t doubles(const PlayerRecord& p, int s);
stat_t triples(const PlayerRecord& p, int s);
stat_t home_runs(const PlayerRecord& p, int s);
stat_t walks(const PlayerRecord& p, int s);
stat_t strikeouts(const PlayerRecord& p, int s);
stat_t singles(const PlayerRecord& p, int s);
stat_t total_bases(const PlayerRecord& p, int s);
stat_t batting_average(const PlayerRecord& p, int s);
stat_t slugging_average(const PlayerRecord& p, int s);
stat_t on_base_average(const PlayerRecord& p, int s);
stat_t isolated_power(const PlayerRecord& p, int s);
stat_t on_base_plus_slugging(const PlayerRecord& p, int s);
stat_t strikeout_rate(const PlayerRecord& p, int s);
stat_t plate_appearances(const PlayerRecord& p, int s);
stat_t runs_created(const PlayerRecord& p, int s);
stat_t runs_produced(const PlayerRecord& p, int s);
stat_t stolen_base_success(const PlayerRecord& p, int s);
stat_t pinch_hit_average(const PlayerRecord& p, int s);
stat_t production_times_factor(const PlayerRecord& p, int s);
stat_t balls_in_play(const PlayerRecord& p, int s);
stat_t ground_ball_rate(const PlayerRecord& p, int s);
stat_t fly_ball_rate(const PlayerRecord& p, int s);
stat_t ground_ball_pull_rate(const PlayerRecord& p, int s);
stat_t ground_ball_opposite_rate(const PlayerRecord& p, int s);
stat_t fly_balls_in_play(const PlayerRecord& p, int s);
stat_t fly_ball_pull_rate(const PlayerRecord& p, int s);
stat_t fly_ball_opposite_rate(const PlayerRecord& p, int s);

// Pitching.
stat_t batters_faced(const PlayerRecord& p, int s);
stat_t batters_faced_total(const PlayerRecord& p, int s);
stat_t hits_allowed(const PlayerRecord& p, int s);
stat_t doubles_allowed(const PlayerRecord& p, int s);
stat_t triples_allowed(const PlayerRecord& p, int s);
stat_t home_runs_allowed(const PlayerRecord& p, int s);
stat_t walks_allowed(const PlayerRecord& p, int s);
stat_t pitcher_strikeouts(const PlayerRecord& p, int s);
stat_t at_bats_against(const PlayerRecord& p, int s);
stat_t singles_allowed(const PlayerRecord& p, int s);
stat_t total_bases_allowed(const PlayerRecord& p, int s);
stat_t opponent_batting_average(const PlayerRecord& p, int s);
stat_t opponent_slugging_average(const PlayerRecord& p, int s);
stat_t opponent_on_base_average(const PlayerRecord& p, int s);
stat_t opponent_on_base_plus_slugging(const PlayerRecord& p, int s);
stat_t strikeout_ratio(const PlayerRecord& p, int s);
stat_t walk_rate_against(const PlayerRecord& p, int s);
stat_t plate_appearances_against(const PlayerRecord& p, int s);
stat_t balls_in_play_against(const PlayerRecord& p, int s);
stat_t ground_ball_rate_against(const PlayerRecord& p, int s);
stat_t earned_run_average(const PlayerRecord& p, int s);
// Earned runs recomputed from an earned run average (x 100) and an innings
// field, rounded, at most 65535; and the same from the player's own average
// and innings (the "ER" figure of the statistics screens).
stat_t earned_runs_from_era(stat_t era_x100, std::uint32_t innings_field);
stat_t earned_runs_from_era(const PlayerRecord& p, int s);
stat_t baserunners_per_nine(const PlayerRecord& p, int s);
stat_t pitcher_rank_key(const PlayerRecord& p, int s);
stat_t pitcher_stat_rank_key(const PlayerRecord& p, int s);

// Innings in tenths (whole x 10 + outs) added, carrying three outs into an inning.
std::uint32_t add_innings(std::uint32_t a, std::uint32_t b);

// Fielding.
stat_t fielding_percentage(const PlayerRecord& p, int s);
stat_t throw_out_percent(const PlayerRecord& p, int s);

// Team and calendar helpers.
// Chooses block 0, 1 or 2 of the team as the one the team screens show and
// returns it; any other block number leaves the choice as it was and returns
// the block still chosen.
PlayerBlock* select_stat_block(int& shown_block, TeamRecord& t, int block);
int team_wins(const LeagueRecord& l, int slot);
int days_in_month(int month, int year);
int first_weekday_of_month(int month, int year);

// Stat accumulation: adds source into target field by field, and builds the
// team-total record of block 0, 1 or 2.
void add_player_stats(const PlayerRecord& source, PlayerRecord& target);
void sum_team_player_stats(const TeamRecord& team, int block, PlayerRecord& total);

}  // namespace vb
