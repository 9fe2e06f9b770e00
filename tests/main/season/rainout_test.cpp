// Rain-outs: the monthly chances against the one draw, the parks that never
// rain out and the last days of the season, and where a rained-out game goes:
// a doubleheader with a later meeting of the pair, else the first day free
// for both teams, never next to the all-star game.
#include <gtest/gtest.h>

#include <vector>

#include "generic/random.h"
#include "main/season/dayloop.h"
#include "main/season/schedule.h"
#include "tests/main/season/season_fixtures.h"

namespace vb {
namespace {

using season_test::game;
using season_test::games_of;

constexpr u8 NIGHT = 0x01;

// A seed whose first draw below 1000 is v.
std::uint32_t seed_drawing(std::uint32_t v) {
    // The search ends only on a match, so v must be below 1000. Picking a seed this way lets a
    // test fix the draw while the real generator stays in use.
    for (std::uint32_t seed = 0;; ++seed) {
        Random r(seed);
        if (r.random_below(1000) == v) return seed;
    }
}

// A program state with one small league and an empty schedule. Games enter through
// insert_schedule_entry, which keeps the table in day order, so a rained-out game added on the
// earliest day sits at index 0, the index most tests pass on.
struct Season {
    ProgramState ps;

    // One league of six teams; the regular season ends on `last`.
    explicit Season(int last = 250) {
        ps.universe = season_test::make_single_league(6);
        ps.universe->last_regular_day = static_cast<std::uint32_t>(last);
    }

    LeagueRecord& league() { return ps.universe->league[0]; }
    // A failed ASSERT_TRUE leaves only this helper: the failure is recorded, but the calling test
    // runs on without the game.
    void add(const ScheduleEntry& e) { ASSERT_TRUE(insert_schedule_entry(league(), e)); }

