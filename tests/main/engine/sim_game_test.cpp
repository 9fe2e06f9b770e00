// Whole games between generated teams: the counters agree with one another
// on every seed, the same seed gives the same record, and three golden game
// images pin the order of the draws.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "main/engine/gamesetup.h"
#include "main/engine/simcheck.h"
#include "main/engine/simgame.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

using enginetest::SimWorld;

struct Played {
    std::uint64_t game_hash;
    std::uint64_t visitor_hash;
    std::uint64_t home_hash;
};

Played play(SimWorld& w, std::uint32_t seed, u8 kind = GAME_REGULAR, u8 night = 0) {
    w.reset();
    w.new_game(kind, night);
    w.ps.rng.seed(seed);
    simulate_game(w.ps);
    return {enginetest::record_hash(*w.ps.game), enginetest::record_hash(*w.ps.visiting_team), enginetest::record_hash(*w.ps.home_team)};
}

TEST(SimulateGame, InvariantsHoldOverAThousandSeeds) {
    SimWorld w;
    auto vb = std::make_unique<PlayerBlock>();
    auto hb = std::make_unique<PlayerBlock>();
    int home_wins = 0;
    int extra_innings = 0;
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        w.reset();
        // Every fourth game at night, every fifth without injuries, every
        // seventh an exhibition (nothing posted).
        w.ps.system->game_option_12 = seed % 5 == 0 ? 0 : 1;
        const u8 kind = seed % 7 == 0 ? GAME_EXHIBITION : GAME_REGULAR;
        w.new_game(kind, seed % 4 == 0 ? 1 : 0);
        w.ps.rng.seed(seed);
        *vb = w.ps.visiting_team->block[BLOCK_SIMULATED];
        *hb = w.ps.home_team->block[BLOCK_SIMULATED];
        simulate_game(w.ps);
        const std::string failure = check_game_invariants(w.ps, *vb, *hb);
        ASSERT_EQ(failure, "") << "seed " << seed;
        if (w.ps.game->runs[1] > w.ps.game->runs[0]) ++home_wins;
        if (w.ps.game->inning > 9) ++extra_innings;
    }
    // Both sides win and some games go to extra innings.
    EXPECT_GT(home_wins, 300);
    EXPECT_LT(home_wins, 700);
    EXPECT_GT(extra_innings, 20);
}

TEST(SimulateGame, SameSeedGivesTheSameRecord) {
    SimWorld w;
    const Played a = play(w, 4242);
    const Played b = play(w, 4242);
    EXPECT_EQ(a.game_hash, b.game_hash);
    EXPECT_EQ(a.visitor_hash, b.visitor_hash);
    EXPECT_EQ(a.home_hash, b.home_hash);
    const Played c = play(w, 4243);
    EXPECT_NE(a.game_hash, c.game_hash);
}

// Golden images: a change of any of these hashes means the order or the
// thresholds of the draws changed. Change them only on purpose.
TEST(SimulateGame, GoldenGameImages) {
    SimWorld w;
    const struct {
        std::uint32_t seed;
        u8 kind;
        u8 night;
        std::uint64_t hash;
    } cases[] = {
        {1, GAME_REGULAR, 0, 0x854a92b0058adc0bull},
        {77, GAME_REGULAR, 1, 0x9b9e6566680fefe4ull},
        {2026, GAME_EXHIBITION, 0, 0xb62231c60b84dec6ull},
    };
    for (const auto& c : cases) {
        const Played p = play(w, c.seed, c.kind, c.night);
        EXPECT_EQ(p.game_hash, c.hash) << "seed " << c.seed << std::hex << " hash 0x" << p.game_hash;
    }
}

// A staff that names nobody: no rotation, relief lists or closer.
void clear_staff(TeamRecord& t) {
    std::memset(t.rotation, NO_PLAYER, sizeof t.rotation);
    std::memset(t.relievers, NO_PLAYER, sizeof t.relievers);
    std::memset(t.second_relievers, NO_PLAYER, sizeof t.second_relievers);
    t.closer = NO_PLAYER;
}

// A visiting team record that cannot field a game is refused before the
// first pitch: nothing is played or posted and neither team changes its
// statistics; a batting place naming nobody is filled from the team instead.
TEST(SimulateGame, TeamThatCannotFieldAGameIsRefused) {
    SimWorld w;
    auto vb = std::make_unique<PlayerBlock>();
    auto hb = std::make_unique<PlayerBlock>();
    const struct {
        const char* name;
        void (*damage)(TeamRecord&);
        bool refused;
    } cases[] = {
        {"no players and no staff",
         [](TeamRecord& t) {
             for (auto& b : t.block) std::memset(b.player, 0, sizeof b.player);
             clear_staff(t);
         },
         true},
        {"no pitcher",
         [](TeamRecord& t) {
             for (auto& b : t.block) {
                 for (auto& p : b.player) {
                     if (p.position == POS_P) p.position = POS_1B;
                 }
             }
             clear_staff(t);
         },
         true},
        {"position out of range", [](TeamRecord& t) { std::memset(t.positions, 200, sizeof t.positions); }, true},
        {"batting places naming nobody", [](TeamRecord& t) { std::memset(t.batting_order, 200, sizeof t.batting_order); },
         false},
    };
    for (const auto& c : cases) {
        w.reset();
        c.damage(*w.ps.visiting_team);
        w.new_game(GAME_REGULAR, 0);
        w.ps.rng.seed(9);
        *vb = w.ps.visiting_team->block[BLOCK_SIMULATED];
        *hb = w.ps.home_team->block[BLOCK_SIMULATED];
        const int result = simulate_game(w.ps);
        if (!c.refused) {
            EXPECT_EQ(w.ps.game->game_over, 1) << c.name;
            EXPECT_EQ(check_game_invariants(w.ps, *vb, *hb), "") << c.name;
            continue;
        }
        EXPECT_EQ(result, GAME_NOT_FIELDED) << c.name;
        EXPECT_EQ(unfielded_side(*w.ps.game), 0) << c.name;
        EXPECT_EQ(w.ps.game->game_over, 0) << c.name;
        EXPECT_EQ(std::memcmp(vb.get(), &w.ps.visiting_team->block[BLOCK_SIMULATED], sizeof *vb), 0) << c.name;
        // The home team, rest draws and rotation pointer included, is as it was.
        EXPECT_EQ(std::memcmp(w.ps.home_team.get(), w.home_template.get(), sizeof(TeamRecord)), 0) << c.name;
    }
}

}  // namespace
}  // namespace vb
