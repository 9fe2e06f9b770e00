#include "main/season/schedgen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "generic/utility.h"
#include "main/season/schedule.h"
#include "season_fixtures.h"

namespace vb::season_test {
namespace {

// What a finished schedule says about its teams.
struct Tally {
    std::map<int, int> games;                        // by team
    std::map<std::pair<int, int>, int> hosted;       // (home, visitor) -> games
    std::map<std::pair<int, int>, int> pair_games;   // (lower, higher) -> games
    int most_games_a_day = 0;                        // of any team
};

Tally tally(const LeagueRecord& league) {
    Tally t;
    std::map<std::pair<int, int>, int> on_day;  // (team, day) -> games
    for (const ScheduleEntry& e : games_of(league)) {
        if (e.home == ALL_STAR_TEAM_A || e.home == ALL_STAR_TEAM_B) continue;
        const int h = team_slot_of(e.home);
        const int v = team_slot_of(e.visitor);
        ++t.games[h];
        ++t.games[v];
        ++t.hosted[{h, v}];
        ++t.pair_games[{std::min(h, v), std::max(h, v)}];
        t.most_games_a_day = std::max({t.most_games_a_day, ++on_day[{h, e.day}], ++on_day[{v, e.day}]});
    }
    return t;
}

using GeneratedCase = std::tuple<int, int>;  // teams, games per team

class GeneratedSeason : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedSeason, EveryTeamPlaysItsGamesOnceADayBalancedPairByPair) {
    const auto [teams, games] = GetParam();
    auto u = make_single_league(teams);
    Random rng(static_cast<std::uint32_t>(teams * 1000 + games));
    GeneratorEnv env{*u, rng, nullptr};
    ASSERT_EQ(generate_schedule(env, u->league[0], games), ScheduleStatus::done);

