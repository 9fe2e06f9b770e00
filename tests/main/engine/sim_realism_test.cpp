// Many games between league-average teams give league rates near the
// league's own: the model neither inflates nor starves the offence.
#include <gtest/gtest.h>

#include <cstdio>

#include "main/engine/simgame.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

// Plays 400 seeded games between two teams built from the same average rates and sums both sides'
// batting counters from the box scores. The totals become rates per 10000 plate appearances, which
// must land near the rates the teams were built from. Seeds are fixed, so a given engine repeats
// the same totals.
TEST(SimulateGameRealism, LeagueAverageTeamsPlayToTheLeagueRates) {
    enginetest::SimWorld w;
    enginetest::make_league_average(*w.visitor_template);
    enginetest::make_league_average(*w.home_template);
    // Zero plays the games without injuries, so no substitute replaces a hurt average player.
    w.ps.system->game_option_12 = 0;
    long pa = 0, ab = 0, hits = 0, hr = 0, bb = 0, so = 0, runs = 0;
    const int games = 400;
    for (std::uint32_t seed = 1; seed <= games; ++seed) {
        // Teams carry condition and statistics from game to game, so without the reset later games
        // would not start from average teams.
        w.reset();
        w.new_game(GAME_EXHIBITION);
        w.ps.rng.seed(seed);
        simulate_game(w.ps);
        const GameState& g = *w.ps.game;
        for (int side = 0; side < 2; ++side) {
            runs += g.runs[side];
            for (int p = 0; p < TEAM_PLAYERS; ++p) {
                for (int s = 0; s < 2; ++s) {
                    ab += box_pair(g, side, BOX_AT_BATS, p, s);
                    hits += box_pair(g, side, BOX_HITS, p, s);
                    hr += box_pair(g, side, BOX_HOME_RUNS, p, s);
                    bb += box_pair(g, side, BOX_WALKS, p, s);
                    so += box_pair(g, side, BOX_STRIKEOUTS, p, s);
                }
            }
        }
    }
    // Only at-bats and walks are counted, so hit batsmen and sacrifices are left out of the
    // denominator.
    pa = ab + bb;
    const double avg = static_cast<double>(hits) / ab;
    const double hr_rate = 10000.0 * hr / pa;
    const double bb_rate = 10000.0 * bb / pa;
    const double so_rate = 10000.0 * so / pa;
    std::printf("league-average teams, %d games: AVG %.3f (league %.3f), runs/team game %.2f, HR/team game %.2f, "
                "HR %.0f BB %.0f SO %.0f per 10000 PA (league %d %d %d)\n",
                games, avg,
                static_cast<double>(enginetest::AVERAGE_RATES[0] + enginetest::AVERAGE_RATES[1] + enginetest::AVERAGE_RATES[2] +
                                    enginetest::AVERAGE_RATES[3]) /
                    (10000 - enginetest::AVERAGE_RATES[4]),
                runs / (2.0 * games), hr / (2.0 * games), hr_rate, bb_rate, so_rate, enginetest::AVERAGE_RATES[3],
                enginetest::AVERAGE_RATES[4], enginetest::AVERAGE_RATES[5]);
    // The margins are per 10000 plate appearances: 80 allows home runs to stray by 0.8 percentage
    // points.
    EXPECT_NEAR(hr_rate, enginetest::AVERAGE_RATES[3], 80);
    EXPECT_NEAR(bb_rate, enginetest::AVERAGE_RATES[4], 200);
    EXPECT_NEAR(so_rate, enginetest::AVERAGE_RATES[5], 300);
    EXPECT_GT(avg, 0.200);
    EXPECT_LT(avg, 0.320);
}

}  // namespace
}  // namespace vb
