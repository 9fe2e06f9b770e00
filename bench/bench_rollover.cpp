// The start of the next season in a 28-team general-manager challenge: the
// year roll-over over the team cache (the players' ageing and retirements,
// the minors scouted and refilled, the computer's call-ups) and the next
// 162-game season built for the new year.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tools/lib/seasonrun.h"

namespace {

namespace fs = std::filesystem;

void BM_YearRollOver(benchmark::State& st) {
    std::string templ = (fs::temp_directory_path() / "vb-bench-rollover-XXXXXX").string();
    if (!::mkdtemp(templ.data())) {
        st.SkipWithError("no temporary directory");
        return;
    }
    const fs::path dir = templ;
    std::uint32_t seed = 1;
    for (auto _ : st) {
        st.PauseTiming();
        vb::ProgramState state;
        state.headless = true;
        vb::SeasonRunOptions options;
        options.seed = seed++;
        options.challenge = true;
        std::string error;
        fs::remove_all(dir / "teams30");
        if (!vb::prepare_generated_season(state, dir, options, error)) {
            st.SkipWithError(error.c_str());
            break;
        }
        st.ResumeTiming();
        benchmark::DoNotOptimize(vb::start_next_season_headless(state, error));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_YearRollOver)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
