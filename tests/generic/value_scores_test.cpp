/*
 * Checks the player rating formulas against totals worked out by hand. Small builders return a
 * fresh record each time, so a test can change one field and predict the effect on the score.
 * Overall and prospect values are given records whose event fields are percentages of a norm,
 * while award and season scores are given raw season counts. The formulas use integers and round
 * each term separately, so expected values must be added up term by term.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "generic/records.h"
#include "generic/value_scores.h"

namespace vb {
namespace {

// Zeroing first gives fields a known value before the test sets its own. The position goes in
// before clear_player_record, and the tests count on it surviving that call, since it decides
// which formula applies.
PlayerRecord blank(u8 position) {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    p.position = position;
    clear_player_record(p);
    return p;
}

// Taking the array by reference fixes its length at two, so passing a single field or a longer
// array does not compile.
void set_pair(le16 (&pair)[2], int a, int b) {
    pair[0] = a;
    pair[1] = b;
}

// A derived record of a good shortstop (event fields in percent of the norm).
PlayerRecord derived_shortstop() {
    // The second figure of a batting pair weighs twice the first: hits 10 over the norm in slot 0
    // add 20/3 = 6, and 20 over in slot 1 add 80/3 = 26. Rounding the sum once instead, 100/3,
    // would give 33 and not 32.
    PlayerRecord p = blank(POS_SS);
    set_pair(p.hits, 110, 120);
    set_pair(p.doubles, 100, 125);
    set_pair(p.triples, 100, 150);
    set_pair(p.home_runs, 140, 120);
    set_pair(p.walks, 116, 108);
    set_pair(p.strikeouts, 80, 90);
    set_player_speed(p, 9);
    p.errors[0] = 10;
    p.range = 8;
    p.arm = 6;
    p.age = 28;
    return p;
}

// Overall value of the shortstop, term by term: 100 + 20/3 + 80/3 + 0 + 25/25 +
// 0 + 50/50 + 40/20 + 20/10 + 16/16 + 8/8 + 20/20 + 10/10 + (81 - 49)/4 - 10
// = 140 before fielding; fielding (30 - 10) x 10/100 + 3 x 30/7 + 1 x 10/7 =
// 2 + 12 + 1.
constexpr int SHORTSTOP_VALUE = 155;

// For the fields a pitcher allows, lower is better: walks of 80 and 90 earn 20/10 and 10/5. The
// second slot again counts double, and hits allowed are subtracted whole as 2 x 95 + 105.
PlayerRecord derived_pitcher() {
    PlayerRecord p = blank(POS_P);
    p.endurance = 8;
    set_pair(p.pitching_strikeouts, 120, 130);
    set_pair(p.walks_allowed, 80, 90);
    set_pair(p.home_runs_allowed, 90, 70);
    set_pair(p.doubles_allowed, 60, 100);
    set_pair(p.hits_allowed, 105, 95);
    p.age = 25;
    return p;
}

// 39/4 + 30/5 + 20/10 + 10/5 + 20/10 + 30/5 + 10/10 + 0/10 + 40/20 - 190 - 105
// + 400 = 9 + 21 - 295 + 400.
constexpr int PITCHER_VALUE = 135;

TEST(Value, OverallValueOfBattersAndPitchers) {
    struct Case { const char* what; PlayerRecord p; int want; };
    PlayerRecord older = derived_shortstop();
    older.age = 35;
    PlayerRecord second = derived_shortstop();
    second.second_position = POS_3B;  // arm + range - 9 = 5 added
    PlayerRecord dh = derived_shortstop();
    // The expected loss of 15 is exactly the shortstop's fielding part, 2 + 12 + 1; the batting
    // and speed terms stay as they were.
    dh.position = dh.second_position = POS_DH;
    PlayerRecord weak = blank(POS_1B);  // all zeros but the terms below
    set_pair(weak.hits, 95, 100);       // -10/3 truncates toward zero: -3
    set_pair(weak.doubles, 100, 100);
    set_pair(weak.triples, 100, 100);
    set_pair(weak.home_runs, 100, 100);
    set_pair(weak.walks, 100, 100);
    set_pair(weak.strikeouts, 100, 115);  // -15/10: -1
    // Errors 30, range 5 and arm 5 are the points where the fielding terms are zero, which leaves
    // 100 - 10 - 3 - 1 = 86. Rounding downward would give -4 and -2 and a total of 84.
    weak.errors[0] = 30;
    weak.range = 5;
    weak.arm = 5;
    weak.age = 25;
    PlayerRecord old_pitcher = derived_pitcher();
    old_pitcher.age = 35;
    PlayerRecord hit_hard = derived_pitcher();
    // Hits allowed now cost 500 + 250, so the sum is 30 - 750 + 400 = -320, well under the floor.
    set_pair(hit_hard.hits_allowed, 250, 250);
    const Case cases[] = {
        {"shortstop", derived_shortstop(), SHORTSTOP_VALUE},
        {"shortstop at 35: x 15 / 20", older, SHORTSTOP_VALUE * 15 / 20},
        {"second position bonus", second, SHORTSTOP_VALUE + 5},
        {"designated hitter: no fielding terms", dh, SHORTSTOP_VALUE - 15},
        {"negative terms truncate toward zero", weak, 86},
        {"pitcher", derived_pitcher(), PITCHER_VALUE},
        {"pitcher at 35: x 10 / 15", old_pitcher, PITCHER_VALUE * 10 / 15},
        {"below 1 becomes 0", hit_hard, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(player_value_score(c.p), c.want) << c.what;
}

TEST(Value, AwardScores) {
    // Batter: (30 + 180/2 + 80/4 + 21/2 - 560/8) = 80, x 120 / 100 (center
    // field) = 96, x 115 / 100 = 110.
    PlayerRecord batter = blank(POS_CF);
    set_pair(batter.home_runs, 15, 15);
    set_pair(batter.hits, 90, 90);
    set_pair(batter.walks, 40, 40);
    set_pair(batter.at_bats, 280, 280);
    batter.stolen_bases = 21;
    EXPECT_EQ(player_award_score(batter), 110);

    // Pitcher: (210 + 36 + 0 - 140 - 8) x 80 / 100 = 78.
    PlayerRecord pitcher = blank(POS_P);
    // Innings are held in tenths, with the last digit counting thirds: 2102 means 210 and two
    // thirds. The award formula uses the whole 210.
    pitcher.innings = 2102;
    pitcher.wins = 18;
    pitcher.losses = 8;
    pitcher.earned_runs = 70;
    EXPECT_EQ(player_award_score(pitcher), 78);

    // 210 + 36 - 400 - 8 is negative, and the score is held at 0.
    pitcher.earned_runs = 200;
    EXPECT_EQ(player_award_score(pitcher), 0);
}

PlayerRecord season_pitcher() {
    PlayerRecord p = blank(POS_P);
    p.appearances = 33;
    p.innings = 2102;  // ERA 70 x 9 / 210.667 = 2.99
    p.wins = 18;
    p.losses = 8;
    p.earned_runs = 70;
    return p;
}

// The earned run average enters in hundredths, 2.99 as 299, and its distance from 500 is weighted
// by decisions, 18 + 8 = 26. Both functions must agree for a pitcher.
TEST(Value, SeasonScoreOfAPitcher) {
    // 330/25 + 210 x 10 / 50 + (36 - 8) + (500 - 299) x 26 x 10 / 1000 =
    // 13 + 42 + 28 + 52.
    const PlayerRecord p = season_pitcher();
    EXPECT_EQ(player_season_score(p), 135);
    EXPECT_EQ(pitcher_season_score(p), 135);

    // 30 innings, 40 earned runs (ERA 12.00): 4 + 6 - 6 - 42 = -38, held at 0.
    PlayerRecord bad = blank(POS_P);
    bad.appearances = 10;
    bad.innings = 300;
    bad.losses = 6;
    bad.earned_runs = 40;
    EXPECT_EQ(player_season_score(bad), 0);
    EXPECT_EQ(pitcher_season_score(bad), 0);
}

TEST(Value, SeasonScoreOfABatter) {
    // Shortstop, 630 plate appearances: games 30; average .300: 24; slugging
    // .475: 22; home runs 35 per 1000: 14; walks 107 per 1000: 10; steals 5;
    // arm 2 x 120 x 10 / 400 = 6; range 3 x 200 x 10 / 400 = 15; fielding .979
    // over 930: (49 x 160 / 100) x 10 / 50 = 15; then runs batted in 16 and
    // runs 9.
    PlayerRecord p = blank(POS_SS);
    // At bats 560, walks 60, sacrifices 5 and hit by pitch 5 make the 630 plate appearances. That
    // is above 550, so the total is not scaled down.
    p.games = 150;
    set_pair(p.at_bats, 280, 280);
    set_pair(p.hits, 84, 84);
    set_pair(p.doubles, 15, 15);
    set_pair(p.triples, 2, 2);
    set_pair(p.home_runs, 10, 10);
    set_pair(p.walks, 30, 30);
    p.sacrifices = 5;
    p.hit_by_pitch = 5;
    p.stolen_bases = 15;
    p.arm = 7;
    p.range = 8;
    p.putouts[0] = 250;
    p.assists[0] = 450;
    p.errors[0] = 15;
    p.runs_batted_in = 80;
    p.runs = 90;
    EXPECT_EQ(player_season_score(p), 141 + 25);
    // A record that is not a pitcher's scores 0 here, whatever its batting is worth.
    EXPECT_EQ(pitcher_season_score(p), 0);
}

TEST(Value, ShortSeasonScalesBeforeRunsAreAdded) {
    // Designated hitter: games 20, average .300: 24, slugging .300: 5, walks
    // 100 per 1000: 10, steals 1 = 60; no fielding terms.
    PlayerRecord p = blank(POS_DH);
    p.games = 100;
    set_pair(p.at_bats, 125, 125);
    set_pair(p.hits, 37, 38);
    set_pair(p.walks, 12, 13);
    p.stolen_bases = 3;
    p.putouts[0] = 50;  // a fielding average of 1.000 earns a DH nothing
    p.runs_batted_in = 50;
    p.runs = 40;
    // Only the 60 is halved, to 30; runs batted in (50/5) and runs (40/10) are added afterwards in
    // full, which makes 44.
    EXPECT_EQ(player_season_score(p), 60 * 275 / 550 + 10 + 4) << "275 plate appearances: half";
    // Sacrifices raise the plate appearances from 275 to 550 but are not at bats, so the averages
    // and the 60 points built on them do not move.
    p.sacrifices = 275;  // 550 plate appearances: whole
    EXPECT_EQ(player_season_score(p), 60 + 10 + 4);
}

TEST(Value, ProspectScoreFollowsTheDraftingTeamsSliders) {
    TeamRecord team;
    make_new_team(team);  // every slider at 50
    struct Case { const char* what; int speed_power, defence_hitters, endurance_era; PlayerRecord p; int want; };
    PlayerRecord old_pitcher = derived_pitcher();
    // A pitcher of 35 is scaled by 15/20 here, giving 101, where the overall value uses 10/15 and
    // gives 90. The two functions do not share one age rule for pitchers.
    old_pitcher.age = 35;
    // A slider at 50 leaves its terms unchanged; at 100 it doubles one side and removes the other.
    // All speed therefore adds the speed term 8 again and drops the home-run terms, 4. The
    // endurance term is multiplied before it is divided, so it rises from 9 to 19 and not to 18.
    const Case cases[] = {
        {"sliders at 50: the overall value", 50, 50, 50, derived_shortstop(), SHORTSTOP_VALUE},
        // Speed term 8, home-run terms 2 + 2, fielding terms 2 + 12 + 1.
        {"all speed", 100, 50, 50, derived_shortstop(), SHORTSTOP_VALUE + 8 - 4},
        {"all power", 0, 50, 50, derived_shortstop(), SHORTSTOP_VALUE - 8 + 4},
        {"all defence", 50, 100, 50, derived_shortstop(), SHORTSTOP_VALUE + 15},
        {"all hitting", 50, 0, 50, derived_shortstop(), SHORTSTOP_VALUE - 15},
        {"pitcher, sliders at 50", 50, 50, 50, derived_pitcher(), PITCHER_VALUE},
        // Endurance term 39 x 100 / 200 = 19 in place of 9.
        {"pitcher, all endurance", 50, 50, 100, derived_pitcher(), PITCHER_VALUE + 10},
        {"pitcher at 35: x 15 / 20", 50, 50, 50, old_pitcher, PITCHER_VALUE * 15 / 20},
    };
    for (const auto& c : cases) {
        // One team serves all cases, so all three sliders are written each time; otherwise a
        // setting would carry over into the next case.
        team.tendencies[0] = static_cast<u8>(c.speed_power);
        team.tendencies[1] = static_cast<u8>(c.defence_hitters);
        team.tendencies[2] = static_cast<u8>(c.endurance_era);
        EXPECT_EQ(prospect_score(team, c.p), c.want) << c.what;
    }
}

}  // namespace
}  // namespace vb
