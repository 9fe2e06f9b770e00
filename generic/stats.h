// Derived statistics of a player record, calendar helpers and team totals.
//
// Every screen, sort, leader list, rating and value score reads a player's
// statistics through these small pure functions. Averages and rates are
// integers in thousandths (0.300 is 300), earned run averages in hundredths.
// The split argument s is 0 (against left-handed opponents, or first
// position), 1 (against right-handed ones, or second position) or 2 (both).
#pragma once

#include <algorithm>
#include <cstdint>

#include "generic/records.h"

namespace vb {

using stat_t = std::uint32_t;

// (a x 1000 + b / 2) / b, 0 when b is 0.
inline stat_t rate_per_1000(std::int64_t a, std::int64_t b) {
    if (b == 0) return 0;
    return static_cast<stat_t>((a * 1000 + b / 2) / b);
}
// a x 1000 / b truncated, 0 when b is 0.
stat_t ratio_per_1000(std::int64_t a, std::int64_t b);
// rate_per_1000 of counts small enough that a x 1000 + b / 2 stays below
// 2^32 (a below 4,000,000 and b below 2^24 always are): the same rounded
// quotient, taken with a 32-bit division, which is much cheaper than a
// 64-bit one. The batting averages the engine asks for every game use it.
inline stat_t rate_per_1000_of_counts(stat_t a, stat_t b) {
    if (b == 0) return 0;
    return (a * 1000u + b / 2) / b;
}

// A split pair read with split s (2 = the sum; any other value also reads as
// the sum).
inline stat_t split_value(const le16 pair[2], int s) {
    if (s == 0) return pair[0];
    if (s == 1) return pair[1];
    return static_cast<stat_t>(pair[0]) + pair[1];
}
// The share of the hit-by-pitch counter that falls to split s: a left-handed
// batter gets 57/256 of it against left-handed pitchers, a right-handed or
// switch hitter 85/256, rounded; the other split takes the rest.
inline stat_t hit_by_pitch_share(const PlayerRecord& p, int s) {
    const stat_t h = p.hit_by_pitch;
    if (s != 0 && s != 1) return h;
    const stat_t q = player_bats(p) == 0 ? 57 : 85;
    const stat_t against_left = (h / 256) * q + ((h % 256) * q + 128) / 256;
    return s == 0 ? against_left : h - against_left;
}

// Batting. The counters and the averages the managers' decisions ask for
// many times a game are kept here inline.
inline stat_t at_bats(const PlayerRecord& p, int s) { return split_value(p.at_bats, s); }
inline stat_t hits(const PlayerRecord& p, int s) { return split_value(p.hits, s); }
inline stat_t doubles(const PlayerRecord& p, int s) { return split_value(p.doubles, s); }
inline stat_t triples(const PlayerRecord& p, int s) { return split_value(p.triples, s); }
inline stat_t home_runs(const PlayerRecord& p, int s) { return split_value(p.home_runs, s); }
inline stat_t walks(const PlayerRecord& p, int s) { return split_value(p.walks, s); }
inline stat_t strikeouts(const PlayerRecord& p, int s) { return split_value(p.strikeouts, s); }
stat_t singles(const PlayerRecord& p, int s);
inline stat_t total_bases(const PlayerRecord& p, int s) {
    return hits(p, s) + doubles(p, s) + 2 * triples(p, s) + 3 * home_runs(p, s);
}
inline stat_t batting_average(const PlayerRecord& p, int s) { return rate_per_1000(hits(p, s), at_bats(p, s)); }
// The counters are 16-bit, so even over both splits the total bases stay
// below 7 x 2 x 65536 and the times on base below 5 x 65536: small counts.
inline stat_t slugging_average(const PlayerRecord& p, int s) {
    return rate_per_1000_of_counts(total_bases(p, s), at_bats(p, s));
}
inline stat_t on_base_average(const PlayerRecord& p, int s) {
    const stat_t hbp = hit_by_pitch_share(p, s);
    const stat_t on = hits(p, s) + walks(p, s) + hbp;
    return rate_per_1000_of_counts(on, at_bats(p, s) + walks(p, s) + hbp);
}
stat_t isolated_power(const PlayerRecord& p, int s);
stat_t on_base_plus_slugging(const PlayerRecord& p, int s);
stat_t strikeout_rate(const PlayerRecord& p, int s);
inline stat_t plate_appearances(const PlayerRecord& p, int s) {
    return at_bats(p, s) + walks(p, s) + p.sacrifices + p.hit_by_pitch;
}
stat_t runs_created(const PlayerRecord& p, int s);
stat_t runs_produced(const PlayerRecord& p, int s);
stat_t stolen_base_success(const PlayerRecord& p, int s);
stat_t pinch_hit_average(const PlayerRecord& p, int s);
stat_t production_times_factor(const PlayerRecord& p, int s);

// a x 1000 / b, at most 1000; 0 when b is 0.
inline stat_t capped_share_per_1000(std::int64_t a, std::int64_t b) {
    if (b == 0) return 0;
    return static_cast<stat_t>(std::min<std::int64_t>(a * 1000 / b, 1000));
}
// The same share of a 16-bit counter a: a x 1000 stays below 2^26, so the
// quotient is taken with a 32-bit division, much cheaper than a 64-bit one.
// The batted-ball shares below are asked on every ball put in play.
inline stat_t capped_share_of_counter_per_1000(std::uint16_t a, stat_t b) {
    if (b == 0) return 0;
    return std::min<stat_t>(a * 1000u / b, 1000);
}
// The batted-ball shares, asked on every ball put in play. Balls put in play
// are taken over both splits: at bats less strikeouts, plus sacrifices.
inline stat_t balls_in_play(const PlayerRecord& p, int) {
    const stat_t ab = at_bats(p, 2);
    const stat_t so = strikeouts(p, 2);
    return (ab > so ? ab - so : 0) + p.sacrifices;
}
inline stat_t ground_ball_rate(const PlayerRecord& p, int s) {
    const stat_t bip = balls_in_play(p, s);
    if (bip == 0) return p.ground_balls > 0 ? 1000 : 0;
    return capped_share_of_counter_per_1000(p.ground_balls, bip);
}
inline stat_t fly_ball_rate(const PlayerRecord& p, int s) { return 1000 - ground_ball_rate(p, s); }
inline stat_t ground_ball_pull_rate(const PlayerRecord& p, int) {
    return capped_share_of_counter_per_1000(p.ground_balls_pulled, p.ground_balls);
}
inline stat_t ground_ball_opposite_rate(const PlayerRecord& p, int) {
    return capped_share_of_counter_per_1000(p.ground_balls_opposite, p.ground_balls);
}
inline stat_t fly_balls_in_play(const PlayerRecord& p, int s) {
    const stat_t bip = balls_in_play(p, s);
    const stat_t ground = p.ground_balls;
    return bip > ground ? bip - ground : 0;
}
inline stat_t fly_ball_pull_rate(const PlayerRecord& p, int s) {
    return capped_share_of_counter_per_1000(p.fly_balls_pulled, fly_balls_in_play(p, s));
}
inline stat_t fly_ball_opposite_rate(const PlayerRecord& p, int s) {
    return capped_share_of_counter_per_1000(p.fly_balls_opposite, fly_balls_in_play(p, s));
}

// Pitching.
inline stat_t batters_faced(const PlayerRecord& p, int s) { return split_value(p.batters_faced, s); }
stat_t batters_faced_total(const PlayerRecord& p, int s);
stat_t hits_allowed(const PlayerRecord& p, int s);
stat_t doubles_allowed(const PlayerRecord& p, int s);
stat_t triples_allowed(const PlayerRecord& p, int s);
stat_t home_runs_allowed(const PlayerRecord& p, int s);
inline stat_t walks_allowed(const PlayerRecord& p, int s) { return split_value(p.walks_allowed, s); }
stat_t pitcher_strikeouts(const PlayerRecord& p, int s);
// Taken from the split's (or both splits') totals: for both splits the walk
// total is taken from the batters-faced total, not split by split.
inline stat_t at_bats_against(const PlayerRecord& p, int s) {
    const stat_t faced = batters_faced(p, s);
    const stat_t walked = walks_allowed(p, s);
    return faced > walked ? faced - walked : 0;
}
stat_t singles_allowed(const PlayerRecord& p, int s);
stat_t total_bases_allowed(const PlayerRecord& p, int s);
stat_t opponent_batting_average(const PlayerRecord& p, int s);
stat_t opponent_slugging_average(const PlayerRecord& p, int s);
stat_t opponent_on_base_average(const PlayerRecord& p, int s);
stat_t opponent_on_base_plus_slugging(const PlayerRecord& p, int s);
stat_t strikeout_ratio(const PlayerRecord& p, int s);
stat_t walk_rate_against(const PlayerRecord& p, int s);
inline stat_t plate_appearances_against(const PlayerRecord& p, int s) {
    return at_bats_against(p, s) + walks_allowed(p, s) + p.hit_batters;
}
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
inline stat_t fielding_percentage(const PlayerRecord& p, int s) {
    const std::int64_t chances = static_cast<std::int64_t>(split_value(p.putouts, s)) + split_value(p.assists, s);
    return rate_per_1000(chances, chances + split_value(p.errors, s));
}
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
