#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "generic/stats.h"
#include "main/engine/bullpen.h"
#include "main/engine/gamesetup.h"
#include "main/engine/lineup.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using enginetest::make_fixture_state;
using enginetest::new_game;
using enginetest::setup_fixture_game;

// The line-up of one side is whole: nine distinct batters who are marked
// used, every position once, and the pitcher batting in the pitcher's slot
// when there is no designated hitter.
void expect_whole_lineup(const GameState& g, int side, bool dh) {
    std::set<int> batters, positions;
    for (int s = 0; s < 9; ++s) {
        const u8 p = g.batting_order[side][s];
        ASSERT_LT(p, TEAM_PLAYERS) << "side " << side << " slot " << s;
        batters.insert(p);
        positions.insert(g.lineup_position[side][s]);
        EXPECT_EQ(g.used[side][p], 1);
        EXPECT_EQ(g.appearance[side][p], 0x10 + s);
        if (g.lineup_position[side][s] == LINEUP_PITCHER) {
            EXPECT_EQ(p, g.current_pitcher[side]);
        }
    }
    EXPECT_EQ(batters.size(), 9u);
    const std::set<int> expected = dh ? std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} : std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(positions, expected);
    const u8 pitcher = g.current_pitcher[side];
    ASSERT_LT(pitcher, TEAM_PLAYERS);
    EXPECT_EQ(g.starting_pitcher[side], pitcher);
    EXPECT_EQ(g.used[side][pitcher], 1);
    if (dh) {
        EXPECT_EQ(batters.count(pitcher), 0u);
    }
    int used = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) used += g.used[side][p];
    EXPECT_EQ(used, dh ? 10 : 9);
    for (int i = 0; i < GAME_BENCH_SLOTS; ++i) {
        const u8 b = g.bench[side][i];
        if (b != NO_PLAYER) {
            EXPECT_EQ(batters.count(b), 0u) << "bench " << i;
        }
    }
}

bool in_list_of(const u8 (&list)[GAME_BENCH_SLOTS], u8 p) {
    for (const u8 b : list) {
        if (b == p) return true;
    }
    return false;
}

TEST(GameSetup, LineupsWithAndWithoutDesignatedHitter) {
    for (const bool home_in_dh_league : {true, false}) {
        ProgramState ps;
        ps.rng.seed(7);
        make_fixture_state(ps);
        if (!home_in_dh_league) std::swap(ps.home_team, ps.visiting_team);
        const GameState& g = setup_fixture_game(ps, GAME_REGULAR);
        EXPECT_EQ(g.designated_hitter, home_in_dh_league ? 1 : 0);
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(home_in_dh_league ? "designated hitter" : "pitcher bats");
            expect_whole_lineup(g, side, home_in_dh_league);
        }
        EXPECT_EQ(g.home_in_league_b, home_in_dh_league ? 1 : 0);
        EXPECT_EQ(g.option_8243, 1);
        EXPECT_EQ(g.visitor_code, ps.visiting_team->team_code);
        EXPECT_EQ(g.home_stem.str(), ps.home_team->stem.str());
        EXPECT_EQ(g.universe.str(), "FIXTURE");
        EXPECT_EQ(g.stadium.str(), "FENWAY");
        EXPECT_EQ(g.batting_slot[0], NO_PLAYER);
        EXPECT_EQ(g.warming[1][1], NO_PLAYER);
        EXPECT_EQ(g.play_log[17][17].b[5], EMPTY_RUNNER);
    }
}

