/*
 * Checks the ballpark geometry helpers and the conditions drawn for a game: wind, humidity,
 * temperature, fences, park value and surface. The drawing tests seed the program's generator, run
 * the set-up, then repeat the draws on a second generator with the same seed. Equal values and an
 * equal final state show that the draws were made in the same order and number, so adding or
 * moving a draw in the engine breaks them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "generic/utility.h"
#include "main/engine/gamerec.h"
#include "main/engine/gamesetup.h"
#include "main/engine/park.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

// The root is rounded to the nearest whole number, not down: 6 has root 2.45 and gives 2, 7 has
// 2.65 and gives 3. The largest input gives 65536, which no longer fits in 16 bits.
TEST(Park, IntegerSquareRoot) {
    const struct {
        std::uint32_t n, root;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {6, 2}, {7, 3}, {12, 3}, {13, 4}, {0xFFFFFFFFu, 65536}};
    for (const auto& c : cases) EXPECT_EQ(integer_sqrt(c.n), c.root) << c.n;
    EXPECT_EQ(int_distance(3, -4), 5);
    // 128 squared twice is 32768, whose root is 181.02.
    EXPECT_EQ(int_distance(-128, -128), 181);
    EXPECT_EQ(int_abs(-7), 7);
}

// Octants count clockwise from positive y: 0 there, 2 at positive x, 4 and 6 opposite, and 8 for
// no direction at all. The diagonal sectors are wide: (1,3) already belongs to 1, while (1,4)
// still belongs to 0.
TEST(Park, DirectionOctant) {
    const struct {
        int x, y, octant;
    } cases[] = {
        {1, 3, 1},   {0, 5, 0},   {0, 0, 8},   {5, 0, 2},     {-5, 0, 6},      {0, -5, 4},   {1, -3, 3},
        {-1, 3, 7},  {-1, -3, 5}, {1, 4, 0},   {4, 1, 2},     {-128, -128, 5}, {127, 0, 2},  {-4, -1, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(direction_octant(static_cast<std::int8_t>(c.x), static_cast<std::int8_t>(c.y)), c.octant)
            << c.x << "," << c.y;
    }
}

// A game record in the home team's ballpark, with a ballpark record in the
// first slot of the stadium table (the code "FENWAY").
struct ParkFixture {
    // Declared before g, which refers to the game record allocated in it; members are initialised
    // in this order.
    ProgramState ps;
    GameState& g;
    StadiumRecord* park = nullptr;
    explicit ParkFixture(bool with_park, std::uint16_t day = 61) : g(allocate_game_state(ps, 6, 0)) {
        ps.universe = enginetest::make_fixture_universe();
        g.day = day;  // June 1: month 5
        g.stadium.set("FENWAY");
        if (with_park) {
            ps.stadiums[0] = std::make_unique<StadiumRecord>();
            park = ps.stadiums[0].get();
            std::memset(park, 0, sizeof *park);
            const int fences[5] = {315, 379, 420, 380, 302};
            for (int i = 0; i < 5; ++i) park->fences[i] = static_cast<std::uint32_t>(fences[i]);
            // Stored as the byte 250, so the engine must read it back as a signed value to get -6.
            park->wind1 = static_cast<u8>(-6);
            park->wind2 = 12;
            for (int m = 0; m < 12; ++m) {
                // Each month gets its own value, so reading the wrong month shows.
                park->weather1[m] = static_cast<u8>(50 + m);
                park->weather2[m] = static_cast<std::uint32_t>(60 + m);
            }
            park->park_value1 = 104;
            park->park_value2 = 2;
        }
    }
};

TEST(Park, DomeDrawsNothing) {
    ParkFixture f(true);
    f.park->dome = 1;
    // 0x341 is 833, more than a byte holds; its low byte 0x41 is the 65 expected below.
    f.park->weather2[5] = 0x341;
    f.ps.rng.seed(99);
    set_park_conditions(f.ps);
    EXPECT_EQ(f.ps.rng.state(), 99u);
    EXPECT_EQ(game_wind1(f.g), 0);
    EXPECT_EQ(game_wind2(f.g), 0);
    EXPECT_EQ(f.g.temperature, 55);  // June's value
    EXPECT_EQ(f.g.humidity, 65);     // the low byte of June's second value
    EXPECT_EQ(f.g.park_value, 104);
    EXPECT_EQ(f.g.surface, 2);
    EXPECT_EQ(f.ps.park_fences, (std::array<int, 5>{315, 379, 420, 380, 302}));
}

TEST(Park, OpenParkDrawsInOrder) {
    for (const u8 night : {u8{0}, u8{1}}) {
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            ParkFixture f(true);
            f.g.night = night;
            f.ps.rng.seed(seed);
            set_park_conditions(f.ps);

            Random replay(seed);
            // The calls must stay in this order, first wind, second wind, humidity, temperature,
            // because each one advances the generator for the next.
            const int w1 = random_skewed(replay, -16, -6, 4, 9, 9);
            const int w2 = random_skewed(replay, 2, 12, 22, 9, 9);
            const int h = night ? random_skewed(replay, 50, 65, 75, 8, 10) : random_skewed(replay, 55, 65, 85, 12, 8);
            const int t = night ? random_skewed(replay, 45, 55, 70, 15, 7) : random_skewed(replay, 50, 55, 80, 19, 5);
            ASSERT_EQ(game_wind1(f.g), w1) << seed;
            ASSERT_EQ(game_wind2(f.g), w2) << seed;
            ASSERT_EQ(f.g.humidity, h) << seed;
            ASSERT_EQ(f.g.temperature, t) << seed;
            ASSERT_EQ(f.ps.rng.state(), replay.state()) << seed;

            // The replay uses random_skewed too, so only these fixed bounds test the range of that
            // function itself.
            EXPECT_GE(game_wind1(f.g), -16);
            EXPECT_LE(game_wind1(f.g), 4);
            EXPECT_GE(game_wind2(f.g), 2);
            EXPECT_LE(game_wind2(f.g), 22);
            EXPECT_GE(f.g.humidity, night ? 50 : 55);
            EXPECT_LE(f.g.humidity, night ? 75 : 85);
            EXPECT_GE(f.g.temperature, night ? 45 : 50);
            EXPECT_LE(f.g.temperature, night ? 70 : 80);
        }
    }
}

TEST(Park, UnknownParkPlaysWithDefaults) {
    for (const bool listed_but_not_loaded : {false, true}) {
        for (std::uint32_t seed = 0; seed < 20; ++seed) {
            ParkFixture f(false);
            if (!listed_but_not_loaded) f.g.stadium.set("NOWHERE");
            // Filled with other numbers first, so the default fences have to be really written.
            f.ps.park_fences = {1, 2, 3, 4, 5};
            f.ps.rng.seed(seed);
            set_park_conditions(f.ps);
            Random replay(seed);
            // Humidity and temperature come before the winds here, unlike in a loaded park. A draw
            // of 0 to 20 gives 60 to 80 for these two and -10 to 10 for the winds.
            EXPECT_EQ(f.g.humidity, 80 - static_cast<int>(replay.random_below(21)));
            EXPECT_EQ(f.g.temperature, 80 - static_cast<int>(replay.random_below(21)));
            EXPECT_EQ(game_wind1(f.g), 10 - static_cast<int>(replay.random_below(21)));
            EXPECT_EQ(game_wind2(f.g), 10 - static_cast<int>(replay.random_below(21)));
            EXPECT_EQ(f.ps.rng.state(), replay.state());
            EXPECT_EQ(f.g.park_value, 100);
            EXPECT_EQ(f.g.surface, 0);
            EXPECT_EQ(f.ps.park_fences, (std::array<int, 5>{330, 370, 410, 370, 330}));
        }
    }
}

TEST(Park, GameSetUpDrawsTheParkFirst) {
    ProgramState ps;
    enginetest::make_fixture_state(ps);
    ps.system->game_option_12 = 0;  // no rest draws: the park's four draws are all
    ps.rng.seed(5);
    const GameState& g = enginetest::setup_fixture_game(ps, GAME_REGULAR);
    Random replay(5);
    EXPECT_EQ(g.humidity, 80 - static_cast<int>(replay.random_below(21)));
    EXPECT_EQ(g.temperature, 80 - static_cast<int>(replay.random_below(21)));
    // The two wind draws are made only to bring the replay to the same state.
    replay.random_below(21);
    replay.random_below(21);
    EXPECT_EQ(ps.rng.state(), replay.state());
}

}  // namespace
}  // namespace vb
