// Speed of a whole computer game: set-up, the half innings and the posting,
// between two teams of generated players.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamesetup.h"
#include "main/engine/simgame.h"
#include "tools/lib/teamgen.h"

namespace {

using namespace vb;

struct World {
    ProgramState ps;
    std::unique_ptr<UniverseRecord> universe = std::make_unique<UniverseRecord>();
    std::unique_ptr<TeamRecord> visitor;
    std::unique_ptr<TeamRecord> home;

    World() {
        ps.system = std::make_unique<SystemRecord>();
        default_system_record(*ps.system);
        std::memset(universe.get(), 0, sizeof *universe);
        universe->directory.set("BENCH");
        universe->season_year = 1990;
        universe->current_day = 60;
        universe->last_regular_day = 180;
        universe->games_per_team = 162;
        universe->league_count = 1;
        for (auto& l : universe->league) {
            std::memset(l.postseason, NO_TEAM, sizeof l.postseason);
            for (auto& e : l.schedule) blank_schedule_entry(e);
            l.averages = league_norm_averages();
        }
        visitor = generate_team(11, 1990, 0);
        home = generate_team(12, 1990, 1);
        ps.universe = std::make_unique<UniverseRecord>(*universe);
        allocate_game_state(ps, 6, 0);
    }

    // The two team buffers refreshed from the templates, so that every game
    // starts from the same rosters.
    void refresh_teams() {
        *ps.visiting_team = *visitor;
        *ps.home_team = *home;
    }

    // The record cleared and game `seed` set up, played and posted.
    int play(std::uint32_t seed) {
        GameState& g = *ps.game;
        std::memset(&g, 0, sizeof g);
        g.era = 6;
        g.visitor_code = 0;
        g.home_code = 1;
        g.kind = GAME_REGULAR;
        select_game_team_buffers(ps);
        ps.rng.seed(seed);
        return simulate_game(ps);
    }
};

// One game a loop, all of it timed: the two team buffers are refreshed, the
// record is cleared and the game is set up, played and posted.
void BM_SimulateGame(benchmark::State& state) {
    World w;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        w.refresh_teams();
        benchmark::DoNotOptimize(w.play(seed++));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulateGame);

// The same games with only the game itself timed: its record cleared, its
// set-up, its half innings and its posting, as a season plays it. The
// refresh of the two team buffers from their templates, which only this
// benchmark makes (a season plays its games on the team cache in place), is
// left out of the time.
void BM_GameOnly(benchmark::State& state) {
    World w;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        w.refresh_teams();
        benchmark::ClobberMemory();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(w.play(seed++));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameOnly)->UseManualTime();

// The refresh of the two 47743-byte team records alone: the part of the first
// figure that the second leaves out.
void BM_CopyTeams(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.refresh_teams();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyTeams);

}  // namespace

BENCHMARK_MAIN();
