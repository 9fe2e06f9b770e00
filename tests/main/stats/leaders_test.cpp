/*
 * Checks the rules behind the leaders list without a screen: who qualifies, which positions a
 * filter takes, how entries are ranked and how players are summed into a team line. The helpers
 * start from zeroed records, so a test sets just the fields its numbers depend on. The sort tests
 * follow the path of the real data: entries() turns records into lines with a stored qualification
 * and a gathered order, and sort_leaders arranges them by a LeaderSortKey. The limits used
 * throughout are 3.1 plate appearances or one inning for each game, with fractions dropped.
 */
#include "main/stats/leaders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace vb {
namespace {

// Day 200 lies past last_regular_day, so a simulated season counts in full until a test moves
// current_day back.
std::unique_ptr<UniverseRecord> universe() {
    auto u = std::make_unique<UniverseRecord>();
    std::memset(u.get(), 0, sizeof *u);
    u->games_per_team = 162;
    u->opening_day = 0;
    u->last_regular_day = 180;
    u->current_day = 200;  // the season is over
    return u;
}

// With every other counter at 0 the at bats are also the plate appearances. The team code stays 0,
// which puts the player in the first league.
PlayerRecord batter(int year, int at_bats) {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    p.last_name.set("HITTER");
    p.position = POS_1B;
    p.season_year = static_cast<std::uint32_t>(year);
    p.at_bats[0] = static_cast<std::uint32_t>(at_bats);
    return p;
}

// innings_field holds the innings with a last digit for the thirds: 810 is 81.0 and 802 is 80 2/3.
PlayerRecord pitcher(int innings_field, int earned_runs) {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    p.last_name.set("PITCHER");
    p.position = POS_P;
    p.season_year = 1995;
    p.innings = static_cast<std::uint32_t>(innings_field);
    p.earned_runs = static_cast<std::uint32_t>(earned_runs);
    return p;
}

TEST(LeaderQualification, NeedsTheSeasonLengthOfItsSource) {
    auto u = universe();
    // The pairs sit on both sides of a limit: 110 x 3.1 = 341, 114 x 3.1 = 353.4 and 162 x 3.1 =
    // 502.2. The year matters for the historical source alone here; a 1981 record of a simulated
    // season needs 502, not 341.
    const struct {
        const char* what;
        int source, year, at_bats;
        bool qualifies;
    } cases[] = {
        {"1981 is 110 games: 341 plate appearances", SOURCE_HISTORICAL, 1981, 341, true},
        {"1981, one short", SOURCE_HISTORICAL, 1981, 340, false},
        {"1994 is 114 games: 353", SOURCE_HISTORICAL, 1994, 353, true},
        {"1994, one short", SOURCE_HISTORICAL, 1994, 352, false},
        {"1871 is 50 games: 155", SOURCE_HISTORICAL, 1871, 155, true},
        {"a played season of 162 games: 502", SOURCE_SIMULATED, 1981, 502, true},
        {"one short", SOURCE_SIMULATED, 1981, 501, false},
        {"the career uses the universe's games", SOURCE_CAREER, 1994, 502, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(player_qualifies_for_leaders(*u, batter(c.year, c.at_bats), c.source), c.qualifies) << c.what;
}

TEST(LeaderQualification, HalfASimulatedSeasonNeedsHalfTheGames) {
    auto u = universe();
    u->current_day = 90;  // halfway from day 0 to day 180: 81 games
    // 162 x 90 / 180 = 81 games, and 81 x 3.1 = 251.1, so 251 is the first count that qualifies.
    EXPECT_TRUE(player_qualifies_for_leaders(*u, batter(1995, 251), SOURCE_SIMULATED));
    EXPECT_FALSE(player_qualifies_for_leaders(*u, batter(1995, 250), SOURCE_SIMULATED));
    EXPECT_TRUE(player_qualifies_for_leaders(*u, pitcher(810, 0), SOURCE_SIMULATED));    // 81.0 innings
    EXPECT_FALSE(player_qualifies_for_leaders(*u, pitcher(802, 0), SOURCE_SIMULATED));   // 80 2/3
    // The same records in the career need the whole season.
    EXPECT_FALSE(player_qualifies_for_leaders(*u, batter(1995, 251), SOURCE_CAREER));
    // Walks, sacrifices and hit batsmen are plate appearances too.
    PlayerRecord p = batter(1995, 200);
    // 200 + 40 + 6 + 5 = 251 meets the limit exactly, so leaving out one of the three kinds would
    // fail the check.
    p.walks[1] = 40;
    p.sacrifices = 6;
    p.hit_by_pitch = 5;
    EXPECT_TRUE(player_qualifies_for_leaders(*u, p, SOURCE_SIMULATED));
}

TEST(LeaderQualification, ARoundRobinCountsTheTeamsOfThePlayersLeague) {
    auto u = universe();
    u->schedule_kind = SCHEDULE_ROUND_ROBIN;
    u->games_per_team = 10;
    u->league[1].division_sizes[0] = 8;  // 8 x 10 / 2 = 40 games: 124 plate appearances
    PlayerRecord p = batter(1995, 124);
    // The bit 0x20 puts the player in the second league, the one with eight teams; the 3 is his
    // team within it.
    p.team_code = 0x20 | 3;
    EXPECT_TRUE(player_qualifies_for_leaders(*u, p, SOURCE_CAREER));
    p.at_bats[0] = 123;
    EXPECT_FALSE(player_qualifies_for_leaders(*u, p, SOURCE_CAREER));
    // A league without teams counts 162 in place of the product: 81 games.
    p.team_code = 3;
    // Without the 0x20 bit he belongs to the first league, whose division sizes are all 0. 162 / 2
    // = 81 games ask for 251 plate appearances.
    p.at_bats[0] = 251;
    EXPECT_TRUE(player_qualifies_for_leaders(*u, p, SOURCE_CAREER));
}

TEST(LeaderQualification, SeasonLengthsOfTheHistoricalYears) {
    // 1960 and 1961 stand on either side of the change from 154 to 162 games. 1981 and 1994 are
    // short years of their own, and 1993 and 2001 show the full 162 around them.
    const std::pair<int, int> cases[] = {{1871, 50},  {1872, 90},  {1876, 70},  {1878, 60},  {1879, 80},
                                         {1882, 85},  {1883, 95},  {1885, 110}, {1886, 120}, {1887, 125},
                                         {1890, 130}, {1891, 140}, {1892, 150}, {1897, 132}, {1899, 154},
                                         {1900, 140}, {1960, 154}, {1961, 162}, {1981, 110}, {1993, 162},
                                         {1994, 114}, {1995, 144}, {2001, 162}};
    for (auto [year, games] : cases) EXPECT_EQ(season_length_for_year(year), games) << year;
}

TEST(LeaderPositions, TheFilterGroupsPositions) {
    // The at bats are 0 because the filter looks at the position alone.
    auto with = [](int pos) {
        PlayerRecord p = batter(1995, 0);
        p.position = static_cast<u8>(pos);
        return p;
    };
    EXPECT_TRUE(matches_position_filter(with(POS_C), 1));
    EXPECT_FALSE(matches_position_filter(with(POS_SS), 1));
    // 255 takes the shortstop and refuses the pitcher, while 254 takes the pitcher.
    EXPECT_TRUE(matches_position_filter(with(POS_SS), 255));
    EXPECT_FALSE(matches_position_filter(with(POS_P), 255));
    EXPECT_TRUE(matches_position_filter(with(POS_P), 254));
    EXPECT_TRUE(matches_position_filter(with(13), 20));  // C/OF is both
    EXPECT_TRUE(matches_position_filter(with(13), 21));
    EXPECT_FALSE(matches_position_filter(with(14), 20));  // C/IF is neither
    EXPECT_FALSE(matches_position_filter(with(14), 21));
}

// A list of entries from records, in gathered order.
std::vector<LeaderEntry> entries(const UniverseRecord& u, const std::vector<PlayerRecord>& records, int source) {
    std::vector<LeaderEntry> v;
    for (const PlayerRecord& p : records) {
        LeaderEntry e;
        e.record = p;
        e.line = leader_line(p);
        // The qualification is fixed here, against the universe and source of this moment. Sorting
        // gets neither of them, so a later change to the universe doesn't reach a list already
        // built.
        e.qualifies = player_qualifies_for_leaders(u, p, source);
        // The index in the gathered list breaks ties in the sort and lets a test tell the entries
        // apart afterwards.
        e.order = static_cast<int>(v.size());
        v.push_back(e);
    }
    return v;
}

TEST(LeaderSort, APitcherJustShortOfTheInningsRanksAfterTheQualifiedOnes) {
    auto u = universe();
    u->current_day = 90;  // 81.0 innings qualify
    // ERA: 0.00 short of the innings, then 3.00, 5.00 and 2.00 qualified.
    auto list = entries(*u, {pitcher(802, 0), pitcher(900, 30), pitcher(810, 45), pitcher(1800, 40)}, SOURCE_SIMULATED);
    LeaderSortKey k{LEADERS_PITCHING, 1, 2, false, true, false, 255};  // ERA, LEAST, QUALIFY
    sort_leaders(list, k);
    std::vector<int> order;
    for (const auto& e : list) order.push_back(e.order);
    // LEAST puts the low ERA first, 2.00, 3.00, 5.00, and the 0.00 comes last because its 80 2/3
    // innings miss the 81.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 0}));
    // Without QUALIFY he leads.
    k.qualify = false;
    sort_leaders(list, k);
    EXPECT_EQ(list[0].order, 0);
}

TEST(LeaderSort, KeysCarryTheQualifyAndPositionBonusesByDirection) {
    auto u = universe();
    PlayerRecord catcher = batter(1995, 600);
    catcher.position = POS_C;
    catcher.hits[0] = 150;
    auto list = entries(*u, {catcher}, SOURCE_CAREER);
    // 600 at bats pass the 502 of a full season. The qualify cases below would mean something else
    // for a player who falls short.
    ASSERT_TRUE(list[0].qualifies);
    const struct {
        bool most, qualify, by_position;
        int filter;
        std::uint64_t key;
    } cases[] = {
        {true, false, false, 255, 250},      {true, true, false, 255, 100250}, {false, true, false, 255, 250},
        {true, true, true, 1, 300250},       {false, false, true, 1, 250},     {false, false, true, 5, 200250},
        {true, false, true, 5, 250},
    };
    for (const auto& c : cases) {
        const LeaderSortKey k{LEADERS_BATTING, 1, 2, c.most, c.qualify, c.by_position, c.filter};
        EXPECT_EQ(leader_rank_key(list[0], k), c.key) << c.most << c.qualify << c.by_position << c.filter;
    }
}

TEST(LeaderSort, EqualKeysKeepTheGatheredOrderWhateverTheListWasBefore) {
    auto u = universe();
    std::vector<PlayerRecord> records;
    for (int i = 0; i < 9; ++i) {
        PlayerRecord p = batter(1995, 100 + 10 * (i % 3));  // three players of each at-bat count
        // 9 down to 1, so no two players share a home run count.
        p.home_runs[1] = static_cast<std::uint32_t>(9 - i);
        records.push_back(p);
    }
    auto list = entries(*u, records, SOURCE_CAREER);
    const LeaderSortKey by_at_bats{LEADERS_BATTING, 0, 2, true, false, false, 255};
    sort_leaders(list, by_at_bats);
    std::vector<int> first;
    for (const auto& e : list) first.push_back(e.order);
    // Players 2, 5 and 8 have 120 at bats, 1, 4 and 7 have 110, and 0, 3 and 6 have 100.
    EXPECT_EQ(first, (std::vector<int>{2, 5, 8, 1, 4, 7, 0, 3, 6}));
    // Sorted by another category and back: the same list.
    sort_leaders(list, LeaderSortKey{LEADERS_BATTING, 10, 2, true, false, false, 255});
    // The list may now arrive in another order. Ties must be settled by the stored order and not
    // by the place in the incoming list, or a change of category and back would shuffle equal
    // players.
    sort_leaders(list, by_at_bats);
    std::vector<int> again;
    for (const auto& e : list) again.push_back(e.order);
    EXPECT_EQ(again, first);
    // LEAST: ascending, equal keys still in gathered order.
    sort_leaders(list, LeaderSortKey{LEADERS_BATTING, 0, 2, false, false, false, 255});
    std::vector<int> least;
    for (const auto& e : list) least.push_back(e.order);
    EXPECT_EQ(least, (std::vector<int>{0, 3, 6, 1, 4, 7, 2, 5, 8}));
}

TEST(LeaderLines, ATeamOfLongCareersIsSummedPast16Bits) {
    LeaderLine total;
    for (int i = 0; i < 40; ++i) {
        PlayerRecord p = batter(1995, 9000);
        p.hits[1] = 3000;
        p.innings = 12;  // 1 2/3 innings each
        add_to_leader_line(total, p);
    }
    // 40 x 9000 = 360000 and 40 x 3000 = 120000 both exceed 65535, the most 16 bits can hold. At
    // bats were set in [0] and hits in [1], so the last argument, 2, covers both counters of a
    // pair.
    EXPECT_EQ(leader_value(total, LEADERS_BATTING, 0, 2), 360000u);
    EXPECT_EQ(leader_value(total, LEADERS_BATTING, 6, 2), 120000u);
    EXPECT_EQ(leader_value_text(leader_value(total, LEADERS_BATTING, 1, 2), 3), ".333");
    // 12 means 1 2/3 innings, or five thirds. Forty of them are 200 thirds, 66 2/3 innings, held
    // as 662; adding the fields as plain numbers would give 480.
    EXPECT_EQ(leader_value(total, LEADERS_PITCHING, 0, 2), 662u);  // 66 2/3 innings
    EXPECT_EQ(leader_value_text(leader_value(total, LEADERS_PITCHING, 0, 2), 1), "66.2");
}

}  // namespace
}  // namespace vb
