// The pitch outcome model worked by hand: the pitcher's rate ratios from his
// line and the league averages, the fatigue added to them, the batter's seven
// cumulative weights under the month, day or night, clutch and the rates, and
// the one draw that picks the outcome from them.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "main/engine/gamesetup.h"
#include "main/engine/simcore.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using Weights = std::array<i64, 7>;

// A batting line of one split: singles, doubles, triples, home runs, walks,
// strikeouts and at bats.
struct Line {
    // Hits have no field of their own; Matchup::line adds up the four kinds. Walks are not part of
    // at_bats, so with sacrifices and hit batsmen at zero the plate appearances are at_bats +
    // walks, 900 + 100 for the flat line.
    int singles, doubles, triples, home_runs, walks, strikeouts, at_bats;
};

// 100 of every outcome in 1000 plate appearances.
constexpr Line FLAT = {100, 100, 100, 100, 100, 100, 900};

// A set-up game with the visitors at bat against the home team's pitcher
// (right-handed); the batter bats right-handed, with neutral ratings.
struct Matchup : enginetest::ScriptedGame {
    // Starts from values that leave the weights alone: bases empty in the third inning, no pitches
    // thrown against an allowance of 100, ratings of 7 and ratios of 1000. A test can then move
    // one input and read the result as its effect. The batter has to be chosen before batter() is
    // first used, because that looks him up through s->pa.batter.
    Matchup() {
        GameState& g = game();
        g.side_at_bat = 0;
        g.inning = 3;
        g.night = 0;
        g.day = 60;
        g.pitch_count[1] = 0;
        g.pitch_allowance[1] = 100;
        for (int b = 1; b <= 3; ++b) clear_base(g, b);
        // The base bits are a summary that does not follow bases by itself, so a change of runners
        // has to end with this call.
        update_base_bits(g);
        s->pa.batter = g.batting_order[0][3];
        PlayerRecord& p = pitcher();
        p.hands_speed = static_cast<u8>((p.hands_speed & ~0x08) | 0x08);
        PlayerRecord& b = batter();
        b.hands_speed = static_cast<u8>((b.hands_speed & ~0x06) | 0x02);
        // Not a pitcher, because a pitcher without a strikeout at bat is given estimated counts in
        // place of his own line.
        b.position = POS_1B;
        b.streak = 7;
        b.clutch = 7;
        b.day_night = 7;
        b.sacrifices = 0;
        b.hit_by_pitch = 0;
        line(FLAT);
        rates(1000);
    }

    GameState& game() { return *w.ps.game; }
    PlayerRecord& batter() { return s->rated(0, s->pa.batter); }
    PlayerRecord& pitcher() { return s->rated(1, s->pitcher()); }
    int bs() { return batter_side_vs_pitcher(*s, s->pa.batter); }

    // The batter's line in both splits.
    void line(const Line& l) {
        // Both splits get the same line, so the weights do not depend on which arm the batter
        // faces.
        PlayerRecord& b = batter();
        for (int a = 0; a < 2; ++a) {
            b.at_bats[a] = static_cast<std::uint32_t>(l.at_bats);
            b.hits[a] = static_cast<std::uint32_t>(l.singles + l.doubles + l.triples + l.home_runs);
            b.doubles[a] = static_cast<std::uint32_t>(l.doubles);
            b.triples[a] = static_cast<std::uint32_t>(l.triples);
            b.home_runs[a] = static_cast<std::uint32_t>(l.home_runs);
            b.walks[a] = static_cast<std::uint32_t>(l.walks);
            b.strikeouts[a] = static_cast<std::uint32_t>(l.strikeouts);
        }
    }

    // The fielding side's rate ratios against both batter sides.
    void rates(int all, int strikeouts = -1) {
        // Index 5 is the strikeout ratio. The default of -1 lets it follow the others, while 0 is
        // taken as a real ratio because the condition is >= 0.
        for (auto& side : game().pitcher_rates[1]) {
            for (int i = 0; i < 8; ++i) side[i] = static_cast<std::uint32_t>(i == 5 && strikeouts >= 0 ? strikeouts : all);
        }
    }

    // The seven weights one by one (the differences of the cumulative ones).
    Weights weights() {
        // batter_weights fills running totals, and each total less the one before gives the single
        // weight: 200, 260, 270 become 200, 60, 10. The first total has none before it and is used
        // as it stands.
        i64 W[7];
        batter_weights(*s, s->pa.batter, W);
        Weights w{};
        for (int i = 0; i < 7; ++i) w[i] = W[i] - (i ? W[i - 1] : 0);
        return w;
    }