// The line-up's entries at the set-up take the order one above the highest
// already at their slot, also when the side's appearance bytes already hold
// players: the same bytes as the entries made one by one, in the same order,
// on a game of the same line-ups.
TEST(GameSetup, LineupEntriesTakeTheOrdersAlreadyAtTheirSlots) {
    for (const bool dh : {true, false}) {
        SCOPED_TRACE(dh ? "designated hitter" : "pitcher bats");
        const auto prepare = [&](ProgramState& state) {
            state.rng.seed(7);
            make_fixture_state(state);
            if (!dh) std::swap(state.home_team, state.visiting_team);
        };
        ProgramState clean;
        prepare(clean);
        const GameState& reference = setup_fixture_game(clean, GAME_REGULAR);

        // Players out of the line-ups are given entries at every slot 0..9
        // with orders 1..14.
        u8 filled[2][TEAM_PLAYERS] = {};
        std::uint32_t seed = 99;
        for (int side = 0; side < 2; ++side) {
            for (int p = 0; p < TEAM_PLAYERS; ++p) {
                if (reference.used[side][p]) continue;
                seed = seed * 1103515245u + 12345u;
                filled[side][p] = static_cast<u8>((seed >> 16) % 10 + 16 * (1 + (seed >> 24) % 14));
            }
        }
        ProgramState ps;
        prepare(ps);
        GameState& g = new_game(ps, GAME_REGULAR);
        std::memcpy(g.appearance, filled, sizeof filled);
        setup_game_park_and_options(ps);
        setup_game_teams(ps);

        auto expected = std::make_unique<GameState>(reference);
        std::memcpy(expected->appearance, filled, sizeof filled);
        for (int side = 0; side < 2; ++side) {
            for (int slot = 0; slot < 9; ++slot) {
                const u8 p = reference.batting_order[side][slot];
                if (p < TEAM_PLAYERS) record_player_in_game(*expected, side, p, slot, 255, false);
            }
            record_player_in_game(*expected, side, reference.current_pitcher[side], 255, LINEUP_PITCHER, false);
            for (int p = 0; p < TEAM_PLAYERS; ++p) {
                EXPECT_EQ(g.appearance[side][p], expected->appearance[side][p]) << "side " << side << " player " << p;
                EXPECT_EQ(g.position_played[side][p], expected->position_played[side][p]);
            }
        }
    }
}

TEST(GameSetup, ExhibitionClearsEveryCondition) {
    ProgramState ps;
    make_fixture_state(ps);
    for (TeamRecord* t : {ps.home_team.get(), ps.visiting_team.get()}) {
        for (auto& block : t->block) {
            for (int p = 0; p < TEAM_PLAYERS; p += 3) block.player[p].condition = static_cast<u8>(5 + p);
        }
    }
    setup_fixture_game(ps, GAME_EXHIBITION);
    for (TeamRecord* t : {ps.home_team.get(), ps.visiting_team.get()}) {
        for (const auto& block : t->block) {
            for (const auto& p : block.player) ASSERT_EQ(p.condition, 0);
        }
    }
    EXPECT_EQ(ps.game->designated_hitter, ps.system->designated_hitter);
}

// The whole record after a set-up with a fixed seed. The golden value changes
// only when the set-up, the fixtures or the order of draws is changed on
// purpose; then the new value is written here.
TEST(GameSetup, FixedSeedGivesGoldenGameImage) {
    const auto run = [](std::uint32_t seed) {
        ProgramState ps;
        make_fixture_state(ps);
        ps.rng.seed(seed);
        setup_fixture_game(ps, GAME_REGULAR, 1);
        return std::make_pair(enginetest::record_hash(*ps.game), ps.rng.state());
    };
    const auto first = run(12345);
    EXPECT_EQ(first, run(12345));
    EXPECT_EQ(first.first, 0xb4e1c61be1c2ac4cull) << std::hex << first.first;
}

TEST(GameSetup, SystemOptionsCopied) {
    ProgramState ps;
    make_fixture_state(ps);
    SystemRecord& s = *ps.system;
    s.game_option_22 = 4;
    s.game_option_11 = 5;
    s.game_option_13 = 6;
    s.game_option_21 = 8;
    s.game_option_101 = 9;
    s.manager_level[1] = 2;
    s.designated_hitter = 1;
    const struct {
        u8 kind;
        u8 o8242, o8243, o8245, dh;
    } cases[] = {
        {GAME_REGULAR, 0, 1, 0, 1},
        {GAME_POSTSEASON, 0, 1, 0, 1},
        {GAME_EXHIBITION, 4, 5, 6, 1},
        {GAME_ALL_STAR, 4, 5, 6, 0},  // 1990: bit 0 of the season year
    };
    for (const auto& c : cases) {
        const GameState& g = setup_fixture_game(ps, c.kind);
        EXPECT_EQ(g.option_8242, c.o8242) << int(c.kind);
        EXPECT_EQ(g.option_8243, c.o8243) << int(c.kind);
        EXPECT_EQ(g.option_8245, c.o8245) << int(c.kind);
        EXPECT_EQ(g.designated_hitter, c.dh) << int(c.kind);
        EXPECT_EQ(g.innings_minus_one, 8);
        EXPECT_EQ(g.option_8256, 9);
        EXPECT_EQ(g.manager_level[1], 2);
        EXPECT_EQ(g.option_8247, 0);
    }
}

