// The engine's kept counts and remembered pitch-outcome values change no
// game: the same seeded games played with them and the long way give the
// same game records, teams, universe and generator state, byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "main/engine/simgame.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using enginetest::SimWorld;

template <typename T>
bool same_bytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(EngineShortcuts, AThousandGamesMatchTheLongWayByteForByte) {
    SimWorld with;
    SimWorld without;
    without.ps.engine_caches = false;
    ASSERT_TRUE(with.ps.engine_caches);
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        for (SimWorld* w : {&with, &without}) {
            // The teams carry their conditions and statistics from game to
            // game for runs of 25, so rest draws, tired and injured players
            // and changed counts come into play; the day walks through every
            // month bucket, every third game is at night, every fifth without
            // injuries, every seventh an exhibition.
            if (seed % 25 == 1) w->reset();
            w->ps.system->game_option_12 = seed % 5 == 0 ? 0 : 1;
            w->ps.universe->current_day = static_cast<std::uint16_t>(1 + (seed * 37) % 200);
            w->new_game(seed % 7 == 0 ? GAME_EXHIBITION : GAME_REGULAR, seed % 3 == 0 ? 1 : 0);
            w->ps.rng.seed(seed);
            simulate_game(w->ps);
        }
        ASSERT_TRUE(same_bytes(*with.ps.game, *without.ps.game)) << "game record, seed " << seed;
        ASSERT_TRUE(same_bytes(*with.ps.visiting_team, *without.ps.visiting_team)) << "visitor, seed " << seed;
        ASSERT_TRUE(same_bytes(*with.ps.home_team, *without.ps.home_team)) << "home team, seed " << seed;
        ASSERT_TRUE(same_bytes(*with.ps.universe, *without.ps.universe)) << "universe, seed " << seed;
        ASSERT_EQ(with.ps.rng.random_below(30000), without.ps.rng.random_below(30000)) << "generator, seed " << seed;
    }
}

}  // namespace
}  // namespace vb