    int outcome(std::uint32_t draw) {
        draws({draw});
        return pitch_outcome(*s, s->pa.batter);
    }
};

constexpr Weights all(i64 v, i64 strikeouts) { return {v, v, v, v, v, strikeouts, v}; }

// ---------------------------------------------------------------------------
// The batter's weights.

TEST(BatterWeights, EachOutcomeIsTheBattersRatePerMilleScaledByTheFactors) {
    // The flat line gives 100 per mille for each outcome, so at ratio 1000 the expected weight is
    // simply the factor in percent. The day and night factor moves all seven weights alike, while
    // streak and clutch move strikeouts by as much in the opposite direction, such as 130 against
    // 70.
    struct Case {
        const char* name;
        int day, night, streak, day_night, clutch;
        bool runner_on_second;
        int rate, strikeout_rate;
        Weights expected;
    };
    // The night rows fit 200 - day - (100 - day) / 2 with the half cut toward zero: rating 1 gives
    // 200 - 70 - 15 = 115, rating 12 gives 200 - 125 + 12 = 87. The clutch factors are in
    // thousandths and the weights are rounded to the nearest: 100 x 1182 / 1000 is 118 and 100 x
    // 818 / 1000 is 82.
    const Case cases[] = {
        {"average everything", 60, 0, 7, 7, 7, false, 1000, 1000, all(100, 100)},
        {"twice the pitcher's average rates", 60, 0, 7, 7, 7, false, 2000, 2000, all(200, 200)},
        {"a strikeout pitcher", 60, 0, 7, 7, 7, false, 1000, 1500, all(100, 150)},
        {"day rating 1 by day: 70", 60, 0, 7, 1, 7, false, 1000, 1000, all(70, 70)},
        {"day rating 12 by day: 125", 60, 0, 7, 12, 7, false, 1000, 1000, all(125, 125)},
        {"day rating 1 at night: 115", 60, 1, 7, 1, 7, false, 1000, 1000, all(115, 115)},
        {"day rating 2 at night: 200 - 75 - 12", 60, 1, 7, 2, 7, false, 1000, 1000, all(113, 113)},
        {"day rating 12 at night: 87", 60, 1, 7, 12, 7, false, 1000, 1000, all(87, 87)},
        {"day rating 7 at night: 100", 60, 1, 7, 7, 7, false, 1000, 1000, all(100, 100)},
        {"streak 1 in the first month: 130, strikeouts 70", 0, 0, 1, 7, 7, false, 1000, 1000, all(130, 70)},
        {"streak 2 in the fourth month: 140, strikeouts 60", 91, 0, 2, 7, 7, false, 1000, 1000, all(140, 60)},
        {"streak 2 on the last day of the third month: 110", 90, 0, 2, 7, 7, false, 1000, 1000, all(110, 90)},
        {"clutch 1, ordinary spot: 1182, strikeouts 818", 60, 0, 7, 7, 1, false, 1000, 1000, all(118, 82)},
        {"clutch 1, clutch spot: 600, strikeouts 1400", 60, 0, 7, 7, 1, true, 1000, 1000, all(60, 140)},
        {"clutch 12, clutch spot: 1300, strikeouts 700", 60, 0, 7, 7, 12, true, 1000, 1000, all(130, 70)},
    };
    for (const Case& c : cases) {
        // A new game for each case, so that no rating or runner carries over into the next.
        Matchup m;
        m.game().day = static_cast<std::uint32_t>(c.day);
        m.game().night = static_cast<u8>(c.night);
        m.batter().streak = static_cast<std::uint32_t>(c.streak);
        m.batter().day_night = static_cast<std::uint32_t>(c.day_night);
        m.batter().clutch = static_cast<std::uint32_t>(c.clutch);
        if (c.runner_on_second) {
            m.game().bases[2][0] = m.game().batting_order[0][1];
            update_base_bits(m.game());
        }
        m.rates(c.rate, c.strikeout_rate);
        EXPECT_EQ(m.weights(), c.expected) << c.name;
    }
}

TEST(BatterWeights, AnOutcomeNeverSeenWeighsOneAndAStrikeoutTen) {
    struct Case {
        const char* name;
        Line line;
        Weights expected;
    };
    // The seventh weight, the fly out's, follows the home runs: 20 of them give 20 in both places.
    // Adding half the plate appearances before dividing rounds to the nearest, and for 3
    // appearances that half is 1, so 1001 / 3 gives 333. Only after that are weights of zero
    // raised to 1, or to 10 for strikeouts.
    const Case cases[] = {
        // 1000 plate appearances: (count x 1000 + 500) / 1000.
        {"no triples, no strikeouts", {150, 40, 0, 20, 80, 0, 920}, {150, 40, 1, 20, 80, 10, 20}},
        {"no plate appearances at all", {0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 10, 1}},
        // 3 plate appearances: (count x 1000 + 1) / 3.
        {"a short line rounds down", {1, 0, 0, 0, 1, 1, 2}, {333, 1, 1, 1, 333, 333, 1}},
    };
    for (const Case& c : cases) {
        Matchup m;
        m.line(c.line);
        EXPECT_EQ(m.weights(), c.expected) << c.name;
    }
}