// Bytes of the record that no rule names are carried through the set-up as
// they were.
TEST(GameSetup, UnnamedBytesAreLeftAsTheyWere) {
    ProgramState ps;
    make_fixture_state(ps);
    GameState& g = allocate_game_state(ps, 6, 0);
    g.visitor_code = ps.visiting_team->team_code;
    g.home_code = ps.home_team->team_code;
    select_game_team_buffers(ps);
    const std::pair<std::size_t, std::size_t> unnamed[] = {
        {8014, 8022}, {8113, 8127}, {8231, 8233}, {8234, 8235}, {8263, sizeof(GameState)}};
    u8* b = bytes_of(g);
    for (const auto& [from, to] : unnamed) {
        for (std::size_t i = from; i < to; ++i) b[i] = static_cast<u8>(i * 7 + 3);
    }
    setup_game_park_and_options(ps);
    setup_game_teams(ps);
    for (const auto& [from, to] : unnamed) {
        for (std::size_t i = from; i < to; ++i) ASSERT_EQ(b[i], static_cast<u8>(i * 7 + 3)) << "byte " << i;
    }
}

// The home team of the second league marks the game as the second league's,
// except in the final between the pennant winners.
TEST(GameSetup, LeagueByteOfTheFinal) {
    const struct {
        u8 kind, pennant, opponent, league_b;
    } cases[] = {
        {GAME_REGULAR, NO_TEAM, NO_TEAM, 1},
        {GAME_REGULAR, 0x02, 0x21, 1},
        {GAME_POSTSEASON, 0x02, NO_TEAM, 1},
        {GAME_POSTSEASON, 0x02, 0x21, 0},
    };
    for (const auto& c : cases) {
        ProgramState ps;
        make_fixture_state(ps);
        ps.universe->league[0].postseason[POST_PENNANT] = c.pennant;
        ps.universe->league[0].postseason[POST_FINAL_OPPONENT] = c.opponent;
        EXPECT_EQ(setup_fixture_game(ps, c.kind).home_in_league_b, c.league_b) << int(c.kind) << " " << int(c.opponent);
    }
}

// A game record with empty staff lists, for the starting pitcher cases.
struct StarterFixture {
    ProgramState ps;
    TeamRecord& team;
    GameState& g;
    StarterFixture() : team(*ps.home_team), g(allocate_game_state(ps, 6, 0)) {
        make_fixture_state(ps);
        g.kind = GAME_REGULAR;
        std::memset(g.starters, NO_PLAYER, sizeof g.starters);
        std::memset(g.relievers, NO_PLAYER, sizeof g.relievers);
        std::memset(g.second_relievers, NO_PLAYER, sizeof g.second_relievers);
        std::memset(g.current_pitcher, NO_PLAYER, sizeof g.current_pitcher);
    }
    void condition(int p, u8 c) { team.block[BLOCK_IN_FORCE].player[p].condition = c; }
};

