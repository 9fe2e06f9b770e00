/*
 * Turns a player's stat line into small whole-number ratings in two steps: a value function
 * reduces the line to one figure, and a ladder function turns that figure into a rating.
 * derive_player_ratings joins the two steps and stores the results, with random pitching ratings
 * for anyone who is not a pitcher. clamp_player_ratings is a separate pass that repairs ratings
 * already in a record, and estimate_player_ratings takes a shorter route from raw counts. The
 * figures are 64-bit integers, and several add half the divisor first so that the division rounds
 * to nearest.
 */
#include "generic/ladders.h"

#include <algorithm>
#include <array>

#include "generic/stats.h"

namespace vb {

namespace {

using i64 = std::int64_t;

// A ladder of lower bounds: the rating is `first` plus the number of bounds
// that v reaches.
template <std::size_t N>
int climb(const std::array<i64, N>& bounds, i64 v, int first) {
    int r = first;
    for (const i64 b : bounds) {
        if (v >= b) ++r;
    }
    return r;
}

// Eleven bounds climbed from 1 give 1..12. A slugging figure of 430 reaches the seven bounds up to
// 425, so power is 1 + 7 = 8.
constexpr std::array<i64, 11> POWER_BOUNDS = {250, 275, 300, 325, 350, 375, 425, 450, 500, 575, 700};
constexpr std::array<i64, 11> BUNT_BOUNDS = {4, 8, 12, 16, 19, 21, 23, 27, 31, 35, 40};
constexpr std::array<i64, 11> HIT_AND_RUN_BOUNDS = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13};
constexpr std::array<i64, 11> SPEED_BOUNDS = {1, 2, 4, 6, 9, 15, 20, 40, 110, 180, 260};
// Climbed from 0, so a figure under 20 gives 0, which clamp_player_ratings would replace with 7.
constexpr std::array<i64, 12> ESTIMATED_POWER_BOUNDS = {20, 60, 90, 120, 150, 180, 210, 250, 320, 400, 500, 620};
constexpr std::array<i64, 7> ESTIMATED_HIT_AND_RUN_BOUNDS = {45, 80, 120, 160, 200, 250, 300};

// Fielding weights [group][era: seasons up to 1892, after 1892]: putouts,
// assists and double plays for range, then assists and double plays for arm.
struct FieldingWeights {
    i64 range_putouts, range_assists, range_double_plays, arm_assists, arm_double_plays;
};
// The first index is the result of fielding_group, so the rows must stay in the order of its 0..5;
// its 7 has no row, and weights_of tests for it before indexing.
constexpr FieldingWeights FIELDING_WEIGHTS[6][2] = {
    {{200, 200, 50, 600, 3000}, {140, 200, 0, 500, 2500}},      // catcher
    {{100, 350, 350, 250, 400}, {67, 250, 300, 200, 340}},      // first base
    {{360, 150, 150, 100, 500}, {270, 100, 100, 50, 450}},      // second base
    {{400, 180, 150, 200, 150}, {320, 130, 100, 133, 100}},     // shortstop
    {{900, 300, 300, 300, 450}, {600, 200, 200, 200, 300}},     // third base
    {{600, 0, 150, 3000, 2500}, {350, 0, 100, 4000, 3000}},     // outfield
};
constexpr int NO_FIELDING_GROUP = 7;

const FieldingWeights* weights_of(const PlayerRecord& p) {
    const int group = fielding_group(p.position);
    if (group == NO_FIELDING_GROUP) return nullptr;
    const int era = p.season_year <= 1892 ? 0 : 1;
    return &FIELDING_WEIGHTS[group][era];
}

// Outs recorded: whole innings x 3 plus the outs of the partial inning.
i64 outs_pitched(const PlayerRecord& p) {
    // The field holds innings x 10 plus the odd outs: 2001 means 200 x 3 + 1 = 601 outs.
    const i64 field = p.innings;
    return field / 10 * 3 + field % 10;
}

// Quotient of a ladder; the numerator itself when the divisor is 0.
i64 quotient_or_numerator(i64 numerator, i64 divisor) {
    return divisor == 0 ? numerator : numerator / divisor;
}

}  // namespace

int power_from_slugging(std::int64_t slugging) { return climb(POWER_BOUNDS, slugging, 1); }
int bunt_from_value(std::int64_t v) { return climb(BUNT_BOUNDS, v, 1); }
int hit_and_run_from_value(std::int64_t v) { return climb(HIT_AND_RUN_BOUNDS, v, 1); }
int speed_from_value(std::int64_t v) { return climb(SPEED_BOUNDS, v, 1); }

int fielding_from_value(std::int64_t v) {
    if (v > 12) return 12;
    return v <= 0 ? 1 : static_cast<int>(v);
}

int velocity_from_value(std::int64_t v) { return fielding_from_value(v); }

int control_from_value(std::int64_t v) {
    // The ladder runs backwards, since fewer walks give a lower figure: 5 becomes 9 and 13 becomes
    // 1. Raising 0 and 1 to 2 keeps 14 - v from passing 12.
    if (v < 2) v = 2;
    if (v > 13) return 1;
    return static_cast<int>(14 - v);
}