    // The games of a day as (visitor, home, flags); only those of teams 1
    // and 2 when `pair` is set.
    std::vector<std::vector<int>> day(int d, bool pair = false) {
        std::vector<std::vector<int>> out;
        for (const ScheduleEntry& e : games_of(league())) {
            // Either team may be the host, because a game moved into a doubleheader takes over the
            // home side of the meeting it joins.
            const bool ours = (e.visitor == 1 || e.visitor == 2) && (e.home == 1 || e.home == 2);
            // Rows keep the order of the table, where a day game stands before a night game of the
            // same day. The expected lists of the doubleheader cases depend on that.
            if (e.day.get() == d && (ours || !pair)) out.push_back({e.visitor, e.home, e.flags});
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// The chance.

TEST(CheckRainOut, AGameIsRainedOutWhenTheDrawIsBelowTheChanceOfItsMonth) {
    struct Case {
        int day;
        std::uint32_t draw;
        bool rained;
    };
    // April 80, May 40, June 20, July 20, August 50, September 70, October 80
    // per thousand; the months start on days 0, 30, 61, 91, 122, 153, 183.
    const Case cases[] = {
        {0, 79, true},    {0, 80, false},   {29, 79, true},   {30, 79, false},  {30, 39, true},
        {60, 40, false},  {61, 19, true},   {61, 20, false},  {91, 19, true},   {121, 20, false},
        {122, 49, true},  {152, 50, false}, {153, 69, true},  {182, 70, false}, {183, 79, true},
        {200, 80, false}, {0, 999, false},
    };
    // The cases sit on both sides of each limit. On day 29 a draw of 79 is below April's 80 and
    // rains out; on day 30 the same draw is not below May's 40, while 39 is.
    for (const Case& c : cases) {
        Season s;
        s.add(game(c.day, 1, 2));
        s.ps.universe->current_day = static_cast<std::uint32_t>(c.day);
        const std::uint32_t seed = seed_drawing(c.draw);
        s.ps.rng.seed(seed);
        const int result = check_rain_out(s.ps, 0, 0);
        EXPECT_EQ(result != 0, c.rained) << "day " << c.day << " draw " << c.draw;
        // A rained-out game moves to the next day, both teams being free.
        EXPECT_EQ(s.day(c.day).size(), c.rained ? 0u : 1u) << "day " << c.day << " draw " << c.draw;
        EXPECT_EQ(s.day(c.day + 1).size(), c.rained ? 1u : 0u) << "day " << c.day << " draw " << c.draw;
        // A second generator with the same seed, advanced by one draw, must end in the same state.
        // This holds for rained-out games too, so finding the new day may not draw either.
        Random once(seed);
        once.random_below(1000);
        EXPECT_EQ(s.ps.rng.state(), once.state()) << "one draw";
    }
}

TEST(CheckRainOut, NoRainOutFromFiveDaysBeforeTheLastRegularDayOnNorInThePostSeason) {
    struct Case {
        int day;
        bool rained;
    };
    // Last regular day 100; July's chance is 20, the draw 0.
    for (const Case c : {Case{94, true}, Case{95, false}, Case{99, false}, Case{100, false}, Case{105, false}}) {
        // The limit is the last regular day less five: with 100, day 94 can still rain out and day
        // 95 cannot.
        Season s(100);
        s.add(game(c.day, 1, 2));
        s.ps.universe->current_day = static_cast<std::uint32_t>(c.day);
        // A draw of 0 is below the chance of every month, so a game that stays put does so because
        // of its day and not because of the draw.
        s.ps.rng.seed(seed_drawing(0));
        EXPECT_EQ(check_rain_out(s.ps, 0, 0) != 0, c.rained) << "day " << c.day;
    }
}

TEST(CheckRainOut, ACoveredParkNeverRainsOutAndDrawsNothing) {
    // Team 1 visits team 2 in both rounds. A roof over team 2's park stops the rain-out; a roof
    // over team 1's park must have no effect.
    for (const int covered_home : {2, 1}) {
        Season s;
        s.league().dome[covered_home] = 1;
        s.add(game(10, 1, 2));
        s.ps.universe->current_day = 10;
        s.ps.rng.seed(seed_drawing(0));
        // Taken after seeding, so an equal state afterwards shows that the covered park was
        // recognised before anything was drawn.
        const std::uint32_t before = s.ps.rng.state();
        const int result = check_rain_out(s.ps, 0, 0);
        if (covered_home == 2) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(s.ps.rng.state(), before);
        } else {
            EXPECT_NE(result, 0) << "only the home team's park counts";
        }
    }
}

TEST(CheckRainOut, AGameWithNoNewPlaceIsPlayedAsScheduled) {
    // With 16 as the last regular day, day 10 is still early enough to rain out, and a draw of 0
    // would do it. Team 1 is busy on days 11 to 15 and day 16 may not be used, so no place is left
    // although team 2 is free throughout.
    Season s(16);
    s.add(game(10, 1, 2));
    for (int d = 11; d < 16; ++d) s.add(game(d, 1, 3));
    s.ps.universe->current_day = 10;
    s.ps.rng.seed(seed_drawing(0));
    const auto before = games_of(s.league());
    EXPECT_EQ(check_rain_out(s.ps, 0, 0), 0);
    EXPECT_EQ(season_test::schedule_bytes(games_of(s.league())), season_test::schedule_bytes(before));
}

// ---------------------------------------------------------------------------
// The new place.

TEST(RescheduleRainedOutGame, ALaterMeetingOfThePairAsTheHomeTeamsOnlyGameBecomesADoubleheader) {
    struct Case {
        const char* name;
        std::vector<ScheduleEntry> later;
        int day;
        std::vector<std::vector<int>> games;  // of that day afterwards
    };
    // In the first case day 11 is free for both teams, yet the game goes to day 12: a later
    // meeting comes before an earlier free day. The moved game also takes that meeting's sides, so
    // 1 at 2 becomes 2 at 1, and the half of the day that is still open.
    const Case cases[] = {
        {"the pair the other way round, a day game: the new half at night",
         {game(11, 3, 4), game(12, 2, 1)},
         12,
         {{2, 1, 0}, {2, 1, NIGHT}}},
        {"the same way round, a night game: the new half by day",
         {game(13, 1, 2, NIGHT)},
         13,
         {{1, 2, 0}, {1, 2, NIGHT}}},
        {"a meeting where the home team already plays twice is passed over",
         {game(12, 2, 1), game(12, 2, 1, NIGHT), game(14, 1, 2)},
         14,
         {{1, 2, 0}, {1, 2, NIGHT}}},
        {"a meeting on the last regular day is not used",
         {game(20, 2, 1)},
         11,
         {{1, 2, 0}}},
        {"the day before the last one is",
         {game(19, 2, 1)},
         19,
         {{2, 1, 0}, {2, 1, NIGHT}}},
    };
    for (const Case& c : cases) {
        Season s(20);
        s.add(game(10, 1, 2));
        for (const ScheduleEntry& e : c.later) s.add(e);
        EXPECT_NE(reschedule_rained_out_game(s.ps, 0, 0), 0) << c.name;
        EXPECT_TRUE(s.day(10).empty()) << c.name;
        EXPECT_EQ(s.day(c.day, true), c.games) << c.name;
        // The later games plus the moved one: nothing is lost and the rained-out entry does not
        // remain as a second copy.
        EXPECT_EQ(games_of(s.league()).size(), c.later.size() + 1) << c.name;
    }
}

TEST(RescheduleRainedOutGame, OtherwiseTheFirstDayFreeForBothTeamsAwayFromTheAllStarGame) {
    struct Case {
        const char* name;
        int rained_day;
        std::vector<ScheduleEntry> busy;
        int all_star;  // 0: none
        int new_day;
    };
    // With the all-star game on day 15, days 14 to 16 are closed. A search that reaches any of
    // them goes on at day 17, and from there day by day: if 17 is taken, the game lands on 18.
    const Case cases[] = {
        {"the next day", 10, {}, 0, 11},
        {"past a day the visitor plays and one the home team plays", 10, {game(11, 3, 1), game(12, 2, 4)}, 0, 13},
        {"another pair on the day does not matter", 10, {game(11, 3, 4)}, 0, 11},
        {"two days before the all-star game is free", 12, {}, 15, 13},
        {"the day before it jumps past the day after it", 12, {game(13, 1, 3)}, 15, 17},
        {"so does the day of the game", 14, {}, 15, 17},
        {"and the day after", 15, {}, 15, 17},
        {"and on from there", 12, {game(13, 1, 3), game(17, 2, 4)}, 15, 18},
    };
    for (const Case& c : cases) {
        Season s(30);
        s.add(game(c.rained_day, 1, 2, NIGHT));
        for (const ScheduleEntry& e : c.busy) s.add(e);
        if (c.all_star) s.add(game(c.all_star, 254, 253));
        // When the rained-out night game shares day 15 with the all-star game, the latter is a day
        // game and is sorted ahead of it, so the first entry of the day is not the one to move.
        int index = first_entry_on_or_after(s.league(), c.rained_day);
        while (s.league().schedule[index].home != 2) ++index;  // past an all-star game on the day
        ASSERT_EQ(s.league().schedule[index].day.get(), c.rained_day) << c.name;
        EXPECT_NE(reschedule_rained_out_game(s.ps, 0, index), 0) << c.name;
        // On a free day the game keeps its own sides and its night flag, unlike a game that joins
        // a doubleheader.
        EXPECT_EQ(s.day(c.new_day, true), (std::vector<std::vector<int>>{{1, 2, NIGHT}})) << c.name;
        EXPECT_EQ(games_of(s.league()).size(), c.busy.size() + 1 + (c.all_star ? 1 : 0)) << c.name;
    }
}

TEST(RescheduleRainedOutGame, NoFreeDayBeforeTheLastRegularDayLeavesTheScheduleAlone) {
    struct Case {
        int last;
        bool moved;
    };
    // Days 11..13 are taken; day 14 is free.
    for (const Case c : {Case{14, false}, Case{15, true}}) {
        // Day 14 is the only candidate. It is refused when it is itself the last regular day and
        // accepted when that day is 15.
        Season s(c.last);
        s.add(game(10, 1, 2));
        s.add(game(11, 1, 3));
        s.add(game(12, 4, 2));
        // Two meetings of the pair on one day leave no room for a third, so day 13 cannot serve as
        // a doubleheader either.
        s.add(game(13, 2, 1, NIGHT));
        s.add(game(13, 2, 1));
        const auto before = games_of(s.league());
        EXPECT_EQ(reschedule_rained_out_game(s.ps, 0, 0) != 0, c.moved) << "last day " << c.last;
        if (!c.moved) {
            EXPECT_EQ(season_test::schedule_bytes(games_of(s.league())), season_test::schedule_bytes(before));
        } else {
            EXPECT_EQ(s.day(14).size(), 1u);
        }
    }
}

}  // namespace
}  // namespace vb