TEST(GameSetup, StartingPitcherCases) {
    // Pitchers of the fixture are players 14..24.
    struct Case {
        const char* what;
        std::array<int, 10> starters;  // -1 empty
        std::array<int, 10> starter_conditions;
        int reliever, reliever_condition;
        int second_reliever, second_condition;
        int pointer;
        int chosen;  // -1: none
        int pointer_after;
        std::array<int, 3> hurt = {-1, -1, -1};  // unlisted pitchers injured for the case
    };
    constexpr std::array<int, 10> FIVE = {14, 15, 16, 17, 18, -1, -1, -1, -1, -1};
    constexpr std::array<int, 10> NONE = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const Case cases[] = {
        {"rested starter at the pointer", FIVE, {0, 0, 0, 0, 0}, 20, 0, 21, 0, 2, 16, 3},
        {"injured starters are passed", FIVE, {0, 0, 5, 0, 0}, 20, 0, 21, 0, 2, 17, 4},
        {"the pointer wraps over ten places", FIVE, {0, 0, 0, 0, 0}, 20, 0, 21, 0, 7, 14, 1},
        {"a pointer of 255 is taken within the places", FIVE, {0, 0, 0, 0, 0}, 20, 0, 21, 0, 255, 14, 1},
        {"one day from rest before a rested reliever", FIVE, {130, 131, 129, 130, 140}, 20, 0, 21, 0, 0, 16, 3},
        {"a rested reliever before tired starters", FIVE, {130, 131, 132, 130, 140}, 20, 0, 21, 0, 1, 20, 1},
        {"a tired starter from the pointer", FIVE, {130, 131, 132, 130, 140}, 20, 135, 21, 0, 3, 17, 4},
        {"a tired reliever", FIVE, {5, 6, 7, 8, 9}, 20, 135, 21, 0, 3, 20, 3},
        {"the second relief list", NONE, {}, 20, 5, 21, 0, 0, 21, 0},
        {"starter slot 0 when all are hurt", FIVE, {5, 6, 7, 8, 9}, 20, 5, 21, 5, 4, 14, 4},
        {"an empty rotation falls back to a named pitcher", NONE, {}, -1, 0, -1, 0, 6, 14, 6},
        {"the fallback takes a fit pitcher before a hurt one", NONE, {}, -1, 0, -1, 0, 6, 16, 6, {14, 15, -1}},
    };
    for (const auto& c : cases) {
        StarterFixture f;
        for (int i = 0; i < 10; ++i) {
            f.g.starters[1][i] = c.starters[i] < 0 ? NO_PLAYER : static_cast<u8>(c.starters[i]);
            if (c.starters[i] >= 0) f.condition(c.starters[i], static_cast<u8>(c.starter_conditions[i]));
        }
        if (c.reliever >= 0) {
            f.g.relievers[1][0] = static_cast<u8>(c.reliever);
            f.condition(c.reliever, static_cast<u8>(c.reliever_condition));
        }
        if (c.second_reliever >= 0) {
            f.g.second_relievers[1][0] = static_cast<u8>(c.second_reliever);
            f.condition(c.second_reliever, static_cast<u8>(c.second_condition));
        }
        for (const int p : c.hurt) {
            if (p >= 0) f.condition(p, 9);
        }
        f.team.next_starter = static_cast<u8>(c.pointer);
        const u8 chosen = choose_starting_pitcher(f.ps, f.team, 1);
        EXPECT_EQ(chosen, c.chosen) << c.what;
        EXPECT_EQ(f.g.current_pitcher[1], c.chosen) << c.what;
        EXPECT_EQ(f.g.starting_pitcher[1], c.chosen) << c.what;
        EXPECT_EQ(f.g.used[1][c.chosen], 1) << c.what;
        EXPECT_EQ(f.team.next_starter, c.pointer_after % 256) << c.what;
        EXPECT_EQ(f.g.pitch_allowance[1], pitch_allowance(f.team.block[BLOCK_IN_FORCE].player[c.chosen], true))
            << c.what;
    }
}

TEST(GameSetup, TeamWithoutPitchersStartsNobody) {
    StarterFixture f;
    for (int p = 14; p < TEAM_PLAYERS; ++p) f.team.block[BLOCK_HISTORICAL].player[p].last_name.set("");
    f.team.next_starter = 3;
    EXPECT_EQ(choose_starting_pitcher(f.ps, f.team, 1), NO_PLAYER);
    EXPECT_EQ(f.g.current_pitcher[1], NO_PLAYER);
    EXPECT_EQ(f.g.starting_pitcher[1], NO_PLAYER);
    for (int p = 0; p < TEAM_PLAYERS; ++p) EXPECT_EQ(f.g.used[1][p], 0);
    EXPECT_EQ(f.team.next_starter, 3);
}

