#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "generic/utility.h"

namespace vb {
namespace {

class ScheduleSearch : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(league.get(), 0, sizeof *league);
        for (auto& e : league->schedule) blank_schedule_entry(e);
    }
    void days(std::initializer_list<int> list) {
        int i = 0;
        for (int d : list) league->schedule[i++].day = d;
    }
    std::unique_ptr<LeagueRecord> league = std::make_unique<LeagueRecord>();
};

TEST_F(ScheduleSearch, LastSlotBeforeTheDay) {
    days({3, 3, 5, 5, 5, 9});
    struct Case { int day; int want; };
    const Case cases[] = {
        {5, 1},   // second game of day 3
        {4, 1},
        {9, 4},   // last game of day 5
        {10, 5},  // the game of day 9
        {3, 0},   // nothing earlier
        {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schedule_search_day(*league, static_cast<std::uint16_t>(c.day)), c.want) << c.day;
}

TEST_F(ScheduleSearch, EmptySchedule) {
    EXPECT_EQ(schedule_search_day(*league, 0), 0);
    EXPECT_EQ(schedule_search_day(*league, 100), 0);
}

TEST_F(ScheduleSearch, FullScheduleWithoutEndMarker) {
    for (int i = 0; i < SCHEDULE_SLOTS; ++i) league->schedule[i].day = i / 10;
    EXPECT_EQ(schedule_search_day(*league, 250), SCHEDULE_SLOTS - 1);
    EXPECT_EQ(schedule_search_day(*league, 100), 999);
}

TEST(LeagueTeamCount, SumOfDivisions) {
    auto league = std::make_unique<LeagueRecord>();
    league->division_sizes[0] = 5;
    league->division_sizes[1] = 4;
    league->division_sizes[2] = 0;
    EXPECT_EQ(league_team_count(*league), 9);
}

TEST(SeasonCalendar, MonthsAndDaysOfMonth) {
    struct Case { int day; int month; int day_of_month; };
    const Case cases[] = {
        {0, 3, 0},    // April 1
        {29, 3, 29},  // April 30
        {30, 4, 0},   // May 1
        {60, 4, 30},  // May 31
        {61, 5, 0},   // June 1
        {90, 5, 29},
        {91, 6, 0},   // July 1
        {214, 10, 0},  // November 1
        {244, 11, 0},  // December 1
        {274, 11, 30},  // December 31
    };
    for (const auto& c : cases) {
        EXPECT_EQ(month_from_season_day(static_cast<std::uint16_t>(c.day), 1999), c.month) << c.day;
        EXPECT_EQ(day_of_month_from_season_day(static_cast<std::uint16_t>(c.day), 2000), c.day_of_month) << c.day;
    }
}

TEST(SeasonCalendar, Weekdays) {
    EXPECT_EQ(day_of_week(0, 2024), 1);  // April 1 2024 was a Monday
    EXPECT_EQ(day_of_week(5, 2024), 6);
    EXPECT_EQ(day_of_week(6, 2024), 0);
    EXPECT_EQ(day_of_week(7, 2024), day_of_week(0, 2024));
    EXPECT_EQ(day_of_week(0, 2000), 6);  // April 1 2000 was a Saturday
}

// ---------------------------------------------------------------------------
// Shaped random values

TEST(ShapedRandom, BoundsThatFailReturnWithoutDrawing) {
    Random rng(99);
    struct Case { int low, middle, high; };
    for (const Case c : {Case{5, 5, 5}, Case{1, 9, 5}, Case{6, 5, 9}, Case{1, 10, 9}, Case{9, 9, 1}}) {
        EXPECT_EQ(random_skewed(rng, c.low, c.middle, c.high, 30, 30), c.middle);
    }
    for (const Case c : {Case{3, 3, 9}, Case{3, 9, 9}, Case{3, 10, 9}, Case{3, 1, 9}, Case{5, 5, 5}}) {
        EXPECT_EQ(random_around(rng, c.low, c.middle, c.high), c.middle);
    }
    EXPECT_EQ(rng.state(), 99u);
}

// Draws counted by replaying the generator: the state after `calls` equals the
// state after `draws` plain outputs from the same seed.
std::uint32_t state_after(std::uint32_t seed, int draws) {
    Random r(seed);
    for (int i = 0; i < draws; ++i) r.next();
    return r.state();
}

TEST(ShapedRandom, UniformSkewWithBothSpreadsZero) {
    // Seed 0 gives the outputs 0, 21468, 9988, 22117, 3498. With every weight
    // 255 the total is 25500: the first call draws r = 0, slot 0, and adds
    // 10 x 21468 >> 15 = 6; the second draws r = 25500 x 9988 >> 15 = 7772,
    // which falls in slot 30 (255 x 31 = 7905), value 300 + 6 - 1.
    Random rng(0);
    EXPECT_EQ(random_skewed(rng, 0, 500, 1000, 0, 0), 6);
    EXPECT_EQ(random_skewed(rng, 0, 500, 1000, 0, 0), 305);
    EXPECT_EQ(rng.state(), state_after(0, 5));
}

TEST(ShapedRandom, SlotZeroTakesTheDrawEqualToItsWeight) {
    // This seed's first output is 328, so r = 25500 x 328 >> 15 = 255 =
    // weight[0]: still slot 0, which adds 10 x output >> 15 and draws nothing more.
    Random rng(2514462339u);
    EXPECT_EQ(random_skewed(rng, 0, 500, 1000, 0, 0), 9);
    EXPECT_EQ(rng.state(), state_after(2514462339u, 2));
}

TEST(ShapedRandom, SmallRangeHasNoJitter) {
    // Range 90 < 100: step 0, so each call is one slot draw and lands exactly
    // on k x 90 / 100.
    Random rng(5);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(random_skewed(rng, 0, 40, 90, 50, 50));
    EXPECT_EQ(got, (std::vector<int>{39, 36, 36, 47, 36, 43}));
    EXPECT_EQ(rng.state(), state_after(5, 6));
}

TEST(ShapedRandom, AroundWithTypicalAtTheMiddleMakesNoPull) {
    // Four draws only: 0 % 25 + 21468 % 25 + 9988 % 25 + 22117 % 26 = 48 tenths.
    Random rng(0);
    EXPECT_EQ(random_around(rng, 0, 5, 10), 5);
    EXPECT_EQ(rng.state(), state_after(0, 4));
}

struct Golden {
    const char* what;
    std::uint32_t seed;
    std::function<int(Random&)> call;
    std::vector<int> want;
    std::uint32_t final_state;
};

TEST(ShapedRandom, GoldenSequences) {
    const Golden cases[] = {
        {"skewed 100..1100 around 400", 12345,
         [](Random& r) { return random_skewed(r, 100, 400, 1100, 30, 60); },
         {407, 321, 411, 377, 359, 514}, 0xbb6cc6cfu},
        {"skewed with a negative low", 777,
         [](Random& r) { return random_skewed(r, -50, 0, 250, 80, 20); },
         {4, 19, 25, 33, 7, 2}, 0x0887d21fu},
        {"skewed, middle at low (slot 0 jitters upward only)", 5,
         [](Random& r) { return random_skewed(r, 10, 10, 500, 50, 50); },
         {39, 86, 33, 40, 45, 37}, 0x83d9bc7bu},
        {"skewed, middle at high (slot 99 jitters downward only)", 5,
         [](Random& r) { return random_skewed(r, 10, 500, 500, 50, 50); },
         {475, 494, 485, 493, 493, 481}, 0x2be97facu},
        {"skewed, odd peak with full spreads", 5,
         [](Random& r) { return random_skewed(r, 0, 5, 100, 100, 100); },
         {7, 14, 7, 7, 8, 7}, 0x83d9bc7bu},
        {"around 1..12, typical below the middle", 42,
         [](Random& r) { return random_around(r, 1, 7, 12); },
         {7, 6, 3, 7, 8, 9, 7, 7}, 0x1f9351e2u},
        {"around 1..12, typical above the middle", 5,
         [](Random& r) { return random_around(r, 1, 10, 12); },
         {9, 9, 9, 10, 10, 10, 11, 10}, 0xb9b05b15u},
        {"around, typical near low: pulls stop at 20", 3,
         [](Random& r) { return random_around(r, 0, 1, 20); },
         {1, 1, 3, 2, 1, 3}, 0xa2af5f73u},  // 4 + 20 draws a call
        {"around, typical near high: no limit on pulls", 3,
         [](Random& r) { return random_around(r, 0, 19, 20); },
         {19, 18, 19, 19, 19, 17}, 0x4b0c99c7u},  // 4 + 22 draws a call
        {"around negative values", 9,
         [](Random& r) { return random_around(r, -20, -15, 30); },
         {-12, -18, -12, -14, -18, -15}, 0xf371b351u},
    };
    for (const auto& c : cases) {
        Random rng(c.seed);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.want.size(); ++i) got.push_back(c.call(rng));
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_EQ(rng.state(), c.final_state) << c.what;
    }
}

