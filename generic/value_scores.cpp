#include "generic/value_scores.h"

#include <algorithm>
#include <limits>

#include "generic/stats.h"

namespace vb {

namespace {

using i64 = std::int64_t;

// Weights of the first position, C to DH (positions 1..9).
struct PositionWeights {
    i64 value_errors, value_arm, value_range;
    i64 season_arm, season_range, season_fielding_bonus, expected_fielding_average;
    i64 award;
};
constexpr PositionWeights POSITION_WEIGHTS[9] = {
    {8, 20, 10, 200, 60, 100, 975, 125},    // C
    {10, 8, 10, 40, 80, 100, 975, 105},     // 1B
    {10, 5, 30, 60, 200, 130, 965, 165},    // 2B
    {5, 15, 15, 150, 90, 120, 960, 135},    // 3B
    {10, 10, 30, 120, 200, 160, 965, 165},  // SS
    {5, 8, 10, 70, 90, 90, 975, 105},       // LF
    {7, 10, 25, 100, 160, 120, 975, 120},   // CF
    {4, 10, 5, 100, 40, 80, 975, 105},      // RF
    {0, 0, 0, 0, 0, 0, 950, 95},            // DH
};

// A first position outside C..DH (not a stored code) is weighed like a
// designated hitter: no fielding terms.
const PositionWeights& weights_of(const PlayerRecord& p) {
    const int pos = p.position;
    return POSITION_WEIGHTS[(pos >= POS_C && pos <= POS_DH) ? pos - 1 : POS_DH - 1];
}

bool is_pitcher(const PlayerRecord& p) { return p.position == POS_P; }

std::int32_t to_score(i64 v, i64 floor_below) {
    if (v < floor_below) return 0;
    return static_cast<std::int32_t>(std::min<i64>(v, std::numeric_limits<std::int32_t>::max()));
}

// Tendency weights of the batter's overall value, each over 50: the speed
// term, the home-run terms, and the fielding terms with the second-position
// bonus. 50 everywhere gives the plain overall value.
struct BatterEmphasis {
    i64 speed = 50, power = 50, defence = 50;
};

i64 batter_value(const PlayerRecord& p, const BatterEmphasis& e) {
    const i64 h0 = p.hits[0], h1 = p.hits[1];
    const i64 d0 = p.doubles[0], d1 = p.doubles[1];
    const i64 t0 = p.triples[0], t1 = p.triples[1];
    const i64 r0 = p.home_runs[0], r1 = p.home_runs[1];
    const i64 w0 = p.walks[0], w1 = p.walks[1];
    const i64 k0 = p.strikeouts[0], k1 = p.strikeouts[1];
    const i64 speed = player_speed(p);
    const i64 arm = p.arm, range = p.range;
    const PositionWeights& w = weights_of(p);

    i64 v = 100 + (h0 - 100) * 2 / 3 + (h1 - 100) * 4 / 3 + (d0 - 100) / 50 + (d1 - 100) / 25 +
            (t0 - 100) / 100 + (t1 - 100) / 50;
    v += (r0 - 100) / 20 * e.power / 50;
    v += (r1 - 100) / 10 * e.power / 50;
    v += (w0 - 100) / 16 + (w1 - 100) / 8 + (100 - k0) / 20 + (100 - k1) / 10;
    v += (speed * speed - 49) / 4 * e.speed / 50;
    v -= 10;
    v += (30 - static_cast<i64>(p.errors[0])) * w.value_errors / 100 * e.defence / 50;
    v += (range - 5) * w.value_range / 7 * e.defence / 50;
    v += (arm - 5) * w.value_arm / 7 * e.defence / 50;
    if (p.second_position != p.position && arm + range - 9 > 0) v += (arm + range - 9) * e.defence / 50;
    if (p.age > 30) v = v * (50 - static_cast<i64>(p.age)) / 20;
    return v;
}

// The pitcher's overall value before the age factor, without the endurance term.
i64 pitcher_value_without_endurance(const PlayerRecord& p) {
    const i64 h0 = p.hits_allowed[0], h1 = p.hits_allowed[1];
    const i64 d0 = p.doubles_allowed[0], d1 = p.doubles_allowed[1];
    const i64 r0 = p.home_runs_allowed[0], r1 = p.home_runs_allowed[1];
    const i64 w0 = p.walks_allowed[0], w1 = p.walks_allowed[1];
    const i64 k0 = p.pitching_strikeouts[0], k1 = p.pitching_strikeouts[1];
    return (k1 - 100) / 5 + (k0 - 100) / 10 + (100 - w1) / 5 + (100 - w0) / 10 + (100 - r1) / 5 +
           (100 - r0) / 10 + (100 - d1) / 10 + (100 - d0) / 20 - 2 * h1 - h0 + 400;
}

i64 endurance_squared_less_25(const PlayerRecord& p) {
    const i64 e = p.endurance;
    return e * e - 25;
}

i64 pitcher_season_value(const PlayerRecord& p) {
    const i64 wins = p.wins, losses = p.losses;
    return static_cast<i64>(p.appearances) * 10 / 25 + static_cast<i64>(p.innings) / 10 * 10 / 50 +
           (2 * wins + p.saves - losses) +
           (500 - static_cast<i64>(earned_run_average(p, 2))) * (wins + losses) * 10 / 1000;
}

i64 batter_season_value(const PlayerRecord& p) {
    const PositionWeights& w = weights_of(p);
    const i64 ab = at_bats(p, 2);
    i64 s = 0;
    s += static_cast<i64>(p.games) * 10 / 50;
    s += (static_cast<i64>(batting_average(p, 2)) * 10 - 2400) / 25;
    s += (static_cast<i64>(slugging_average(p, 2)) * 10 - 2500) / 100;
    if (ab > 0) {
        s += static_cast<i64>(home_runs(p, 2)) * 1000 / ab * 10 / 25;
        s += static_cast<i64>(walks(p, 2)) * 1000 / ab * 10 / 100;
    }
    s += static_cast<i64>(p.stolen_bases) * 10 / 30;
    s += (static_cast<i64>(p.arm) - 5) * w.season_arm * 10 / 400;
    s += (static_cast<i64>(p.range) - 5) * w.season_range * 10 / 400;
    const i64 h = 2 * w.expected_fielding_average - 1000;
    const i64 pct = fielding_percentage(p, 0);
    if (pct > h) s += (pct - h) * w.season_fielding_bonus / 100 * 10 / 50;
    const i64 pa = plate_appearances(p, 2);
    if (pa < 550) s = s * pa / 550;
    s += static_cast<i64>(p.runs_batted_in) * 10 / 50 + static_cast<i64>(p.runs) * 10 / 100;
    return s;
}

}  // namespace

std::int32_t player_value_score(const PlayerRecord& p) {
    if (!is_pitcher(p)) return to_score(batter_value(p, BatterEmphasis{}), 1);
    i64 v = endurance_squared_less_25(p) / 4 + pitcher_value_without_endurance(p);
    if (p.age > 30) v = v * (45 - static_cast<i64>(p.age)) / 15;
    return to_score(v, 1);
}

std::int32_t player_award_score(const PlayerRecord& p) {
    if (is_pitcher(p)) {
        const i64 v = static_cast<i64>(p.innings) / 10 + 2 * static_cast<i64>(p.wins) + p.saves -
                      2 * static_cast<i64>(p.earned_runs) - p.losses;
        return to_score(v * 80 / 100, 0);
    }
    const i64 v = static_cast<i64>(home_runs(p, 2)) + hits(p, 2) / 2 + walks(p, 2) / 4 + p.stolen_bases / 2 -
                  at_bats(p, 2) / 8;
    return to_score(v * weights_of(p).award / 100 * 115 / 100, 0);
}

std::int32_t player_season_score(const PlayerRecord& p) {
    return to_score(is_pitcher(p) ? pitcher_season_value(p) : batter_season_value(p), 0);
}

std::int32_t pitcher_season_score(const PlayerRecord& p) {
    return is_pitcher(p) ? to_score(pitcher_season_value(p), 0) : 0;
}

// The overall value seen through the drafting team's sliders. The "SPEED" /
// "POWER" slider (+328) multiplies the speed term by its value and the
// home-run terms by the rest of the slider (100 - value), each over 50; the
// "DEFENSE" / "HITTERS" slider (+329) multiplies the errors, range and arm
// terms and the second-position bonus by its value over 50; the
// "ENDURANCE" / "ERA" slider (+330) multiplies the pitcher's endurance term by
// its value over 50. A team at 50 everywhere scores the plain overall value,
// except that the age factor is (50 - age) / 20 for pitchers too.
std::int32_t prospect_score(const TeamRecord& team, const PlayerRecord& p) {
    const i64 speed_power = team.tendencies[0];
    const i64 defence_hitters = team.tendencies[1];
    const i64 endurance_era = team.tendencies[2];
    if (!is_pitcher(p)) {
        const BatterEmphasis e{speed_power, 100 - speed_power, defence_hitters};
        return to_score(batter_value(p, e), 1);
    }
    i64 v = endurance_squared_less_25(p) * endurance_era / 200 + pitcher_value_without_endurance(p);
    if (p.age > 30) v = v * (50 - static_cast<i64>(p.age)) / 20;
    return to_score(v, 1);
}

}  // namespace vb
