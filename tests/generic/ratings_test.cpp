/*
 * Checks how a player's counted statistics become ratings, rates and projected seasons, and how a
 * team picks its reserve pitchers. Three fixture players feed most tests: derive_player_ratings
 * gives 1 to 12 style ratings, derive_ratings_from_stats gives percentages of a norm, and
 * project_ratings turns such a derived record into a new line. Expected numbers rest on truncating
 * integer division and, where a Random is passed, on its seed and the order of its draws.
 * Projections over many seeds are checked against bounds instead of exact values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "generic/ladders.h"
#include "generic/ratings.h"
#include "generic/records.h"
#include "generic/stats.h"

namespace vb {
namespace {

// The position is stored before clear_player_record runs, so that call has to leave it alone; the
// tests that build a shortstop, catcher or designated hitter depend on this.
PlayerRecord blank_player(u8 position) {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    p.position = position;
    clear_player_record(p);
    return p;
}

// Fills both splits of one statistic. Functions such as slugging_average and at_bats take split 0
// or 1, or 2 for the two together.
void set_pair(le16 (&pair)[2], int a, int b) {
    pair[0] = a;
    pair[1] = b;
}

// A shortstop of 1990: 600 at bats, .300 hitter with some power and speed.
PlayerRecord fixture_batter() {
    PlayerRecord p = blank_player(POS_SS);
    p.last_name.set("BATTER");
    p.season_year = 1990;
    p.games = 150;
    // Over both splits this makes 600 at bats, 180 hits, 60 walks and 100 strikeouts, so 660 plate
    // appearances, 330 on each side.
    set_pair(p.at_bats, 300, 300);
    set_pair(p.hits, 80, 100);
    set_pair(p.doubles, 15, 15);
    set_pair(p.triples, 3, 2);
    set_pair(p.home_runs, 10, 10);
    set_pair(p.walks, 30, 30);
    set_pair(p.strikeouts, 50, 50);
    p.sacrifices = 5;
    p.stolen_bases = 30;
    p.caught_stealing = 5;
    p.putouts[0] = 250;
    p.assists[0] = 450;
    p.errors[0] = 20;
    p.double_plays[0] = 90;
    // Shares are taken of 600 at bats - 100 strikeouts + 5 sacrifices = 505 balls in play, so 200
    // grounders come out as 39 percent. Changing any of those counts moves the expected batted
    // balls.
    p.ground_balls = 200;
    p.ground_balls_pulled = 80;
    p.ground_balls_opposite = 50;
    p.fly_balls_pulled = 90;
    p.fly_balls_opposite = 60;
    return p;
}

// A starting pitcher of 1985 with 210 2/3 innings and a few at bats.
PlayerRecord fixture_pitcher() {
    PlayerRecord p = blank_player(POS_P);
    p.last_name.set("PITCHER");
    p.season_year = 1985;
    p.games = 35;
    // The last digit counts thirds of an inning, so 2102 is 210 2/3 innings, or 210 x 3 + 2 = 632
    // outs. It must stay 0, 1 or 2.
    p.innings = 2102;
    p.complete_games = 8;
    set_pair(p.batters_faced, 400, 480);
    set_pair(p.hits_allowed, 90, 100);
    set_pair(p.doubles_allowed, 15, 20);
    set_pair(p.triples_allowed, 2, 3);
    set_pair(p.home_runs_allowed, 8, 10);
    set_pair(p.walks_allowed, 30, 40);
    set_pair(p.pitching_strikeouts, 80, 100);
    // 70 at bats and 3 walks give 73 plate appearances, deliberately below the 100 from which
    // batting rates are worked out.
    set_pair(p.at_bats, 40, 30);
    set_pair(p.hits, 6, 4);
    set_pair(p.walks, 2, 1);
    set_pair(p.strikeouts, 15, 12);
    return p;
}

// A pitcher of 1919 who also plays right field and bats 395 times.
PlayerRecord fixture_two_way() {
    PlayerRecord p = blank_player(POS_P);
    p.last_name.set("TWOWAY");
    p.second_position = POS_RF;
    p.season_year = 1919;
    p.games = 60;
    set_pair(p.at_bats, 150, 200);
    set_pair(p.hits, 45, 60);
    set_pair(p.doubles, 10, 12);
    set_pair(p.triples, 2, 3);
    set_pair(p.home_runs, 5, 6);
    set_pair(p.walks, 20, 25);
    set_pair(p.strikeouts, 30, 40);
    p.stolen_bases = 6;
    p.caught_stealing = 2;
    p.ground_balls = 120;
    p.ground_balls_pulled = 40;
    p.ground_balls_opposite = 30;
    p.fly_balls_pulled = 50;
    p.fly_balls_opposite = 45;
    // 133 1/3 innings, which is 400 outs.
    p.innings = 1331;
    p.complete_games = 10;
    set_pair(p.batters_faced, 250, 320);
    set_pair(p.hits_allowed, 60, 70);
    set_pair(p.doubles_allowed, 10, 12);
    set_pair(p.triples_allowed, 1, 2);
    set_pair(p.home_runs_allowed, 5, 6);
    set_pair(p.walks_allowed, 25, 30);
    set_pair(p.pitching_strikeouts, 40, 50);
    return p;
}

// Filled by position from brace lists, and all nine members are ints, so swapping two of them
// still compiles but compares the wrong ratings.
struct Ratings {
    int power, bunt, hit_and_run, speed, range, arm, control, velocity, endurance;
};

// Speed goes through player_speed, the reader that matches set_player_speed; the other eight are
// read straight from their fields.
Ratings ratings_of(const PlayerRecord& p) {
    return {p.power, p.bunt, p.hit_and_run, player_speed(p), p.range, p.arm, p.control, p.velocity, p.endurance};
}

// Uses EXPECT rather than ASSERT so that one wrong rating does not hide the others, and names the
// player in each failure.
void expect_ratings(const PlayerRecord& p, const Ratings& want, const char* who) {
    const Ratings got = ratings_of(p);
    EXPECT_EQ(got.power, want.power) << who;
    EXPECT_EQ(got.bunt, want.bunt) << who;
    EXPECT_EQ(got.hit_and_run, want.hit_and_run) << who;
    EXPECT_EQ(got.speed, want.speed) << who;
    EXPECT_EQ(got.range, want.range) << who;
    EXPECT_EQ(got.arm, want.arm) << who;
    EXPECT_EQ(got.control, want.control) << who;
    EXPECT_EQ(got.velocity, want.velocity) << who;
    EXPECT_EQ(got.endurance, want.endurance) << who;
}

// ---------------------------------------------------------------------------
// Ladders

TEST(Ladder, ThresholdsOfEveryLadder) {
    struct Case { const char* ladder; int (*f)(std::int64_t); std::int64_t v; int want; };
    // Most rows sit on either side of a step, such as 249 and 250 for power 1 and 2. The ladders
    // differ in shape: control runs downwards, endurance stops at 10, estimated power can be 0,
    // and estimated hit-and-run jumps from 1 straight to 5 at a value of 20.
    const Case cases[] = {
        {"power", power_from_slugging, 0, 1},
        {"power", power_from_slugging, 249, 1},
        {"power", power_from_slugging, 250, 2},
        {"power", power_from_slugging, 374, 6},
        {"power", power_from_slugging, 375, 7},
        {"power", power_from_slugging, 424, 7},
        {"power", power_from_slugging, 425, 8},
        {"power", power_from_slugging, 574, 10},
        {"power", power_from_slugging, 575, 11},
        {"power", power_from_slugging, 699, 11},
        {"power", power_from_slugging, 700, 12},
        {"bunt", bunt_from_value, 3, 1},
        {"bunt", bunt_from_value, 4, 2},
        {"bunt", bunt_from_value, 18, 5},
        {"bunt", bunt_from_value, 19, 6},
        {"bunt", bunt_from_value, 20, 6},
        {"bunt", bunt_from_value, 21, 7},
        {"bunt", bunt_from_value, 39, 11},
        {"bunt", bunt_from_value, 40, 12},
        {"hit-and-run", hit_and_run_from_value, 0, 1},
        {"hit-and-run", hit_and_run_from_value, 8, 9},
        {"hit-and-run", hit_and_run_from_value, 9, 10},
        {"hit-and-run", hit_and_run_from_value, 10, 10},
        {"hit-and-run", hit_and_run_from_value, 11, 11},
        {"hit-and-run", hit_and_run_from_value, 12, 11},
        {"hit-and-run", hit_and_run_from_value, 13, 12},
        {"speed", speed_from_value, 0, 1},
        {"speed", speed_from_value, 1, 2},
        {"speed", speed_from_value, 3, 3},
        {"speed", speed_from_value, 8, 5},
        {"speed", speed_from_value, 9, 6},
        {"speed", speed_from_value, 109, 9},
        {"speed", speed_from_value, 110, 10},
        {"speed", speed_from_value, 259, 11},
        {"speed", speed_from_value, 260, 12},
        {"range/arm", fielding_from_value, 0, 1},
        {"range/arm", fielding_from_value, 5, 5},
        {"range/arm", fielding_from_value, 12, 12},
        {"range/arm", fielding_from_value, 13, 12},
        {"control", control_from_value, 0, 12},
        {"control", control_from_value, 2, 12},
        {"control", control_from_value, 3, 11},
        {"control", control_from_value, 13, 1},
        {"control", control_from_value, 14, 1},
        {"endurance", endurance_from_value, 0, 1},
        {"endurance", endurance_from_value, 15, 2},
        {"endurance", endurance_from_value, 94, 9},
        {"endurance", endurance_from_value, 95, 10},
        {"endurance", endurance_from_value, 300, 10},
        {"estimated power", estimated_power_from_value, 19, 0},
        {"estimated power", estimated_power_from_value, 20, 1},
        {"estimated power", estimated_power_from_value, 619, 11},
        {"estimated power", estimated_power_from_value, 620, 12},
        {"estimated hit-and-run", estimated_hit_and_run_from_value, -5, 1},
        {"estimated hit-and-run", estimated_hit_and_run_from_value, 19, 1},
        {"estimated hit-and-run", estimated_hit_and_run_from_value, 20, 5},
        {"estimated hit-and-run", estimated_hit_and_run_from_value, 44, 5},
        {"estimated hit-and-run", estimated_hit_and_run_from_value, 45, 6},
        {"estimated hit-and-run", estimated_hit_and_run_from_value, 299, 11},
        {"estimated hit-and-run", estimated_hit_and_run_from_value, 300, 12},
    };
    for (const auto& c : cases) EXPECT_EQ(c.f(c.v), c.want) << c.ladder << " of " << c.v;
}

TEST(Ladder, SluggingAtTheTopStepGivesPowerTwelve) {
    // 70 total bases in 100 at bats is a slugging average of exactly 700.
    PlayerRecord p = blank_player(POS_1B);
    // 40 hits count one base each and the 10 home runs three more each: 40 + 30 = 70 total bases.
    set_pair(p.at_bats, 50, 50);
    set_pair(p.hits, 20, 20);
    set_pair(p.home_runs, 5, 5);
    // Stops here if the average is not exactly on the step, since the power check below would then
    // prove nothing about the boundary.
    ASSERT_EQ(slugging_average(p, 2), 700u);
    Random rng(0);
    derive_player_ratings(rng, p);
    EXPECT_EQ(p.power, 12);
    p.at_bats[1] = 51;  // 70 / 101 = .693
    derive_player_ratings(rng, p);
    EXPECT_EQ(p.power, 11);
}

// A blank record has 0 games, 0 outs and 0 plate appearances, all of which serve as divisors in
// the formulas, so this also shows that each of them copes with zero.
TEST(Ladder, EmptyLinesGiveTheBottomOrNeutralRatings) {
    Random rng(0);
    PlayerRecord pitcher = blank_player(POS_P);
    derive_player_ratings(rng, pitcher);
    EXPECT_EQ(pitcher.control, 12) << "0 innings and 0 walks: v counts as 2";
    EXPECT_EQ(pitcher.hit_and_run, 1) << "no at bats, no walks, no strikeouts";
    EXPECT_EQ(pitcher.velocity, 1);
    EXPECT_EQ(pitcher.endurance, 1);

    PlayerRecord dh = blank_player(POS_DH);
    // Games, putouts and assists are given real values to show that a designated hitter gets the
    // neutral 7 for arm and range whatever his fielding line says.
    dh.games = 120;
    dh.putouts[0] = 300;
    dh.assists[0] = 40;
    derive_player_ratings(rng, dh);
    EXPECT_EQ(dh.arm, 7);
    EXPECT_EQ(dh.range, 7);
}

// The hit-and-run figures are 4 x 180 hits + 2 x 60 walks = 840, less 3 x 100 strikeouts = 300.
TEST(Ladder, RatingsOfABatterFromHisLine) {
    // Slugging (180 + 30 + 2x5 + 3x20) / 600 = .467 -> 9. Bunt (1250 - 420) x 20
    // / 660 = 25 -> 8. Hit-and-run (840 - 300) x 10 / 660 = 8 -> 9. Speed 20092 /
    // 185 = 108 plus 5450 / 900 = 6: 114 -> 10. Range (147500 - 2000 + 7500) /
    // 15000 = 10; arm (68850 - 2000 + 3750) / 7500 = 9 (shortstop after 1892).
    // Not a pitcher: control, velocity and endurance from the draws 0, 21468,
    // 9988 of seed 0: 1, 2 and 1.
    PlayerRecord p = fixture_batter();
    Random rng(0);
    derive_player_ratings(rng, p);
    // The last three values come from the generator, drawn in the order control, velocity,
    // endurance. An extra draw before them, another order or another seed changes the result
    // although the player's line is the same.
    expect_ratings(p, {9, 8, 9, 10, 10, 9, 1, 2, 1}, "batter");
}

// In the velocity sum, 97200 is 180 strikeouts x 540, 320424 is 632 outs x 507 and 205200 is 190
// hits x 1080. In control, 69930 is 70 walks x 999 and 6320 is half the divisor's 20 per out,
// which rounds the quotient. For hit-and-run, 3 x 27 strikeouts = 81 would exceed the 46 earned,
// so the deduction is held at 46 and the value at 0.
TEST(Ladder, RatingsOfAPitcherFromHisLine) {
    // 632 outs: velocity (12640 + 97200 + 320424 - 205200) / 25280 = 8; control
    // 14 - (6320 + 69930) / 12640 = 14 - 6 = 8; endurance (2102 + 4 + 240) / 35
    // = 67 -> (67 + 5) / 10 = 7. Batting: slugging 10 / 70 = .143 -> 1; bunt
    // (100 - 81) x 20 / 73 = 5 -> 2; hit-and-run (46 - 46) -> 1; speed 0 -> 1;
    // arm and range 7 for a pitcher.
    PlayerRecord p = fixture_pitcher();
    Random rng(0);
    derive_player_ratings(rng, p);
    expect_ratings(p, {1, 2, 1, 1, 7, 7, 8, 8, 7}, "pitcher");
}

// A pitcher who bats regularly gets all his ratings from his own numbers, none from draws. Arm and
// range still come out at the pitcher's 7 although his second position is right field.
TEST(Ladder, RatingsOfATwoWayPlayerFromBothLines) {
    // Slugging 170 / 350 = .486 -> 9; bunt (670 - 276) x 20 / 395 = 19 -> 6;
    // hit-and-run (510 - 210) x 10 / 395 = 7 -> 8; speed 2056 / 112 = 18 plus
    // 5330 / 660 = 8: 26 -> 8. 400 outs: velocity (8000 + 48600 + 202800 -
    // 140400) / 16000 = 7; control 14 - 58945 / 8000 = 14 - 7 = 7; endurance
    // (1331 + 2 + 300) / 60 = 27 -> 3.
    PlayerRecord p = fixture_two_way();
    Random rng(0);
    derive_player_ratings(rng, p);
    expect_ratings(p, {9, 6, 8, 8, 7, 7, 7, 7, 3}, "two-way");
}

// The range terms are 400 x 250 putouts, 180 x 450 assists and 150 x 90 double plays, less 100 x
// 20 errors; 7500 is half the divisor, for rounding. Both results pass the ladder's top, so 13 and
// 14 each give 12.
TEST(Ladder, EarlyEraFieldingWeights) {
    // The same shortstop in 1890, weights 400, 180, 150 for range and 200, 150
    // for arm: range (100000 + 81000 + 13500 - 2000 + 7500) / 15000 = 13 -> 12;
    // arm (90000 + 13500 - 2000 + 3750) / 7500 = 14 -> 12.
    PlayerRecord p = fixture_batter();
    p.season_year = 1890;
    Random rng(0);
    derive_player_ratings(rng, p);
    EXPECT_EQ(p.range, 12);
    EXPECT_EQ(p.arm, 12);
}

// A value out of range is replaced, not moved to the nearest bound: bunt 13 becomes 7, not 12, and
// endurance 11 becomes 4. Values already in range, such as power 12, stay as they are.
TEST(Ladder, ClampForcesEveryRatingIntoRange) {
    PlayerRecord p = blank_player(POS_C);
    p.arm = 0;
    p.bunt = 13;
    p.power = 12;
    p.control = 40;
    p.endurance = 11;
    p.streak = 0;
    p.clutch = 0;
    set_player_speed(p, 13);
    // Packed bytes hold two ratings of four bits and each half is corrected by itself. Here both
    // halves become 7, giving 0x77. In the next byte the pickoff 0 becomes 1 while the day/night
    // 13 becomes 7, giving 0x17.
    p.pitch_clutch_streak = 0xD0;  // clutch 13, streak 0
    p.pickoff_day_night = 0x0D;    // pickoff 0, day/night 13
    p.release_fastball = 0x00;
    // Only the low half is out of range: the 5 is kept and the 0 becomes 1, so the byte ends as
    // 0x51.
    p.curve_change = 0x50;
    // The flag bit shares the byte with the quality and has to survive the correction: 0x10
    // becomes 0x11.
    p.fourth_quality_flags = 0x10;  // career-threat flag, quality 0
    clamp_player_ratings(p);
    EXPECT_EQ(p.arm, 7);
    EXPECT_EQ(p.bunt, 7);
    EXPECT_EQ(p.power, 12);
    EXPECT_EQ(p.control, 7);
    EXPECT_EQ(p.endurance, 4);
    EXPECT_EQ(p.streak, 7);
    EXPECT_EQ(p.clutch, 7);
    EXPECT_EQ(player_speed(p), 7);
    EXPECT_EQ(p.pitch_clutch_streak, 0x77);
    EXPECT_EQ(p.pickoff_day_night, 0x17);
    EXPECT_EQ(p.release_fastball, 0x11);
    EXPECT_EQ(p.curve_change, 0x51);
    EXPECT_EQ(p.fourth_quality_flags, 0x11);

    p.streak = 15;  // the streak is not capped
    clamp_player_ratings(p);
    EXPECT_EQ(p.streak, 15);
}

TEST(Ladder, EstimatesFromTheFirstSplitOnly) {
    PlayerRecord p = blank_player(POS_LF);
    // The 900s in the second split are there to be ignored; if they were added in, power would
    // reach 12 instead of 8.
    set_pair(p.home_runs, 100, 900);
    set_pair(p.doubles, 140, 900);
    set_pair(p.triples, 50, 900);  // 100 + 140 + 10 = 250 -> 8
    // 150 hits + 60 walks - 50 strikeouts = 160.
    set_pair(p.hits, 150, 0);
    set_pair(p.walks, 60, 0);
    set_pair(p.strikeouts, 50, 0);  // 160 -> 9
    // A value that must be overwritten: the estimate sets bunt to 7 without regard to what was
    // there.
    p.bunt = 2;
    estimate_player_ratings(p);
    EXPECT_EQ(p.power, 8);
    EXPECT_EQ(p.hit_and_run, 9);
    EXPECT_EQ(p.bunt, 7);
}

// ---------------------------------------------------------------------------
// Derived records

TEST(Rating, AgeFactors) {
    struct Case { int index, age, want; };
    // Ages outside 20 to 27 use the nearest end: for index 0, age 15 gives the same 100 as age 20,
    // and 35 the same 96 as 27. The last three rows are indexes for which age changes nothing.
    const Case cases[] = {
        {0, 20, 100}, {0, 24, 99}, {0, 27, 96}, {0, 15, 100}, {0, 35, 96},
        {2, 20, 109}, {8, 23, 88}, {2, 26, 51}, {8, 27, 44},
        {13, 20, 84}, {19, 25, 103}, {13, 26, 105}, {19, 27, 104}, {13, 60, 104},
        {1, 25, 100}, {27, 40, 100}, {30, 22, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(ageing_factor(c.index, c.age), c.want) << c.index << " at " << c.age;
}

// Values above 12 are mirrored back as 24 - e, so 13 gives 11 and 14 gives 10, and anything that
// would end below 1 is held at 1. For 30 that is 24 - 30 = -6, hence 1.
TEST(Rating, FoldingOfProjectedRatings) {
    struct Case { std::int64_t e; int want; };
    const Case cases[] = {{-3, 1}, {0, 1}, {1, 1}, {7, 7}, {12, 12}, {13, 11}, {14, 10}, {30, 1}};
    for (const auto& c : cases) EXPECT_EQ(fold_projected_rating(c.e), c.want) << c.e;
}

// Lists batting for split 0, batting for split 1, then pitching in the same way, six events each.
// The expected vectors follow this order, one group of six after another.
std::vector<int> events_of(const PlayerRecord& p) {
    return {p.hits[0],         p.doubles[0],          p.triples[0],         p.home_runs[0],
            p.walks[0],        p.strikeouts[0],       p.hits[1],            p.doubles[1],
            p.triples[1],      p.home_runs[1],        p.walks[1],           p.strikeouts[1],
            p.hits_allowed[0], p.doubles_allowed[0],  p.triples_allowed[0], p.home_runs_allowed[0],
            p.walks_allowed[0], p.pitching_strikeouts[0], p.hits_allowed[1], p.doubles_allowed[1],
            p.triples_allowed[1], p.home_runs_allowed[1], p.walks_allowed[1], p.pitching_strikeouts[1]};
}

std::vector<int> batted_balls_of(const PlayerRecord& p) {
    return {p.ground_balls, p.ground_balls_pulled, p.ground_balls_opposite, p.fly_balls_pulled,
            p.fly_balls_opposite};
}

// Triples show that the rate is truncated before the percentage is taken: 3 x 1000 / 330 is 9, and
// against a norm of 5 that is 180; 2 triples give 6 and so 120.
TEST(Rating, DerivedRecordOfABatter) {
    // Rates per 1000 of 330 plate appearances a split, in percent of the norm:
    // hits 80 -> 242 -> 99, doubles 15 -> 45 -> 104, triples 3 -> 9 -> 180, ...
    // Pitching: fewer than 100 batters faced, a non-pitcher gets 300 and 30 for
    // strikeouts. Batted balls per 505 balls in play; games 150 x 100 / 145.
    PlayerRecord source = fixture_batter();
    PlayerRecord target = blank_player(POS_P);
    // Set on the target only, so that the check below can tell a kept condition from a copied one.
    // The target also starts as a pitcher to show that the position does come from the source.
    target.condition = 5;
    derive_ratings_from_stats(source, target);
    const std::vector<int> want = {99,  104, 180, 130, 100, 98,  124, 104, 120, 130, 100, 98,
                                   300, 300, 300, 300, 300, 30,  300, 300, 300, 300, 300, 30};
    EXPECT_EQ(events_of(target), want);
    EXPECT_EQ(batted_balls_of(target), (std::vector<int>{39, 15, 9, 17, 11}));
    EXPECT_EQ(target.games, 103);
    EXPECT_EQ(target.position, POS_SS);
    EXPECT_EQ(target.last_name.view(), "BATTER");
    EXPECT_EQ(target.condition, 5) << "the condition is not copied";
    EXPECT_EQ(target.at_bats[0], 0) << "at bats are not part of the derived rates";
}

TEST(Rating, DerivedRecordOfAPitcher) {
    // 73 plate appearances: a pitcher's fixed batting values, 50 and 200 for
    // strikeouts. Pitching per 400 and 480 batters faced: hits 90 -> 225 -> 92,
    // doubles 15 -> 37 -> 86, ... Too few grounders (none) for batted-ball
    // shares: the standard 40, 15, 10, 20, 18. 35 games: 100.
    PlayerRecord source = fixture_pitcher();
    PlayerRecord target = blank_player(POS_P);
    derive_ratings_from_stats(source, target);
    const std::vector<int> want = {50, 50, 50, 50, 50, 200, 50, 50,  50,  50, 50, 200,
                                   92, 86, 100, 86, 83, 129, 85, 95, 120, 86, 92, 135};
    EXPECT_EQ(events_of(target), want);
    EXPECT_EQ(batted_balls_of(target), (std::vector<int>{40, 15, 10, 20, 18}));
    EXPECT_EQ(target.games, 100);
}

// The batted balls are shares of 350 at bats - 70 strikeouts = 280 balls in play: 120 grounders
// give 42, 40 pulled give 14.
TEST(Rating, DerivedRecordOfATwoWayPlayer) {
    // Both lines are large enough for rates: 170 and 225 plate appearances,
    // 250 and 320 batters faced.
    PlayerRecord source = fixture_two_way();
    PlayerRecord target = blank_player(POS_P);
    derive_ratings_from_stats(source, target);
    const std::vector<int> want = {108, 134, 220, 126, 130, 114, 109, 123, 260, 113, 123, 114,
                                   98,  93,  80,  86,  111, 103, 89,  86,  120, 78,  103, 101};
    EXPECT_EQ(events_of(target), want);
    EXPECT_EQ(batted_balls_of(target), (std::vector<int>{42, 14, 10, 17, 16}));
    EXPECT_EQ(target.second_position, POS_RF);
}

TEST(Rating, NinetyNinePlateAppearancesAreTooFewForRates) {
    PlayerRecord source = fixture_pitcher();
    // 96 at bats and 3 walks. The limit of 100 applies to both splits together, while the rates
    // are worked out per split, which is why the next step divides by 50.
    set_pair(source.at_bats, 48, 48);
    set_pair(source.walks, 2, 1);  // 99
    PlayerRecord target = blank_player(POS_P);
    derive_ratings_from_stats(source, target);
    EXPECT_EQ(target.hits[0], 50);
    EXPECT_EQ(target.strikeouts[1], 200);

    source.walks[1] = 2;  // 100: hits 6 x 1000 / 50 = 120 -> 49; strikeouts 12 -> 240 -> 155
    derive_ratings_from_stats(source, target);
    EXPECT_EQ(target.hits[0], 49);
    EXPECT_EQ(target.strikeouts[1], 155);
}

TEST(Rating, TinySplitSampleHoldsTheStoredRateInSixteenBits) {
    // One batter faced against left-handers: one triple is 20000 percent of the
    // norm; four (a damaged line) would be 80000, which is held at 65535.
    PlayerRecord source = fixture_pitcher();
    // The 401 batters in total pass the limit of 100, so the split with a single batter is still
    // turned into rates.
    set_pair(source.batters_faced, 1, 400);
    set_pair(source.triples_allowed, 1, 0);
    PlayerRecord target = blank_player(POS_P);
    derive_ratings_from_stats(source, target);
    EXPECT_EQ(target.triples_allowed[0], 20000);
    source.triples_allowed[0] = 4;
    derive_ratings_from_stats(source, target);
    EXPECT_EQ(target.triples_allowed[0], 65535);
}

TEST(Rating, DerivationCutsLongNames) {
    PlayerRecord source = fixture_batter();
    // Fills the name arrays to their last byte, leaving no zero to end them. The derived names
    // must still come out at 12 and 8 characters, and the source must stay unchanged.
    std::memset(source.last_name.c, 'X', sizeof source.last_name.c);
    std::memset(source.first_name.c, 'Y', sizeof source.first_name.c);
    PlayerRecord target = blank_player(POS_P);
    derive_ratings_from_stats(source, target);
    EXPECT_EQ(target.last_name.view(), "XXXXXXXXXXXX");
    EXPECT_EQ(target.first_name.view(), "YYYYYYYY");
    EXPECT_EQ(source.last_name.view(), "XXXXXXXXXXXX");
}

// ---------------------------------------------------------------------------
// Projected lines

PlayerRecord derived_of(PlayerRecord historical) {
    // Starts from a full copy because the derivation does not write every field: at bats, for one,
    // reach the derived record only this way.
    PlayerRecord derived = historical;
    derive_ratings_from_stats(historical, derived);
    return derived;
}

// For a variation c of 100 the steps are (9800 + 50) / 100 = 98, then (8 x 98 + 4) / 100 = 7
// steals. Over the whole range of c, 81 to 119, the result runs from 6 to 9.
TEST(Rating, ProjectedStolenBasesFollowSpeedVariationAndAge) {
    // Speed 9 gives a base of 8 steals; the first two draws are the variation
    // c of index 0, and age 25 gives 98 percent.
    PlayerRecord derived = derived_of(fixture_batter());
    set_player_speed(derived, 9);
    // Holds each draw with its upper limit. The trace callback writes here by reference, so it is
    // declared before the generator and outlives it.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> draws;
    Random rng(1234);
    rng.set_trace([&](std::uint32_t v, std::uint32_t n) { draws.emplace_back(v, n); });
    PlayerRecord target = derived;
    project_ratings(rng, derived, target, 25);
    // Every index draws its variation first (two draws below 20 each); the
    // draw of the games comes after them.
    ASSERT_GT(draws.size(), 2u * EVENT_INDEXES);
    for (int k = 0; k < 2 * EVENT_INDEXES; ++k) EXPECT_EQ(draws[k].second, 20u) << "draw " << k;
    EXPECT_NE(draws[2 * EVENT_INDEXES].second, 20u);
    const std::int64_t c = draws[0].first + draws[1].first + 81;
    const std::int64_t want = (8 * ((c * 98 + c / 2) / 100) + 4) / 100;
    EXPECT_EQ(target.stolen_bases, want);
    // Caught stealing is held between 10 and 50 percent of the steals, truncated; with 7 steals
    // that allows 0 to 3.
    EXPECT_GE(target.caught_stealing, target.stolen_bases * 10 / 100);
    EXPECT_LE(target.caught_stealing, target.stolen_bases * 50 / 100);
}

// The exact line depends on the draws, so twenty seeds are tried against limits that must hold for
// each.
TEST(Rating, ProjectedBatterLineIsTrimmedToSaneBounds) {
    PlayerRecord derived = derived_of(fixture_batter());
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Random rng(seed);
        PlayerRecord target = derived;
        project_ratings(rng, derived, target, 30);
        for (int s = 0; s < 2; ++s) {
            // Plate appearances per walk must be at least 8, which keeps walks to about an eighth.
            // The max avoids a division by zero when a split has no walks.
            EXPECT_GE((target.at_bats[s] + target.walks[s]) / std::max<int>(1, target.walks[s]), 8) << "seed " << seed;
            EXPECT_LE(batting_average(target, s), 370u);
            EXPECT_EQ(target.putouts[s], 900);
            EXPECT_EQ(target.assists[s], 100);
        }
        // Tighter than the .370 for one split, so two splits that each just pass in the loop can
        // still fail here.
        EXPECT_LE(batting_average(target, 2), 360u);
        EXPECT_GT(at_bats(target, 2), 10 * home_runs(target, 2));
        EXPECT_EQ(target.batters_faced[1], 500);
        EXPECT_GE(target.games, 45);
        EXPECT_LE(target.games, 162);
        EXPECT_GE(player_speed(target), 1);
        EXPECT_LE(player_speed(target), 12);
        EXPECT_GE(target.range, 1);
        EXPECT_LE(target.range, 12);
        EXPECT_EQ(target.position, POS_SS);
    }
}

TEST(Rating, ProjectedPitcherLineGetsStartsAndAConsistentLine) {
    PlayerRecord derived = derived_of(fixture_pitcher());
    // The pitcher fixture sets no endurance and the derived record is not run through
    // derive_player_ratings, so a value is given by hand.
    derived.endurance = 8;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Random rng(seed);
        PlayerRecord target = derived;
        project_ratings(rng, derived, target, 27);
        for (int s = 0; s < 2; ++s) {
            EXPECT_LE(opponent_batting_average(target, s), 370u) << "seed " << seed;
            // Walks are not added to the dividend as they are for a batter, since batters faced
            // already includes them.
            EXPECT_GE(target.batters_faced[s] / std::max<int>(1, target.walks_allowed[s]), 8) << "seed " << seed;
        }
        EXPECT_LE(opponent_batting_average(target, 2), 350u);
        EXPECT_GE(target.starts, 10);
        EXPECT_LE(target.starts, 30);
        EXPECT_GE(target.games, 10);
        EXPECT_LE(target.games, 70);
    }
}

// Source and target may be the same record, so the projection must not read back a field it has
// already overwritten. Two generators with the same seed make the draws equal, and the comparison
// covers every byte of the record.
TEST(Rating, ProjectionIntoTheSourceRecordItself) {
    PlayerRecord derived = derived_of(fixture_two_way());
    Random a(77), b(77);
    PlayerRecord separate = derived;
    project_ratings(a, derived, separate, 24);
    PlayerRecord same = derived;
    project_ratings(b, same, same, 24);
    EXPECT_EQ(std::memcmp(&separate, &same, sizeof same), 0);
}

TEST(Rating, ProjectionOfAnExtremeLineEndsWithoutWrapping) {
    PlayerRecord derived = derived_of(fixture_pitcher());
    // 65535 is the largest value these 16-bit counts hold, so any sum or increase that is stored
    // without a limit would wrap round to a small number.
    for (int i = 0; i < 2; ++i) {
        derived.hits_allowed[i] = 65535;
        derived.walks_allowed[i] = 65535;
        derived.doubles_allowed[i] = 65535;
        derived.home_runs_allowed[i] = 65535;
        derived.hits[i] = 65535;
        derived.walks[i] = 65535;
    }
    Random rng(5);
    PlayerRecord target = derived;
    project_ratings(rng, derived, target, 20);
    EXPECT_LE(opponent_batting_average(target, 0), 370u);
    // The limit is far above anything a wrapped count would be likely to show, and below the 65535
    // at which the value is held.
    EXPECT_GT(target.batters_faced[0], 60000) << "raised and held at 65535, not wrapped";
    EXPECT_LE(batting_average(target, 2), 360u);
}

// ---------------------------------------------------------------------------
// Reserve picks

TeamRecord team_with_pitchers(int pitchers) {
    TeamRecord t;
    // Everything not set below, such as the empty reserve list, comes from make_new_team, so it
    // has to run before the pitchers are filled in.
    make_new_team(t);
    for (int i = 0; i < pitchers; ++i) {
        for (auto& block : t.block) {
            PlayerRecord& p = block.player[i];
            p = blank_player(POS_P);
            p.last_name.set("ARM");
            // Season score of the ratings in force: appearances x 10 / 25.
            p.appearances = 25 * (40 - i);
        }
    }
    return t;
}

// Thirteen pitchers are three more than the ten who stay active, so three are listed, weakest
// first: slots 10, 9 and 8 with scores 300, 310 and 320. The entry already in the list keeps its
// place and the picks follow it.
TEST(Rating, ReservePicksTakeTheWeakestSparePitchers) {
    TeamRecord t = team_with_pitchers(13);
    // Slots 12 and 11 score lowest, but 12 is the closer and 11 a starter.
    t.closer = 12;
    t.rotation[0] = 11;
    t.reserve_list[0] = 30;  // another player already listed
    choose_reserve_players(t);
    EXPECT_EQ(t.reserve_list[0], 30);
    EXPECT_EQ(t.reserve_list[1], 10);
    EXPECT_EQ(t.reserve_list[2], 9);
    EXPECT_EQ(t.reserve_list[3], 8);
    EXPECT_EQ(t.reserve_list[4], 255);
}

// With no pitcher beyond the tenth the list stays empty, which is 255 in every entry.
TEST(Rating, TenPitchersStayActive) {
    TeamRecord t = team_with_pitchers(10);
    choose_reserve_players(t);
    for (const u8 slot : t.reserve_list) EXPECT_EQ(slot, 255);
}

TEST(Rating, ReservePicksFirstFoundOnTies) {
    TeamRecord t = team_with_pitchers(11);
    // Only the block in force is levelled, to a score of 20 each. The other blocks still rank slot
    // 10 lowest, so picking slot 0 shows both which block is scored and that a tie goes to the
    // first slot found.
    for (auto& p : t.block[BLOCK_IN_FORCE].player) p.appearances = 50;
    choose_reserve_players(t);
    EXPECT_EQ(t.reserve_list[0], 0);
    EXPECT_EQ(t.reserve_list[1], 255);
}

}  // namespace
}  // namespace vb
