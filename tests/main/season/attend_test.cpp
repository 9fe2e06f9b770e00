#include "main/season/attend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "main/engine/gamerec.h"

namespace vb {
namespace {

StadiumRecord park(std::int32_t capacity, int fill) {
    StadiumRecord s{};
    s.name.set("TEST PARK");
    s.capacity = capacity;
    s.attendance_rate = static_cast<u8>(fill);
    return s;
}

// Draws made by one call, from a known seed.
int draws_of(const StadiumRecord* p, u8 kind, std::uint32_t seed) {
    Random rng(seed);
    int draws = 0;
    rng.set_trace([&](std::uint32_t, std::uint32_t) { ++draws; });
    compute_attendance(rng, p, kind);
    return draws;
}

TEST(Attendance, UnknownParkGivesOneDrawBelow45000) {
    for (u8 kind : {GAME_REGULAR, GAME_POSTSEASON, GAME_ALL_STAR}) {
        for (std::uint32_t seed = 1; seed < 200; ++seed) {
            Random rng(seed);
            Random same(seed);
            const std::int32_t a = compute_attendance(rng, nullptr, kind);
            EXPECT_EQ(a, static_cast<std::int32_t>(same.random_below(45000)));
            EXPECT_EQ(rng.state(), same.state());
        }
    }
}

struct Bounds {
    const char* name;
    std::int32_t capacity;
    int fill;
    u8 kind;
    std::int32_t low;   // the least a figure can be
    std::int32_t high;  // the most
};

class AttendanceBounds : public ::testing::TestWithParam<Bounds> {};

// Regular games fill between half the usual fill and the capacity; play-off
// and all-star games between the usual fill and the capacity.
TEST_P(AttendanceBounds, StaysWithinTheParksRules) {
    const auto& c = GetParam();
    const StadiumRecord p = park(c.capacity, c.fill);
    std::int32_t least = c.high;
    std::int32_t most = c.low;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Random rng(seed);
        const std::int32_t a = compute_attendance(rng, &p, c.kind);
        EXPECT_GE(a, c.low) << seed;
        EXPECT_LE(a, c.high) << seed;
        least = std::min(least, a);
        most = std::max(most, a);
        // 45000, the slot, and one jitter at either end slot or two between.
        const int draws = draws_of(&p, c.kind, seed);
        EXPECT_GE(draws, 3);
        EXPECT_LE(draws, 4);
    }
    EXPECT_LT(least, most);  // a draw, not a fixed figure
}

INSTANTIATE_TEST_SUITE_P(Table, AttendanceBounds,
                         ::testing::Values(Bounds{"Regular", 40000, 60, GAME_REGULAR, 12000, 39999},
                                           Bounds{"RegularFullPark", 30000, 100, GAME_REGULAR, 15000, 29999},
                                           Bounds{"Exhibition", 40000, 60, GAME_EXHIBITION, 12000, 39999},
                                           Bounds{"Postseason", 40000, 50, GAME_POSTSEASON, 20000, 39999},
                                           Bounds{"AllStar", 56000, 70, GAME_ALL_STAR, 39200, 55999}),
                         [](const auto& info) { return std::string(info.param.name); });

// Above 76 percent a play-off game's middle figure lies past the capacity;
// the skewed draw then gives the middle figure itself, not a sell-out.
TEST(Attendance, FullPostseasonParkGivesTheMiddleFigure) {
    const StadiumRecord p = park(40000, 80);
    for (std::uint32_t seed = 1; seed < 50; ++seed) {
        Random rng(seed);
        EXPECT_EQ(compute_attendance(rng, &p, GAME_POSTSEASON), 41600);  // 32000 x 130 / 100
        EXPECT_EQ(draws_of(&p, GAME_POSTSEASON, seed), 1);
    }
}

// A figure equal to the capacity is a sell-out: the standing room is added.
// With the skewed draw it comes only from a park of no seats.
TEST(Attendance, SellOutAddsUpTo999) {
    const StadiumRecord p = park(0, 60);
    bool some_standing_room = false;
    for (std::uint32_t seed = 1; seed < 100; ++seed) {
        Random rng(seed);
        const std::int32_t a = compute_attendance(rng, &p, GAME_REGULAR);
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 999);
        some_standing_room = some_standing_room || a > 0;
        EXPECT_EQ(draws_of(&p, GAME_REGULAR, seed), 2);
    }
    EXPECT_TRUE(some_standing_room);
}

TEST(Attendance, DamagedCapacityCountsAsAParkNotLoaded) {
    const StadiumRecord p = park(-5, 60);
    Random rng(3);
    Random same(3);
    EXPECT_EQ(compute_attendance(rng, &p, GAME_REGULAR), static_cast<std::int32_t>(same.random_below(45000)));
}

TEST(Attendance, TheParkOfTheGameIsFoundByItsStem) {
    ProgramState state;
    auto game = std::make_unique<GameState>();
    std::memset(game.get(), 0, sizeof *game);
    game->kind = GAME_REGULAR;
    const int slot = stadium_index("harbor");
    ASSERT_NE(slot, 255);
    state.stadiums[slot] = std::make_unique<StadiumRecord>(park(50000, 90));

    const auto figure = [&](const char* stem, std::uint32_t seed) {
        game->stadium.set(stem);
        state.rng.seed(seed);
        return compute_attendance(state, *game);
    };
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        const std::int32_t a = figure("HARBOR", seed);
        EXPECT_GE(a, 22500);
        EXPECT_LT(a, 50000);
        EXPECT_LT(figure("nowhere", seed), 45000);
    }
    // A slot whose ballpark file was never read counts as not loaded.
    state.stadiums[slot]->name.set("");
    Random same(9);
    EXPECT_EQ(figure("harbor", 9), static_cast<std::int32_t>(same.random_below(45000)));

    state.stadiums[slot]->name.set("HARBOR PARK");
    state.rng.seed(17);
    Random expected_rng(17);
    const StadiumRecord copy = *state.stadiums[slot];
    store_attendance(state, *game);
    EXPECT_EQ(game->attendance, static_cast<std::uint32_t>(compute_attendance(expected_rng, &copy, GAME_REGULAR)));
}

}  // namespace
}  // namespace vb
