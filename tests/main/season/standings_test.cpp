/*
 * Checks how win and loss counts become a standings page. The tests build a universe and write
 * records by slot with set_records; the ordering and row tests then call sort_standings, because a
 * row is looked up by its position in the sorted division. Magic numbers and the two small
 * formatters are tested without sorting. Games behind is held in tenths, so a half game stays an
 * integer.
 */
#include "main/season/standings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "generic/rosters.h"
#include "season_fixtures.h"

namespace vb::season_test {
namespace {

// A team's record: home wins, road wins, home losses, road losses.
struct Record {
    // slot indexes the league's arrays and is not a place in the standings. Divisions start at
    // slots 0, 10 and 20, so slot 12 is the third team of the second division.
    int slot, hw, rw, hl, rl;
};

// Writes just the listed slots and leaves the order alone, so after a second call on the same
// league sort_standings has to run again before rows are read. Counts must fit a u8.
void set_records(LeagueRecord& league, const std::vector<Record>& records) {
    for (const Record& r : records) {
        league.home_wins[r.slot] = static_cast<u8>(r.hw);
        league.away_wins[r.slot] = static_cast<u8>(r.rw);
        league.home_losses[r.slot] = static_cast<u8>(r.hl);
        league.away_losses[r.slot] = static_cast<u8>(r.rl);
    }
}

struct OrderCase {
    const char* name;
    std::array<int, 3> divisions;
    std::vector<Record> records;
    std::vector<int> order;         // positions 0.. of the first division (then 10.., 20..)
    std::vector<int> games_behind;  // in tenths, by the same positions
};

class StandingsOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(StandingsOrder, RanksByWinsMinusLossesAndTheLowerSlotOnATie) {
    const auto& c = GetParam();
    auto u = make_universe({c.divisions[0], c.divisions[1], c.divisions[2]}, {});
    LeagueRecord& league = u->league[0];
    // 7 is neither NO_TEAM nor a slot used in the table, so a place that sort_standings does not
    // write shows up in the checks below.
    std::memset(league.standings, 7, sizeof league.standings);  // rebuilt from scratch
    set_records(league, c.records);
    sort_standings(*u);
    std::vector<int> order;
    std::vector<int> behind;
    for (int d = 0; d < 3; ++d) {
        for (int p = 0; p < 10; ++p) {
            const u8 slot = league.standings[d][p];
            if (slot == NO_TEAM) continue;
            order.push_back(slot);
            // standings is indexed by position but games_behind by slot, so the value is fetched
            // through the slot just read.
            behind.push_back(league.games_behind[slot]);
        }
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(behind, c.games_behind);
    // Unused places of every division hold 255.
    for (int d = 0; d < 3; ++d) {
        for (int p = c.divisions[d]; p < 10; ++p) EXPECT_EQ(league.standings[d][p], NO_TEAM);
    }
}

// In ByWinsMinusLosses the margins of slots 0 to 3 are 0, 15, -10 and 7, giving the order 1, 3, 0,
// 2. Games behind is half the gap to the leader's margin: (15 - 7) / 2 = 4 games, stored as 40.
// Each division has its own leader, so slot 20 is 0 behind even at 0-18.
INSTANTIATE_TEST_SUITE_P(
    Table, StandingsOrder,
    ::testing::Values(
        OrderCase{"ByWinsMinusLosses", {4, 0, 0}, {{0, 5, 5, 5, 5}, {1, 10, 10, 2, 3}, {2, 3, 3, 8, 8}, {3, 8, 7, 4, 4}},
                  {1, 3, 0, 2}, {0, 40, 75, 125}},
        // 10-5 and 20-15: the same W - L, so the lower slot is first and the
        // other is 0 games behind, whatever the percentages.
        OrderCase{"TieGoesToTheLowerSlot", {3, 0, 0}, {{0, 10, 10, 8, 7}, {1, 5, 5, 3, 2}, {2, 4, 4, 4, 4}},
                  {0, 1, 2}, {0, 0, 25}},
        OrderCase{"HalfGames", {3, 0, 0}, {{0, 6, 5, 3, 3}, {1, 5, 5, 3, 3}, {2, 5, 5, 4, 6}}, {0, 1, 2},
                  {0, 5, 25}},
        OrderCase{"DivisionsApart", {2, 3, 1}, {{0, 1, 0, 0, 0}, {1, 2, 0, 0, 0}, {10, 0, 0, 1, 0}, {11, 0, 0, 0, 0},
                                                {12, 3, 0, 0, 0}, {20, 0, 0, 9, 9}},
                  {1, 0, 12, 11, 10, 20}, {0, 5, 0, 15, 20, 0}},
        OrderCase{"NoGamesYet", {3, 0, 0}, {}, {0, 1, 2}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// @ marks the half game: 25 tenths gives 2@, while 5 gives @ alone with no leading 0.
TEST(GamesBehind, HalfGameTexts) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "-"}, {5, "@"}, {10, "1"}, {25, "2@"}, {30, "3"}, {105, "10@"}, {200, "20"}};
    for (const auto& [tenths, text] : cases) EXPECT_EQ(games_behind_text(tenths), text) << tenths;
}

TEST(LastTen, CountsTheLowTenBits) {
    EXPECT_EQ(count_last_ten_wins(0x0000), 0);
    EXPECT_EQ(count_last_ten_wins(0x03FF), 10);
    EXPECT_EQ(count_last_ten_wins(0x7C05), 2);  // bits above the tenth are not results
}

// games is the raw games_per_team value: for a round robin it counts games against each opponent,
// for the other kinds used here the whole season.
struct MagicCase {
    const char* name;
    u8 kind;
    int games;
    std::array<int, 3> divisions;
    std::vector<Record> records;
    int team;
    int expected;
};

class MagicNumber : public ::testing::TestWithParam<MagicCase> {};

TEST_P(MagicNumber, GamesLessWinsLessTheRivalsFewestLossesPlusOne) {
    const auto& c = GetParam();
    auto u = make_universe({c.divisions[0], c.divisions[1], c.divisions[2]}, {});
    u->schedule_kind = c.kind;
    u->games_per_team = static_cast<u8>(c.games);
    set_records(u->league[0], c.records);
    EXPECT_EQ(division_magic_number(*u, static_cast<u8>(c.team)), c.expected);
}

// In RoundRobinClinched 4 games against each of 5 opponents make 20. Slot 0 has 15 wins and the
// fewest losses among its rivals are slot 1's 6, so 20 - 15 - 6 + 1 = 0; with one loss fewer for
// slot 1 the result is 1. Clinched works out at 162 - 110 - 60 + 1 = -7 and is expected as 0, so
// the number stops at zero.
INSTANTIATE_TEST_SUITE_P(
    Table, MagicNumber,
    ::testing::Values(
        MagicCase{"Season162", SCHEDULE_162, 162, {2, 0, 0}, {{0, 50, 45, 30, 30}, {1, 40, 40, 30, 30}}, 0, 8},
        MagicCase{"AloneInItsDivision", SCHEDULE_162, 162, {1, 2, 0}, {{0, 0, 0, 0, 0}}, 0, 0},
        MagicCase{"Clinched", SCHEDULE_162, 162, {2, 0, 0}, {{0, 60, 50, 20, 20}, {1, 30, 30, 30, 30}}, 0, 0},
        // A round robin of 6 teams, 4 games a pair: 20 games.
        MagicCase{"RoundRobinClinched", SCHEDULE_ROUND_ROBIN, 4, {6, 0, 0},
                  {{0, 8, 7, 1, 1}, {1, 4, 4, 3, 3}, {2, 2, 2, 4, 4}, {3, 1, 1, 5, 5}, {4, 0, 0, 6, 6}, {5, 0, 0, 4, 4}},
                  0, 0},
        MagicCase{"RoundRobinOneToGo", SCHEDULE_ROUND_ROBIN, 4, {6, 0, 0},
                  {{0, 8, 7, 1, 1}, {1, 4, 4, 3, 2}, {2, 2, 2, 4, 4}, {3, 1, 1, 5, 5}, {4, 0, 0, 6, 6}, {5, 0, 0, 4, 4}},
                  0, 1},
        MagicCase{"SecondDivision", SCHEDULE_GENERATED, 100, {3, 3, 0},
                  {{10, 20, 20, 5, 5}, {11, 10, 10, 10, 10}, {12, 5, 5, 25, 25}}, 10, 41}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> texts(const StandingsRow& row) {
    std::vector<std::string> t;
    for (const auto& cell : row) t.push_back(cell.text);
    return t;
}

TEST(StandingsRow, ColumnsOfARow) {
    auto u = make_universe({3, 0, 0}, {2, 0, 0});
    u->schedule_kind = SCHEDULE_162;
    u->games_per_team = 162;
    LeagueRecord& league = u->league[0];
    set_records(league, {{0, 50, 44, 30, 31}, {1, 49, 45, 30, 32}, {2, 0, 0, 0, 0}});
    league.streak[0] = 3;
    league.streak[1] = -2;
    league.last_ten[0] = 0x02B5;  // 6 of the last ten won
    league.last_ten[2] = 0x4000;
    sort_standings(*u);

    const StandingsRow leader = standings_row(*u, 0, 0);
    EXPECT_EQ(texts(leader), (std::vector<std::string>{"Team A0", "94", "61", ".606", "-", "6-4", "W3", "50-30",
                                                       "44-31"}));
    EXPECT_EQ(leader[0].alignment, 0);
    for (int c = 1; c < 9; ++c) EXPECT_EQ(leader[c].alignment, 1);
    for (const auto& cell : leader) {
        EXPECT_EQ(cell.font, 1);
        EXPECT_EQ(cell.colour, 0);  // magic number 162 - 94 - 0 + 1 = 69: no clinch
        EXPECT_EQ(cell.shadow, 255);
    }

    // 94 wins in 156 games is .60256, shown as .602, so the percentage is cut to three digits and
    // not rounded. Margins of 33 and 32 leave this team half a game back.
    const StandingsRow second = standings_row(*u, 0, 1);
    EXPECT_EQ(texts(second), (std::vector<std::string>{"Team A1", "94", "62", ".602", "@", "-", "L2", "49-30",
                                                       "45-32"}));

    // A team with no games: PCT empty, streak and last ten "-".
    const StandingsRow idle = standings_row(*u, 0, 2);
    EXPECT_EQ(texts(idle), (std::vector<std::string>{"Team A2", "0", "0", "", "16@", "-", "-", "0-0", "0-0"}));

    // An empty place gives an empty row.
    for (const auto& text : texts(standings_row(*u, 0, 3))) EXPECT_EQ(text, "");
}

TEST(StandingsRow, MagicNumberAndClinchedLeader) {
    auto u = make_universe({2, 0, 0}, {1, 0, 0});
    u->schedule_kind = SCHEDULE_162;
    u->games_per_team = 162;
    LeagueRecord& league = u->league[0];
    // Magic number 162 - 100 - 60 + 1 = 3 for a leader not behind.
    set_records(league, {{0, 50, 50, 30, 30}, {1, 45, 45, 30, 30}});
    sort_standings(*u);
    const StandingsRow row = standings_row(*u, 0, 0);
    EXPECT_EQ(row[4].text, "MN 3");
    EXPECT_EQ(row[4].colour, STANDINGS_HIGHLIGHT_COLOUR);
    EXPECT_EQ(row[0].colour, 0);

    // Clinched: every column of the leader's row in the highlight colour.
    set_records(league, {{0, 60, 60, 10, 10}, {1, 30, 30, 30, 30}});
    // The new counts give 162 - 120 - 60 + 1 = -17, taken as 0. Column 4 then goes back to a dash,
    // and the name column is coloured too, unlike at MN 3.
    sort_standings(*u);
    for (const auto& cell : standings_row(*u, 0, 0)) EXPECT_EQ(cell.colour, STANDINGS_HIGHLIGHT_COLOUR);
    EXPECT_EQ(standings_row(*u, 0, 0)[4].text, "-");

    // A one-team division is always highlighted; its row reads 0-0.
    u->league[1].standings[0][0] = 0;
    const StandingsRow alone = standings_row(*u, 1, 0);
    EXPECT_EQ(alone[0].text, "Team B0");
    for (const auto& cell : alone) EXPECT_EQ(cell.colour, STANDINGS_HIGHLIGHT_COLOUR);
}

TEST(StandingsRow, TeamTiedWithTheLeaderShowsItsOwnMagicNumberUnhighlighted) {
    auto u = make_universe({2, 0, 0}, {});
    u->schedule_kind = SCHEDULE_GENERATED;
    // 10-5 and 20-15: the second is 0 games behind and shows its magic number.
    set_records(u->league[0], {{0, 10, 0, 5, 0}, {1, 20, 0, 15, 0}});
    u->games_per_team = 30;
    sort_standings(*u);
    const StandingsRow second = standings_row(*u, 0, 1);
    EXPECT_EQ(u->league[0].standings[0][1], 1);
    EXPECT_EQ(second[4].text, "MN 6");  // 30 - 20 - 5 + 1
    EXPECT_EQ(second[0].colour, 0);
}

}  // namespace
}  // namespace vb::season_test
