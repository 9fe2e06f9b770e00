/*
 * Checks the schedule table of a league: changing it, keeping it in order and asking it questions.
 * Most tests write short rows straight into the table with fill, call one function and compare the
 * result; expect_schedule does this for the whole table, including the blank slots behind the
 * games. The games lie in day order from slot 0, and find_schedule_end gives the slot after the
 * last one. Within a day, unplayed day games come before unplayed night games, while a played game
 * keeps its slot. The case tables feed parameterised tests that build a new universe for each row.
 */
#include "main/season/schedule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "season_fixtures.h"

namespace vb::season_test {
namespace {

constexpr u8 N = SCHED_NIGHT;
constexpr u8 P = SCHED_PLAYED;

// Short form of an entry for the tables: day, visitor, home, flags.
struct G {
    int day, visitor, home;
    u8 flags = 0;
};

// Writes the rows as given, without insert_schedule_entry, so a case can start from a day whose
// night games stand first. All slots are blanked beforehand, which allows a second fill of the
// same league. The list may not be longer than SCHEDULE_SLOTS.
void fill(LeagueRecord& league, const std::vector<G>& games) {
    for (auto& e : league.schedule) clear_schedule_entry(e);
    for (std::size_t i = 0; i < games.size(); ++i) {
        league.schedule[i] = game(games[i].day, games[i].visitor, games[i].home, games[i].flags);
    }
}

// The count is asserted first because both loops rely on it. A failed ASSERT returns from this
// helper only, not from the test that called it.
void expect_schedule(const LeagueRecord& league, const std::vector<G>& expected) {
    ASSERT_EQ(find_schedule_end(league), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ScheduleEntry& e = league.schedule[i];
        EXPECT_EQ(e.day, expected[i].day) << "entry " << i;
        EXPECT_EQ(e.visitor, expected[i].visitor) << "entry " << i;
        EXPECT_EQ(e.home, expected[i].home) << "entry " << i;
        EXPECT_EQ(e.flags, expected[i].flags) << "entry " << i;
    }
    // Every slot after the end marker stays blank.
    ScheduleEntry blank;
    // The comparison below covers whole entries, so clear_schedule_entry has to set every byte of
    // this uninitialised one.
    clear_schedule_entry(blank);
    for (int i = static_cast<int>(expected.size()); i < SCHEDULE_SLOTS; ++i) {
        ASSERT_EQ(std::memcmp(&league.schedule[i], &blank, sizeof blank), 0) << "slot " << i;
    }
}

enum class Op { insert, erase, order_day };

// One change to a table. Which of entry and index counts depends on op; the other is a filler.
struct EntryCase {
    const char* name;
    std::vector<G> before;
    Op op;
    G entry;    // insert: the new game; order_day: its day
    int index;  // erase: the index
    std::vector<G> after;
};

class ScheduleEntryCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ScheduleEntryCases, LeavesTheTableInDayOrder) {
    const EntryCase& c = GetParam();
    auto u = make_single_league(10);
    LeagueRecord& league = u->league[0];
    fill(league, c.before);
    switch (c.op) {
        case Op::insert:
            ASSERT_TRUE(insert_schedule_entry(league, game(c.entry.day, c.entry.visitor, c.entry.home, c.entry.flags)));
            break;
        case Op::erase: delete_schedule_entry(league, c.index); break;
        case Op::order_day: order_day_games(league, c.entry.day); break;
    }
    expect_schedule(league, c.after);
}

// An insert puts the game behind those of its day and then orders the day. In
// PlayedGameKeepsItsSlot the new day game passes the night game 3 at 4 but not the played game in
// slot 0, so it ends in slot 1. In OrderSkipsPlayedGames slots 0 and 2 change places around the
// played game in slot 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleEntryCases,
    ::testing::Values(
        EntryCase{"InsertIntoEmpty", {}, Op::insert, {5, 1, 2}, 0, {{5, 1, 2}}},
        EntryCase{"InsertBeforeLaterDay", {{3, 1, 2}, {9, 3, 4}}, Op::insert, {5, 5, 6}, 0,
                  {{3, 1, 2}, {5, 5, 6}, {9, 3, 4}}},
        EntryCase{"InsertAfterSameDay", {{5, 1, 2}, {5, 3, 4}}, Op::insert, {5, 5, 6}, 0,
                  {{5, 1, 2}, {5, 3, 4}, {5, 5, 6}}},
        EntryCase{"InsertAtEnd", {{3, 1, 2}}, Op::insert, {8, 5, 6}, 0, {{3, 1, 2}, {8, 5, 6}}},
        EntryCase{"InsertOnDayZero", {{3, 1, 2}}, Op::insert, {0, 5, 6}, 0, {{0, 5, 6}, {3, 1, 2}}},
        EntryCase{"NightBeforeDayGameMovesBehind", {{5, 1, 2, N}}, Op::insert, {5, 3, 4}, 0,
                  {{5, 3, 4}, {5, 1, 2, N}}},
        EntryCase{"PlayedGameKeepsItsSlot", {{5, 1, 2, P | N}, {5, 3, 4, N}}, Op::insert, {5, 5, 6}, 0,
                  {{5, 1, 2, P | N}, {5, 5, 6}, {5, 3, 4, N}}},
        EntryCase{"DeleteFirst", {{3, 1, 2}, {4, 3, 4}, {5, 5, 6}}, Op::erase, {}, 0, {{4, 3, 4}, {5, 5, 6}}},
        EntryCase{"DeleteLastMovesTheMarkerDown", {{3, 1, 2}, {4, 3, 4}}, Op::erase, {}, 1, {{3, 1, 2}}},
        EntryCase{"DeleteAtTheMarkerChangesNothing", {{3, 1, 2}}, Op::erase, {}, 1, {{3, 1, 2}}},
        EntryCase{"DeleteNegativeIndexChangesNothing", {{3, 1, 2}}, Op::erase, {}, -1, {{3, 1, 2}}},
        EntryCase{"OrderKeepsEachGroupInOrder",
                  {{2, 9, 8}, {5, 1, 2, N}, {5, 3, 4}, {5, 5, 6, N}, {5, 7, 8}, {6, 1, 2, N}}, Op::order_day,
                  {5, 0, 0}, 0, {{2, 9, 8}, {5, 3, 4}, {5, 7, 8}, {5, 1, 2, N}, {5, 5, 6, N}, {6, 1, 2, N}}},
        EntryCase{"OrderSkipsPlayedGames", {{5, 1, 2, N}, {5, 3, 4, P}, {5, 5, 6}}, Op::order_day, {5, 0, 0}, 0,
                  {{5, 5, 6}, {5, 3, 4, P}, {5, 1, 2, N}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleEntry, BlankEntryHasNoDayAndNoTeams) {
    ScheduleEntry e;
    // Filled with a pattern first, so that a byte which clear_schedule_entry leaves alone shows up
    // in the comparison.
    std::memset(&e, 0x5A, sizeof e);
    clear_schedule_entry(e);
    const u8 expected[11] = {0xFF, 0xFF, 0, 255, 255, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&e, expected, sizeof expected), 0);
}

// A full table refuses the game: neither the table nor the bytes after it
// (the second league's record) change.
TEST(ScheduleEntry, FullScheduleRefusesAnInsert) {
    // Tried at the limit for games and with every slot taken. In the second case no blank slot
    // marks the end, and find_schedule_end must return the number of slots.
    for (int games : {SCHEDULE_MAX_GAMES, SCHEDULE_SLOTS}) {
        auto u = make_universe({10, 10, 0}, {10, 0, 0});
        LeagueRecord& league = u->league[0];
        // Ten games a day from day 2 on, so games 0 to 9 fall on day 2 and game 10 on day 3. The
        // table is in day order, as an insert expects.
        for (int i = 0; i < games; ++i) league.schedule[i] = game(2 + i / 10, i % 10, 10 + i % 10);
        const auto before = std::make_unique<UniverseRecord>(*u);
        // Day 3 belongs near the front, where later games would have to move up; day 1000 belongs
        // at the very end. Both ways in must refuse before they write.
        EXPECT_FALSE(insert_schedule_entry(league, game(3, 1, 2))) << games;
        EXPECT_FALSE(insert_schedule_entry(league, game(1000, 1, 2))) << games;
        EXPECT_EQ(std::memcmp(u.get(), before.get(), sizeof *u), 0) << games;
        EXPECT_EQ(find_schedule_end(league), games);
    }
}

// A game on NO_DAY would look like a blank slot and could not be told from the end of the table,
// so the insert returns false and writes nothing.
TEST(ScheduleEntry, EntryWithoutADayIsRefused) {
    auto u = make_single_league(4);
    EXPECT_FALSE(insert_schedule_entry(u->league[0], game(NO_DAY, 1, 2)));
    EXPECT_EQ(find_schedule_end(u->league[0]), 0);
}

// With all slots in use there is no blank entry to move down behind the games, so the delete has
// to blank the last slot itself. The game that was in slot 1, with visitor 1, must then be in slot
// 0.
TEST(ScheduleEntry, DeleteFromAFullTableBlanksTheLastSlot) {
    auto u = make_single_league(10);
    LeagueRecord& league = u->league[0];
    for (int i = 0; i < SCHEDULE_SLOTS; ++i) league.schedule[i] = game(2 + i / 5, i % 5, 5 + i % 5);
    delete_schedule_entry(league, 0);
    EXPECT_EQ(find_schedule_end(league), SCHEDULE_SLOTS - 1);
    EXPECT_EQ(league.schedule[0].visitor, 1);
}

struct DoubleheaderCase {
    const char* name;
    std::vector<G> games;
    int index;
    int expected;
};

class DoubleheaderGameNumber : public ::testing::TestWithParam<DoubleheaderCase> {};

TEST_P(DoubleheaderGameNumber, CountsTheHomeTeamsGamesOfTheDay) {
    const auto& c = GetParam();
    auto u = make_single_league(10);
    fill(u->league[0], c.games);
    EXPECT_EQ(doubleheader_game_number(u->league[0], c.index), c.expected);
}

// The result is 0 when the home team has no other game that day, otherwise 1 or 2 for the game's
// place among them, and 255 when the index holds no game. A game the home team plays as a visitor
// counts too: 2 hosts 1 and then visits 3, so the first entry gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleheaderGameNumber,
    ::testing::Values(DoubleheaderCase{"OnlyGame", {{5, 1, 2}, {5, 3, 4}, {5, 3, 4, N}}, 0, 0},
                      DoubleheaderCase{"DayHalf", {{5, 1, 2}, {5, 1, 2, N}}, 0, 1},
                      DoubleheaderCase{"NightHalf", {{5, 1, 2}, {5, 1, 2, N}}, 1, 2},
                      DoubleheaderCase{"HomeTeamAlsoVisitsElsewhere", {{5, 1, 2}, {5, 2, 3}}, 0, 1},
                      DoubleheaderCase{"OtherDayDoesNotCount", {{4, 1, 2}, {5, 1, 2, N}}, 1, 0},
                      DoubleheaderCase{"EndMarker", {{5, 1, 2}}, 1, 255},
                      DoubleheaderCase{"OutsideTheTable", {{5, 1, 2}}, SCHEDULE_SLOTS, 255}),
    [](const auto& info) { return std::string(info.param.name); });

struct RunCase {
    const char* name;
    std::vector<G> games;
    int team, day, expected;
};

class DaysInARow : public ::testing::TestWithParam<RunCase> {};

TEST_P(DaysInARow, CountsBackToTheFirstDayOff) {
    const auto& c = GetParam();
    auto u = make_single_league(10);
    fill(u->league[0], c.games);
    EXPECT_EQ(days_in_a_row(u->league[0], static_cast<u8>(c.team), c.day), c.expected);
}

// Counting starts on the day before the one given and goes back until a day without a game or past
// day 0. In DayOffEndsTheRun, asked for day 5, days 4 and 3 count, day 2 is free and ends the run
// at 2, and the game on day 1 is not reached.
INSTANTIATE_TEST_SUITE_P(
    Table, DaysInARow,
    ::testing::Values(RunCase{"DayZero", {{0, 1, 2}}, 1, 0, 0},
                      RunCase{"ThreeDaysAsVisitorAndHome", {{2, 1, 2}, {3, 1, 2}, {4, 3, 1}}, 1, 5, 3},
                      RunCase{"TheDayItselfIsNotCounted", {{4, 1, 2}, {5, 1, 2}}, 1, 5, 1},
                      RunCase{"DayOffEndsTheRun", {{1, 1, 2}, {3, 1, 2}, {4, 1, 2}}, 1, 5, 2},
                      RunCase{"RunDownToDayZero", {{0, 1, 2}, {1, 1, 2}, {2, 1, 2}}, 1, 3, 3},
                      RunCase{"OtherTeam", {{3, 1, 2}, {4, 1, 2}}, 5, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleQueries, TeamAndPairTests) {
    auto u = make_single_league(10);
    LeagueRecord& league = u->league[0];
    fill(league, {{3, 1, 2}, {3, 4, 5}, {5, 2, 1}});
    EXPECT_EQ(find_team_game_on_day(league, 4, 3), 1);
    EXPECT_EQ(find_team_game_on_day(league, 5, 3), 1);
    EXPECT_EQ(find_team_game_on_day(league, 4, 5), 0);
    EXPECT_EQ(team_plays_on_day(league, 6, 3), 0);
    EXPECT_EQ(pair_meets_on_day(league, 5, 1, 2), 1);
    EXPECT_EQ(pair_meets_on_day(league, 3, 2, 1), 1);
    // Teams 1 and 4 both play on day 3, but against others, so two busy teams are not enough for a
    // meeting.
    EXPECT_EQ(pair_meets_on_day(league, 3, 1, 4), 0);
    EXPECT_EQ(pair_meets_on_day(league, -1, 1, 2), 0);
}

TEST(ScheduleQueries, RegionOfLastGameIsTheHomeTeamsDivision) {
    // Ten teams in each division: 0 to 9 are in division 0, 10 to 19 in 1 and 20 to 29 in 2.
    auto u = make_universe({10, 10, 10}, {});
    LeagueRecord& league = u->league[0];
    fill(league, {{2, 1, 15}, {3, 2, 7}, {4, 1, 25}, {6, 2, 3}});
    // Only games before the day given count. Asked for day 3, team 1 was last at 15, which is
    // division 1; asked for day 5, it was last at 25, which is division 2.
    EXPECT_EQ(region_of_last_game(league, 1, 3), 1);
    EXPECT_EQ(region_of_last_game(league, 1, 5), 2);
    EXPECT_EQ(region_of_last_game(league, 2, 4), 0);
    EXPECT_EQ(region_of_last_game(league, 25, 4), 255);  // its game is on the day itself
    EXPECT_EQ(region_of_last_game(league, 9, 9), 255);
}

TEST(ScheduleQueries, AllStarDayLastDayAndFeaturedGames) {
    auto u = make_universe({4, 0, 0}, {4, 0, 0});
    EXPECT_EQ(last_scheduled_day(*u), 0);
    EXPECT_EQ(find_all_star_day(*u), NO_DAY);
    fill(u->league[1], {{4, 0x21, 0x22}, {9, 0x21, 0x23, SCHED_USER_GAME}});
    EXPECT_EQ(last_scheduled_day(*u), 9);  // the empty first league does not count
    fill(u->league[0], {{3, 1, 2}, {7, ALL_STAR_TEAM_B, ALL_STAR_TEAM_A}, {12, 1, 2, SCHED_USER_GAME}});
    EXPECT_EQ(last_scheduled_day(*u), 12);
    EXPECT_EQ(find_all_star_day(*u), 7);
    // The result is an index into the league's schedule, not a day: the search from day 0 passes
    // the all-star game, which has no SCHED_USER_GAME flag here, and finds the game of day 12 in
    // slot 2. 0xFFFF means that no such game is left.
    EXPECT_EQ(next_featured_game(*u, 0, 0), 2);
    EXPECT_EQ(next_featured_game(*u, 13, 0), 0xFFFF);
    EXPECT_EQ(next_featured_game(*u, 5, 1), 1);
    EXPECT_EQ(next_featured_game(*u, 10, 1), 0xFFFF);
}

TEST(ScheduleQueries, OrderAllDaysPutsDayGamesFirstOnEveryDay) {
    auto u = make_single_league(10);
    LeagueRecord& league = u->league[0];
    // Each day is ordered by itself and each group keeps its order: on day 3 the game 5 at 6 moves
    // to the front, and 1 at 2 still comes before 3 at 4.
    fill(league, {{2, 1, 2, N}, {2, 3, 4}, {3, 1, 2, N}, {3, 3, 4, N}, {3, 5, 6}, {4, 7, 8, N}});
    order_all_day_games(league);
    expect_schedule(league, {{2, 3, 4}, {2, 1, 2, N}, {3, 5, 6}, {3, 1, 2, N}, {3, 3, 4, N}, {4, 7, 8, N}});
}

}  // namespace
}  // namespace vb::season_test
