// The batted-ball, fielding and error rules, each run once on a set-up game
// with scripted draws: which ball, direction and fielder a set of draws gives,
// when the fielder's range and arm turn a hit into an out or an out into a
// hit, the out-of-position penalty, and when a fielder errs. Every case checks
// the draws it uses, at the edges of the thresholds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generic/stats.h"
#include "main/engine/gamesetup.h"
#include "main/engine/lineup.h"
#include "main/engine/simcore.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

// A set-up game with the visitors at bat, so the home team fields.
struct Play : enginetest::ScriptedGame {
    Play() {
        g().side_at_bat = 0;
        s->pa.batter = g().batting_order[0][3];
    }

    // The historical record of the fielder at a position (ratings and
    // fielding lines are read from it).
    PlayerRecord& fielder_at(int position) { return s->hist(1, player_at_position(g(), 1, position)); }

    // The fielder of the play with the given ratings, playing his own
    // position unless `primary` says otherwise.
    PlayerRecord& field(int position, int arm, int range, int primary = -1, int second = 15) {
        s->pa.fielder = static_cast<u8>(position);
        PlayerRecord& r = fielder_at(position);
        r.arm = static_cast<std::uint32_t>(arm);
        r.range = static_cast<std::uint32_t>(range);
        r.position = static_cast<u8>(primary < 0 ? position : primary);
        r.second_position = static_cast<u8>(second);
        return r;
    }
};

PlayerRecord player_at(int position, int second) {
    PlayerRecord p{};
    p.position = static_cast<u8>(position);
    p.second_position = static_cast<u8>(second);
    return p;
}

// ---------------------------------------------------------------------------
// Out-of-position penalty.

TEST(OutOfPositionPenalty, OnlyAPlayerOutOfHisPositionsAndGroupsPaysTheSmallerOfHisTwoRows) {
    struct Case {
        int position, second, at, penalty;
    };
    const Case cases[] = {
        {POS_SS, 11, POS_SS, 0},  // his own position
        {POS_C, POS_3B, POS_3B, 0},  // his second position
        {POS_SS, 11, POS_2B, 0},  // infield group covers second base (the table has 3)
        {POS_C, 13, POS_LF, 0},   // catcher-or-outfield at left field
        {POS_CF, POS_C, POS_RF, 0},  // an outfielder covers the outfield
        {POS_C, POS_1B, POS_DH, 0},  // everybody fits at designated hitter
        {POS_C, POS_3B, POS_SS, 2},  // min(C row 5, 3B row 2)
        {POS_3B, POS_C, POS_SS, 2},  // min(3B row 2, C row 5)
        {POS_CF, 10, POS_SS, 5},     // outfield group read as left field: min(5, 5)
        {POS_C, 11, POS_LF, 4},      // infield group read as shortstop: min(C 5, SS 4)
        {POS_DH, 12, POS_C, 6},      // outfield-or-infield read as second base: min(DH 8, 2B 6)
        {POS_DH, 11, POS_C, 5},      // infield read as shortstop: min(DH 8, SS 5)
        {POS_DH, 10, POS_1B, 4},     // outfield read as left field: min(DH 6, LF 4)
        {POS_1B, POS_DH, POS_C, 4},  // min(1B 4, DH 8)
        {POS_LF, POS_RF, POS_C, 7},  // both outfield rows give 7 behind the plate
        {POS_2B, POS_1B, POS_CF, 5},  // min(2B 5, 1B 5)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(out_of_position_penalty(player_at(c.position, c.second), c.at), c.penalty)
            << "position " << c.position << " second " << c.second << " at " << c.at;
    }
}

// ---------------------------------------------------------------------------
// Converting a hit or an out by the fielder's ratings.