    const Tally t = tally(u->league[0]);
    ASSERT_EQ(static_cast<int>(t.games.size()), teams);
    for (const auto& [team, n] : t.games) EXPECT_EQ(n, games) << "team " << team;
    EXPECT_EQ(t.most_games_a_day, 1);
    // The side that hosted fewer of the pair's games hosts the next series
    // (on a tie either may), so a pair's home games never differ by more than
    // one series (4 games). The series lengths are checked one search at a
    // time below (SeriesLength).
    for (const auto& [pair, n] : t.pair_games) {
        const int a_home = t.hosted.count({pair.first, pair.second}) ? t.hosted.at({pair.first, pair.second}) : 0;
        const int b_home = n - a_home;
        EXPECT_LE(std::abs(a_home - b_home), 4) << pair.first << " and " << pair.second;
    }
    // Series start from day 2.
    EXPECT_GE(u->league[0].schedule[0].day, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GeneratedSeason,
                         ::testing::Combine(::testing::Values(2, 4, 14, 24), ::testing::Values(81, 162)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "Teams" +
                                    std::to_string(std::get<1>(info.param)) + "Games";
                         });

// The day masks the pair search works from say, for every team code, what
// the one-team tests say, on every day of a generated season and past it.
TEST(ScheduleDayMasks, AgreeWithTheOneTeamTestsOnEveryDay) {
    auto u = make_single_league(24);
    Random rng(77);
    GeneratorEnv env{*u, rng, nullptr};
    ASSERT_EQ(generate_schedule(env, u->league[0], 162), ScheduleStatus::done);
    const LeagueRecord& l = u->league[0];
    const int last = l.schedule[find_schedule_end(l) - 1].day;
    for (int day = -1; day <= last + 3; ++day) {
        const std::uint32_t playing = teams_playing_on_day(l, day);
        for (int limit : {1, 3, 12}) {
            const std::uint32_t streaks = teams_at_days_in_a_row(l, day, limit);
            for (int t = 0; t < 32; ++t) {
                const u8 team = static_cast<u8>(t);
                ASSERT_EQ((playing >> t) & 1, static_cast<std::uint32_t>(find_team_game_on_day(l, team, day)))
                    << "day " << day << " team " << t;
                ASSERT_EQ((streaks >> t) & 1, static_cast<std::uint32_t>(days_in_a_row(l, team, day) >= limit))
                    << "day " << day << " team " << t << " limit " << limit;
            }
        }
    }
}

TEST(RoundRobin, EveryPairPlaysItsGames) {
    for (const auto& [teams, per_pair] : {std::pair{6, 4}, std::pair{14, 3}, std::pair{2, 7}}) {
        auto u = make_single_league(teams);
        Random rng(7);
        GeneratorEnv env{*u, rng, nullptr};
        ASSERT_EQ(generate_round_robin(env, u->league[0], per_pair), ScheduleStatus::done);
        const Tally t = tally(u->league[0]);
        EXPECT_EQ(static_cast<int>(t.pair_games.size()), teams * (teams - 1) / 2);
        for (const auto& [pair, n] : t.pair_games) EXPECT_EQ(n, per_pair) << teams << ": " << pair.first;
        EXPECT_EQ(t.most_games_a_day, 1);
        EXPECT_EQ(find_all_star_day(*u), NO_DAY);
    }
}

TEST(RoundRobin, OneTeamGetsNoScheduleAndDrawsNothing) {
    auto u = make_single_league(1);
    Random rng(7);
    GeneratorEnv env{*u, rng, nullptr};
    EXPECT_EQ(generate_round_robin(env, u->league[0], 5), ScheduleStatus::done);
    EXPECT_EQ(find_schedule_end(u->league[0]), 0);
    EXPECT_EQ(rng.state(), 7u);
}

// The sharing of N games gives a game only to two teams that both have the
// fewest so far; with an odd number of teams it can never finish, and the
// generator refuses before it draws or books anything.
TEST(OwedGames, OddNumberOfTeamsIsRefused) {
    for (int teams : {3, 5, 13}) {
        auto u = make_single_league(teams);
        ScheduleWork work;
        EXPECT_FALSE(fill_owed_games(u->league[0], 162, work)) << teams;
        EXPECT_FALSE(owed_games_can_be_shared(u->league[0], 81)) << teams;
        Random rng(3);
        GeneratorEnv env{*u, rng, nullptr};
        EXPECT_EQ(generate_schedule(env, u->league[0], 162), ScheduleStatus::cannot_share_games);
        EXPECT_EQ(find_schedule_end(u->league[0]), 0);
        EXPECT_EQ(rng.state(), 3u);
    }
}

TEST(OwedGames, EvenNumberOfTeamsSharesEveryGame) {
    auto u = make_single_league(14);
    ScheduleWork work;
    ASSERT_TRUE(fill_owed_games(u->league[0], 162, work));
    for (int a = 0; a < 14; ++a) {
        EXPECT_EQ(owed_row_sum(work, a), 162);
        for (int b = 0; b < 14; ++b) {
            EXPECT_EQ(work.owed[a][b], work.owed[b][a]);
            if (a == b) {
                EXPECT_EQ(work.owed[a][b], 0);
            }
        }
    }
    EXPECT_EQ(owed_row_sum(work, 14), 0);
    EXPECT_EQ(max_owed_row_sum(u->league[0], work), 162);
    EXPECT_FALSE(fill_owed_games(u->league[0], 256, work));  // a pair's count is a byte
}

// One search between two teams that owe w games: the series length by the
// weekday of the day and by w alone.
struct SeriesCase {
    int weekday;  // of the day searched
    int owed;
    int expected;
};

class SeriesLength : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesLength, FollowsTheWeekdayAndTheOwedGames) {
    const auto& c = GetParam();
    auto u = make_single_league(2);
    int day = 14;
    while (day_of_week(static_cast<std::uint16_t>(day), u->season_year) != c.weekday) ++day;
    ScheduleWork work;
    for (auto& row : work.home_balance) row.fill(100);
    work.owed[0][1] = work.owed[1][0] = static_cast<u8>(c.owed);
    Random rng(11);
    GeneratorEnv env{*u, rng, nullptr};
    std::uint16_t pair = 0;
    EXPECT_EQ(find_series(env, u->league[0], work, day, pair, 0, AllStarBreak::none), c.expected);
    EXPECT_EQ(work.owed[0][1], c.owed - c.expected);
    EXPECT_EQ(work.owed[1][0], c.owed - c.expected);
    // The home team is in the low byte and owes the home balance.
    const int home = pair & 0xFF;
    const int visitor = pair >> 8;
    EXPECT_EQ(home + visitor, 1);
    EXPECT_EQ(work.home_balance[home][visitor], 100 - c.expected);
    EXPECT_EQ(work.home_balance[visitor][home], 100 + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeriesLength,
    ::testing::Values(SeriesCase{0, 8, 4}, SeriesCase{2, 8, 4}, SeriesCase{6, 8, 4}, SeriesCase{1, 6, 3},
                      SeriesCase{4, 5, 3}, SeriesCase{3, 6, 3}, SeriesCase{0, 4, 2}, SeriesCase{3, 4, 2},
                      SeriesCase{0, 7, 4}, SeriesCase{2, 7, 3}, SeriesCase{1, 9, 4}, SeriesCase{5, 9, 3},
                      SeriesCase{5, 3, 3}, SeriesCase{1, 3, 3}, SeriesCase{4, 2, 2}, SeriesCase{2, 1, 1}),
    [](const auto& info) {
        return "Weekday" + std::to_string(info.param.weekday) + "Owed" + std::to_string(info.param.owed);
    });

TEST(FindSeries, NoSeriesForATeamThatPlaysThatDayOrTheNext) {
    for (int busy_day : {20, 21}) {
        auto u = make_single_league(2);
        insert_schedule_entry(u->league[0], game(busy_day, 0, 1));
        ScheduleWork work;
        work.owed[0][1] = work.owed[1][0] = 6;
        Random rng(5);
        GeneratorEnv env{*u, rng, nullptr};
        std::uint16_t pair = 0;
        EXPECT_EQ(find_series(env, u->league[0], work, 20, pair, 0, AllStarBreak::none), 0) << busy_day;
        EXPECT_EQ(pair, 0xFFFF);
        EXPECT_EQ(work.owed[0][1], 6);
    }
}

TEST(FindSeries, TwelveDaysInARowNeedADayOff) {
    auto u = make_single_league(4);
    for (int d = 8; d < 20; ++d) insert_schedule_entry(u->league[0], game(d, 0, 2));
    ScheduleWork work;
    work.owed[0][1] = work.owed[1][0] = 6;
    Random rng(5);
    GeneratorEnv env{*u, rng, nullptr};
    std::uint16_t pair = 0;
    EXPECT_EQ(find_series(env, u->league[0], work, 20, pair, 0, AllStarBreak::none), 0);
    EXPECT_EQ(find_series(env, u->league[0], work, 21, pair, 0, AllStarBreak::none), 3);
}

TEST(FindSeries, SeriesBeforeTheAllStarBreakEndsTwoDaysBeforeIt) {
    for (const auto& [day, expected] : {std::pair{89, 4}, std::pair{91, 2}, std::pair{92, 1}, std::pair{93, 0}}) {
        auto u = make_single_league(2);
        ScheduleWork work;
        work.owed[0][1] = work.owed[1][0] = 8;
        Random rng(5);
        GeneratorEnv env{*u, rng, nullptr};
        std::uint16_t pair = 0;
        EXPECT_EQ(find_series(env, u->league[0], work, day, pair, 94, AllStarBreak::keep_free), expected) << day;
        EXPECT_EQ(work.owed[0][1], 8 - expected);
    }
}

// With the all-star flag the first league places the game on day
// (N / 2) x 7 / 6 in both leagues; the second league keeps the same break
// without placing it again; no series starts on the two days before it or
// the day after it, and no team plays on the day before, of or after it.
TEST(AllStarBreak, TheGameSitsOnItsDayAndNoSeriesSpansIt) {
    for (const auto& [games, all_star_day] : {std::pair{162, 94}, std::pair{81, 46}}) {
        auto u = make_universe({7, 7, 0}, {7, 7, 0});
        u->all_star_flag = 1;
        Random rng(static_cast<std::uint32_t>(games));
        GeneratorEnv env{*u, rng, nullptr};
        ASSERT_EQ(generate_schedule(env, u->league[0], games), ScheduleStatus::done);
        ASSERT_EQ(generate_schedule(env, u->league[1], games), ScheduleStatus::done);
        EXPECT_EQ(u->all_star_day, all_star_day);
        EXPECT_EQ(find_all_star_day(*u), all_star_day);
        for (const LeagueRecord& league : u->league) {
            int all_star_games = 0;
            for (const ScheduleEntry& e : games_of(league)) {
                if (e.home == ALL_STAR_TEAM_A || e.visitor == ALL_STAR_TEAM_A) {
                    ++all_star_games;
                    EXPECT_EQ(e.day, all_star_day);
                    EXPECT_EQ(e.flags, SCHED_NIGHT | SCHED_USER_GAME);
                    EXPECT_EQ(e.home, ALL_STAR_TEAM_A);  // 1995 is odd: the first league's team hosts
                    continue;
                }
                EXPECT_FALSE(e.day + 1 >= all_star_day && e.day <= all_star_day + 1) << "game on day " << e.day;
                if (e.day == all_star_day - 2) {
                    // Only the last game of a series begun before the break.
                    EXPECT_EQ(pair_meets_on_day(league, e.day - 1, e.visitor, e.home), 1);
                }
            }
            EXPECT_EQ(all_star_games, 1);
            const Tally t = tally(league);
            for (const auto& [team, n] : t.games) EXPECT_EQ(n, games);
        }
    }
}

TEST(Generator, ProgressIsShownEverySeventhDay) {
    auto u = make_single_league(4);
    Random rng(9);
    std::vector<int> days;
    GeneratorEnv env{*u, rng, [&](const LeagueRecord&, std::uint16_t day) { days.push_back(day); }};
    ASSERT_EQ(generate_schedule(env, u->league[0], 30), ScheduleStatus::done);
    ASSERT_FALSE(days.empty());
    for (std::size_t k = 0; k < days.size(); ++k) EXPECT_EQ(days[k], 7 * static_cast<int>(k + 1));
    const auto lines = schedule_progress_lines(u->league[0], 7);
    EXPECT_EQ(lines[0], "FIRST LEAGUE");
    EXPECT_EQ(lines[1], "SCHEDULING GAMES FOR THE WEEK OF");
    EXPECT_EQ(lines[2], "APRIL 8");
}

TEST(Generator, SameSeedSameSeason) {
    auto a = make_single_league(6);
    auto b = make_single_league(6);
    Random ra(42);
    Random rb(42);
    GeneratorEnv ea{*a, ra, nullptr};
    GeneratorEnv eb{*b, rb, nullptr};
    ASSERT_EQ(generate_schedule(ea, a->league[0], 40), ScheduleStatus::done);
    ASSERT_EQ(generate_schedule(eb, b->league[0], 40), ScheduleStatus::done);
    EXPECT_EQ(std::memcmp(a->league[0].schedule, b->league[0].schedule, sizeof a->league[0].schedule), 0);
}

// Whole generated seasons of known seeds, as digests of the schedule bytes
// and the generator's state after them: the pair search, however it is
// carried out, must accept the same series in the same order.
TEST(Generator, KnownSeedsGiveTheirKnownSeasons) {
    struct Case {
        int teams, games;
        std::uint32_t seed;
        std::uint64_t digest;
        std::uint32_t state_after;
    };
    const Case cases[] = {
        {8, 40, 3, 7570507128466800065ull, 1171284405u},
        {14, 162, 11, 11112807587683717873ull, 2311653683u},
        {24, 162, 7, 15987132939424194561ull, 376177143u},
        {30, 162, 5, 18157854009488659276ull, 915149855u},
    };
    for (const Case& c : cases) {
        auto u = make_single_league(c.teams);
        Random rng(c.seed);
        GeneratorEnv env{*u, rng, nullptr};
        ASSERT_EQ(generate_schedule(env, u->league[0], c.games), ScheduleStatus::done) << c.teams;
        std::uint64_t digest = 14695981039346656037ull;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(u->league[0].schedule);
        for (std::size_t i = 0; i < sizeof u->league[0].schedule; ++i) digest = (digest ^ bytes[i]) * 1099511628211ull;
        EXPECT_EQ(digest, c.digest) << c.teams << " teams";
        EXPECT_EQ(rng.state(), c.state_after) << c.teams << " teams";
    }
}

TEST(Generator, SeasonThatDoesNotFitIsRefusedUntouched) {
    auto u = make_single_league(30);
    for (int i = 0; i < 100; ++i) u->league[0].schedule[i] = game(300 + i, 1, 2);
    const auto before = std::make_unique<UniverseRecord>(*u);
    Random rng(1);
    GeneratorEnv env{*u, rng, nullptr};
    EXPECT_EQ(generate_schedule(env, u->league[0], 162), ScheduleStatus::table_full);
    EXPECT_EQ(std::memcmp(u.get(), before.get(), sizeof *u), 0);
}

}  // namespace
}  // namespace vb::season_test
