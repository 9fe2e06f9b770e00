// Speed of the season generator: a 162-game season for two 14-team leagues
// (7-7 divisions in both), with the all-star break, as the season builder
// makes it for the generated season kind.
#include <benchmark/benchmark.h>

#include <cstring>

#include "main/season/schedgen.h"
#include "main/season/schedule.h"
#include "tools/lib/schedule_files.h"

namespace {

void BM_GenerateTwoLeagues162(benchmark::State& state) {
    auto universe = vb::make_schedule_universe({7, 7, 0}, {7, 7, 0}, 1995);
    universe->all_star_flag = 1;
    vb::Random rng(1);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& league : universe->league) {
            for (auto& e : league.schedule) vb::blank_schedule_entry(e);
        }
        rng.seed(seed++);
        state.ResumeTiming();
        vb::GeneratorEnv env{*universe, rng, nullptr};
        for (auto& league : universe->league) {
            const auto status = vb::generate_schedule(env, league, 162);
            if (status != vb::ScheduleStatus::done) state.SkipWithError("the generator refused the season");
        }
        benchmark::DoNotOptimize(universe->league[1].schedule[0]);
    }
    state.counters["games"] = static_cast<double>(vb::find_schedule_end(universe->league[0]) +
                                                  vb::find_schedule_end(universe->league[1]));
}
BENCHMARK(BM_GenerateTwoLeagues162)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