TEST(ConvertByFielding, RangeAndArmAboveSevenTakeHitsAwayBelowTheDraw) {
    struct Case {
        const char* name;
        int outcome, position, arm, range;
        std::uint32_t draw;
        int result;
    };
    // Thresholds: 4 (range - 7) up to third base, 5 at shortstop, 6 in the
    // outfield; the arm adds (4 arm - 28) / 10 at first, 3 (arm - 7) at second,
    // (arm - 7) x 42 / 5 at third and 5 (arm - 7) at shortstop.
    const Case cases[] = {
        {"centre fielder range 10: 18", OUT_SINGLE, POS_CF, 3, 10, 17, OUT_IN_PLAY},
        {"centre fielder range 10: 18", OUT_SINGLE, POS_CF, 3, 10, 18, OUT_SINGLE},
        {"left fielder range 9: 12, arm ignored", OUT_DOUBLE, POS_LF, 15, 9, 11, OUT_IN_PLAY},
        {"left fielder range 9: 12, arm ignored", OUT_DOUBLE, POS_LF, 15, 9, 12, OUT_DOUBLE},
        {"shortstop range 9 arm 10: 10 + 15", OUT_DOUBLE, POS_SS, 10, 9, 24, OUT_IN_PLAY},
        {"shortstop range 9 arm 10: 10 + 15", OUT_DOUBLE, POS_SS, 10, 9, 25, OUT_DOUBLE},
        {"third baseman range 8 arm 12: 4 + 42", OUT_TRIPLE, POS_3B, 12, 8, 45, OUT_IN_PLAY},
        {"third baseman range 8 arm 12: 4 + 42", OUT_TRIPLE, POS_3B, 12, 8, 46, OUT_TRIPLE},
        {"second baseman range 7 arm 9: 0 + 6", OUT_SINGLE, POS_2B, 9, 7, 5, OUT_IN_PLAY},
        {"second baseman range 7 arm 9: 0 + 6", OUT_SINGLE, POS_2B, 9, 7, 6, OUT_SINGLE},
        {"first baseman range 7 arm 12: 0 + 2", OUT_SINGLE, POS_1B, 12, 7, 1, OUT_IN_PLAY},
        {"first baseman range 7 arm 12: 0 + 2", OUT_SINGLE, POS_1B, 12, 7, 2, OUT_SINGLE},
        {"catcher range 9: 8", OUT_SINGLE, POS_C, 15, 9, 7, OUT_IN_PLAY},
        {"catcher range 9: 8", OUT_SINGLE, POS_C, 15, 9, 8, OUT_SINGLE},
        {"range 7 in the outfield takes nothing", OUT_SINGLE, POS_RF, 15, 7, 0, OUT_SINGLE},
        {"range below 7 takes nothing", OUT_TRIPLE, POS_CF, 15, 3, 0, OUT_TRIPLE},
    };
    for (const Case& c : cases) {
        Play t;
        t.field(c.position, c.arm, c.range);
        t.s->pa.direction = 1;
        t.draws({c.draw});
        EXPECT_EQ(convert_by_fielding(*t.s, c.outcome), c.result) << c.name << ", draw " << c.draw;
        EXPECT_EQ(t.used(), 1) << c.name;
    }
}

TEST(ConvertByFielding, RangeBelowSevenTurnsOutsIntoHitsBySecondDraw) {
    struct Case {
        const char* name;
        int outcome, position, range;
        std::vector<std::uint32_t> draws;
        int result;
    };
    // Threshold (7 - range) x 4 up to third base, x 5 at shortstop, x 6 in the
    // outfield; then outfielders give a single below 750, a double below 950,
    // else a triple; infielders a single, a double at first or third below 200.
    const Case cases[] = {
        {"left fielder range 4: 18", OUT_FLY_OUT, POS_LF, 4, {18}, OUT_FLY_OUT},
        {"left fielder: single", OUT_FLY_OUT, POS_LF, 4, {17, 749}, OUT_SINGLE},
        {"left fielder: double", OUT_FLY_OUT, POS_LF, 4, {17, 750}, OUT_DOUBLE},
        {"left fielder: double", OUT_FLY_OUT, POS_LF, 4, {17, 949}, OUT_DOUBLE},
        {"left fielder: triple", OUT_FLY_OUT, POS_LF, 4, {17, 950}, OUT_TRIPLE},
        {"shortstop range 5: 10", OUT_IN_PLAY, POS_SS, 5, {10}, OUT_IN_PLAY},
        {"shortstop: always a single", OUT_IN_PLAY, POS_SS, 5, {9, 0}, OUT_SINGLE},
        {"third baseman range 6: 4, double", OUT_IN_PLAY, POS_3B, 6, {3, 199}, OUT_DOUBLE},
        {"third baseman: single", OUT_IN_PLAY, POS_3B, 6, {3, 200}, OUT_SINGLE},
        {"first baseman: double", OUT_IN_PLAY, POS_1B, 6, {3, 199}, OUT_DOUBLE},
        {"first baseman range 6: 4", OUT_IN_PLAY, POS_1B, 6, {4}, OUT_IN_PLAY},
        {"second baseman: no double", OUT_IN_PLAY, POS_2B, 6, {3, 0}, OUT_SINGLE},
        {"catcher range 5: 8, single", OUT_IN_PLAY, POS_C, 5, {7, 0}, OUT_SINGLE},
        {"range 7 gives nothing", OUT_IN_PLAY, POS_2B, 7, {0}, OUT_IN_PLAY},
        {"range above 7 gives nothing", OUT_FLY_OUT, POS_CF, 12, {0}, OUT_FLY_OUT},
    };
    for (const Case& c : cases) {
        Play t;
        t.field(c.position, 7, c.range);
        t.s->pa.direction = 1;
        t.draws(c.draws);
        EXPECT_EQ(convert_by_fielding(*t.s, c.outcome), c.result) << c.name;
        EXPECT_EQ(t.used(), static_cast<int>(c.draws.size())) << c.name;
    }
}