TEST(GameSetup, OverusedStarterGivesWayToBetterReliever) {
    StarterFixture f;
    f.g.starters[1][0] = 14;
    f.g.relievers[1][0] = 20;
    f.g.relievers[1][1] = 21;
    f.team.next_starter = 0;
    auto& rated = f.team.block[BLOCK_IN_FORCE].player;
    rated[21].endurance = 12;  // ranks above the starter
    rated[20].endurance = 1;   // ranks below him
    ASSERT_GT(pitcher_rank_key(rated[21], 2), pitcher_rank_key(rated[14], 2));
    ASSERT_LT(pitcher_rank_key(rated[20], 2), pitcher_rank_key(rated[14], 2));
    f.team.block[BLOCK_SIMULATED].player[14].batters_faced[1] = 2000;
    EXPECT_EQ(choose_starting_pitcher(f.ps, f.team, 1), 21);
    EXPECT_EQ(f.g.relievers[1][0], 20);
    EXPECT_EQ(f.g.relievers[1][1], 14);
    EXPECT_EQ(f.g.used[1][14], 0);
}

TEST(GameSetup, PitchAllowance) {
    const struct {
        int endurance, condition, year;
        bool starter;
        int allowance;
    } cases[] = {
        {1, 0, 1990, true, 35},   // a starter counts at least 2
        {1, 0, 1990, false, 25},
        {7, 0, 1990, true, 100},
        {12, 0, 1990, true, 130},  // above 10 reads 10
        {7, 130, 1990, true, 80},  // tired by 2
        {7, 0, 1885, true, 185},
        {7, 0, 1900, true, 130},
        {7, 0, 1930, true, 120},
        {1, 140, 1990, false, 25},  // at least 1
    };
    for (const auto& c : cases) {
        PlayerRecord p{};
        p.endurance = static_cast<std::uint32_t>(c.endurance);
        p.condition = static_cast<u8>(c.condition);
        p.season_year = static_cast<std::uint32_t>(c.year);
        EXPECT_EQ(pitch_allowance(p, c.starter), c.allowance) << c.endurance << " " << c.condition << " " << c.year;
    }
}

TEST(GameSetup, RestDrawsStopAtTheRosterFloor) {
    ProgramState ps;
    make_fixture_state(ps);
    TeamRecord& t = *ps.visiting_team;
    // Every player far ahead of his share: each draw gives rest for sure.
    for (int p = 0; p < 25; ++p) {
        auto& s = t.block[BLOCK_SIMULATED].player[p];
        s.at_bats[0] = 3000;
        s.batters_faced[0] = 9000;
    }
    allocate_game_state(ps, 6, 0);
    ps.game->kind = GAME_REGULAR;
    draw_pregame_injuries(ps, t);
    int fit_batters = 0, usable_pitchers = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        const u8 c = t.block[BLOCK_IN_FORCE].player[p].condition;
        if (p < 14) {
            fit_batters += c == 0;
            if (c != 0) {
                EXPECT_TRUE(c >= 2 && c <= 14) << p;
            }
        } else if (p < 25) {
            usable_pitchers += is_usable_pitcher(t, p);
        }
    }
    EXPECT_EQ(fit_batters, 12);
    EXPECT_EQ(usable_pitchers, 8);

    // Without the injuries option nothing is drawn.
    ProgramState quiet;
    make_fixture_state(quiet);
    quiet.system->game_option_12 = 0;
    quiet.visiting_team->block[BLOCK_SIMULATED].player[0].at_bats[0] = 3000;
    allocate_game_state(quiet, 6, 0);
    const std::uint32_t before = quiet.rng.state();
    draw_pregame_injuries(quiet, *quiet.visiting_team);
    EXPECT_EQ(quiet.rng.state(), before);
    EXPECT_EQ(quiet.visiting_team->block[BLOCK_IN_FORCE].player[0].condition, 0);
}