TEST(BatterWeights, APitcherWhoNeverStruckOutAtBatGetsEstimatedCounts) {
    // 12 hits in 60 at bats (average 200), no walks, no extra-base hits:
    // strikeouts (60 x 550 - 300 + 500) / 1000 = 33, walks (200 x 50 + 500) /
    // 1000 = 10, doubles (12 x 125 + 500) / 1000 = 2, triples 0; the 45
    // estimated count in the 105 plate appearances.
    const Line line = {12, 0, 0, 0, 0, 0, 60};
    struct Case {
        const char* name;
        int position, strikeouts;
        Weights expected;
    };
    // The estimate adds 33 + 10 + 2 = 45 to the 60 at bats, so every weight is (count x 1000 + 52)
    // / 105: 12 singles give 114, 2 doubles 19, 10 walks 95, 33 strikeouts 314. The two doubles
    // are not taken out of the singles. A single real strikeout turns the estimate off, and the
    // divisor is 60 again: 12030 / 60 is 200 and 1030 / 60 is 17.
    const Case cases[] = {
        {"pitcher without strikeouts", POS_P, 0, {114, 19, 1, 1, 95, 314, 1}},
        {"position player without strikeouts", POS_1B, 0, {200, 1, 1, 1, 1, 10, 1}},
        {"pitcher with one strikeout", POS_P, 1, {200, 1, 1, 1, 1, 17, 1}},
    };
    for (const Case& c : cases) {
        Matchup m;
        Line l = line;
        l.strikeouts = c.strikeouts;
        m.line(l);
        m.batter().position = static_cast<u8>(c.position);
        EXPECT_EQ(m.weights(), c.expected) << c.name;
    }
}

TEST(MonthBucket, ChangesAtDays30_61_91_122_153And183) {
    // Days count from 0, and each pair of rows holds the last day of one month and the first of
    // the next. The month lengths are 30, 31, 30, 31, 31 and 30 days; everything from day 183 on
    // falls into bucket 6.
    const int days[][2] = {{0, 0},   {29, 0},  {30, 1},  {60, 1},  {61, 2},  {90, 2},  {91, 3},
                           {121, 3}, {122, 4}, {152, 4}, {153, 5}, {182, 5}, {183, 6}, {300, 6}};
    for (const auto& d : days) EXPECT_EQ(month_bucket(d[0]), d[1]) << "day " << d[0];
}

TEST(SituationFlag, ARunnerInScoringPositionOrALateCloseGameIsAClutchSpot) {
    struct Case {
        // The flag is 0 in a clutch spot and 1 in an ordinary one. bases is a bit mask: 1 for
        // first, 2 for second, 4 for third.
        int bases, inning, batting_runs, fielding_runs, flag;
    };
    // A runner on second or third is enough in any inning and at any score shown, a runner on
    // first is not. Without one the game must be in the seventh or later, with the batting side
    // tied or at most three behind; a lead of one run does not count.
    const Case cases[] = {
        {0, 3, 0, 0, 1},  {1, 3, 0, 0, 1},  {2, 3, 0, 0, 0},  {4, 3, 5, 0, 0},  // runners
        {0, 6, 2, 2, 1},                                                         // tied before the seventh
        {0, 7, 2, 2, 0},  {0, 7, 2, 5, 0},  {0, 9, 1, 5, 1},                     // tied, 3 behind, 4 behind
        {0, 8, 3, 2, 1},  {1, 8, 2, 3, 0},                                       // ahead, 1 behind
    };
    for (const Case& c : cases) {
        Matchup m;
        GameState& g = m.game();
        for (int b = 1; b <= 3; ++b) g.bases[b][0] = c.bases & (1 << (b - 1)) ? g.batting_order[0][b - 1] : NO_PLAYER;
        update_base_bits(g);
        g.inning = static_cast<u8>(c.inning);
        g.runs[0] = static_cast<u8>(c.batting_runs);
        g.runs[1] = static_cast<u8>(c.fielding_runs);
        EXPECT_EQ(situation_flag(*m.s), c.flag)
            << "bases " << c.bases << " inning " << c.inning << " " << c.batting_runs << "-" << c.fielding_runs;
    }
}