int endurance_from_value(std::int64_t a) {
    const i64 r = (a + 5) / 10;
    return static_cast<int>(std::clamp<i64>(r, 1, 10));
}

int estimated_power_from_value(std::int64_t v) { return climb(ESTIMATED_POWER_BOUNDS, v, 0); }

int estimated_hit_and_run_from_value(std::int64_t v) {
    // Ratings 2 to 4 do not occur: under 20 gives 1, while 20 to 44 reaches no bound and gives 5.
    if (v < 20) return 1;
    return climb(ESTIMATED_HIT_AND_RUN_BOUNDS, v, 5);
}

int fielding_group(int position) {
    switch (position) {
        case POS_C: return 0;
        case POS_1B: return 1;
        case POS_2B: return 2;
        case POS_SS: return 3;
        case POS_3B: return 4;
        case POS_LF: case POS_CF: case POS_RF: return 5;
        default: return NO_FIELDING_GROUP;
    }
}

// (10 singles - min(10 singles, 3 strikeouts + 6 home runs)) x 20 per time up.
std::int64_t bunt_value(const PlayerRecord& p) {
    const i64 s10 = 10 * static_cast<i64>(singles(p, 2));
    const i64 penalty = 3 * static_cast<i64>(strikeouts(p, 2)) + 6 * static_cast<i64>(home_runs(p, 2));
    // Subtracting the smaller of the two keeps the numerator from going below 0. With 100 singles,
    // 50 strikeouts, 10 home runs and 500 times up, (1000 - 210) x 20 / 500 = 31, which is bunt
    // 10.
    const i64 numerator = (s10 - std::min(s10, penalty)) * 20;
    return quotient_or_numerator(numerator, static_cast<i64>(walks(p, 2)) + at_bats(p, 2));
}

// Times on base less strikeouts, per time up. Without at bats or walks the
// numerator stands alone, as for the bunt figure.
std::int64_t hit_and_run_value(const PlayerRecord& p) {
    const i64 w = 2 * (static_cast<i64>(walks(p, 2)) + 2 * static_cast<i64>(hits(p, 2)));
    const i64 numerator = (w - std::min(w, 3 * static_cast<i64>(strikeouts(p, 2)))) * 10;
    return quotient_or_numerator(numerator, static_cast<i64>(walks(p, 2)) + at_bats(p, 2));
}

// Net steals per thousand times on first, plus a triples-to-doubles figure.
// Times on first below 0 (a line with more extra-base hits than hits) count
// as none.
std::int64_t speed_value(const PlayerRecord& p) {
    const i64 n = std::max<i64>(0, static_cast<i64>(p.stolen_bases) - 2 * static_cast<i64>(p.caught_stealing));
    const i64 t = std::max<i64>(0, static_cast<i64>(walks(p, 2)) + hits(p, 2) - doubles(p, 2) -
                                       triples(p, 2) - home_runs(p, 2));
    // Adding t / 2 rounds to nearest: n = 20 and t = 200 give 20100 / 200 = 100.
    const i64 steals = t == 0 ? 1000 * n : (1000 * n + t / 2) / t;
    const i64 d = doubles(p, 2);
    // 15 x d is half the divisor, again for rounding: 20 doubles and 5 triples give 5300 / 600 =
    // 8. Without doubles the numerator stands alone, so a single triple adds 1000 and tops the
    // speed ladder.
    const i64 extra_numerator = 15 * d + 1000 * static_cast<i64>(triples(p, 2));
    return steals + quotient_or_numerator(extra_numerator, 30 * d);
}

std::int64_t range_value(const PlayerRecord& p) {
    const FieldingWeights* w = weights_of(p);
    // Positions without weights get 7, which fielding_from_value passes through unchanged.
    if (!w) return 7;
    const i64 g = p.games;
    const i64 pts = static_cast<i64>(p.putouts[0]) * w->range_putouts +
                    static_cast<i64>(p.assists[0]) * w->range_assists +
                    static_cast<i64>(p.double_plays[0]) * w->range_double_plays;
    // Errors can cancel the points but not push them below 0. A shortstop of 1950 with 150 games,
    // 250 putouts, 450 assists, 90 double plays and 25 errors has 147500 - 2500 + 7500 = 152500,
    // and 152500 / 15000 = 10.
    const i64 numerator = pts - std::min(pts, 100 * static_cast<i64>(p.errors[0])) + 50 * g;
    return quotient_or_numerator(numerator, 100 * g);
}

std::int64_t arm_value(const PlayerRecord& p) {
    const FieldingWeights* w = weights_of(p);
    if (!w) return 7;
    const i64 g = p.games;
    const i64 pts = static_cast<i64>(p.assists[0]) * w->arm_assists +
                    static_cast<i64>(p.double_plays[0]) * w->arm_double_plays;
    // An error costs the same 100 points as in range_value, but the divisor is half as large, so
    // it weighs twice as much here.
    const i64 numerator = pts - std::min(pts, 100 * static_cast<i64>(p.errors[0])) + 25 * g;
    return quotient_or_numerator(numerator, 50 * g);
}