TEST(ConvertByFielding, WalksStrikeoutsAndHomeRunsAreNeverConverted) {
    struct Case {
        int outcome, draws_used;
    };
    for (const Case c : {Case{OUT_WALK, 0}, Case{OUT_STRIKEOUT, 0}, Case{OUT_HOME_RUN, 1}}) {
        Play t;
        t.field(POS_CF, 15, 15);  // the best ratings: a hit would be taken below 48
        t.draws({0, 0});
        EXPECT_EQ(convert_by_fielding(*t.s, c.outcome), c.outcome);
        EXPECT_EQ(t.used(), c.draws_used) << "outcome " << c.outcome;
        EXPECT_EQ(t.s->pa.fielder, POS_CF);
    }
}

TEST(ConvertByFielding, AHitStoppedByAnInfielderGoesToTheOutfielderOfItsDirection) {
    struct Case {
        int position, direction, outcome;
        std::vector<std::uint32_t> draws;
        int fielder;
    };
    const Case cases[] = {
        {POS_SS, 0, OUT_SINGLE, {999}, POS_LF},      // a hit not taken
        {POS_1B, 2, OUT_SINGLE, {999}, POS_RF},
        {POS_2B, 1, OUT_IN_PLAY, {0, 0}, POS_CF},    // an out turned into a hit
        {POS_3B, 1, OUT_SINGLE, {0}, POS_3B},        // taken away: his out
        {POS_C, 0, OUT_SINGLE, {999}, POS_C},        // the catcher keeps it
        {POS_P, 2, OUT_IN_PLAY, {0, 0}, POS_P},      // and the pitcher
        {POS_LF, 2, OUT_SINGLE, {999}, POS_LF},
    };
    for (const Case& c : cases) {
        Play t;
        t.field(c.position, 7, c.outcome == OUT_IN_PLAY ? 1 : 9);
        t.s->pa.direction = c.direction;
        t.draws(c.draws);
        convert_by_fielding(*t.s, c.outcome);
        EXPECT_EQ(t.s->pa.fielder, c.fielder) << "fielder " << c.position << " direction " << c.direction;
    }
}

TEST(ConvertByFielding, AFielderOutOfPositionLosesHisPenaltyOnBothRatings) {
    // A centre fielder (outfield group) at shortstop pays 5: range 12 and arm
    // 12 read as 7 and 7, so the hit is never taken (at his own position the
    // threshold would be 25 + 25).
    Play t;
    t.field(POS_SS, 12, 12, POS_CF, 10);
    t.draws({0});
    EXPECT_EQ(convert_by_fielding(*t.s, OUT_SINGLE), OUT_SINGLE);
    // Range 11 reads as 6 there: an out in play becomes a hit below 5.
    Play u;
    u.field(POS_SS, 12, 11, POS_CF, 10);
    u.draws({4, 0});
    EXPECT_EQ(convert_by_fielding(*u.s, OUT_IN_PLAY), OUT_SINGLE);
    u.s->pa.fielder = POS_SS;
    u.draws({5});
    EXPECT_EQ(convert_by_fielding(*u.s, OUT_IN_PLAY), OUT_IN_PLAY);
}