// ---------------------------------------------------------------------------
// The pitcher's rates and fatigue.

TEST(SetPitcherRates, TheRatioOfThePitchersRatesToTheLeagueAveragesWithHomeField) {
    // 1000 batters faced: 250 hits (50 doubles, 5 triples, 25 home runs), 90
    // walks, 180 strikeouts, neutral ratings; league rates per 10000 1550,
    // 430, 50, 220, 850, 1650, 220. At home the rates are taken x 0.98 and the
    // strikeouts x 1.02; on the road the other way round.
    struct Case {
        int fielding_side;
        int expected[8];
    };
    // Singles are 250 - 50 - 5 - 25 = 170 per 1000, or 1700 per 10000: 1700 / 1550 x 0.98 is 1.075
    // at home, stored as 1075, and x 1.02 is 1119 on the road. Strikeouts are 1800 / 1650 x 1.02,
    // or 1113, and 1069 on the road. The seventh ratio repeats the home run ratio.
    const Case cases[] = {
        {1, {1075, 1140, 980, 1114, 1038, 1113, 1114, 1000}},
        {0, {1119, 1186, 1020, 1159, 1080, 1069, 1159, 1000}},
    };
    for (const Case& c : cases) {
        Matchup m;
        PlayerRecord& p = m.s->rated(c.fielding_side, m.game().current_pitcher[c.fielding_side]);
        const int bs = 1;
        p.batters_faced[bs] = 1000;
        p.hits_allowed[bs] = 250;
        p.doubles_allowed[bs] = 50;
        p.triples_allowed[bs] = 5;
        p.home_runs_allowed[bs] = 25;
        p.walks_allowed[bs] = 90;
        p.pitching_strikeouts[bs] = 180;
        // Two ratings share this byte, four bits each, and 0x77 makes both neutral. In the next
        // byte only the low four bits are set to 7 and the high four are kept.
        p.pitch_clutch_streak = 0x77;
        p.pickoff_day_night = static_cast<u8>((p.pickoff_day_night & 0xF0) | 7);
        set_pitcher_rates(*m.s, m.game().current_pitcher[c.fielding_side], c.fielding_side, bs);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(m.game().pitcher_rates[c.fielding_side][bs][i].get(), c.expected[i])
                << "fielding side " << c.fielding_side << " rate " << i;
        }
    }
}

TEST(SetPitcherRates, APitcherWhoFacedNoBattersOfThatSideHasTwiceTheAverage) {
    Matchup m;
    PlayerRecord& p = m.pitcher();
    p.batters_faced[0] = 0;
    p.batters_faced[1] = 0;
    // 1234 marks every entry of the fielding side, so the checks below can tell entries that were
    // written from those left alone.
    m.rates(1234);
    set_pitcher_rates(*m.s, m.s->pitcher(), 1, 1);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m.game().pitcher_rates[1][1][i].get(), 2000) << i;
    EXPECT_EQ(m.game().pitcher_rates[1][1][7].get(), 1234) << "the rest is left alone";
    EXPECT_EQ(m.game().pitcher_rates[1][0][0].get(), 1234) << "the other batter side is left alone";
}

TEST(ApplyFatigue, EveryThreePitchesOverTheAllowanceMoveTheRatesByOne) {
    struct Case {
        int over, strikeout_before, other_after, strikeout_after;
    };
    // Pitches over the allowance are divided by three and rounded down, so 2 change nothing, 3
    // move the ratios by 1 and 30 by 10. The strikeout ratio goes down instead of up and stops at
    // 1: 11 - 10 is 1, and 10 - 10 is raised to 1. A count below the allowance has no effect.
    const Case cases[] = {
        {-10, 1000, 1000, 1000}, {2, 1000, 1000, 1000}, {3, 1000, 1001, 999},
        {30, 1000, 1010, 990},   {30, 11, 1010, 1},     {30, 10, 1010, 1},
    };
    for (const Case& c : cases) {
        Matchup m;
        m.game().pitch_allowance[1] = 60;
        m.game().pitch_count[1] = static_cast<u8>(60 + c.over);
        m.rates(1000, c.strikeout_before);
        // A different number on the other side, to show that only the fielding side's table is
        // touched.
        m.game().pitcher_rates[0][1][0] = 500;  // the batting side's table
        apply_fatigue(*m.s);
        for (int bs = 0; bs < 2; ++bs) {
            const le16* R = m.game().pitcher_rates[1][bs];
            for (int i : {0, 1, 2, 3, 4, 6}) EXPECT_EQ(R[i].get(), c.other_after) << "over " << c.over << " rate " << i;
            EXPECT_EQ(R[5].get(), c.strikeout_after) << "over " << c.over;
            EXPECT_EQ(R[7].get(), 1000) << "over " << c.over;
        }
        EXPECT_EQ(m.game().pitcher_rates[0][1][0].get(), 500);
    }
}

