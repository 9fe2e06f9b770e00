/*
 * Turns the raw counters of a player record into integer statistics and adds records up into team
 * totals. The figures call one another down to the split readers and two kinds of divider, a
 * truncating one defined here and rounding ones from the header, so a change low down moves
 * everything built on it. Results are unsigned, so differences are taken in signed 64-bit
 * arithmetic and floored or offset before the cast back. Accumulation adds counters, not rates; a
 * team rate has to be taken from the summed record afterwards. No state is kept between calls.
 */
#include "generic/stats.h"

#include <algorithm>
#include <cstring>

namespace vb {

namespace {

using i64 = std::int64_t;

// Narrows to 32 bits without a check, so callers bring the value into range first; -1 would become
// 4294967295.
stat_t to_stat(i64 v) { return static_cast<stat_t>(v); }

// a - b, stopping at 0.
i64 minus_floor0(i64 a, i64 b) { return a > b ? a - b : 0; }

// Innings in tenths for the per-inning rates: the outs digit 1 counts as .3
// and 2 as .6 (61 becomes 63, 62 becomes 66).
i64 innings_tenths(std::uint32_t field) {
    // Other digits pass unchanged, so 60 stays 60. The result serves as a divisor or factor and
    // must not be stored back as an innings field, where the digit counts outs.
    const std::uint32_t outs = field % 10;
    return static_cast<i64>(field) + (outs == 1 ? 2 : outs == 2 ? 4 : 0);
}

// Mirrors split_value, which reads every split number other than 0 and 1 as the sum.
bool both_splits(int s) { return s != 0 && s != 1; }

}  // namespace

// Truncates where rate_per_1000 rounds: 2 of 3 gives 666 here and 667 there, so exchanging the two
// can shift a figure by one.
stat_t ratio_per_1000(std::int64_t a, std::int64_t b) {
    if (b == 0) return 0;
    return to_stat(a * 1000 / b);
}

// ---------------------------------------------------------------------------
// Batting

stat_t singles(const PlayerRecord& p, int s) {
    // Hits include the extra-base hits, which are taken off in turn: 150 hits with 30 doubles, 5
    // triples and 15 home runs leave 100. Each step stops at 0, so inconsistent counters cannot
    // wrap to a huge value.
    i64 v = hits(p, s);
    v = minus_floor0(v, doubles(p, s));
    v = minus_floor0(v, triples(p, s));
    v = minus_floor0(v, home_runs(p, s));
    return to_stat(v);
}

stat_t isolated_power(const PlayerRecord& p, int s) {
    // Both averages are rounded before the subtraction, so the result can differ by one from extra
    // bases divided by at bats directly.
    return to_stat(minus_floor0(slugging_average(p, s), batting_average(p, s)));
}

stat_t on_base_plus_slugging(const PlayerRecord& p, int s) {
    return on_base_average(p, s) + slugging_average(p, s);
}

stat_t strikeout_rate(const PlayerRecord& p, int s) { return ratio_per_1000(strikeouts(p, s), at_bats(p, s)); }

stat_t runs_created(const PlayerRecord& p, int s) {
    const i64 divisor = static_cast<i64>(at_bats(p, s)) + walks(p, s);
    // A record with walks but no at bats still has a divisor; only when both are 0 is there
    // nothing to divide by.
    if (divisor == 0) return 0;
    // The sum is 64-bit because its product with the total bases can pass 32 bits. With 500 at
    // bats, 50 walks, 100 singles, 30 doubles, 5 triples and 15 home runs, 200 x 235 / 550 gives
    // 85.
    const i64 on = static_cast<i64>(singles(p, s)) + doubles(p, s) + triples(p, s) + home_runs(p, s) +
                   walks(p, s);
    return to_stat(on * total_bases(p, s) / divisor);
}

// Runs + runs batted in - home runs. A record whose home runs exceed the other
// two gives 0 rather than a wrapped unsigned value.
stat_t runs_produced(const PlayerRecord& p, int s) {
    // Runs and runs batted in are kept without a split, so s changes only how many home runs are
    // taken off.
    return to_stat(minus_floor0(static_cast<i64>(p.runs) + p.runs_batted_in, home_runs(p, s)));
}

stat_t stolen_base_success(const PlayerRecord& p, int) {
    // Successes over attempts: 30 steals and 10 times caught give 750, and no attempts give 0.
    return ratio_per_1000(p.stolen_bases, static_cast<i64>(p.stolen_bases) + p.caught_stealing);
}

stat_t pinch_hit_average(const PlayerRecord& p, int) { return ratio_per_1000(p.pinch_hits, p.pinch_at_bats); }

stat_t production_times_factor(const PlayerRecord& p, int s) {
    // The product is not scaled back, so it is not in thousandths: averages of 450 and 350 with a
    // clutch of 2 give 1600.
    return (slugging_average(p, s) + on_base_average(p, s)) * p.clutch;
}

// ---------------------------------------------------------------------------
// Pitching

stat_t batters_faced_total(const PlayerRecord& p, int s) { return split_value(p.batters_faced, s); }
stat_t hits_allowed(const PlayerRecord& p, int s) { return split_value(p.hits_allowed, s); }
stat_t doubles_allowed(const PlayerRecord& p, int s) { return split_value(p.doubles_allowed, s); }
stat_t triples_allowed(const PlayerRecord& p, int s) { return split_value(p.triples_allowed, s); }
stat_t home_runs_allowed(const PlayerRecord& p, int s) { return split_value(p.home_runs_allowed, s); }
stat_t pitcher_strikeouts(const PlayerRecord& p, int s) { return split_value(p.pitching_strikeouts, s); }

stat_t singles_allowed(const PlayerRecord& p, int s) {
    i64 v = hits_allowed(p, s);
    v = minus_floor0(v, doubles_allowed(p, s));
    v = minus_floor0(v, triples_allowed(p, s));
    v = minus_floor0(v, home_runs_allowed(p, s));
    return to_stat(v);
}

stat_t total_bases_allowed(const PlayerRecord& p, int s) {
    // Hits already count one base for each extra-base hit, so doubles add one more, triples two
    // and home runs three.
    return hits_allowed(p, s) + doubles_allowed(p, s) + 2 * triples_allowed(p, s) +
           3 * home_runs_allowed(p, s);
}

stat_t opponent_batting_average(const PlayerRecord& p, int s) {
    return rate_per_1000_of_counts(hits_allowed(p, s), at_bats_against(p, s));
}

stat_t opponent_slugging_average(const PlayerRecord& p, int s) {
    return rate_per_1000_of_counts(total_bases_allowed(p, s), at_bats_against(p, s));
}

// The hit batters are one counter, so they count only for both splits. The
// counters are 16-bit, so the times on base stay below 5 x 65536.
stat_t opponent_on_base_average(const PlayerRecord& p, int s) {
    const stat_t hb = both_splits(s) ? p.hit_batters : 0;
    // Hit batters enter the dividend and the divisor alike. With 100 hits, 40 walks, 5 hit batters
    // and 440 batters faced, 145 over 400 + 40 + 5 gives 326.
    const stat_t on = hits_allowed(p, s) + walks_allowed(p, s) + hb;
    return rate_per_1000_of_counts(on, at_bats_against(p, s) + walks_allowed(p, s) + hb);
}

stat_t opponent_on_base_plus_slugging(const PlayerRecord& p, int s) {
    return opponent_on_base_average(p, s) + opponent_slugging_average(p, s);
}

stat_t strikeout_ratio(const PlayerRecord& p, int s) {
    return rate_per_1000_of_counts(pitcher_strikeouts(p, s), batters_faced(p, s) + walks_allowed(p, s));
}

stat_t walk_rate_against(const PlayerRecord& p, int s) {
    return ratio_per_1000(walks_allowed(p, s), batters_faced(p, s));
}

stat_t balls_in_play_against(const PlayerRecord& p, int) {
    // Both splits are read whatever split is asked for, in line with the unsplit ground-ball
    // counter that is divided by this.
    return to_stat(minus_floor0(at_bats_against(p, 2), pitcher_strikeouts(p, 2)));
}

// With no balls in play the rate is 1000 when ground balls were recorded and 0
// otherwise, as for batters.
stat_t ground_ball_rate_against(const PlayerRecord& p, int s) {
    const i64 bip = balls_in_play_against(p, s);
    if (bip == 0) return p.ground_balls_against > 0 ? 1000 : 0;
    // The cap applies when more ground balls are recorded than the balls in play derived from
    // other counters: 30 over 25 gives 1000, not 1200.
    return capped_share_per_1000(p.ground_balls_against, bip);
}

// ERA x 100 from earned runs and innings in tenths whose digit counts thirds:
// the divisor is the innings x 1000 rounded (thirds 333 and 667).
stat_t earned_run_average(const PlayerRecord& p, int) {
    const std::uint32_t field = p.innings;
    const i64 er = p.earned_runs;
    // Without innings there is no divisor: earned runs then give the ceiling of 9999, and none
    // give 0.
    if (field == 0) return er > 0 ? 9999 : 0;
    const std::uint32_t outs = field % 10;
    // The field x 100 already holds 100 for each out, and 233 or 467 fills that up to 333 or 667:
    // 61 gives 6100 + 233 = 6333.
    const i64 b = static_cast<i64>(field) * 100 + (outs == 1 ? 233 : outs == 2 ? 467 : 0);
    // Nine innings x 100 for hundredths x 1000 for the scale of b make the factor, and b / 2
    // rounds. Three earned runs in 6.1 innings give 2703166 / 6333 = 426.
    const i64 era = (er * 900000 + b / 2) / b;
    return to_stat(std::min<i64>(era, 9999));
}

stat_t earned_runs_from_era(stat_t era_x100, std::uint32_t innings_field) {
    const i64 t = innings_tenths(innings_field);
    // The division by 9000 is made in two rounded steps: 426 with innings 61 gives 426 x 63 =
    // 26838, then 2982, then 3.
    const i64 er = ((static_cast<i64>(era_x100) * t + 4) / 9 + 500) / 1000;
    return to_stat(std::min<i64>(er, 65535));
}

stat_t earned_runs_from_era(const PlayerRecord& p, int s) {
    // The average arrives rounded and capped, so the result can differ from p.earned_runs: 50
    // earned runs in one out are capped at 9999 and come back as 3.
    return earned_runs_from_era(earned_run_average(p, s), p.innings);
}

stat_t baserunners_per_nine(const PlayerRecord& p, int s) {
    const i64 t = innings_tenths(p.innings);
    const i64 runners = static_cast<i64>(hits_allowed(p, s)) + walks_allowed(p, s);
    if (t == 0) return runners > 0 ? 9999 : 0;
    // Hundredths per nine innings, computed with one more digit that is then rounded off: 7
    // runners with innings 61 give 630000 / 63 = 10000, then 1000. Unlike the earned run average,
    // this quotient has no ceiling.
    return to_stat((runners * 90000 / t + 5) / 10);
}

stat_t pitcher_rank_key(const PlayerRecord& p, int s) {
    // Strikeouts and endurance raise the key; the earned run average, counted twice, and the
    // opponents' on-base average lower it. The average alone can take off 19998, and the constant
    // lifts the sum so that such a pitcher does not wrap round to a very high key.
    return to_stat(static_cast<i64>(strikeout_ratio(p, s)) + 300 * static_cast<i64>(p.endurance) -
                   2 * static_cast<i64>(earned_run_average(p, s)) - opponent_on_base_average(p, s) +
                   16767215);
}

stat_t pitcher_stat_rank_key(const PlayerRecord& p, int s) {
    // The same key without endurance, so keys from the two functions must not be mixed in one
    // ranking.
    return to_stat(static_cast<i64>(strikeout_ratio(p, s)) - 2 * static_cast<i64>(earned_run_average(p, s)) -
                   opponent_on_base_average(p, s) + 16767215);
}

// Three outs make an inning: a sum whose outs digit passes 2 carries by adding 7.
std::uint32_t add_innings(std::uint32_t a, std::uint32_t b) {
    // 61 + 62 = 123 becomes 130, and 62 + 62 = 124 becomes 131. One carry is enough as long as
    // both outs digits are 0 to 2.
    std::uint32_t sum = a + b;
    if (sum % 10 > 2) sum += 7;
    return sum;
}

// ---------------------------------------------------------------------------
// Fielding

stat_t throw_out_percent(const PlayerRecord& p, int) {
    // The result is in whole percent, not thousandths: 12 of 40 give 30.
    if (p.steal_attempts_against == 0) return 0;
    return static_cast<stat_t>(p.runners_thrown_out) * 100 / p.steal_attempts_against;
}

// ---------------------------------------------------------------------------
// Team and calendar helpers

PlayerBlock* select_stat_block(int& shown_block, TeamRecord& t, int block) {
    if (block >= BLOCK_HISTORICAL && block <= BLOCK_CAREER) shown_block = block;
    // The caller's shown_block may itself be out of range; block 0 is then returned and
    // shown_block keeps its value.
    const int b = (shown_block >= BLOCK_HISTORICAL && shown_block <= BLOCK_CAREER) ? shown_block : 0;
    return &t.block[b];
}

int team_wins(const LeagueRecord& l, int slot) {
    if (slot < 0 || slot >= LEAGUE_TEAMS) return 0;
    return l.home_wins[slot] + l.away_wins[slot];
}

namespace {
// The century terms matter: 2000 is a leap year, 1900 is not. first_weekday_of_month counts leap
// days by the same rule.
bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
}  // namespace

int days_in_month(int month, int year) {
    // Months count from 0 for January, so 1 is February. A number outside 0 to 11 gives 31.
    switch (month) {
        case 1: return is_leap_year(year) ? 29 : 28;
        case 3: case 5: case 8: case 10: return 30;
        default: return 31;
    }
}

int first_weekday_of_month(int month, int year) {
    // A year of 365 days moves the weekday on by one and a leap day by one more; 0 is Sunday.
    // March 2000 gives 2485 + 31 + 29 - 1 = 2544, which leaves 3, a Wednesday.
    int w = year + year / 4 + year / 400 - year / 100;
    for (int m = 0; m < month && m < 12; ++m) w += days_in_month(m, year);
    // The sum above already counts this year's leap day, which has not come yet in January and
    // February and which days_in_month adds again from March on.
    if (is_leap_year(year)) w -= 1;
    return ((w % 7) + 7) % 7;
}

// ---------------------------------------------------------------------------
// Stat accumulation

namespace {

void add16(le16& target, const le16& source) { target = static_cast<std::uint32_t>(target) + source; }
void add16(le16 (&target)[2], const le16 (&source)[2]) {
    add16(target[0], source[0]);
    add16(target[1], source[1]);
}
void add8(u8& target, u8 source) { target = static_cast<u8>(target + source); }

// Each four-bit half of the byte added within its own four bits.
void add_nibbles(u8& target, u8 source) {
    // Adding whole bytes would let the low half carry into the high one. Here 0x9C and 0x85 give
    // 0x11, as 9 + 8 and 12 + 5 both leave 1.
    const int hi = (hi_nibble(target) + hi_nibble(source)) & 0x0F;
    const int lo = (lo_nibble(target) + lo_nibble(source)) & 0x0F;
    target = static_cast<u8>((hi << 4) | lo);
}

}  // namespace

// Only the fields listed here are added, so a new counter needs its own line to reach the totals.
// Ratings are summed too and mean something only after a division by the number of records.
void add_player_stats(const PlayerRecord& source, PlayerRecord& target) {
    const PlayerRecord& s = source;
    PlayerRecord& t = target;

    // Split pairs.
    add16(t.at_bats, s.at_bats);
    add16(t.hits, s.hits);
    add16(t.doubles, s.doubles);
    add16(t.triples, s.triples);
    add16(t.home_runs, s.home_runs);
    add16(t.walks, s.walks);
    add16(t.strikeouts, s.strikeouts);
    add16(t.putouts, s.putouts);
    add16(t.assists, s.assists);
    add16(t.errors, s.errors);
    add16(t.double_plays, s.double_plays);
    add16(t.batters_faced, s.batters_faced);
    add16(t.hits_allowed, s.hits_allowed);
    add16(t.doubles_allowed, s.doubles_allowed);
    add16(t.triples_allowed, s.triples_allowed);
    add16(t.walks_allowed, s.walks_allowed);
    add16(t.pitching_strikeouts, s.pitching_strikeouts);
    add16(t.home_runs_allowed, s.home_runs_allowed);

    // Identity values that are summed and later averaged.
    add16(t.birth_year, s.birth_year);
    add16(t.season_year, s.season_year);
    add8(t.experience, s.experience);
    add16(t.games, s.games);
    add8(t.condition, s.condition);
    add16(t.carried_value, s.carried_value);

    // Counters and ratings kept once (the streak rating is not summed).
    add16(t.runs, s.runs);
    add16(t.runs_batted_in, s.runs_batted_in);
    add16(t.sacrifices, s.sacrifices);
    add16(t.stolen_bases, s.stolen_bases);
    add16(t.caught_stealing, s.caught_stealing);
    add16(t.ground_balls, s.ground_balls);
    add16(t.ground_balls_pulled, s.ground_balls_pulled);
    add16(t.ground_balls_opposite, s.ground_balls_opposite);
    add16(t.fly_balls_pulled, s.fly_balls_pulled);
    add16(t.fly_balls_opposite, s.fly_balls_opposite);
    add16(t.pinch_at_bats, s.pinch_at_bats);
    add16(t.pinch_hits, s.pinch_hits);
    add16(t.pinch_home_runs, s.pinch_home_runs);
    add16(t.hit_by_pitch, s.hit_by_pitch);
    add16(t.grounded_into_dp, s.grounded_into_dp);
    add16(t.power, s.power);
    add16(t.bunt, s.bunt);
    add16(t.hit_and_run, s.hit_and_run);
    add16(t.clutch, s.clutch);
    add16(t.day_night, s.day_night);
    add16(t.passed_balls, s.passed_balls);
    add16(t.runners_thrown_out, s.runners_thrown_out);
    add16(t.steal_attempts_against, s.steal_attempts_against);
    add16(t.arm, s.arm);
    add16(t.range, s.range);
    add16(t.appearances, s.appearances);
    add16(t.wins, s.wins);
    add16(t.losses, s.losses);
    add16(t.complete_games, s.complete_games);
    add16(t.starts, s.starts);
    add16(t.shutouts, s.shutouts);
    add16(t.saves, s.saves);
    add16(t.earned_runs, s.earned_runs);
    add16(t.runs_allowed, s.runs_allowed);
    add16(t.balks, s.balks);
    add16(t.wild_pitches, s.wild_pitches);
    add16(t.hit_batters, s.hit_batters);
    add16(t.reserved210, s.reserved210);
    add16(t.ground_balls_against, s.ground_balls_against);
    add16(t.ground_balls_pulled_against, s.ground_balls_pulled_against);
    add16(t.ground_balls_opposite_against, s.ground_balls_opposite_against);
    add16(t.fly_balls_pulled_against, s.fly_balls_pulled_against);
    add16(t.fly_balls_opposite_against, s.fly_balls_opposite_against);
    add8(t.games_in_a_row, s.games_in_a_row);
    add16(t.control, s.control);
    add16(t.velocity, s.velocity);
    add16(t.endurance, s.endurance);

    t.innings = add_innings(t.innings, s.innings);

    // Speed nibble: a carry out of the byte is lost, the low nibble stays.
    t.hands_speed = static_cast<u8>((((t.hands_speed & 0xF0) + (s.hands_speed & 0xF0)) & 0xF0) |
                                    (t.hands_speed & 0x0F));
    add_nibbles(t.nibbles57, s.nibbles57);
    add_nibbles(t.pitch_clutch_streak, s.pitch_clutch_streak);
    add_nibbles(t.pickoff_day_night, s.pickoff_day_night);
    add_nibbles(t.release_fastball, s.release_fastball);
    add_nibbles(t.curve_change, s.curve_change);
    add_nibbles(t.fourth_quality_flags, s.fourth_quality_flags);
}

void sum_team_player_stats(const TeamRecord& team, int block, PlayerRecord& total) {
    // Cleared before the block check, so every return leaves a defined total. It must not be one
    // of the team's own records, which would be wiped before being read.
    std::memset(&total, 0, sizeof total);
    // Only the three statistics blocks are summed; another block number gives
    // an empty total.
    if (block < BLOCK_HISTORICAL || block > BLOCK_CAREER) return;
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        // The historical block decides which slots count, whichever block is summed, so the three
        // totals cover the same players.
        if (!player_slot_used(team.block[BLOCK_HISTORICAL].player[i])) continue;
        const PlayerRecord& p = team.block[block].player[i];
        add_player_stats(p, total);
        // The code is copied, not added: the last used slot sets it, and it stays 0 when no slot
        // is used.
        total.team_code = p.team_code;
    }
}

}  // namespace vb