// Many shapes taken in turn, each coming back after others: the slot weights
// worked out for one shape must never be used for another.
TEST(ShapedRandom, InterleavedShapesGiveTheirKnownValues) {
    // Four calls in a row take a shape and three others, each differing from
    // it in one of the peak, the low spread or the high spread only.
    Random rng(31);
    std::uint32_t digest = 0;
    for (int i = 0; i < 3000; ++i) {
        const int base = (i / 4) % 18;
        const int variant = i % 4;
        const int middle = 100 + 150 * (base % 3 + (variant == 1));
        const int spread_low = 35 * ((base / 3) % 3 + (variant == 2));
        const int spread_high = 10 + 45 * (base / 9 + (variant == 3));
        const int v = random_skewed(rng, 50, middle, 800, spread_low, spread_high);
        digest = digest * 31u + static_cast<std::uint32_t>(v);
    }
    EXPECT_EQ(digest, 2945973047u);
    EXPECT_EQ(rng.state(), 3486252709u);
}

TEST(ShapedRandom, ResultsStayInsideTheBounds) {
    Random rng(2024);
    for (int i = 0; i < 2000; ++i) {
        const int s = random_skewed(rng, 1000, 1200, 46000, i % 101, (i * 7) % 101);
        ASSERT_GE(s, 1000);
        ASSERT_LE(s, 46000);
        const int a = random_around(rng, 30, 30 + 1 + i % 40, 75);
        ASSERT_GE(a, 30);
        ASSERT_LE(a, 75);
    }
}

}  // namespace
}  // namespace vb