// ---------------------------------------------------------------------------
// The outcome.

TEST(PitchOutcome, TheFirstCumulativeWeightAtLeastTheDrawElseAnOutInPlay) {
    // Against a pitcher who faced nobody (rates 2000) a batter with 100
    // singles, 30 doubles, 5 triples, 15 home runs, 60 walks and 150
    // strikeouts in 1000 plate appearances has weights 200, 60, 10, 30, 120,
    // 300, 30: cumulative 200, 260, 270, 300, 420, 720, 750. Thirty pitches
    // over the allowance move the rates to 2010 (strikeouts 1990): 201, 261,
    // 271, 301, 422, 721, 751.
    const Line line = {100, 30, 5, 15, 60, 150, 940};
    struct Case {
        std::uint32_t draw;
        int rested, tired;
    };
    // The bound is inclusive: with a first total of 200, draw 200 is still a single and 201 is a
    // double. Draws are therefore taken on both sides of each total, for the rested and the tired
    // pitcher. Beyond the last total, 750 or 751, the ball is put in play for an out.
    const Case cases[] = {
        {0, OUT_SINGLE, OUT_SINGLE},       {200, OUT_SINGLE, OUT_SINGLE},     {201, OUT_DOUBLE, OUT_SINGLE},
        {260, OUT_DOUBLE, OUT_DOUBLE},     {261, OUT_TRIPLE, OUT_DOUBLE},     {270, OUT_TRIPLE, OUT_TRIPLE},
        {271, OUT_HOME_RUN, OUT_TRIPLE},   {300, OUT_HOME_RUN, OUT_HOME_RUN}, {301, OUT_WALK, OUT_HOME_RUN},
        {420, OUT_WALK, OUT_WALK},         {421, OUT_STRIKEOUT, OUT_WALK},    {422, OUT_STRIKEOUT, OUT_WALK},
        {720, OUT_STRIKEOUT, OUT_STRIKEOUT}, {721, OUT_FLY_OUT, OUT_STRIKEOUT}, {750, OUT_FLY_OUT, OUT_FLY_OUT},
        {751, OUT_IN_PLAY, OUT_FLY_OUT},   {752, OUT_IN_PLAY, OUT_IN_PLAY},   {999, OUT_IN_PLAY, OUT_IN_PLAY},
    };
    for (const bool tired : {false, true}) {
        for (const Case& c : cases) {
            Matchup m;
            m.line(line);
            // With no batters faced in either split pitch_outcome works out ratios of 2000 itself,
            // in place of the 1000 the constructor had put there.
            m.pitcher().batters_faced[0] = 0;
            m.pitcher().batters_faced[1] = 0;
            m.game().pitch_allowance[1] = 60;
            // Ninety pitches are 30 over the allowance of 60, which moves the ratios by 10 to the
            // 2010 checked below; 60 is exactly at the allowance and adds nothing.
            m.game().pitch_count[1] = static_cast<u8>(tired ? 90 : 60);
            EXPECT_EQ(m.outcome(c.draw), tired ? c.tired : c.rested) << "draw " << c.draw << (tired ? " tired" : "");
            // The position in the script shows that the outcome used up exactly one draw.
            EXPECT_EQ(m.s->script_position, 1);
            EXPECT_EQ(m.game().pitcher_rates[1][m.bs()][0].get(), tired ? 2010 : 2000);
        }
    }
}

TEST(PitchOutcome, ABatterWithNoPlateAppearancesNearlyAlwaysMakesAnOutInPlay) {
    // Weights 1 each and 10 for a strikeout: cumulative 1, 2, 3, 4, 5, 15, 16.
    const std::pair<std::uint32_t, int> cases[] = {
        {1, OUT_SINGLE}, {2, OUT_DOUBLE}, {5, OUT_WALK}, {6, OUT_STRIKEOUT},
        {15, OUT_STRIKEOUT}, {16, OUT_FLY_OUT}, {17, OUT_IN_PLAY},
    };
    for (const auto& [draw, expected] : cases) {
        Matchup m;
        // The hits are zero here as well as the at bats, so every weight falls back to its least
        // value. Draws 0 to 16 are then the only ones of the thousand that do not end as an out in
        // play.
        m.line({0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(m.outcome(draw), expected) << "draw " << draw;
    }
}

}  // namespace
}  // namespace vb