// A pace whose steps run past 32 bits is still taken whole: a batter 2^17
// plate appearances into the season after 95 days of a 32768-day season is
// 2^32 per hundred ahead of his share, and rests for sure.
TEST(GameSetup, RestDrawPaceBeyondThirtyTwoBits) {
    ProgramState ps;
    make_fixture_state(ps);
    UniverseRecord& u = *ps.universe;
    u.opening_day = 1;
    u.current_day = 96;  // 100 days of pace with the five added
    u.last_regular_day = 1 + 32768;
    TeamRecord& t = *ps.visiting_team;
    PlayerRecord& rated = t.block[BLOCK_IN_FORCE].player[0];
    rated.at_bats[0] = rated.at_bats[1] = 0;
    rated.walks[0] = rated.walks[1] = 0;
    rated.sacrifices = 0;
    rated.hit_by_pitch = 0;  // an allowance of 1
    PlayerRecord& season = t.block[BLOCK_SIMULATED].player[0];
    season.at_bats[0] = season.at_bats[1] = 65535;
    season.walks[0] = season.walks[1] = 1;
    season.sacrifices = 0;
    season.hit_by_pitch = 0;
    ASSERT_EQ(plate_appearances(season, 2), 1u << 17);
    ASSERT_EQ(t.block[BLOCK_IN_FORCE].player[0].condition, 0);
    allocate_game_state(ps, 6, 0);
    ps.game->kind = GAME_REGULAR;
    draw_pregame_injuries(ps, t);
    const u8 c = t.block[BLOCK_IN_FORCE].player[0].condition;
    EXPECT_TRUE(c >= 2 && c <= 14) << static_cast<int>(c);
}

TEST(GameSetup, RestDays) {
    const struct {
        int d, days;
    } cases[] = {{1, 2},  {25, 2}, {26, 2},  {35, 3},  {40, 3},  {41, 4},  {47, 5},
                 {66, 7}, {67, 8}, {68, 9},  {79, 14}, {80, 14}, {81, 14}, {100, 14}};
    for (const auto& c : cases) EXPECT_EQ(rest_days(c.d), c.days) << c.d;
}

TEST(GameSetup, InjuredRegularReplacedFromTheBench) {
    ProgramState ps;
    make_fixture_state(ps);
    TeamRecord& t = *ps.visiting_team;
    GameState& g = allocate_game_state(ps, 6, 0);
    std::memset(g.bench, NO_PLAYER, sizeof g.bench);
    auto& rated = t.block[BLOCK_IN_FORCE].player;
    // Player 8 is a natural catcher; player 10 a much better hitter whose
    // second position covers catcher; player 11 a better hitter elsewhere.
    rated[8].position = POS_C;
    rated[10].position = POS_CF;
    rated[10].second_position = 13;  // catcher or outfield
    rated[11].position = POS_1B;
    rated[11].second_position = POS_1B;
    for (int p : {8, 10, 11}) {
        rated[p].at_bats[0] = 200;
        rated[p].at_bats[1] = 300;
        rated[p].walks[0] = rated[p].walks[1] = 0;
        rated[p].doubles[0] = rated[p].doubles[1] = 0;
        rated[p].triples[0] = rated[p].triples[1] = 0;
        rated[p].home_runs[0] = rated[p].home_runs[1] = 0;
        rated[p].hit_by_pitch = 0;
    }
    rated[8].hits[0] = 50;
    rated[8].hits[1] = 50;  // .200: 400 a score of 4000
    rated[10].hits[0] = 80;
    rated[10].hits[1] = 70;  // .300: 600 x 5 = 3000
    rated[11].hits[0] = 150;
    rated[11].hits[1] = 250;  // 1600 x 1
    g.bench[0][0] = 11;
    g.bench[0][1] = 10;
    g.bench[0][2] = 8;
    EXPECT_EQ(choose_bench_substitute(ps, POS_C, t, 0), 8);
    rated[10].hits[1] = 225;  // .610: 1220 x 5 beats 4000
    EXPECT_EQ(choose_bench_substitute(ps, POS_C, t, 0), 10);
    g.used[0][10] = 1;
    EXPECT_EQ(choose_bench_substitute(ps, POS_C, t, 0), 8);
    rated[8].condition = 3;
    EXPECT_EQ(choose_bench_substitute(ps, POS_C, t, 0), 11);
    rated[11].condition = 129;
    EXPECT_EQ(choose_bench_substitute(ps, POS_C, t, 0), NO_PLAYER);
}

