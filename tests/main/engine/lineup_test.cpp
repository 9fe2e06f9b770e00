/*
 * Builds synthetic teams from the shared fixture, runs the lineup, trimming and pitching-staff
 * builders on them, and reads the result back from the same team record. A test changes only the
 * ratings, year, byte or slot it is about, calls the builder and checks who landed where. Batting
 * orders, positions and benches are indexed first by set (0 without the designated hitter, 1 with
 * him) and then by hand, and an empty place holds NO_PLAYER. The reserve list ties the steps
 * together: players marked there by trimming must stay out of the lineup, the bench and the
 * rotation.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string_view>

#include "generic/stats.h"
#include "main/engine/gamesetup.h"
#include "main/engine/lineup.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using enginetest::fixture_team;
using enginetest::FixtureTeamShape;
using enginetest::make_fixture_team;
using enginetest::shape_of;

// A place counts when it holds an index below TEAM_PLAYERS, so empty places are skipped wherever
// they stand and a player listed twice counts twice. Tests that need distinct players therefore
// collect a set as well. The caller must keep n within the array, since nothing here knows its
// length.
int count_valid(const u8* list, int n) {
    int c = 0;
    for (int i = 0; i < n; ++i) c += list[i] < TEAM_PLAYERS;
    return c;
}

// Fit is 0 at the player's own position, 1 at one he covers through his second position or a
// related one, and 2 elsewhere; both designated hitter rows give 0. With 13 as second position a
// first baseman gets 1 at catcher and in left field but 2 at third base, so the codes from 10 up
// cover several positions at once.
TEST(Lineup, PositionFit) {
    const struct {
        int primary, second, position, fit;
    } cases[] = {
        {POS_SS, POS_SS, POS_SS, 0}, {POS_SS, POS_2B, POS_2B, 1}, {POS_SS, POS_SS, POS_CF, 2},
        {POS_C, POS_C, POS_DH, 0},   {POS_P, POS_P, POS_DH, 0},   {POS_LF, POS_LF, POS_RF, 1},
        {POS_1B, 13, POS_C, 1},      {POS_1B, 13, POS_LF, 1},     {POS_1B, 13, POS_3B, 2},
        {POS_CF, 11, POS_SS, 1},     {POS_CF, 14, POS_1B, 1},     {POS_C, 15, POS_1B, 1},
        {POS_C, 15, POS_2B, 2},      {POS_2B, 12, POS_P, 2},      {POS_2B, 10, POS_RF, 1},
    };
    for (const auto& c : cases) {
        PlayerRecord p{};
        p.position = static_cast<u8>(c.primary);
        p.second_position = static_cast<u8>(c.second);
        EXPECT_EQ(position_fit(p, c.position), c.fit) << c.primary << "/" << c.second << " at " << c.position;
    }
}

// Every second-position code against every field position, for a pitcher
// (whose own position covers none of them): his second position itself fits,
// and of the group codes 10..15 those listed.
TEST(Lineup, PositionFitOfEachGroupCode) {
    const struct {
        int position;
        std::string_view groups;  // the codes minus 10 that cover it
    } cases[] = {
        {POS_C, "345"}, {POS_1B, "1245"}, {POS_2B, "124"}, {POS_3B, "124"},
        {POS_SS, "124"}, {POS_LF, "023"}, {POS_CF, "023"}, {POS_RF, "023"},
    };
    for (const auto& c : cases) {
        // Codes 0, 9 and 16 to 20 are tried too: they match no position in the table and no group,
        // so they must give 2 everywhere.
        for (int code = 0; code <= 20; ++code) {
            PlayerRecord p{};
            p.position = POS_P;
            p.second_position = static_cast<u8>(code);
            const bool group = code >= 10 && code <= 15 &&
                               c.groups.find(static_cast<char>('0' + code - 10)) != std::string_view::npos;
            // The conditional applies to the whole || expression: 1 for a direct or a group match,
            // otherwise 2. Code 13 at catcher becomes the character 3, which is found in "345", so
            // the fit is 1; at second base "124" lacks it, so the fit is 2.
            EXPECT_EQ(position_fit(p, c.position), code == c.position || group ? 1 : 2) << code << " at " << c.position;
        }
    }
}

// Fifteen position players and ten pitchers pass without a mark. Places 0 to 5 of the reserve list
// take surplus pitchers and places 6 to 14 surplus position players, so the marks stop at six and
// nine: 30 position players are 15 too many but give 9 marks, 26 pitchers are 16 too many but give
// 6.
TEST(Lineup, TrimmingMarksTheSurplusWithinTheReservePlaces) {
    const struct {
        int batters, pitchers, marked_batters, marked_pitchers;
    } cases[] = {
        {16, 11, 1, 1}, {15, 10, 0, 0}, {30, 10, 9, 0}, {14, 26, 0, 6},
    };
    for (const auto& c : cases) {
        auto t = fixture_team(shape_of(c.batters, c.pitchers));
        // The 23 bytes behind the manager record are saved along with it, so the later comparison
        // also notices a mark that strays into them.
        u8 manager_before[sizeof(ManagerRecord) + 8 + 15];
        std::memcpy(manager_before, &t->manager, sizeof manager_before);
        // Copied before either trim so that both routes start from the same bytes. Comparing the
        // complete records afterwards demands that trim_roster_to_limits has the same effect as
        // the batter trim followed by the pitcher trim, in all fields and not just in the reserve
        // list.
        auto whole = std::make_unique<TeamRecord>(*t);
        trim_batters_to_limit(*t);
        trim_pitchers_to_limit(*t);
        trim_roster_to_limits(*whole);
        EXPECT_EQ(std::memcmp(whole.get(), t.get(), sizeof *t), 0) << c.batters;
        EXPECT_EQ(std::memcmp(manager_before, &t->manager, sizeof manager_before), 0) << c.batters;
        EXPECT_EQ(count_valid(t->reserve_list + 6, 9), c.marked_batters) << c.batters;
        EXPECT_EQ(count_valid(t->reserve_list, 6), c.marked_pitchers) << c.pitchers;
        std::set<int> marked;
        for (const u8 r : t->reserve_list) {
            if (r < TEAM_PLAYERS) marked.insert(r);
        }
        // The set drops duplicates, so its size equals the sum of both counts only if nobody was
        // marked twice.
        EXPECT_EQ(static_cast<int>(marked.size()), c.marked_batters + c.marked_pitchers);
        for (int i = 6; i < 15; ++i) {
            if (t->reserve_list[i] < TEAM_PLAYERS) {
                EXPECT_NE(t->block[0].player[t->reserve_list[i]].position, POS_P);
            }
        }
    }
}

TEST(Lineup, TrimmingMarksTheWeakestBatter) {
    auto t = fixture_team(shape_of(16, 10));
    auto& weak = t->block[0].player[5];
    // One hitless at bat in each split leaves player 5 with an average of zero. Sixteen position
    // players are one over the limit, so a single mark is due, and it goes to place 6, the first
    // of the position players' places.
    weak.at_bats[0] = weak.at_bats[1] = 1;
    weak.hits[0] = weak.hits[1] = 0;
    trim_batters_to_limit(*t);
    EXPECT_EQ(t->reserve_list[6], 5);
}

TEST(Lineup, ManyPositionPlayersBuildWithinTheirPlaces) {
    ProgramState ps;
    ps.universe = enginetest::make_fixture_universe();
    auto t = fixture_team(shape_of(30, 10));
    // Taken before the build: thirty position players are more than the trimming can mark, and the
    // builder must still leave the manager record as it was.
    const ManagerRecord manager = t->manager;
    set_computer_lineup(*ps.universe, *t);
    EXPECT_EQ(std::memcmp(&manager, &t->manager, sizeof manager), 0);
    for (int arm = 0; arm < 2; ++arm) {
        for (int s = 0; s < 9; ++s) {
            const u8 p = t->batting_order[0][arm][s];
            // The pitcher's turn in set 0 is NO_PLAYER, which is not an index to look up on the
            // reserve list.
            if (p < TEAM_PLAYERS) {
                EXPECT_FALSE(on_reserve_list(*t, p));
            }
        }
        for (const u8 b : t->bench[0][arm]) {
            if (b < TEAM_PLAYERS) {
                EXPECT_FALSE(on_reserve_list(*t, b));
            }
        }
    }
}

TEST(Lineup, DesignatedHitterFillsNinePlaces) {
    // Both sets are built whichever way the league plays: set 0 covers positions 0 to 8 with the
    // pitcher among them, set 1 covers 1 to 9 with the designated hitter instead.
    for (const u8 league : {u8{1}, u8{0}}) {
        SCOPED_TRACE(league ? "with the designated hitter" : "without it");
        ProgramState ps;
        ps.universe = enginetest::make_fixture_universe();
        auto t = fixture_team(shape_of(14, 10, 1990, league));
        set_computer_lineup(*ps.universe, *t);
        EXPECT_EQ(league_uses_dh(*ps.universe, *t), league);
        for (int arm = 0; arm < 2; ++arm) {
            std::set<int> with_dh_players, with_dh_positions, without_positions;
            for (int s = 0; s < 9; ++s) {
                with_dh_players.insert(t->batting_order[1][arm][s]);
                with_dh_positions.insert(t->positions[1][arm][s]);
                without_positions.insert(t->positions[0][arm][s]);
            }
            EXPECT_EQ(with_dh_players.count(NO_PLAYER), 0u);
            // With NO_PLAYER ruled out above, nine distinct values mean nine real players and
            // nobody batting twice.
            EXPECT_EQ(with_dh_players.size(), 9u);
            EXPECT_EQ(with_dh_positions, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
            EXPECT_EQ(without_positions, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
            int batters = 0;
            for (int s = 0; s < 9; ++s) {
                const u8 p = t->batting_order[0][arm][s];
                if (t->positions[0][arm][s] == POS_P) {
                    EXPECT_EQ(p, NO_PLAYER);
                } else {
                    EXPECT_LT(p, TEAM_PLAYERS);
                    ++batters;
                }
            }
            EXPECT_EQ(batters, 8);
            if (!league) {
                // The builder's own set keeps the pitcher's turn ninth.
                EXPECT_EQ(t->positions[0][arm][8], POS_P);
            }
        }
    }
}

// Nine batters laid out by hand: a slugging shortstop who cannot field, a
// light-hitting one who can, and a centre fielder who hits so well that he is
// chosen first for left field.
struct FieldFixture {
    std::unique_ptr<UniverseRecord> universe = enginetest::make_fixture_universe();
    std::unique_ptr<TeamRecord> team;
    // Each name is both the player's slot on the team and his row in the constructor's table, so
    // the two must be reordered together. The expected batting orders are written with these
    // names.
    enum { CATCHER, FIRST, SECOND, THIRD, SLUGGER, GLOVE, LEFT, CENTRE, RIGHT };
    explicit FieldFixture(u8 league) {
        team = fixture_team(shape_of(9, 5, 1990, league));
        // Everyone has 300 at bats per split and no walks or extra bases, so hits alone set the
        // batting strength: 240 is an average of .800 for the centre fielder, 180 is .600 for the
        // slugger and 60 is .200 for the glove man. Arm and range set the two shortstops apart in
        // the field.
        const struct {
            int position, hits, arm, range;
        } players[9] = {
            {POS_C, 90, 6, 6},   {POS_1B, 90, 6, 6}, {POS_2B, 90, 6, 6},  {POS_3B, 90, 6, 6}, {POS_SS, 180, 1, 1},
            {POS_SS, 60, 12, 12}, {POS_LF, 75, 6, 6}, {POS_CF, 240, 6, 6}, {POS_RF, 60, 6, 6},
        };
        for (int k = 0; k < 9; ++k) {
            // A copy of the fixture's player is changed, so ratings not named here keep their
            // fixture values. Without put_player at the end the changes would be lost.
            PlayerRecord p = team->block[BLOCK_HISTORICAL].player[k];
            p.position = p.second_position = static_cast<u8>(players[k].position);
            for (int s = 0; s < 2; ++s) {
                p.at_bats[s] = 300;
                p.hits[s] = static_cast<std::uint32_t>(players[k].hits);
                p.doubles[s] = p.triples[s] = p.home_runs[s] = p.walks[s] = 0;
            }
            p.hit_by_pitch = 0;
            set_player_speed(p, 5);
            p.arm = static_cast<std::uint32_t>(players[k].arm);
            p.range = static_cast<std::uint32_t>(players[k].range);
            enginetest::put_player(*team, k, p);
        }
    }
};

TEST(Lineup, FieldChoiceWithTheDesignatedHitterSwapAndTheOutfield) {
    for (const u8 league : {u8{1}, u8{0}}) {
        SCOPED_TRACE(league ? "with the designated hitter" : "without it");
        FieldFixture f(league);
        using F = FieldFixture;
        pick_lineup_for_hand(*f.universe, *f.team, 1);
        // Both pointers lead into the team record itself, so after the second build below they
        // show the new lineup without being fetched again.
        const u8* order = f.team->batting_order[league][1];
        const u8* pos = f.team->positions[league][1];
        // The fielder takes the shortstop's place from the slugger, who hits
        // for him; the natural centre fielder moves from left to centre.
        const u8 with_dh[9] = {F::CATCHER, F::FIRST, F::SECOND, F::THIRD, F::GLOVE, F::LEFT, F::CENTRE, F::RIGHT, F::SLUGGER};
        // Without the designated hitter the slugger keeps shortstop himself and the ninth turn,
        // the pitcher's, stays open.
        const u8 without[9] = {F::CATCHER, F::FIRST, F::SECOND, F::THIRD, F::SLUGGER, F::LEFT, F::CENTRE, F::RIGHT, NO_PLAYER};
        EXPECT_EQ(std::memcmp(order, league ? with_dh : without, 9), 0);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(pos[k], k + 1);
        EXPECT_EQ(pos[8], league ? POS_DH : POS_P);
        // With the designated hitter all nine players bat and the bench is empty from its first
        // place; without him the glove man is left over and heads it.
        EXPECT_EQ(f.team->bench[league][1][0], league ? NO_PLAYER : u8{F::GLOVE});

        // A rebuild keeps the batting places of the positions.
        const u8 kept[9] = {8, 7, 6, 5, 4, 3, 2, 1, static_cast<u8>(league ? 9 : 0)};
        // Only the positions are overwritten; the batting order still holds the first build. The
        // rebuild has to read these places and seat its choices in them.
        std::memcpy(f.team->positions[league][1], kept, 9);
        pick_lineup_for_hand(*f.universe, *f.team, 1);
        EXPECT_EQ(std::memcmp(pos, kept, 9), 0);
        for (int k = 0; k < 8; ++k) {
            const u8* built = league ? with_dh : without;
            // Field positions start at 1, so position p stands at index p - 1 of the first lineup.
            // For k = 0 the kept position is 8, so the right fielder, built[7], must now lead off.
            EXPECT_EQ(order[k], built[kept[k] - 1]) << k << " " << int(kept[k]);
        }
    }
}

TEST(Lineup, CloserOnlyFromTheEraThatHasOne) {
    const struct {
        int year;
        bool closer;
    } cases[] = {{1976, false}, {1977, true}, {1994, true}, {1950, false}};
    for (const auto& c : cases) {
        auto t = fixture_team(shape_of(14, 10, c.year));
        set_pitching_staff(*t);
        std::set<int> rotation;
        for (int i = 0; i < ROTATION_SLOTS; ++i) rotation.insert(t->rotation[i]);
        EXPECT_EQ(rotation.size(), 5u) << c.year;
        EXPECT_EQ(rotation.count(NO_PLAYER), 0u) << c.year;
        EXPECT_EQ(t->closer != NO_PLAYER, c.closer) << c.year;
        if (c.closer) {
            EXPECT_EQ(t->block[0].player[t->closer].position, POS_P);
            EXPECT_EQ(rotation.count(t->closer), 0u);
        }
        int relievers = 0;
        for (const u8* list : {t->relievers, t->second_relievers}) {
            for (int i = 0; i < 8; ++i) {
                if (list[i] == NO_PLAYER) continue;
                ++relievers;
                EXPECT_EQ(rotation.count(list[i]), 0u) << c.year;
                EXPECT_NE(list[i], t->closer) << c.year;
            }
        }
        // All ten pitchers must be accounted for: five starters, a closer and four relievers from
        // 1977 on, five starters and five relievers before. Both relief lists are added up, so the
        // split between them does not matter here.
        EXPECT_EQ(relievers + 5 + (c.closer ? 1 : 0), 10) << c.year;
    }
}

TEST(Lineup, EarlyEraRotationIsThirteenDeep) {
    auto t = fixture_team(shape_of(14, 15, 1885));
    set_pitching_staff(*t);
    std::set<int> rotation;
    // Read through rotation_slot because the early era's thirteen slots go beyond the five that
    // later teams keep in rotation.
    for (int i = 0; i < EARLY_ROTATION_SLOTS; ++i) rotation.insert(rotation_slot(*t, i));
    EXPECT_EQ(rotation.size(), 13u);
    EXPECT_EQ(rotation.count(NO_PLAYER), 0u);
    EXPECT_EQ(t->closer, NO_PLAYER);
    // Empty places pass as well, since NO_PLAYER was just shown to be absent from the rotation.
    for (const u8 p : t->second_relievers) EXPECT_EQ(rotation.count(p), 0u);

    // A team of the next era keeps five starters and a relief list.
    auto later = fixture_team(shape_of(14, 15, 1893));
    set_pitching_staff(*later);
    EXPECT_EQ(count_valid(later->rotation, 5), 5);
    // Before 1946 only reserve pitchers go to the second list.
    EXPECT_EQ(count_valid(later->relievers, 8), 8);
    // Five starters and eight relievers are thirteen of the fifteen pitchers; the other two must
    // not spill over into this list.
    EXPECT_EQ(count_valid(later->second_relievers, 8), 0);
}

// Team byte +48 (the era class or the manager mode) decides nothing: the era
// of the season year does, and the byte is kept as it was.
TEST(Lineup, TeamClassByteIsNotTheEra) {
    ProgramState ps;
    ps.universe = enginetest::make_fixture_universe();
    const struct {
        int year;
        u8 byte48;
        bool early;
    } cases[] = {{1990, 1, false}, {1885, 0, true}, {1885, 6, true}, {1950, 1, false}};
    for (const auto& c : cases) {
        auto t = fixture_team(shape_of(14, 15, c.year));
        // Written before the build so that the builder has the chance to read or change it. The
        // same byte 1 goes with 1990, which gets a closer, and with 1950, which does not, so only
        // the year can make the difference.
        t->era_class = c.byte48;
        set_computer_lineup(*ps.universe, *t);
        EXPECT_EQ(t->era_class, c.byte48) << c.year;
        EXPECT_EQ(is_early_era_team(*t), c.early) << c.year;
        EXPECT_EQ(t->closer != NO_PLAYER, c.year >= 1977) << c.year;
        // Ten active pitchers: the early era's rotation takes them all.
        if (c.early) {
            for (int i = 0; i < 10; ++i) EXPECT_NE(rotation_slot(*t, i), NO_PLAYER) << c.year << " " << i;
        }
    }
}

TEST(Lineup, EarlyEraGameStartersComeFromTheLongRotation) {
    ProgramState ps;
    enginetest::make_fixture_state(ps);
    FixtureTeamShape shape = shape_of(14, 12, 1885, 1);
    shape.team_code = 0x21;
    make_fixture_team(*ps.home_team, shape);
    // The home team was just replaced in place, so its staff has to be built again before the game
    // is set up and takes its starters from the rotation.
    set_pitching_staff(*ps.home_team);
    ps.home_team->era_class = 0;  // a computer-managed team: the byte is not the era
    const GameState& g = enginetest::setup_fixture_game(ps, GAME_EXHIBITION);
    EXPECT_EQ(count_valid(g.starters[1], 10), 10);
    EXPECT_EQ(count_valid(g.relievers[1], 8), 0);
    EXPECT_EQ(count_valid(g.starters[0], 10), 5);
    EXPECT_GT(count_valid(g.relievers[0], 8), 0);
}

TEST(Lineup, NewPlayersFindFreePlaces) {
    ProgramState ps;
    ps.universe = enginetest::make_fixture_universe();
    auto t = fixture_team(shape_of(13, 11));
    set_computer_lineup(*ps.universe, *t);
    EXPECT_EQ(count_valid(t->reserve_list, 15), 1);  // the eleventh pitcher

    // A new batter and a new pitcher in the two free slots.
    enginetest::put_player(*t, 24, enginetest::fixture_batter(20, POS_CF, 1990, 0, 0));
    enginetest::put_player(*t, 25, enginetest::fixture_pitcher(20, 1990, 0, 0));
    place_new_player_in_lineup(*ps.universe, *t);
    for (int arm = 0; arm < 2; ++arm) {
        // Eight of the thirteen position players bat in set 0 and five sit in bench places 0 to 4,
        // so the newcomer gets place 5 against either hand.
        EXPECT_EQ(t->bench[0][arm][5], 24);
    }
    // Ten pitchers are active and the eleventh is already in reserve, so the new one joins him
    // there.
    EXPECT_TRUE(on_reserve_list(*t, 25));
}

TEST(Lineup, ComputerTeamLineupFromRatings) {
    ProgramState ps;
    ps.universe = enginetest::make_fixture_universe();
    auto t = fixture_team(shape_of(18, 13, 1990, 1));
    set_computer_team_lineup(*ps.universe, *t);
    for (int arm = 0; arm < 2; ++arm) {
        std::set<int> players;
        for (int s = 0; s < 9; ++s) players.insert(t->batting_order[1][arm][s]);
        EXPECT_EQ(players.size(), 9u);
        EXPECT_EQ(players.count(NO_PLAYER), 0u);
        // Eighteen position players are three over the limit of fifteen; nine of the fifteen bat,
        // which leaves six for the bench.
        EXPECT_EQ(count_valid(t->bench[1][arm], 7), 6);
    }
    std::set<int> reserve;
    for (const u8 r : t->reserve_list) {
        if (r == NO_PLAYER) continue;
        // The second member is false when the value was already in the set, so a player listed
        // twice fails here.
        EXPECT_TRUE(reserve.insert(r).second) << int(r);
    }
    for (int i = 0; i < ROTATION_SLOTS; ++i) {
        EXPECT_LT(t->rotation[i], TEAM_PLAYERS);
        EXPECT_FALSE(on_reserve_list(*t, t->rotation[i]));
    }
}

}  // namespace
}  // namespace vb