// ---------------------------------------------------------------------------
// Errors.

struct FieldingLine {
    int putouts, assists, errors;
};

TEST(CheckError, AnErrorWhenTheDrawExceedsTheFieldingAverageTheFitGives) {
    struct Case {
        const char* name;
        int primary, second, at;
        FieldingLine own, other;
        std::uint32_t last_clean;  // the highest draw that is no error
    };
    const Case cases[] = {
        {"own position: his average", POS_SS, 11, POS_SS, {900, 90, 10}, {0, 0, 0}, 990},
        {"a perfect average still errs above 998", POS_SS, 11, POS_SS, {900, 100, 0}, {0, 0, 0}, 998},
        {"below 880 held at 880", POS_SS, 11, POS_SS, {800, 50, 150}, {0, 0, 0}, 880},
        {"covered elsewhere: the other average", POS_SS, 11, POS_2B, {900, 90, 10}, {600, 370, 30}, 970},
        {"fewer than 50 chances elsewhere: at most 950", POS_SS, 11, POS_2B, {900, 90, 10}, {30, 19, 0}, 950},
        {"50 chances elsewhere: not held", POS_SS, 11, POS_2B, {900, 90, 10}, {30, 20, 0}, 998},
        {"other average below 880: the own one", POS_SS, 11, POS_2B, {900, 60, 40}, {80, 7, 13}, 960},
        {"out of place: other less 50 x 2 beats own less 50 x 5", POS_C, POS_3B, POS_SS, {1000, 0, 0}, {990, 0, 10}, 890},
        {"out of place: own less 50 x 2 beats other less 50 x 5", POS_3B, POS_C, POS_SS, {985, 0, 15}, {1000, 0, 0}, 885},
        {"out of place, both below 880: the own average", POS_CF, 10, POS_SS, {990, 0, 10}, {995, 0, 5}, 990},
    };
    for (const Case& c : cases) {
        for (const std::uint32_t draw : {c.last_clean, c.last_clean + 1}) {
            Play t;
            PlayerRecord& r = t.field(c.at, 7, 7, c.primary, c.second);
            r.putouts[0] = static_cast<std::uint32_t>(c.own.putouts);
            r.assists[0] = static_cast<std::uint32_t>(c.own.assists);
            r.errors[0] = static_cast<std::uint32_t>(c.own.errors);
            r.putouts[1] = static_cast<std::uint32_t>(c.other.putouts);
            r.assists[1] = static_cast<std::uint32_t>(c.other.assists);
            r.errors[1] = static_cast<std::uint32_t>(c.other.errors);
            t.draws({draw});
            EXPECT_EQ(check_error(*t.s), draw > c.last_clean) << c.name << ", draw " << draw;
            EXPECT_EQ(t.s->pa.error, draw > c.last_clean) << c.name;
            EXPECT_EQ(t.used(), 1) << c.name;
        }
    }
}

TEST(CheckError, AnErrorCountsForThePlayerInTheSplitOfHisFitTheSideAndTheHalf) {
    for (const bool own_position : {true, false}) {
        Play t;
        const int at = POS_2B;
        PlayerRecord& r = t.field(at, 7, 7, own_position ? POS_2B : POS_SS, 11);
        r.putouts[0] = 100;
        r.putouts[1] = 100;
        const u8 p = player_at_position(t.g(), 1, at);
        t.g().errors[1] = 2;
        t.g().half_errors = 1;
        t.draws({999});
        ASSERT_TRUE(check_error(*t.s));
        const int split = own_position ? 0 : 1;
        EXPECT_EQ(box_pair(t.g(), 1, BOX_FIELDING_ERRORS, p, split), 1) << own_position;
        EXPECT_EQ(box_pair(t.g(), 1, BOX_FIELDING_ERRORS, p, 1 - split), 0) << own_position;
        EXPECT_EQ(t.g().errors[1], 3);
        EXPECT_EQ(t.g().errors[0], 0);
        EXPECT_EQ(t.g().half_errors, 2);
    }
}

