/*
 * Checks the Time Machine from the choice of a target season to the converted team files.
 * Selection tests tie era and choice numbers to years, file stems and labels. Player tests run
 * convert_player on hand-made seasons and rate sets whose results can be worked out by hand. Team
 * tests write a small universe and its era files to disk, convert it, and read the files back. The
 * order of random draws matters wherever whole records are compared, so those tests seed the
 * generator before each conversion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "generic/files.h"
#include "generic/stats.h"
#include "main/engine/gamerec.h"
#include "main/era/timemach.h"
#include "tests/main/era/era_fixture.h"

namespace vb::test {
namespace {

// ---------------------------------------------------------------------------
// The selection

TEST(TimeMachineSelection, VisitStartsOnTheUniversesYear) {
    struct Case {
        int year;
        const char* universe;
        int era;
        int choice;
    };
    // A choice counts seasons from the era's first year: 1884 is 1884 - 1871 = 13 and 1915 is 1915
    // - 1893 = 22. The special leagues have choices after the plain seasons, and are taken only
    // when the directory name fits the year too: 1884 in 1890p still gives 13. The letter at the
    // end may be of either case. Year 0 falls to the first choice of era 6.
    const std::vector<Case> cases = {
        {0, "MINE", 6, 0},       {1884, "1884U", 1, 22}, {1884, "MINE", 1, 13}, {1884, "1890p", 1, 13},
        {1890, "1890p", 1, 23},  {1914, "1914F", 2, 27}, {1915, "1915f", 2, 28}, {1915, "1914f", 2, 22},
        {1871, "MINE", 1, 0},    {1920, "MINE", 3, 0},   {1960, "MINE", 4, 14}, {1994, "MINE", 6, 17},
        {2005, "MINE", 6, 28},  // past the era's last listed season: still its own year
    };
    for (const auto& c : cases) {
        auto universe = std::make_unique<UniverseRecord>();
        universe->directory.set(c.universe);
        universe->era_year = static_cast<std::uint32_t>(c.year);
        TimeMachineSelection sel;
        // Text from an earlier visit, put in so that the empty strings expected below prove that
        // the start of a visit clears it.
        sel.travel_text = "old";
        sel.destination_text = "old";
        begin_time_machine(sel, *universe, TIME_MACHINE_GAME);
        SCOPED_TRACE(testing::Message() << c.year << " " << c.universe);
        EXPECT_EQ(sel.mode, TIME_MACHINE_GAME);
        EXPECT_EQ(sel.target_year, c.year);
        EXPECT_EQ(sel.era, c.era);
        EXPECT_EQ(sel.choice, c.choice);
        EXPECT_TRUE(sel.travel_text.empty());
        EXPECT_TRUE(sel.destination_text.empty());
    }
}

TEST(TimeMachineSelection, SeasonPastTheListedOnesKeepsItsOwnFileAndYear) {
    auto universe = std::make_unique<UniverseRecord>();
    universe->era_year = 2005;
    TimeMachineSelection sel;
    begin_time_machine(sel, *universe, TIME_MACHINE_UNIVERSE);
    // Era 6 starts in 1977, so 2005 is choice 28, beyond the era's average at 18. Stem, year and
    // label must all be derived from the choice rather than from the list's length.
    EXPECT_EQ(era_file_stem(sel.era, sel.choice), "2005");
    EXPECT_EQ(time_machine_target_year(sel), 2005);
    EXPECT_EQ(era_choice_label(sel), "<2005=");
    next_era_choice(sel);  // past the last choice: wraps to the first
    EXPECT_EQ(sel.choice, 0);
}

TEST(TimeMachineSelection, TargetYearOfEachKindOfChoice) {
    struct Case {
        int era;
        int choice;
        int year;
    };
    // Plain seasons add the choice to the era's first year, as in 1893 + 26 = 1919. An era average
    // gives that first year itself: choice 24 of era 1 is 1871 and choice 18 of era 6 is 1977. The
    // special leagues give their own years, 1884, 1890, 1914 and 1915.
    const std::vector<Case> cases = {
        {0, 0, 1950},  {1, 24, 1871}, {1, 23, 1890}, {1, 22, 1884}, {1, 5, 1876}, {2, 29, 1893},
        {2, 28, 1915}, {2, 27, 1914}, {2, 26, 1919}, {3, 5, 1925},  {6, 0, 1977}, {6, 18, 1977},
    };
    for (const auto& c : cases) {
        TimeMachineSelection sel;
        // Only the all-time era, the first case, hands this year back; the other cases must
        // replace it.
        sel.target_year = 1950;
        sel.era = static_cast<u8>(c.era);
        sel.choice = static_cast<std::int8_t>(c.choice);
        EXPECT_EQ(time_machine_target_year(sel), c.year) << c.era << "/" << c.choice;
    }
}

TEST(TimeMachineSelection, ControlsWrapAndEraChangesGoToTheAverage) {
    TimeMachineSelection sel;
    sel.era = 1;
    sel.choice = 24;
    // Era 1 has choices 0..24, with the average last, so stepping on from 24 wraps to 0 and
    // stepping back from 0 returns to 24.
    next_era_choice(sel);
    EXPECT_EQ(sel.choice, 0);
    previous_era_choice(sel);
    EXPECT_EQ(sel.choice, 24);
    EXPECT_EQ(era_choice_label(sel), "ERA AVERAGE");
    previous_era_choice(sel);
    EXPECT_EQ(era_choice_label(sel), "PLAYERS LEAGUE");
    sel.choice = 4;
    EXPECT_EQ(era_choice_label(sel), "<1875=");

    choose_era(sel, 1);  // the era already chosen keeps its choice
    EXPECT_EQ(sel.choice, 4);
    choose_era(sel, 4);
    EXPECT_EQ(sel.era, 4);
    // Era 4 has fifteen seasons, choices 0..14, which puts its average at 15. The all-time era has
    // the single choice 0, so stepping there changes nothing.
    EXPECT_EQ(sel.choice, 15);
    choose_era(sel, 0);
    EXPECT_EQ(sel.choice, 0);
    next_era_choice(sel);
    EXPECT_EQ(sel.choice, 0);
}

// ---------------------------------------------------------------------------
// One player

const EraAverages S_STD = uniform_set({1500, 400, 60, 200, 900, 1500, 200, 5000});
const EraAverages T_STD = uniform_set({1650, 440, 30, 300, 800, 1800, 300, 5000});
// The early pair differs only in the entries that are 30 here and 300 in T_EARLY, so singles,
// doubles and triples pass through unchanged and a test sees the home run handling alone.
const EraAverages S_EARLY = uniform_set({1500, 400, 60, 30, 900, 1500, 30, 5000});
const EraAverages T_EARLY = uniform_set({1500, 400, 60, 300, 900, 1500, 300, 5000});

// Bats goes into bits 1-2 (0 left, 1 right, 2 switch) and throws into the bits from 3 up (0 left,
// 1 right); a right-handed thrower who switch-hits gets 4 + 8 = 12. The second position matters
// because a pitcher there is enough for the pitching to be converted, so position players get
// centre field.
PlayerRecord make_player(int year, int position, int bats, int throws) {
    PlayerRecord p{};
    p.last_name.set("PLAYER");
    p.first_name.set("A");
    p.season_year = static_cast<std::uint32_t>(year);
    p.position = static_cast<u8>(position);
    p.second_position = static_cast<u8>(position == POS_P ? POS_P : POS_CF);
    p.hands_speed = static_cast<u8>((bats << 1) | (throws << 3));
    p.games = 100;
    return p;
}

// One split of batting or pitching. The hits include doubles, triples and home runs, so singles
// are h - d - t - hr. For pitching, ab holds the batters faced.
struct Line {
    int ab, h, d, t, hr, bb, k;
};
void set_batting(PlayerRecord& p, int s, const Line& l) {
    p.at_bats[s] = l.ab;
    p.hits[s] = l.h;
    p.doubles[s] = l.d;
    p.triples[s] = l.t;
    p.home_runs[s] = l.hr;
    p.walks[s] = l.bb;
    p.strikeouts[s] = l.k;
}
void expect_batting(const PlayerRecord& p, int s, const Line& l) {
    SCOPED_TRACE(testing::Message() << "batting split " << s);
    EXPECT_EQ(p.at_bats[s].get(), l.ab);
    EXPECT_EQ(p.hits[s].get(), l.h);
    EXPECT_EQ(p.doubles[s].get(), l.d);
    EXPECT_EQ(p.triples[s].get(), l.t);
    EXPECT_EQ(p.home_runs[s].get(), l.hr);
    EXPECT_EQ(p.walks[s].get(), l.bb);
    EXPECT_EQ(p.strikeouts[s].get(), l.k);
}
void set_pitching(PlayerRecord& p, int s, const Line& l) {
    p.batters_faced[s] = l.ab;
    p.hits_allowed[s] = l.h;
    p.doubles_allowed[s] = l.d;
    p.triples_allowed[s] = l.t;
    p.home_runs_allowed[s] = l.hr;
    p.walks_allowed[s] = l.bb;
    p.pitching_strikeouts[s] = l.k;
}
void expect_pitching(const PlayerRecord& p, int s, const Line& l) {
    SCOPED_TRACE(testing::Message() << "pitching split " << s);
    EXPECT_EQ(p.batters_faced[s].get(), l.ab);
    EXPECT_EQ(p.hits_allowed[s].get(), l.h);
    EXPECT_EQ(p.doubles_allowed[s].get(), l.d);
    EXPECT_EQ(p.triples_allowed[s].get(), l.t);
    EXPECT_EQ(p.home_runs_allowed[s].get(), l.hr);
    EXPECT_EQ(p.walks_allowed[s].get(), l.bb);
    EXPECT_EQ(p.pitching_strikeouts[s].get(), l.k);
}

// One row of the table below. The source is a function so that each row builds its own player, and
// check also receives the source set as the conversion left it, since an early season makes
// convert_player rewrite rates in it.
struct ConvertCase {
    const char* what;
    std::function<PlayerRecord()> source;
    EraAverages source_set;
    EraAverages target_set;
    int target_era;
    std::function<void(const PlayerRecord& target, const EraAverages& source_set_after)> check;
};

// Sets one rate in all four hand cells. The set comes in by value, so the shared constants stay as
// they are.
EraAverages with_rate(EraAverages set, int rate, int value) {
    for (auto& hand : set.rate) {
        for (auto& cell : hand) cell[rate] = static_cast<std::uint32_t>(value);
    }
    return set;
}

// Singles rates that differ by cell: [L][L] 1000, [L][R] 2000, [R][L] 3000, [R][R] 1000.
EraAverages singles_by_cell() {
    EraAverages set = with_rate(S_STD, 0, 1000);
    // The first index is the pitcher's hand and the second the batter's. A left-handed batter
    // therefore meets 1000 in split 0 (left-handed pitchers) and 3000 in split 1, turning 10
    // singles into 10 and 30.
    set.rate[0][1][0] = 2000;
    set.rate[1][0][0] = 3000;
    return set;
}

PlayerRecord batter_with_singles(int bats) {
    PlayerRecord p = make_player(1950, POS_LF, bats, 1);
    set_batting(p, 0, {40, 10, 0, 0, 0, 0, 0});
    set_batting(p, 1, {40, 10, 0, 0, 0, 0, 0});
    return p;
}

// With no extra-base hits, all hits are singles. The new stolen bases are 3 x singles x 115 /
// 1000, with the singles of both splits added, but at most four times the old number and at most
// 135. Caught stealing is then scaled in the same proportion.
PlayerRecord stealer(int split0_singles, int split1_singles, int sb, int cs) {
    PlayerRecord p = make_player(1950, POS_CF, 1, 1);
    set_batting(p, 0, {400, split0_singles, 0, 0, 0, 0, 0});
    set_batting(p, 1, {400, split1_singles, 0, 0, 0, 0, 0});
    p.stolen_bases = static_cast<std::uint32_t>(sb);
    p.caught_stealing = static_cast<std::uint32_t>(cs);
    return p;
}

// Takes putouts, assists and errors for each split. The conversion keeps the plays made and
// changes only the errors: the total chances are scaled by source level over target level, and the
// plays are subtracted again.
PlayerRecord fielder(int year, int po0, int a0, int e0, int po1, int a1, int e1) {
    PlayerRecord p = make_player(year, POS_SS, 1, 1);
    p.putouts[0] = po0;
    p.assists[0] = a0;
    p.errors[0] = e0;
    p.putouts[1] = po1;
    p.assists[1] = a1;
    p.errors[1] = e1;
    return p;
}

// Only batters faced and home runs are set, so the rebuilt hits allowed equal the new home runs.
PlayerRecord early_pitcher(int throws, int hr0, int hr1) {
    PlayerRecord p = make_player(1910, POS_P, 1, throws);
    set_pitching(p, 0, {300, 0, 0, 0, hr0, 0, 0});
    set_pitching(p, 1, {300, 0, 0, 0, hr1, 0, 0});
    return p;
}

TEST(ConvertPlayer, HandComputedCases) {
    const std::vector<ConvertCase> cases = {
        {"every batting rate is rescaled and the hits rebuilt",
         [] {
             PlayerRecord p = make_player(1950, POS_LF, 1, 1);
             set_batting(p, 0, {100, 30, 5, 1, 4, 10, 20});
             set_batting(p, 1, {200, 50, 10, 2, 6, 20, 40});
             return p;
         },
         S_STD, T_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             // Singles (20 x 1650 + 750) / 1500 = 22, doubles 6, triples 1, home runs 6.
             expect_batting(t, 0, {100, 35, 6, 1, 6, 9, 24});
             // Split 1 has 50 - 10 - 2 - 6 = 32 singles, which scale to 35; with 11 doubles, 1
             // triple and 9 home runs the hits come to 56.
             expect_batting(t, 1, {200, 56, 11, 1, 9, 18, 48});
         }},
        {"a source rate of 0 leaves the count as it was",
         [] {
             PlayerRecord p = make_player(1950, POS_LF, 1, 1);
             set_batting(p, 0, {100, 30, 5, 1, 4, 10, 20});
             set_batting(p, 1, {200, 50, 10, 2, 6, 20, 40});
             return p;
         },
         with_rate(S_STD, 2, 0), T_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             expect_batting(t, 0, {100, 35, 6, 1, 6, 9, 24});
             // With a source rate of 0 there is nothing to divide by, so the 2 triples stay 2
             // instead of becoming 1, and the hits rise from 56 to 57.
             expect_batting(t, 1, {200, 57, 11, 2, 9, 18, 48});
         }},
        {"a left-handed batter is scaled with the left-handed cells", [] { return batter_with_singles(0); },
         with_rate(S_STD, 0, 1000), singles_by_cell(), 6,
         [](const PlayerRecord& t, const EraAverages&) {
             EXPECT_EQ(t.hits[0].get(), 10);
             EXPECT_EQ(t.hits[1].get(), 30);
         }},
        {"a right-handed batter is scaled with the right-handed cells", [] { return batter_with_singles(1); },
         with_rate(S_STD, 0, 1000), singles_by_cell(), 6,
         [](const PlayerRecord& t, const EraAverages&) {
             EXPECT_EQ(t.hits[0].get(), 20);
             EXPECT_EQ(t.hits[1].get(), 10);
         }},
        {"a switch hitter bats from the side opposite the pitcher", [] { return batter_with_singles(2); },
         with_rate(S_STD, 0, 1000), singles_by_cell(), 6,
         [](const PlayerRecord& t, const EraAverages&) {
             EXPECT_EQ(t.hits[0].get(), 20);  // against left-handers: right-handed cell
             EXPECT_EQ(t.hits[1].get(), 30);  // against right-handers: left-handed cell
         }},
        {"stolen bases at most four times the old", [] { return stealer(100, 50, 10, 5); }, S_STD, S_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             // 3 x 150 singles x 115 = 51750 >= 4000 x 10.
             EXPECT_EQ(t.stolen_bases.get(), 40);
             EXPECT_EQ(t.caught_stealing.get(), 20);
         }},
        {"stolen bases from the singles and the era's factor", [] { return stealer(100, 50, 50, 7); }, S_STD,
         S_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             // 51750 / 1000 is cut to 51, not rounded to 52, and lies well under the cap of 4 x
             // 50.
             EXPECT_EQ(t.stolen_bases.get(), 51);
             EXPECT_EQ(t.caught_stealing.get(), 7);  // (51 x 7 x 100 / 50) / 100
         }},
        {"stolen bases never above 135", [] { return stealer(400, 200, 40, 10); }, S_STD, S_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             // Both 3 x 600 x 115 / 1000 = 207 and 4 x 40 = 160 are over the limit of 135. Caught
             // stealing follows the limited number: 135 x 10 / 40 = 33.75, cut to 33.
             EXPECT_EQ(t.stolen_bases.get(), 135);
             EXPECT_EQ(t.caught_stealing.get(), 33);
         }},
        {"no stolen bases keeps the caught stealing", [] { return stealer(100, 50, 0, 3); }, S_STD, S_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             // The old stolen bases are the divisor for caught stealing, so a player with none
             // needs this case of his own.
             EXPECT_EQ(t.stolen_bases.get(), 0);
             EXPECT_EQ(t.caught_stealing.get(), 3);
         }},
        {"errors to a weaker fielding era, capped at three times errors plus three",
         [] { return fielder(1950, 200, 50, 10, 300, 0, 0); }, S_STD, S_STD, 1,
         [](const PlayerRecord& t, const EraAverages&) {
             // The 260 chances are 200 + 50 + 10, and 976 and 894 are the fielding levels of the
             // player's season and of the target era. The cap would be (10 + 3) x 3 = 39, so 34
             // stands.
             EXPECT_EQ(t.errors[0].get(), 34);  // (260 x 976 + 447) / 894 - 250
             EXPECT_EQ(t.errors[1].get(), 9);   // 28 above (0 + 3) x 3
             EXPECT_EQ(t.putouts[0].get(), 200);
             EXPECT_EQ(t.assists[0].get(), 50);
         }},
        {"errors to the all-time fielding level", [] { return fielder(1950, 100, 0, 2, 100, 0, 0); }, S_STD,
         S_STD, 0,
         [](const PlayerRecord& t, const EraAverages&) {
             EXPECT_EQ(t.errors[0].get(), 4);  // (102 x 976 + 479) / 958 - 100, below (2 + 3) x 3
             EXPECT_EQ(t.errors[1].get(), 2);  // (100 x 976 + 479) / 958 - 100
         }},
        {"errors equal to the cap stay", [] { return fielder(1950, 100, 0, 0, 100, 0, 0); }, S_STD, S_STD, 1,
         [](const PlayerRecord& t, const EraAverages&) { EXPECT_EQ(t.errors[0].get(), 9); }},
        {"errors below 0 become 0",
         [] { return fielder(1880, 100, 0, 2, 100, 0, 0); }, S_STD, S_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             EXPECT_EQ(t.errors[0].get(), 0);  // (102 x 894 + 489) / 979 - 100 = -7
             // Here (100 x 894 + 489) / 979 - 100 = -9. A better fielding era can ask for fewer
             // chances than the plays already made, so the result has to be held at 0.
             EXPECT_EQ(t.errors[1].get(), 0);
         }},
        {"a pre-1920 batter's home runs rebuilt from his power",
         [] {
             PlayerRecord p = make_player(1910, POS_LF, 1, 1);
             set_batting(p, 0, {400, 100, 15, 8, 5, 0, 0});
             return p;
         },
         S_EARLY, T_EARLY, 6,
         [](const PlayerRecord& t, const EraAverages& s) {
             // x = 4500 - 20 x 20 + (365 - 250) - 1275 = 2940; 2940 x 5 + 500 -> 15;
             // then (15 x 300 + 77) / 154 = 29.
             expect_batting(t, 0, {400, 124, 15, 8, 29, 0, 0});
             expect_batting(t, 1, {0, 0, 0, 0, 0, 0, 0});
             // These cells held 30 before the call. The conversion replaces the home run rates in
             // the caller's source set, while entry 6 keeps its 30. Code that converts several
             // players from one set has to allow for that change.
             EXPECT_EQ(s.rate[0][0][3].get(), 138);
             EXPECT_EQ(s.rate[0][1][3].get(), 154);
             EXPECT_EQ(s.rate[1][0][3].get(), 220);
             EXPECT_EQ(s.rate[1][1][3].get(), 123);
             EXPECT_EQ(s.rate[1][1][6].get(), 30);
         }},
        {"a pre-1920 batter without home runs keeps none",
         [] {
             PlayerRecord p = make_player(1910, POS_LF, 1, 1);
             set_batting(p, 0, {400, 100, 15, 8, 0, 0, 0});
             return p;
         },
         S_EARLY, T_EARLY, 6, [](const PlayerRecord& t, const EraAverages&) { EXPECT_EQ(t.home_runs[0].get(), 0); }},
        {"no early correction for a target era before 1920",
         [] {
             PlayerRecord p = make_player(1910, POS_LF, 1, 1);
             set_batting(p, 0, {400, 100, 15, 8, 5, 0, 0});
             return p;
         },
         S_EARLY, T_EARLY, 2,
         [](const PlayerRecord& t, const EraAverages& s) {
             // Era 2 ends in 1919, so the set is not corrected and the plain ratio of 300 to 30
             // applies to the 5 home runs.
             EXPECT_EQ(t.home_runs[0].get(), 50);  // (5 x 300 + 15) / 30
             EXPECT_EQ(s.rate[0][0][3].get(), 30);
         }},
        {"a pre-1920 left-hander's second split sees the replaced rate", [] { return early_pitcher(0, 0, 0); },
         S_EARLY, T_EARLY, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             // Split 0: (4300 - 1275 + 500) / 1000 = 3, then (3 x 300 + 69) / 138 = 7.
             // Split 1: 4300 - 6545 + 500 < 0 gives 0, counted as 1: (300 + 77) / 154 = 2.
             expect_pitching(t, 0, {300, 7, 0, 0, 7, 0, 0});
             expect_pitching(t, 1, {300, 2, 0, 0, 2, 0, 0});
         }},
        {"a pre-1920 right-hander's home runs allowed", [] { return early_pitcher(1, 2, 0); }, S_EARLY,
         T_EARLY, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             // The source has 2 home runs but 0 hits, which would make -2 singles. They count as
             // 0, so the hits equal the 8 home runs.
             expect_pitching(t, 0, {300, 8, 0, 0, 8, 0, 0});  // 3025 x 2 + 500 -> 6; (1800 + 110) / 220
             expect_pitching(t, 1, {300, 7, 0, 0, 7, 0, 0});  // 3525 -> 3; (900 + 61) / 123
         }},
        {"a pitcher with no home runs allowed is counted as one", [] { return early_pitcher(1, 0, 0); }, S_EARLY,
         T_EARLY, 2,
         [](const PlayerRecord& t, const EraAverages&) {
             EXPECT_EQ(t.home_runs_allowed[0].get(), 10);  // (300 + 15) / 30
         }},
        {"every pitching rate is rescaled and the hits allowed rebuilt",
         [] {
             PlayerRecord p = make_player(1950, POS_P, 1, 1);
             set_pitching(p, 0, {250, 40, 8, 2, 4, 15, 30});
             p.ground_balls_against = 20;
             return p;
         },
         S_STD, T_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) {
             // The 40 - 8 - 2 - 4 = 26 singles become 29, and 29 + 9 + 1 + 6 makes 45 hits.
             expect_pitching(t, 0, {250, 45, 9, 1, 6, 13, 36});
             // Even a split without batters faced gets home runs: 0 is counted as 1, and (1 x 300
             // + 100) / 200 = 2. For batters, by contrast, 0 stays 0.
             expect_pitching(t, 1, {0, 2, 0, 0, 2, 0, 0});
         }},
        {"a position player's pitching stays", [] {
             PlayerRecord p = make_player(1950, POS_LF, 1, 1);
             set_pitching(p, 0, {250, 40, 8, 2, 4, 15, 30});
             return p;
         },
         S_STD, T_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) { expect_pitching(t, 0, {250, 40, 8, 2, 4, 15, 30}); }},
        {"a player whose second position is pitcher is converted as one", [] {
             PlayerRecord p = make_player(1950, POS_LF, 1, 1);
             p.second_position = POS_P;
             set_pitching(p, 0, {250, 40, 8, 2, 4, 15, 30});
             return p;
         },
         S_STD, T_STD, 6,
         [](const PlayerRecord& t, const EraAverages&) { expect_pitching(t, 0, {250, 45, 9, 1, 6, 13, 36}); }},
        {"an early target era lifts a low overall rating to 4",
         [] { return make_player(1950, POS_LF, 1, 1); }, S_STD, S_STD, 1,
         [](const PlayerRecord& t, const EraAverages&) { EXPECT_EQ(t.endurance.get(), 4); }},
        {"a later target era keeps it", [] { return make_player(1950, POS_LF, 1, 1); }, S_STD, S_STD, 3,
         [](const PlayerRecord& t, const EraAverages&) { EXPECT_LT(t.endurance.get(), 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new generator with the same seed for each row keeps its result independent of the rows
        // before it.
        Random rng(1);
        const PlayerRecord source = c.source();
        PlayerRecord target{};
        // The conversion may rewrite the source set, so it works on a copy and the table row stays
        // intact for the check.
        EraAverages s = c.source_set;
        convert_player(rng, source, target, s, c.target_set, c.target_era);
        EXPECT_EQ(target.last_name.str(), source.last_name.str());
        c.check(target, s);
    }
}

TEST(ConvertPlayer, GroundBallsFollowTheNewHitsAllowed) {
    PlayerRecord p = make_player(1950, POS_P, 1, 1);
    set_pitching(p, 0, {250, 40, 8, 2, 4, 15, 30});
    p.ground_balls_against = 60;
    Random rng(1);
    PlayerRecord t{};
    EraAverages s = S_STD;
    convert_player(rng, p, t, s, T_STD, 6);
    // The rate comes from the old player p, while the 47 hits are the new ones: 45 in split 0 and
    // 2 in the empty split 1. The assertion after it keeps a rate of 0 from making the comparison
    // meaningless.
    const std::uint32_t rate = ground_ball_rate_against(p, 2);
    ASSERT_GT(rate, 0u);
    EXPECT_EQ(t.ground_balls_against.get(), (rate * 47 + 500) / 1000);
}

// ---------------------------------------------------------------------------
// Teams

class ConvertTeamsTest : public EraFixture {
protected:
    void SetUp() override {
        EraFixture::SetUp();
        state_.universe = std::make_unique<UniverseRecord>();
        UniverseRecord& u = *state_.universe;
        u.directory.set("TESTU");
        u.era_year = 1950;
        u.league[0].team_stems[0].set("ALPHA");
        u.league[0].team_stems[1].set("BETA");
        u.league[1].team_stems[2].set("GAMMA");
        write_cd_era_file("atave.stk", {S_STD});
        // Two sets in one file stand for the two leagues of that season. They differ in the
        // strikeout rate, which shows which one a conversion used.
        write_cd_era_file("1950.stk", {S_STD, with_rate(S_STD, 5, 1000)});
        write_cd_era_file("1910.stk", {S_EARLY});
        // The target file also has a set per league; the singles rate is 1650 for league 0 and
        // 1800 for league 1, so GAMMA must come out with more hits than ALPHA and BETA.
        write_cd_era_file("moave.stk", {T_STD, with_rate(T_STD, 0, 1800)});
        write_cd_era_file("1923.stk", {T_EARLY});
        write_cd_era_file("1890p.stk", {T_STD});
        // The low digit of each team code is the team's slot in team_stems above: 0 for ALPHA, 1
        // for BETA and 2 for GAMMA. The game tests find their teams by these codes.
        write_team("ALPHA", 0, 0x00);
        write_team("BETA", 0, 0x01);
        write_team("GAMMA", 1, 0x22);
    }

    fs::path team_path(const std::string& stem) const {
        std::string lower;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char c : stem) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return prog() / "teams30" / "testu" / (lower + ".t30");
    }

    // Writes a team whose historical block holds one batter of 1950 and one pitcher of 1910, so a
    // conversion needs two source files and meets the early home run handling. The converted
    // players are expected in the other block, BLOCK_IN_FORCE.
    void write_team(const std::string& stem, int league, u8 code) {
        auto t = std::make_unique<TeamRecord>();
        make_new_team(*t);
        t->stem.set(stem);
        t->league = static_cast<u8>(league);
        t->team_code = code;
        PlayerRecord& batter = t->block[BLOCK_HISTORICAL].player[0];
        batter = make_player(1950, POS_LF, 1, 1);
        set_batting(batter, 0, {100, 30, 5, 1, 4, 10, 20});
        set_batting(batter, 1, {200, 50, 10, 2, 6, 20, 40});
        batter.stolen_bases = 12;
        batter.league_code = LEAGUE_CODE_AL;
        PlayerRecord& pitcher = t->block[BLOCK_HISTORICAL].player[20];
        pitcher = make_player(1910, POS_P, 1, 0);
        set_pitching(pitcher, 0, {300, 70, 10, 3, 2, 20, 40});
        set_pitching(pitcher, 1, {300, 60, 9, 4, 1, 25, 35});
        // Has to come after both players are assigned, because make_player returns a fresh record
        // that would overwrite the code.
        set_players_team_code(*t);
        write_bytes(team_path(stem), std::span<const u8>(bytes_of(*t), sizeof *t));
    }

    std::unique_ptr<TeamRecord> read_team(const std::string& stem) {
        auto t = std::make_unique<TeamRecord>();
        const auto bytes = file_bytes(team_path(stem));
        EXPECT_EQ(bytes.size(), sizeof(TeamRecord));
        // The copy is made only when the sizes match, as a shorter file would be read past its
        // end. On a mismatch the test has already failed and gets a newly made record.
        if (bytes.size() == sizeof(TeamRecord)) std::memcpy(bytes_of(*t), bytes.data(), bytes.size());
        return t;
    }

    TimeMachineSelection select(int era, int choice, u8 mode = TIME_MACHINE_UNIVERSE) {
        TimeMachineSelection sel;
        // Runs first because it derives era and choice from the universe's year; the two
        // assignments after it then put in the wanted target.
        begin_time_machine(sel, *state_.universe, mode);
        sel.era = static_cast<u8>(era);
        sel.choice = static_cast<std::int8_t>(choice);
        return sel;
    }
};

TEST_F(ConvertTeamsTest, UniverseModeConvertsEveryTeamAndMovesTheYear) {
    TimeMachineSelection sel = select(6, 18);
    int steps = 0;
    TimeMachineDisplay display;
    display.animation_step = [&] { ++steps; };
    EXPECT_EQ(convert_teams_to_era(state_, sel, display), 255);
    EXPECT_EQ(state_.universe->era_year.get(), 1977);
    EXPECT_EQ(sel.travel_text, "Now Travelling To ");
    EXPECT_EQ(sel.destination_text, "Modern Baseball");
    // Counts 27 calls of the animation callback for this universe of three teams.
    EXPECT_EQ(steps, 3 + 3 * 8);

    for (const char* stem : {"ALPHA", "BETA", "GAMMA"}) {
        SCOPED_TRACE(stem);
        const auto t = read_team(stem);
        const bool second = std::string(stem) == "GAMMA";
        // The batter's own season is the second set of 1950 (strikeout rate
        // 1000); the target is the league's set of the modern average.
        Random rng(1);
        PlayerRecord expected{};
        // The historical batter has the league code LEAGUE_CODE_AL in every team, so his source is
        // the second set whichever league the team is in. His 20 strikeouts become 20 x 1800 /
        // 1000 = 36; the first set would give 24.
        EraAverages s = with_rate(S_STD, 5, 1000);
        convert_player(rng, t->block[BLOCK_HISTORICAL].player[0], expected, s,
                       second ? with_rate(T_STD, 0, 1800) : T_STD, 6);
        const PlayerRecord& got = t->block[BLOCK_IN_FORCE].player[0];
        // The expected player comes from a generator of its own, so the comparison is limited to
        // hits, strikeouts and stolen bases and does not cover the whole record.
        for (int split = 0; split < 2; ++split) {
            EXPECT_EQ(got.hits[split].get(), expected.hits[split].get());
            EXPECT_EQ(got.strikeouts[split].get(), expected.strikeouts[split].get());
        }
        EXPECT_EQ(got.stolen_bases.get(), expected.stolen_bases.get());
        EXPECT_NE(got.hits[0].get(), 30);
        // The pre-1920 pitcher had his home runs allowed rebuilt.
        EXPECT_NE(t->block[BLOCK_IN_FORCE].player[20].home_runs_allowed[0].get(), 2);
    }
    const auto universe = file_bytes(prog() / "teams30" / "testu" / "testu.m30");
    ASSERT_EQ(universe.size(), sizeof(UniverseRecord));
    // Reads the year back from its place in the saved file, which proves that the change reached
    // the disk and not just the record in memory.
    EXPECT_EQ(get16(universe.data() + 611), 1977);
}

TEST_F(ConvertTeamsTest, UniverseYearOfSpecialLeaguesAndAllTime) {
    TimeMachineSelection sel = select(1, 23);
    convert_teams_to_era(state_, sel);
    EXPECT_EQ(state_.universe->era_year.get(), 1890);
    EXPECT_EQ(sel.destination_text, "1890 Players League");

    sel = select(0, 0);
    convert_teams_to_era(state_, sel);
    // The all-time averages belong to no year, so the universe keeps the 1890 of the conversion
    // before instead of going back to 1950.
    EXPECT_EQ(state_.universe->era_year.get(), 1890);
    EXPECT_EQ(sel.destination_text, "All Time Averages");
}

TEST_F(ConvertTeamsTest, ConvertingAgainStartsFromTheHistoricalSeason) {
    TimeMachineSelection to_x = select(3, 3);
    state_.rng.seed(7);
    convert_teams_to_era(state_, to_x);
    TimeMachineSelection to_y = select(6, 18);
    // Repeating this seed before the straight conversion gives both runs the same random draws.
    // The seed of 7 for the detour through 1923 must leave no trace in the result.
    state_.rng.seed(9);
    convert_teams_to_era(state_, to_y);
    const auto via_x = read_team("GAMMA");

    // The same teams converted straight to Y.
    write_team("ALPHA", 0, 0x00);
    write_team("BETA", 0, 0x01);
    write_team("GAMMA", 1, 0x22);
    state_.rng.seed(9);
    convert_teams_to_era(state_, to_y);
    const auto straight = read_team("GAMMA");
    // Compares the complete record, so a value carried over from the 1923 conversion in either
    // block would fail the test.
    EXPECT_EQ(std::memcmp(bytes_of(*via_x), bytes_of(*straight), sizeof(TeamRecord)), 0);
}

TEST_F(ConvertTeamsTest, GameModeSavesTheUnconvertedTeamsAndConvertsOnlyThem) {
    const auto alpha_before = file_bytes(team_path("ALPHA"));
    const auto beta_before = file_bytes(team_path("BETA"));
    const auto gamma_before = file_bytes(team_path("GAMMA"));
    // Copies left by an earlier game.
    write_bytes(prog() / "home.tmp", std::vector<u8>(sizeof(TeamRecord), 0xAB));
    write_bytes(prog() / "away.tmp", std::vector<u8>(100, 0xCD));

    state_.game = std::make_shared<GameState>();
    state_.game->home_code = 0x01;      // BETA
    state_.game->visitor_code = 0x22;   // GAMMA
    TimeMachineSelection sel = select(6, 18, TIME_MACHINE_GAME);
    EXPECT_EQ(convert_teams_to_era(state_, sel), 255);

    // The copies must hold the teams as they were before the conversion, so they have to be saved
    // before the team files are rewritten.
    EXPECT_EQ(file_bytes(prog() / "home.tmp"), beta_before);
    EXPECT_EQ(file_bytes(prog() / "away.tmp"), gamma_before);
    EXPECT_EQ(file_bytes(team_path("ALPHA")), alpha_before);
    EXPECT_NE(file_bytes(team_path("BETA")), beta_before);
    EXPECT_NE(file_bytes(team_path("GAMMA")), gamma_before);
    EXPECT_EQ(state_.universe->era_year.get(), 1950);
    // Emptied slots make the next use of a team read its converted file instead of an older record
    // in memory.
    for (const auto& slot : state_.team_cache) EXPECT_FALSE(slot);
}

TEST_F(ConvertTeamsTest, OpenRunsTheScreenOnFreshWorkFields) {
    state_.universe->era_year = 1884;
    state_.universe->directory.set("1884u");
    TimeMachineSelection sel;
    // Leftovers of an earlier visit. The screen function must already see era 1 and choice 22, so
    // the fields are reset before it runs, not after.
    sel.era = 3;
    sel.choice = 7;
    sel.destination_text = "1923";
    int runs = 0;
    const int result = open_time_machine(state_, sel, TIME_MACHINE_UNIVERSE,
                                         [&](ProgramState&, TimeMachineSelection& s) {
                                             ++runs;
                                             EXPECT_EQ(s.era, 1);
                                             EXPECT_EQ(s.choice, 22);
                                             EXPECT_EQ(s.target_year, 1884);
                                             EXPECT_TRUE(s.destination_text.empty());
                                             return 48;
                                         });
    EXPECT_EQ(result, 48);
    EXPECT_EQ(runs, 1);
    // With an empty screen function there is nothing to run, and the call reports the visit as
    // left.
    EXPECT_EQ(open_time_machine(state_, sel, TIME_MACHINE_UNIVERSE, {}), TIME_MACHINE_LEFT);
}

TEST_F(ConvertTeamsTest, GameModeVisitLeftWithoutConvertingLeavesNoStaleCopy) {
    write_bytes(prog() / "home.tmp", std::vector<u8>(sizeof(TeamRecord), 0xAB));
    // Written in capitals to check that the removal finds the copy whatever the case of its name.
    write_bytes(prog() / "AWAY.TMP", std::vector<u8>(sizeof(TeamRecord), 0xCD));
    const auto leave = [](ProgramState&, TimeMachineSelection&) { return 5; };
    // Universe mode has no game teams: their copies are not its business.
    TimeMachineSelection universe_visit;
    EXPECT_EQ(open_time_machine(state_, universe_visit, TIME_MACHINE_UNIVERSE, leave), 5);
    EXPECT_TRUE(fs::exists(prog() / "home.tmp"));
    TimeMachineSelection sel;
    // A visit that converts nothing saves no teams, so copies from an earlier game have to be
    // removed at this point or they would pass for this game's teams.
    EXPECT_EQ(open_time_machine(state_, sel, TIME_MACHINE_GAME, leave), 5);
    EXPECT_EQ(sel.mode, TIME_MACHINE_GAME);
    EXPECT_FALSE(fs::exists(prog() / "home.tmp"));
    EXPECT_FALSE(fs::exists(prog() / "AWAY.TMP"));
}

TEST_F(ConvertTeamsTest, GameModeWithoutATeamLeavesNoStaleCopy) {
    write_bytes(prog() / "away.tmp", std::vector<u8>(sizeof(TeamRecord), 0xCD));
    state_.game = std::make_shared<GameState>();
    state_.game->home_code = 0x00;
    state_.game->visitor_code = 0x05;  // an empty league slot
    TimeMachineSelection sel = select(6, 18, TIME_MACHINE_GAME);
    convert_teams_to_era(state_, sel);
    // ALPHA is converted and so gets its copy, while the side without a team loses the old one.
    // Each side is handled on its own.
    EXPECT_TRUE(fs::exists(prog() / "home.tmp"));
    EXPECT_FALSE(fs::exists(prog() / "away.tmp"));
}

}  // namespace
}  // namespace vb::test
