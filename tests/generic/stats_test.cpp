/*
 * Pins the arithmetic of the player statistics, team sums and calendar, where rounding,
 * truncation, caps and zero divisors decide the last digit. Sample batter and pitcher records feed
 * a table of cases, each naming a function, a split and the wanted value. Later tests cover helper
 * functions directly, then the path from single-record addition to team totals. Two conventions
 * run through the data: split 0 is against left, 1 against right and 2 both, and the last decimal
 * digit of an innings value counts outs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "generic/stats.h"

namespace vb {
namespace {

// Clears the record as raw bytes, which lets a test compare a whole record with memcmp.
PlayerRecord blank() {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    return p;
}

// The reference to an array of two accepts just the split counters, so passing an unsplit field
// does not compile. Index 0 is against left, index 1 against right.
void pair(le16 (&f)[2], int a, int b) {
    f[0] = a;
    f[1] = b;
}

// A right-handed batter with enough of every counter to tell the splits apart.
PlayerRecord batter() {
    PlayerRecord p = blank();
    // The batting side sits above bit 0: 0 is left, 1 right and 2 switch. The high nibble, speed,
    // stays 0 here.
    p.hands_speed = 1 << 1;  // bats right
    // From the left split, singles are 30 - 5 - 1 - 4 = 20 and total bases 20 + 2 x 5 + 3 x 1 + 4
    // x 4 = 49. The right split adds 60 singles and 147 bases, giving 80 and 196 for both.
    pair(p.at_bats, 100, 300);
    pair(p.hits, 30, 90);
    pair(p.doubles, 5, 15);
    pair(p.triples, 1, 3);
    pair(p.home_runs, 4, 12);
    pair(p.walks, 10, 40);
    pair(p.strikeouts, 21, 60);
    // The counters from here on have no split. A function asked for one side must share them out,
    // as on-base average does, or take them whole, as plate appearances do: 100 + 10 + 10 + 4 =
    // 124 against left.
    p.hit_by_pitch = 10;
    p.sacrifices = 4;
    p.runs = 50;
    p.runs_batted_in = 60;
    p.stolen_bases = 20;
    p.caught_stealing = 5;
    p.pinch_at_bats = 10;
    p.pinch_hits = 3;
    p.clutch = 7;
    p.ground_balls = 150;
    p.ground_balls_pulled = 60;
    p.ground_balls_opposite = 30;
    p.fly_balls_pulled = 40;
    p.fly_balls_opposite = 20;
    return p;
}

// Traced for both splits: 70 hits less 14 doubles, 3 triples and 8 home runs leave 45 singles, and
// 45 + 28 + 9 + 32 makes 114 total bases. At bats against are batters faced less walks, 300 - 30 =
// 270; the 3 hit batters are not taken off.
PlayerRecord pitcher() {
    PlayerRecord p = blank();
    pair(p.batters_faced, 100, 200);
    pair(p.hits_allowed, 25, 45);
    pair(p.doubles_allowed, 5, 9);
    pair(p.triples_allowed, 1, 2);
    pair(p.home_runs_allowed, 2, 6);
    pair(p.walks_allowed, 10, 20);
    pair(p.pitching_strikeouts, 20, 40);
    p.hit_batters = 3;
    p.innings = 62;  // 6 2/3
    p.earned_runs = 5;
    p.endurance = 6;
    p.ground_balls_against = 80;
    return p;
}

using Stat = stat_t (*)(const PlayerRecord&, int);

struct StatCase {
    const char* what;
    // A factory rather than a record, so every case works on a fresh one. std::function holds both
    // the plain functions and the capturing lambdas.
    std::function<PlayerRecord()> make;
    // The pointer type also picks the overload: earned_runs_from_era exists with an ERA and
    // innings too, and this selects the one taking a record.
    Stat stat;
    int split;
    stat_t want;
};

TEST(Stats, DerivationsTable) {
    // The change is copied into the returned closure and applied to a new batter at each call, so
    // no case sees the edits of another.
    const auto batter_with = [](auto change) {
        return [change] { PlayerRecord p = batter(); change(p); return p; };
    };
    const auto pitcher_with = [](auto change) {
        return [change] { PlayerRecord p = pitcher(); change(p); return p; };
    };
    // Balls in play are at bats less strikeouts plus sacrifices, 400 - 81 + 4 = 323; the
    // difference stops at 0 before the sacrifices are added, which leaves 4 when strikeouts exceed
    // at bats. Of the 323, 150 are ground balls and 173 fly balls. Pull and opposite rates
    // truncate: 20000 / 173 is 115.6 and gives 115. Runs produced count home runs once, 50 + 60 -
    // 16 = 94, and the production factor is 871 x 7 = 6097.
    const StatCase cases[] = {
        {"singles vs left", batter, singles, 0, 20},
        {"singles both", batter, singles, 2, 80},
        {"singles stop at 0", batter_with([](PlayerRecord& p) { pair(p.hits, 3, 0); }), singles, 0, 0},
        {"total bases vs left", batter, total_bases, 0, 49},
        {"total bases both", batter, total_bases, 2, 196},
        {"batting average vs left", batter, batting_average, 0, 300},
        {"slugging vs left", batter, slugging_average, 0, 490},
        // Hit-by-pitch share of a right-handed batter: 10 x 85 / 256 rounded = 3 vs left, 7 vs right.
        {"on-base vs left", batter, on_base_average, 0, 381},    // (30+10+3)/(100+10+3)
        {"on-base vs right", batter, on_base_average, 1, 395},   // (90+40+7)/(300+40+7)
        {"on-base both", batter, on_base_average, 2, 391},       // (120+50+10)/(400+50+10)
        {"on-base vs left, left-handed batter", batter_with([](PlayerRecord& p) { p.hands_speed = 0; }),
         on_base_average, 0, 375},                                // share 2: (30+10+2)/(100+10+2)
        {"isolated power vs left", batter, isolated_power, 0, 190},
        {"on-base plus slugging vs left", batter, on_base_plus_slugging, 0, 871},
        {"strikeout rate truncates", batter, strikeout_rate, 2, 202},  // 81000 / 400
        {"plate appearances vs left (whole HBP)", batter, plate_appearances, 0, 124},
        {"runs created", batter, runs_created, 2, 74},  // 170 x 196 / 450
        {"runs produced", batter, runs_produced, 2, 94},
        {"runs produced stops at 0", batter_with([](PlayerRecord& p) { p.runs = 0; p.runs_batted_in = 0; }),
         runs_produced, 2, 0},
        {"stolen base success", batter, stolen_base_success, 2, 800},
        {"pinch hit average", batter, pinch_hit_average, 2, 300},
        {"production times factor", batter, production_times_factor, 0, 6097},
        {"balls in play use both splits", batter, balls_in_play, 0, 323},
        {"balls in play: sacrifices only", batter_with([](PlayerRecord& p) { pair(p.strikeouts, 200, 300); }),
         balls_in_play, 2, 4},
        {"ground ball rate", batter, ground_ball_rate, 2, 464},
        {"fly ball rate", batter, fly_ball_rate, 2, 536},
        {"ground ball rate capped", batter_with([](PlayerRecord& p) { p.ground_balls = 400; }),
         ground_ball_rate, 2, 1000},
        {"ground ball rate, no balls in play",
         batter_with([](PlayerRecord& p) { pair(p.at_bats, 0, 0); p.sacrifices = 0; }), ground_ball_rate, 2, 1000},
        {"ground ball rate, nothing at all", blank, ground_ball_rate, 2, 0},
        {"ground ball pull rate", batter, ground_ball_pull_rate, 2, 400},
        {"ground ball opposite rate", batter, ground_ball_opposite_rate, 2, 200},
        {"fly balls in play", batter, fly_balls_in_play, 2, 173},
        {"fly ball pull rate", batter, fly_ball_pull_rate, 2, 231},
        {"fly ball opposite rate", batter, fly_ball_opposite_rate, 2, 115},
        {"fly ball pull rate capped", batter_with([](PlayerRecord& p) { p.fly_balls_pulled = 900; }),
         fly_ball_pull_rate, 2, 1000},
        {"0 at bats: average", blank, batting_average, 2, 0},
        {"0 at bats: slugging", blank, slugging_average, 2, 0},
        {"0 at bats: strikeout rate", blank, strikeout_rate, 2, 0},

        {"at bats against vs left", pitcher, at_bats_against, 0, 90},
        {"at bats against both", pitcher, at_bats_against, 2, 270},
        {"walks above faced in one split",
         pitcher_with([](PlayerRecord& p) { pair(p.walks_allowed, 120, 20); }), at_bats_against, 0, 0},
        {"... the other split still counts",
         pitcher_with([](PlayerRecord& p) { pair(p.walks_allowed, 120, 20); }), at_bats_against, 1, 180},
        {"... both splits from the totals",
         pitcher_with([](PlayerRecord& p) { pair(p.walks_allowed, 120, 20); }), at_bats_against, 2, 160},
        {"walk totals reach faced totals",
         pitcher_with([](PlayerRecord& p) { pair(p.walks_allowed, 250, 50); }), at_bats_against, 2, 0},
        {"singles allowed", pitcher, singles_allowed, 2, 45},
        {"total bases allowed", pitcher, total_bases_allowed, 2, 114},
        {"opponent average", pitcher, opponent_batting_average, 2, 259},
        {"opponent slugging", pitcher, opponent_slugging_average, 2, 422},
        {"opponent on-base both (hit batters)", pitcher, opponent_on_base_average, 2, 340},
        {"opponent on-base vs left (no hit batters)", pitcher, opponent_on_base_average, 0, 350},
        {"strikeout ratio", pitcher, strikeout_ratio, 2, 182},  // 60 / (300 + 30), rounded
        {"walk rate against", pitcher, walk_rate_against, 2, 100},
        {"plate appearances against vs left", pitcher, plate_appearances_against, 0, 103},
        {"balls in play against", pitcher, balls_in_play_against, 0, 210},
        {"ground ball rate against", pitcher, ground_ball_rate_against, 2, 380},
        {"ERA 62 innings, 5 ER", pitcher, earned_run_average, 2, 675},
        {"ERA 0 innings, 1 ER", pitcher_with([](PlayerRecord& p) { p.innings = 0; p.earned_runs = 1; }),
         earned_run_average, 2, 9999},
        {"ERA 0 innings, 0 ER", pitcher_with([](PlayerRecord& p) { p.innings = 0; p.earned_runs = 0; }),
         earned_run_average, 2, 0},
        {"ERA 9 1/3 innings, 1 ER", pitcher_with([](PlayerRecord& p) { p.innings = 91; p.earned_runs = 1; }),
         earned_run_average, 2, 96},
        {"ERA 9 innings, 3 ER rounds down at .5", pitcher_with([](PlayerRecord& p) { p.innings = 90; p.earned_runs = 3; }),
         earned_run_average, 2, 300},
        {"ERA 2/3 inning, 1 ER", pitcher_with([](PlayerRecord& p) { p.innings = 2; p.earned_runs = 1; }),
         earned_run_average, 2, 1349},  // 900333 / 667
        {"ERA 1/3 inning, 1 ER", pitcher_with([](PlayerRecord& p) { p.innings = 1; p.earned_runs = 1; }),
         earned_run_average, 2, 2703},  // 900166 / 333
        {"ERA capped", pitcher_with([](PlayerRecord& p) { p.innings = 1; }), earned_run_average, 2, 9999},
        {"ER recomputed from the player's ERA", pitcher, earned_runs_from_era, 2, 5},
        {"baserunners per nine, 9 in 9 innings",
         pitcher_with([](PlayerRecord& p) { p.innings = 90; pair(p.hits_allowed, 4, 3); pair(p.walks_allowed, 1, 1); }),
         baserunners_per_nine, 2, 900},
        {"baserunners per nine, 6 2/3 taken as 6.6", pitcher, baserunners_per_nine, 2, 13636},
        {"baserunners per nine, no innings", pitcher_with([](PlayerRecord& p) { p.innings = 0; }),
         baserunners_per_nine, 2, 9999},
        {"baserunners per nine, nothing", blank, baserunners_per_nine, 2, 0},
        {"pitcher rank key", pitcher, pitcher_rank_key, 2, 16767507},
        {"pitcher stat rank key", pitcher, pitcher_stat_rank_key, 2, 16765707},
    };
    // For ERA, innings become thousandths and half the divisor is added before dividing: 2/3 of an
    // inning is 667, so one run gives (900000 + 333) / 667 = 1349. Runs without innings give 9999,
    // and no runs give 0. Baserunners per nine add hits and walks, 70 + 30 = 100, and 100 x 900 /
    // 6.6 is 13636, so this figure is not held to 9999 when innings exist. The case name is
    // printed on failure, as the table shares one assertion.
    for (const auto& c : cases) EXPECT_EQ(c.stat(c.make(), c.split), c.want) << c.what;
}

TEST(Stats, RatesRoundAndRatiosTruncate) {
    EXPECT_EQ(rate_per_1000(1, 3), 333u);
    // 2000 / 3 is 666.67: the rate rounds it to 667, while the ratio below cuts it to 666. A zero
    // divisor yields 0 in both.
    EXPECT_EQ(rate_per_1000(2, 3), 667u);
    EXPECT_EQ(rate_per_1000(5, 0), 0u);
    EXPECT_EQ(ratio_per_1000(2, 3), 666u);
    EXPECT_EQ(ratio_per_1000(5, 0), 0u);
}

TEST(Stats, HitByPitchShareBySide) {
    struct Case { int bats; int h; stat_t left; stat_t right; };
    // The left share is 85/256 for right-handed and switch hitters and 57/256 for left-handed
    // ones; the right side gets what remains, so the two always add up to the count. For 300 and a
    // right-handed batter, one whole 256 gives 85, the other 44 give (44 x 85 + 128) / 256 = 15,
    // together 100, and 200 are left for the right.
    const Case cases[] = {
        {1, 10, 3, 7}, {0, 10, 2, 8},         // 850+128 / 256, 570+128 / 256
        {1, 300, 100, 200}, {0, 300, 67, 233}, // the whole 256s, then the rest rounded
        {2, 300, 100, 200},                    // switch hitters as right-handed
    };
    for (const auto& c : cases) {
        PlayerRecord p = blank();
        p.hands_speed = static_cast<u8>(c.bats << 1);
        p.hit_by_pitch = c.h;
        EXPECT_EQ(hit_by_pitch_share(p, 0), c.left) << c.bats << " " << c.h;
        EXPECT_EQ(hit_by_pitch_share(p, 1), c.right) << c.bats << " " << c.h;
        EXPECT_EQ(hit_by_pitch_share(p, 2), static_cast<stat_t>(c.h));
    }
}

TEST(Stats, EarnedRunsFromEra) {
    struct Case { stat_t era; std::uint32_t innings; stat_t want; };
    // A third of an inning counts as three tenths here: 61 becomes 63, and 450 x 63 / 9 = 3150
    // thousandths, which round to 3 runs. The last case would exceed 16 bits and stops at 65535.
    const Case cases[] = {
        {675, 62, 5},        // t = 66
        {450, 61, 3},        // t = 63: 3150 / 1000 rounded
        {300, 90, 3},
        {0, 0, 0},
        {9999, 65532, 65535},  // capped
    };
    for (const auto& c : cases) EXPECT_EQ(earned_runs_from_era(c.era, c.innings), c.want) << c.era << " " << c.innings;
}

TEST(Stats, FieldingAndThrowOuts) {
    PlayerRecord p = blank();
    pair(p.putouts, 90, 10);
    pair(p.assists, 5, 0);
    pair(p.errors, 5, 2);
    p.runners_thrown_out = 7;
    p.steal_attempts_against = 20;
    EXPECT_EQ(fielding_percentage(p, 0), 950u);  // 95 / 100
    EXPECT_EQ(fielding_percentage(p, 1), 833u);  // 10 / 12
    // Both splits are added before dividing, so this is not the mean of 950 and 833. The exact
    // value 937.5 rounds up.
    EXPECT_EQ(fielding_percentage(p, 2), 938u);  // 105 / 112, rounded
    EXPECT_EQ(throw_out_percent(p, 2), 35u);
    // With no attempts the result is 0, even though 7 runners are still recorded as thrown out.
    p.steal_attempts_against = 0;
    EXPECT_EQ(throw_out_percent(p, 2), 0u);
}

TEST(Stats, Calendar) {
    // Months count from 0 and weekdays from Sunday as 0.
    EXPECT_EQ(first_weekday_of_month(0, 2000), 6);  // Saturday, January 1 2000
    EXPECT_EQ(first_weekday_of_month(2, 2000), 3);  // Wednesday, March 1 2000
    EXPECT_EQ(first_weekday_of_month(0, 1900), 1);  // Monday
    // This date lies behind a leap day: January to March 2024 have 31 + 29 + 31 = 91 days, exactly
    // 13 weeks, so April starts on the weekday of January 1.
    EXPECT_EQ(first_weekday_of_month(3, 2024), 1);  // Monday, April 1 2024
    EXPECT_EQ(first_weekday_of_month(0, 2001), 1);

    struct Case { int month; int year; int days; };
    // The century years check both halves of the Gregorian rule: 1900 divides by 100 but not by
    // 400 and has 28 days, while 2000 divides by 400 and has 29.
    const Case cases[] = {
        {1, 1900, 28}, {1, 2000, 29}, {1, 2004, 29}, {1, 2001, 28},
        {0, 1999, 31}, {3, 1999, 30}, {5, 1999, 30}, {8, 1999, 30}, {10, 1999, 30}, {11, 1999, 31}, {6, 1999, 31},
    };
    for (const auto& c : cases) EXPECT_EQ(days_in_month(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(Stats, TeamWinsAndStatBlock) {
    auto u = std::make_unique<UniverseRecord>();
    std::memset(u.get(), 0, sizeof *u);
    u->league[1].home_wins[4] = 40;
    u->league[1].away_wins[4] = 35;
    EXPECT_EQ(team_wins(u->league[1], 4), 75);

    auto t = std::make_unique<TeamRecord>();
    // Passed by reference as the remembered choice. A refused block number leaves it alone, and
    // the returned pointer follows it rather than the request.
    int shown = 0;
    EXPECT_EQ(select_stat_block(shown, *t, 1), &t->block[1]);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(select_stat_block(shown, *t, 3), &t->block[1]);  // not a statistics block: choice kept
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(select_stat_block(shown, *t, 2), &t->block[2]);
    EXPECT_EQ(shown, 2);
}

TEST(Stats, AddInnings) {
    // Outs carry at three: 6 2/3 and 1 1/3 innings make 8, written 80, where a plain sum would say
    // 73.
    EXPECT_EQ(add_innings(62, 11), 80u);
    EXPECT_EQ(add_innings(62, 62), 131u);
    EXPECT_EQ(add_innings(60, 1), 61u);
}

class TeamTotals : public ::testing::Test {
protected:
    void SetUp() override { make_new_team(*team); }
    // Marks slot i as taken and returns its record in the given block. The name always goes into
    // block 0, since that block decides which slots are summed, whichever block supplies the
    // counters.
    PlayerRecord& occupy(int i, int block) {
        team->block[0].player[i].last_name.set("PLAYER");
        return team->block[block].player[i];
    }
    std::unique_ptr<TeamRecord> team = std::make_unique<TeamRecord>();
    PlayerRecord total{};
};

TEST_F(TeamTotals, TwoPitchersOfSixAndTwoThirds) {
    occupy(3, 1).innings = 62;
    occupy(17, 1).innings = 62;
    sum_team_player_stats(*team, 1, total);
    EXPECT_EQ(total.innings, 131);
}

TEST_F(TeamTotals, EmptyTeamIsAllZeros) {
    // Fills the total with junk first, so the test fails if the sum adds to what the caller left
    // there instead of clearing it.
    std::memset(&total, 0xAB, sizeof total);
    sum_team_player_stats(*team, 0, total);
    const PlayerRecord zero = blank();
    EXPECT_EQ(std::memcmp(&total, &zero, sizeof total), 0);
}

TEST_F(TeamTotals, SumsOccupiedSlotsOfTheChosenBlock) {
    PlayerRecord& a = occupy(0, 2);
    a.team_code = 0x21;
    pair(a.hits, 10, 20);
    // Chosen to overflow with the other player: 65535 + 2 wraps to 1 in 16 bits, and the
    // conditions 200 + 100 wrap to 44 in a byte.
    a.runs = 65535;
    a.condition = 200;
    a.streak = 9;
    a.fourth_pitch = 4;
    PlayerRecord& b = occupy(5, 2);
    b.team_code = 0x22;
    pair(b.hits, 1, 2);
    b.runs = 2;
    b.condition = 100;
    b.streak = 9;
    // Block 2 counters of a slot that is empty in block 0 are not added.
    team->block[2].player[9].hits[0] = 500;
    // Slot 9 comes after slot 5, so this code would end up in the total if the empty slot were not
    // skipped.
    team->block[2].player[9].team_code = 0x29;
    // Block 0 counters are not what block 2 asks for.
    team->block[0].player[0].hits[0] = 1000;

    sum_team_player_stats(*team, 2, total);
    EXPECT_EQ(total.hits[0], 11);
    EXPECT_EQ(total.hits[1], 22);
    EXPECT_EQ(total.runs, 1);         // 16-bit wrap
    EXPECT_EQ(total.condition, 44);   // byte wrap
    EXPECT_EQ(total.streak, 0);       // not summed
    EXPECT_EQ(total.fourth_pitch, 0); // not summed
    // The team sum must set this itself, because add_player_stats leaves the code of its target
    // alone.
    EXPECT_EQ(total.team_code, 0x22); // of the last player added
    EXPECT_TRUE(total.last_name.empty());
}

TEST(StatAccumulation, NibblesAddWithinTheirFourBits) {
    PlayerRecord source = blank();
    PlayerRecord target = blank();
    source.hands_speed = 0x7B;   // speed 7, low bits 0xB
    target.hands_speed = 0xC5;   // speed 12, low bits 5
    source.nibbles57 = 0x9A;
    target.nibbles57 = 0x88;
    source.fourth_quality_flags = 0x13;
    target.fourth_quality_flags = 0xF1;
    source.pitch_clutch_streak = 0x21;
    target.pitch_clutch_streak = 0x34;
    add_player_stats(source, target);
    EXPECT_EQ(target.hands_speed, 0x35);  // 12 + 7 loses its carry; target's low nibble 5 kept
    // Adding the bytes as a whole would give 0x22, with the carry of the low nibble spilling into
    // the high one.
    EXPECT_EQ(target.nibbles57, 0x12);    // 9 + 8 = 17 -> 1, 10 + 8 = 18 -> 2
    // The high nibbles 1 + 15 wrap to 0, and the low ones give 3 + 1 = 4.
    EXPECT_EQ(target.fourth_quality_flags, 0x04);
    EXPECT_EQ(target.pitch_clutch_streak, 0x55);
}

TEST(StatAccumulation, EveryCounterOnceAndPairsByHalf) {
    // Adding a record to a zero record copies exactly the summed fields; adding
    // it twice doubles them.
    PlayerRecord source;
    // Bytes run 1, 2, 3 and repeat, so neighbouring bytes differ and a field read from the wrong
    // place tends to show. They are small enough that doubling carries out of no byte or nibble.
    for (std::size_t i = 0; i < sizeof source; ++i) bytes_of(source)[i] = static_cast<u8>(1 + i % 3);
    // The byte pattern need not end in a valid outs digit, so innings get a proper value: 1.0 +
    // 1.0 gives 20.
    source.innings = 10;
    PlayerRecord target = blank();
    add_player_stats(source, target);
    add_player_stats(source, target);
    EXPECT_EQ(target.at_bats[1], 2 * source.at_bats[1]);
    EXPECT_EQ(target.home_runs_allowed[0], 2 * source.home_runs_allowed[0]);
    EXPECT_EQ(target.birth_year, 2 * source.birth_year);
    EXPECT_EQ(target.carried_value, 2 * source.carried_value);
    EXPECT_EQ(target.experience, 2 * source.experience);
    EXPECT_EQ(target.reserved210, 2 * source.reserved210);
    EXPECT_EQ(target.endurance, 2 * source.endurance);
    EXPECT_EQ(target.games_in_a_row, 2 * source.games_in_a_row);
    EXPECT_EQ(target.innings, 20);
    // The target began as zeros, so a 0 from here on shows a field that the addition skips.
    EXPECT_EQ(target.streak, 0);
    EXPECT_EQ(target.height, 0);
    EXPECT_EQ(target.team_code, 0);
    EXPECT_EQ(target.position, 0);
    EXPECT_EQ(target.league_code, 0);
}

}  // namespace
}  // namespace vb