TEST(CheckError, NoFielderMeansNoErrorAndNoDraw) {
    Play t;
    t.s->pa.fielder = NO_PLAYER;
    t.draws({999});
    EXPECT_FALSE(check_error(*t.s));
    EXPECT_EQ(t.used(), 0);
    EXPECT_FALSE(t.s->pa.error);
}

// ---------------------------------------------------------------------------
// The batted ball.

struct BattedBall {
    Play t;
    PlayerRecord* batter = nullptr;

    // A batter with 1000 balls in play: ground-ball rate 400 (pulled 500,
    // opposite 250), balls in the air pulled 400 and opposite 250; bats
    // right-handed (side 1: pulled is direction 2) or left-handed (side 0).
    explicit BattedBall(bool right_handed = true) {
        batter = &t.s->rated(0, t.s->pa.batter);
        PlayerRecord& b = *batter;
        b.at_bats[0] = 300;
        b.at_bats[1] = 800;
        b.strikeouts[0] = 40;
        b.strikeouts[1] = 60;
        b.sacrifices = 0;
        b.ground_balls = 400;
        b.ground_balls_pulled = 200;
        b.ground_balls_opposite = 100;
        b.fly_balls_pulled = 240;
        b.fly_balls_opposite = 150;
        b.hands_speed = static_cast<u8>((b.hands_speed & ~0x06) | ((right_handed ? 1 : 0) << 1));
    }
};

TEST(ChooseBattedBall, TheBatterRatesOfTheFixtureAreTheRoundOnes) {
    BattedBall b;
    EXPECT_EQ(ground_ball_rate(*b.batter, 2), 400);
    EXPECT_EQ(ground_ball_pull_rate(*b.batter, 2), 500);
    EXPECT_EQ(ground_ball_opposite_rate(*b.batter, 2), 250);
    EXPECT_EQ(fly_ball_pull_rate(*b.batter, 2), 400);
    EXPECT_EQ(fly_ball_opposite_rate(*b.batter, 2), 250);
    EXPECT_EQ(batter_side_vs_pitcher(*b.t.s, b.t.s->pa.batter), 1);
    BattedBall left(false);
    EXPECT_EQ(batter_side_vs_pitcher(*left.t.s, left.t.s->pa.batter), 0);
}