TEST(GameSetup, MissingRegularGetsSubstituteInTheGame) {
    ProgramState ps;
    make_fixture_state(ps);
    TeamRecord& t = *ps.visiting_team;
    // Every home pitcher throws right-handed; the home league plays with the
    // designated hitter.
    for (auto& block : ps.home_team->block) {
        for (int p = 14; p < 25; ++p) block.player[p].hands_speed |= 1 << 3;
    }
    const int arm = 1;
    const int dh = 1;
    const u8 regular = t.batting_order[dh][arm][0];
    t.block[BLOCK_IN_FORCE].player[regular].condition = 12;
    // A slot left empty in the depth chart is filled too.
    t.batting_order[dh][arm][1] = NO_PLAYER;
    const GameState& g = setup_fixture_game(ps, GAME_REGULAR);
    EXPECT_NE(g.batting_order[0][0], regular);
    EXPECT_NE(g.batting_order[0][1], NO_PLAYER);
    EXPECT_EQ(g.used[0][regular], 0);
    for (int side = 0; side < 2; ++side) expect_whole_lineup(g, side, true);
}

// A regular ahead of his share of plate appearances sits for a better bench
// hitter at his position in league games; the "1994" universe allows 139 per
// cent of the share.
TEST(GameSetup, BattingOveruseSwaps) {
    const struct {
        const char* universe;
        int percent;  // season plate appearances in per cent of his line's
        u8 kind;
        bool swapped;
    } cases[] = {
        {"FIXTURE LEAGUE", 120, GAME_REGULAR, true},
        {"FIXTURE LEAGUE", 120, GAME_POSTSEASON, true},
        {"FIXTURE LEAGUE", 90, GAME_REGULAR, false},
        {"FIXTURE LEAGUE", 120, GAME_EXHIBITION, false},
        {"1994 STRIKE", 120, GAME_REGULAR, false},
        {"1994 STRIKE", 150, GAME_REGULAR, true},
    };
    for (const auto& c : cases) {
        ProgramState ps;
        make_fixture_state(ps);
        ps.universe->display_name.set(c.universe);
        ps.system->game_option_12 = 0;  // no rest draws
        for (auto& block : ps.home_team->block) {
            for (int p = 14; p < 25; ++p) block.player[p].hands_speed |= 1 << 3;
        }
        TeamRecord& t = *ps.visiting_team;
        auto& rated = t.block[BLOCK_IN_FORCE].player;
        const u8 regular = t.batting_order[1][1][3];
        const u8 better = t.bench[1][1][0];
        ASSERT_LT(better, TEAM_PLAYERS);
        for (const u8 b : t.bench[1][1]) {
            if (b < TEAM_PLAYERS) rated[b].hits[0] = rated[b].hits[1] = 0;
        }
        rated[better].position = rated[regular].position;
        rated[better].hits[0] = rated[better].at_bats[0];
        rated[better].hits[1] = rated[better].at_bats[1];
        auto& season = t.block[BLOCK_SIMULATED].player[regular];
        season.at_bats[1] = static_cast<std::uint32_t>(plate_appearances(rated[regular], 2) * c.percent / 100);
        const GameState& g = setup_fixture_game(ps, c.kind);
        SCOPED_TRACE(std::string(c.universe) + " " + std::to_string(c.percent) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(g.batting_order[0][3], c.swapped ? better : regular);
        EXPECT_EQ(in_list_of(g.bench[0], regular), c.swapped);
        EXPECT_EQ(g.used[0][better], c.swapped ? 1 : 0);
        EXPECT_EQ(g.used[0][regular], c.swapped ? 0 : 1);
    }
}

TEST(GameSetup, PitchersPlaceIsNeverGivenToABenchHitter) {
    ProgramState ps;
    make_fixture_state(ps);
    std::swap(ps.home_team, ps.visiting_team);  // a home team without the designated hitter
    ps.system->game_option_12 = 0;
    for (TeamRecord* t : {ps.home_team.get(), ps.visiting_team.get()}) {
        for (int p = 14; p < 25; ++p) t->block[BLOCK_SIMULATED].player[p].at_bats[1] = 50;
        for (int arm = 0; arm < 2; ++arm) {
            const u8 b = t->bench[0][arm][0];
            ASSERT_LT(b, TEAM_PLAYERS);
            t->block[BLOCK_IN_FORCE].player[b].second_position = POS_P;
        }
    }
    const GameState& g = setup_fixture_game(ps, GAME_REGULAR);
    for (int side = 0; side < 2; ++side) expect_whole_lineup(g, side, false);
}

TEST(GameSetup, DrawsComeParkThenVisitorThenHome) {
    ProgramState ps;
    make_fixture_state(ps);
    // The home team's first batter is far ahead of his share: his rest draw
    // hits for sure and draws its days (a draw below 100) at once.
    ps.home_team->block[BLOCK_SIMULATED].player[0].at_bats[1] = 3000;
    std::vector<std::uint32_t> draws;
    ps.rng.set_trace([&](std::uint32_t, std::uint32_t n) { draws.push_back(n); });
    setup_fixture_game(ps, GAME_REGULAR);
    // The park without a ballpark record: four draws below 21. The visitor:
    // 14 batters and 11 pitchers, each one draw below 1000 that never hits.
    ASSERT_GE(draws.size(), 4u + 25u + 2u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(draws[static_cast<std::size_t>(i)], 21u) << i;
    for (int i = 4; i < 29; ++i) EXPECT_EQ(draws[static_cast<std::size_t>(i)], 1000u) << i;
    EXPECT_EQ(draws[29], 1000u);
    EXPECT_EQ(draws[30], 100u);
    const u8 rest = ps.home_team->block[BLOCK_IN_FORCE].player[0].condition;
    EXPECT_GE(rest, 2);
    EXPECT_LE(rest, 14);
}

// A depth-chart place that names nobody, with nobody on the bench, takes the
// best player of the rest of the team; only a team short of players leaves a
// place empty, and no byte then names player 255.
TEST(GameSetup, EmptyPlaceFilledFromTheRestOfTheTeam) {
    ProgramState ps;
    make_fixture_state(ps);
    TeamRecord& t = *ps.visiting_team;
    std::memset(t.bench, NO_PLAYER, sizeof t.bench);
    for (int dh = 0; dh < 2; ++dh) {
        for (int arm = 0; arm < 2; ++arm) t.batting_order[dh][arm][2] = NO_PLAYER;
    }
    const GameState& g = setup_fixture_game(ps, GAME_REGULAR);
    for (int side = 0; side < 2; ++side) expect_whole_lineup(g, side, true);
    for (const u8 b : g.bench[0]) EXPECT_EQ(b, NO_PLAYER);
    const u8 filled = g.batting_order[0][2];
    EXPECT_NE(t.block[BLOCK_IN_FORCE].player[filled].position, POS_P);

    // Seven position players for nine places with the designated hitter:
    // two places stay empty and nobody is recorded for them.
    ProgramState short_team;
    make_fixture_state(short_team);
    TeamRecord& s = *short_team.visiting_team;
    for (int p = 7; p < 14; ++p) {
        for (auto& block : s.block) block.player[p].last_name.set("");
    }
    set_computer_lineup(*short_team.universe, s);
    const GameState& h = setup_fixture_game(short_team, GAME_REGULAR);
    int empty = 0;
    std::set<int> batters;
    for (int slot = 0; slot < 9; ++slot) {
        const u8 p = h.batting_order[0][slot];
        if (p == NO_PLAYER) {
            ++empty;
            continue;
        }
        ASSERT_LT(p, TEAM_PLAYERS);
        EXPECT_TRUE(batters.insert(p).second);
        EXPECT_EQ(h.used[0][p], 1);
    }
    EXPECT_EQ(empty, 2);
    int used = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) used += h.used[0][p];
    EXPECT_EQ(used, 8);  // seven batters and the pitcher
    expect_whole_lineup(h, 1, true);
}

}  // namespace
}  // namespace vb