std::int64_t velocity_value(const PlayerRecord& p) {
    const i64 o = outs_pitched(p);
    // 600 outs, 150 strikeouts and 180 hits give 190800; with 20 x 600 added for rounding, 202800
    // / 24000 = 8. A negative result counts as 0 below.
    const i64 stuff = 540 * static_cast<i64>(pitcher_strikeouts(p, 2)) + 507 * o -
                      1080 * static_cast<i64>(hits_allowed(p, 2));
    return quotient_or_numerator(20 * o + std::max<i64>(0, stuff), 40 * o);
}

std::int64_t control_value(const PlayerRecord& p) {
    // 600 outs and 60 walks give a = 6000 and (6000 + 59940) / 12000 = 5, which is control 9.
    const i64 a = 10 * outs_pitched(p);
    return quotient_or_numerator(a + 999 * static_cast<i64>(walks_allowed(p, 2)), 2 * a);
}

// Innings field plus twice the partial outs plus 30 per complete game, per
// game played (+34).
std::int64_t endurance_value(const PlayerRecord& p) {
    const i64 field = p.innings;
    // Twice the odd outs brings the field close to true tenths: 2001 becomes 2003. With 10
    // complete games in 35 games, 2303 / 35 = 65, which is endurance 7.
    const i64 numerator = field + 2 * (field % 10) + 30 * static_cast<i64>(p.complete_games);
    return quotient_or_numerator(numerator, p.games);
}

void derive_player_ratings(Random& rng, PlayerRecord& p) {
    p.arm = fielding_from_value(arm_value(p));
    p.bunt = bunt_from_value(bunt_value(p));
    set_player_speed(p, speed_from_value(speed_value(p)));
    p.power = power_from_slugging(slugging_average(p, 2));
    p.range = fielding_from_value(range_value(p));
    p.hit_and_run = hit_and_run_from_value(hit_and_run_value(p));
    if (p.position == POS_P) {
        p.control = control_from_value(control_value(p));
        p.velocity = velocity_from_value(velocity_value(p));
        p.endurance = endurance_from_value(endurance_value(p));
    } else {
        // Keep these three draws in this order, or the same generator state yields different
        // ratings; a pitcher uses no draws.
        p.control = rng.random_below(3) + 1;
        p.velocity = rng.random_below(3) + 1;
        p.endurance = rng.random_below(2) + 1;
    }
}

namespace {

bool outside_1_to_12(int v) { return v == 0 || v > 12; }

void clamp_rating(le16& r, int fallback) {
    if (outside_1_to_12(r)) r = fallback;
}

}  // namespace

void clamp_player_ratings(PlayerRecord& p) {
    clamp_rating(p.arm, 7);
    clamp_rating(p.bunt, 7);
    clamp_rating(p.power, 7);
    clamp_rating(p.range, 7);
    clamp_rating(p.hit_and_run, 7);
    clamp_rating(p.control, 7);
    clamp_rating(p.velocity, 7);
    clamp_rating(p.clutch, 7);
    clamp_rating(p.day_night, 7);
    if (outside_1_to_12(player_speed(p))) set_player_speed(p, 7);
    if (p.endurance == 0 || p.endurance > 10) p.endurance = 4;
    if (p.streak == 0) p.streak = 7;

    // These fields pack two ratings each, so every nibble is tested and replaced without touching
    // its neighbour. A nibble can reach 15, and those tested just for 0 may keep 13 to 15.
    if (outside_1_to_12(hi_nibble(p.pitch_clutch_streak))) set_hi_nibble(p.pitch_clutch_streak, 7);
    if (lo_nibble(p.pitch_clutch_streak) == 0) set_lo_nibble(p.pitch_clutch_streak, 7);
    if (outside_1_to_12(hi_nibble(p.pickoff_day_night))) set_hi_nibble(p.pickoff_day_night, 1);
    if (outside_1_to_12(lo_nibble(p.pickoff_day_night))) set_lo_nibble(p.pickoff_day_night, 7);
    if (lo_nibble(p.release_fastball) == 0) set_lo_nibble(p.release_fastball, 1);
    if (hi_nibble(p.release_fastball) == 0) set_hi_nibble(p.release_fastball, 1);
    if (lo_nibble(p.curve_change) == 0) set_lo_nibble(p.curve_change, 1);
    if (hi_nibble(p.curve_change) == 0) set_hi_nibble(p.curve_change, 1);
    if (lo_nibble(p.fourth_quality_flags) == 0) set_lo_nibble(p.fourth_quality_flags, 1);
}

void estimate_player_ratings(PlayerRecord& p) {
    const i64 power = static_cast<i64>(p.home_runs[0]) + p.doubles[0] + p.triples[0] / 5;
    p.power = estimated_power_from_value(power);
    // Here hr is hits plus walks less strikeouts, not home runs: 150 + 50 - 60 = 140 gives rating
    // 8. A negative figure gives 1.
    const i64 hr = static_cast<i64>(p.hits[0]) + p.walks[0] - static_cast<i64>(p.strikeouts[0]);
    p.hit_and_run = estimated_hit_and_run_from_value(hr);
    p.bunt = 7;
}

}  // namespace vb