TEST(ChooseBattedBall, TheDrawsGiveTheBallTheDirectionAndTheFielder) {
    struct Case {
        const char* name;
        int outcome;
        std::vector<std::uint32_t> draws;
        bool ground;
        int air_type, direction, fielder;
        bool infield_hit = false;
    };
    // Ground below 465 (rate + 65). Right-handed batter: on the ground pulled
    // (2) below 500, opposite (0) below 750; in the air pulled below 400,
    // opposite below 650.
    const Case cases[] = {
        // Ground balls: direction, fielder, and the infield-single draw.
        {"ground, pulled, first baseman, infield single", OUT_SINGLE, {464, 499, 529, 99}, true, AIR_FLY, 2, POS_1B, true},
        {"ground single, no infield single", OUT_SINGLE, {464, 499, 529, 100}, true, AIR_FLY, 2, POS_1B},
        {"ground, pulled: second baseman from 530", OUT_IN_PLAY, {0, 0, 530}, true, AIR_FLY, 2, POS_2B},
        {"ground, pulled: pitcher below 40", OUT_IN_PLAY, {0, 0, 39}, true, AIR_FLY, 2, POS_P},
        {"ground, pulled: catcher below 50", OUT_IN_PLAY, {0, 0, 40}, true, AIR_FLY, 2, POS_C},
        {"ground, pulled: first baseman from 50", OUT_IN_PLAY, {0, 0, 50}, true, AIR_FLY, 2, POS_1B},
        {"ground, opposite: catcher at 49", OUT_DOUBLE, {0, 500, 49}, true, AIR_FLY, 0, POS_C},
        {"ground, opposite: third baseman", OUT_DOUBLE, {0, 749, 529}, true, AIR_FLY, 0, POS_3B},
        {"ground, opposite: shortstop from 530", OUT_TRIPLE, {0, 500, 530}, true, AIR_FLY, 0, POS_SS},
        {"ground, centre: pitcher below 100", OUT_IN_PLAY, {0, 750, 99}, true, AIR_FLY, 1, POS_P},
        {"ground, centre: catcher below 125", OUT_IN_PLAY, {0, 750, 124}, true, AIR_FLY, 1, POS_C},
        {"ground, centre: second baseman below 550", OUT_IN_PLAY, {0, 999, 549}, true, AIR_FLY, 1, POS_2B},
        {"ground, centre: shortstop from 550", OUT_IN_PLAY, {0, 999, 550}, true, AIR_FLY, 1, POS_SS},
        // Balls in the air: direction, air type, fielder.
        {"air from 465: pulled pop-up, first baseman", OUT_IN_PLAY, {465, 399, 199, 399}, false, AIR_POP, 2, POS_1B},
        {"pop-up pulled: second baseman", OUT_IN_PLAY, {465, 0, 0, 400}, false, AIR_POP, 2, POS_2B},
        {"pop-up pulled: catcher from 800", OUT_IN_PLAY, {465, 0, 0, 800}, false, AIR_POP, 2, POS_C},
        {"pop-up opposite: third baseman", OUT_IN_PLAY, {465, 400, 0, 399}, false, AIR_POP, 0, POS_3B},
        {"pop-up opposite: shortstop", OUT_IN_PLAY, {465, 649, 0, 799}, false, AIR_POP, 0, POS_SS},
        {"pop-up opposite: catcher", OUT_IN_PLAY, {465, 649, 0, 800}, false, AIR_POP, 0, POS_C},
        {"pop-up centre: second baseman", OUT_IN_PLAY, {465, 650, 0, 399}, false, AIR_POP, 1, POS_2B},
        {"pop-up centre: shortstop", OUT_IN_PLAY, {465, 650, 0, 799}, false, AIR_POP, 1, POS_SS},
        {"pop-up centre: catcher", OUT_IN_PLAY, {465, 650, 0, 800}, false, AIR_POP, 1, POS_C},
        {"line drive from 200, opposite: third baseman", OUT_SINGLE, {465, 400, 200, 299}, false, AIR_LINE, 0, POS_3B},
        {"line drive opposite: shortstop", OUT_SINGLE, {465, 400, 499, 749}, false, AIR_LINE, 0, POS_SS},
        {"line drive opposite: left fielder", OUT_SINGLE, {465, 400, 499, 750}, false, AIR_LINE, 0, POS_LF},
        {"line drive centre: pitcher", OUT_IN_PLAY, {465, 650, 200, 49}, false, AIR_LINE, 1, POS_P},
        {"line drive centre: shortstop", OUT_IN_PLAY, {465, 650, 200, 99}, false, AIR_LINE, 1, POS_SS},
        {"line drive centre: second baseman", OUT_IN_PLAY, {465, 650, 200, 149}, false, AIR_LINE, 1, POS_2B},
        {"line drive centre: centre fielder", OUT_IN_PLAY, {465, 650, 200, 150}, false, AIR_LINE, 1, POS_CF},
        {"line drive pulled: first baseman", OUT_IN_PLAY, {465, 0, 200, 199}, false, AIR_LINE, 2, POS_1B},
        {"line drive pulled: second baseman", OUT_IN_PLAY, {465, 0, 200, 599}, false, AIR_LINE, 2, POS_2B},
        {"line drive pulled: right fielder", OUT_IN_PLAY, {465, 0, 200, 600}, false, AIR_LINE, 2, POS_RF},
        {"fly from 500, opposite: left fielder", OUT_DOUBLE, {465, 400, 500, 0}, false, AIR_FLY, 0, POS_LF},
        {"fly, centre: centre fielder", OUT_DOUBLE, {465, 650, 999, 0}, false, AIR_FLY, 1, POS_CF},
        {"fly, pulled: right fielder", OUT_DOUBLE, {465, 0, 500, 999}, false, AIR_FLY, 2, POS_RF},
        // Home runs and fly outs are flies in the air whatever the draws say.
        {"home run on a ground draw, pop-up draw", OUT_HOME_RUN, {0, 650, 0, 0}, false, AIR_FLY, 1, POS_CF},
        {"fly out on a ground draw, line draw", OUT_FLY_OUT, {0, 0, 300, 0}, false, AIR_FLY, 2, POS_RF},
    };
    for (const Case& c : cases) {
        BattedBall b;
        Play& t = b.t;
        t.draws(c.draws);
        EXPECT_EQ(choose_batted_ball(*t.s, c.outcome), c.direction) << c.name;
        const PlateAppearance& pa = t.s->pa;
        EXPECT_EQ(pa.ground, c.ground) << c.name;
        EXPECT_EQ(pa.direction, c.direction) << c.name;
        EXPECT_EQ(pa.fielder, c.fielder) << c.name;
        EXPECT_EQ(pa.infield_hit, c.infield_hit) << c.name;
        if (!c.ground) {
            EXPECT_EQ(pa.air_type, c.air_type) << c.name;
        }
        EXPECT_EQ(t.used(), static_cast<int>(c.draws.size())) << c.name;
    }
}

