/*
 * Exercises the roster queries on one small team and the league arithmetic on a zeroed universe.
 * List functions fill a fixed-size array of slot numbers and return how many are used, so the
 * tests check the count and the whole array, including the 255 padding behind the last entry. The
 * reserve list drives several results at once: it decides a player's place in the batter list and
 * whether he is eligible on a given day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "generic/records.h"
#include "generic/rosters.h"

namespace vb {
namespace {

// Pitchers in slots 0..2, batters in 3, 5, 7, 9 and a batter slot named
// "Empty" in 11; players 3 and 7 are on the reserve list.
TeamRecord fixture_team() {
    // make_new_team must run first, because it sets the reserve list to 255; the two reserves are
    // then written over that. They sit at places 0 and 4 with gaps between them, so a search that
    // stopped at the first 255 would miss player 7.
    TeamRecord t;
    make_new_team(t);
    const auto put = [&](int slot, const char* name, u8 position) {
        PlayerRecord& p = t.block[BLOCK_HISTORICAL].player[slot];
        p.last_name.set(name);
        p.position = position;
    };
    put(0, "ARM", POS_P);
    put(1, "ARM", POS_P);
    put(2, "ARM", POS_P);
    put(3, "THREE", POS_C);
    put(5, "FIVE", POS_SS);
    put(7, "SEVEN", POS_CF);
    put(9, "NINE", POS_DH);
    put(11, "Empty", POS_LF);
    t.reserve_list[0] = 3;
    t.reserve_list[4] = 7;
    return t;
}

std::vector<int> entries(const PlayerList& list) { return {list.begin(), list.end()}; }

std::vector<int> padded(std::vector<int> v) {
    v.resize(TEAM_PLAYERS, 255);
    return v;
}

TEST(Roster, ReservesGoLast) {
    TeamRecord t = fixture_team();
    PlayerList list;
    list.fill(255);
    // Players who are not reserves keep their order, 5 then 9, while the reserves come out
    // reversed, 7 before 3. The count stays 4.
    list[0] = 3, list[1] = 5, list[2] = 7, list[3] = 9;
    EXPECT_EQ(order_reserves_last(t, 4, list), 4);
    EXPECT_EQ(entries(list), padded({5, 9, 7, 3}));
}

TEST(Roster, BatterAndPitcherLists) {
    const TeamRecord t = fixture_team();
    PlayerList list;
    EXPECT_EQ(list_batters(t, list, 1), 4);
    EXPECT_EQ(entries(list), padded({5, 9, 7, 3})) << "\"Empty\" left out, reserves last";
    // With 0 as the last argument the slot named "Empty" is listed too, still ahead of the
    // reserves. Slots that were never filled stay out in both modes.
    EXPECT_EQ(list_batters(t, list, 0), 5);
    EXPECT_EQ(entries(list), padded({5, 9, 11, 7, 3}));
    EXPECT_EQ(list_pitchers(t, list, 1), 3);
    EXPECT_EQ(entries(list), padded({0, 1, 2}));
    EXPECT_EQ(count_batters(t), 5) << "slots named EMPTY count";
    EXPECT_EQ(count_pitchers(t), 3);
}

TEST(Roster, ReserveListMembership) {
    const TeamRecord t = fixture_team();
    EXPECT_EQ(in_team_list(t, 3), 1);
    EXPECT_EQ(in_team_list(t, 7), 1);
    EXPECT_EQ(in_team_list(t, 5), 0);
    EXPECT_EQ(in_team_list(t, 255), 0) << "the empty places of the list hold 255";

    // A full list: every place, the first and the last among them, is found,
    // and nothing else, also next to a listed player or one above.
    TeamRecord full = fixture_team();
    // Neighbouring numbers and values with the high bit set are mixed in on purpose for the search
    // over the 15 places. The loop stops before 255, the marker for an empty place.
    const u8 listed[15] = {0, 1, 2, 9, 16, 17, 30, 31, 32, 33, 0x80, 0x81, 38, 0xFE, 39};
    std::memcpy(full.reserve_list, listed, sizeof listed);
    for (int v = 0; v < 255; ++v) {
        const bool expected = std::find(std::begin(listed), std::end(listed), v) != std::end(listed);
        EXPECT_EQ(in_team_list(full, static_cast<u8>(v)), expected ? 1 : 0) << v;
    }
}

TEST(Roster, SeptemberRule) {
    const TeamRecord t = fixture_team();
    auto u = std::make_unique<UniverseRecord>();
    u->last_regular_day = 182;
    struct Case { int day; int september; int reserve_eligible; };
    // The window is the last 30 days of the regular season: with 182 as the last day it opens on
    // 153 and closes after 182. Reserve player 3 is eligible only inside it, player 5 on all five
    // days, and slot 255 on none.
    const Case cases[] = {
        {0, 0, 0}, {152, 0, 0}, {153, 1, 1}, {182, 1, 1}, {183, 0, 0},
    };
    for (const auto& c : cases) {
        u->current_day = c.day;
        EXPECT_EQ(in_september_roster_period(*u), c.september) << "day " << c.day;
        EXPECT_EQ(is_player_eligible(*u, t, 3), c.reserve_eligible) << "day " << c.day;
        EXPECT_EQ(is_player_eligible(*u, t, 5), 1) << "day " << c.day;
        EXPECT_EQ(is_player_eligible(*u, t, 255), 0) << "day " << c.day;
    }
}

TEST(Roster, MagicNumbers) {
    auto u = std::make_unique<UniverseRecord>();
    LeagueRecord& a = u->league[0];
    LeagueRecord& b = u->league[1];
    const auto record = [](LeagueRecord& l, int slot, int wins, int losses) {
        // Splits the totals over home and away, 95 wins into 47 and 48, so a calculation that
        // reads just one side gives a wrong number.
        l.home_wins[slot] = static_cast<u8>(wins / 2);
        l.away_wins[slot] = static_cast<u8>(wins - wins / 2);
        l.home_losses[slot] = static_cast<u8>(losses / 2);
        l.away_losses[slot] = static_cast<u8>(losses - losses / 2);
    };
    u->games_per_team = 162;
    // Divisions start at slots 0, 10 and 20, and the sizes tell how many slots from there are in
    // use. The third division has one team and therefore no rival.
    a.division_sizes[0] = 5, a.division_sizes[1] = 4, a.division_sizes[2] = 1;
    record(a, 0, 95, 50);
    record(a, 1, 80, 60);
    record(a, 2, 70, 70);
    record(a, 3, 60, 75);
    record(a, 4, 50, 90);
    record(a, 10, 100, 40);
    record(a, 11, 70, 70);
    record(a, 12, 60, 80);
    record(a, 13, 50, 90);
    record(a, 20, 100, 20);
    b.division_sizes[0] = 4, b.division_sizes[1] = 4;
    record(b, 10, 6, 5);
    record(b, 11, 2, 9);
    record(b, 12, 3, 8);
    record(b, 13, 4, 7);

    struct Case { const char* what; u8 kind; u8 code; int want; };
    // The number is games - own wins - fewest losses among the division rivals + 1, never below 0.
    // For team 0 that is 162 - 95 - 60 + 1 = 8; for team 10 the sum is -7 and gives 0.
    const Case cases[] = {
        {"162 games, 95 wins, rival's fewest losses 60", SCHEDULE_162, 0, 8},
        {"the rival's own view", SCHEDULE_162, 1, 162 - 80 - 50 + 1},
        {"clinched: negative gives 0", SCHEDULE_162, 10, 162 - 100 - 70 + 1},
        {"alone in its division", SCHEDULE_162, 20, 0},
        {"league B, second division", SCHEDULE_162, LEAGUE_B_BIT | 10, 162 - 6 - 7 + 1},
        // Round robin: (8 teams - 1) x 2 games = 14 games.
        {"round robin", SCHEDULE_ROUND_ROBIN, LEAGUE_B_BIT | 10, 14 - 6 - 7 + 1},
        {"no team", SCHEDULE_162, 255, 0},
    };
    for (const auto& c : cases) {
        u->schedule_kind = c.kind;
        // In a round robin this field counts the games against one opponent, so the season length
        // comes from the number of teams in the league.
        u->games_per_team = c.kind == SCHEDULE_ROUND_ROBIN ? 2 : 162;
        const int got = division_magic_number(*u, c.code);
        EXPECT_EQ(got, std::max(0, c.want)) << c.what;
    }
}

TEST(Roster, UndividedLeagues) {
    auto u = std::make_unique<UniverseRecord>();
    u->division_sizes_a[0] = 14;
    u->division_sizes_b[0] = 14;
    EXPECT_EQ(leagues_are_undivided(*u), 1);
    // A single further division in one league is enough to end the undivided state.
    u->division_sizes_b[2] = 5;
    EXPECT_EQ(leagues_are_undivided(*u), 0);
}

}  // namespace
}  // namespace vb