TEST(ChooseBattedBall, ALeftHandedBatterPullsToDirectionZero) {
    struct Case {
        std::vector<std::uint32_t> draws;
        int direction;
    };
    const Case cases[] = {
        {{464, 499, 0}, 0},  // ground pulled
        {{464, 500, 0}, 2},  // ground opposite
        {{465, 399, 500, 0}, 0},  // air pulled
        {{465, 649, 500, 0}, 2},  // air opposite
        {{465, 650, 500, 0}, 1},
    };
    for (const Case& c : cases) {
        BattedBall b(false);
        b.t.draws(c.draws);
        EXPECT_EQ(choose_batted_ball(*b.t.s, OUT_IN_PLAY), c.direction) << c.draws[0] << " " << c.draws[1];
        EXPECT_EQ(b.t.used(), 3 + (c.draws[0] >= 465 ? 1 : 0));
    }
}

TEST(ChooseBattedBall, WalksAndStrikeoutsHaveNoBallAndNoDraw) {
    for (const int outcome : {OUT_WALK, OUT_STRIKEOUT}) {
        BattedBall b;
        b.t.s->pa.fielder = POS_SS;
        b.t.s->pa.direction = 2;
        b.t.draws({0, 0, 0, 0});
        EXPECT_EQ(choose_batted_ball(*b.t.s, outcome), 1);
        EXPECT_EQ(b.t.s->pa.fielder, 0);
        EXPECT_EQ(b.t.used(), 0);
    }
}

TEST(ChooseBattedBall, PulledAndOppositeBallsAreCountedForBatterAndPitcher) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> draws;
        // ground, ground pulled, ground opposite, air pulled, air opposite
        int counts[5];
    };
    const Case cases[] = {
        {"ground pulled", {0, 0, 0}, {1, 1, 0, 0, 0}},
        {"ground opposite", {0, 500, 0}, {1, 0, 1, 0, 0}},
        {"ground centre", {0, 750, 0}, {1, 0, 0, 0, 0}},
        {"air pulled", {465, 0, 500, 0}, {0, 0, 0, 1, 0}},
        {"air opposite", {465, 400, 500, 0}, {0, 0, 0, 0, 1}},
        {"air centre", {465, 650, 500, 0}, {0, 0, 0, 0, 0}},
    };
    constexpr int BATTER[5] = {BOX_GROUND_BALLS, BOX_GROUND_BALLS_PULLED, BOX_GROUND_BALLS_OPPOSITE, BOX_AIR_PULLED,
                               BOX_AIR_OPPOSITE};
    constexpr int PITCHER[5] = {BOX_GROUND_BALLS_ALLOWED, BOX_GROUND_BALLS_ALLOWED_PULLED,
                                BOX_GROUND_BALLS_ALLOWED_OPPOSITE, BOX_AIR_ALLOWED_PULLED, BOX_AIR_ALLOWED_OPPOSITE};
    for (const Case& c : cases) {
        BattedBall b;
        Play& t = b.t;
        t.draws(c.draws);
        choose_batted_ball(*t.s, OUT_IN_PLAY);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(box_counter(t.g(), 0, BATTER[k], t.s->pa.batter), c.counts[k]) << c.name << " batter " << k;
            EXPECT_EQ(box_counter(t.g(), 1, PITCHER[k], t.s->pitcher()), c.counts[k]) << c.name << " pitcher " << k;
        }
    }
}

}  // namespace
}  // namespace vb
