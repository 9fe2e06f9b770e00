// A whole 28-team, 162-game season with its post-season, headless: the day
// loop, every game simulated and posted, the team cache written at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "tools/lib/seasonrun.h"

namespace {

namespace fs = std::filesystem;

void BM_WholeSeason(benchmark::State& st) {
    // mkdtemp writes the final name over the X characters, so the path has to be a writable
    // string.
    std::string templ = (fs::temp_directory_path() / "vb-bench-season-XXXXXX").string();
    if (!::mkdtemp(templ.data())) {
        st.SkipWithError("no temporary directory");
        return;
    }
    const fs::path dir = templ;
    std::uint32_t seed = 1;
    for (auto _ : st) {
        // Generating the league and its files stays outside the measured time; only the played
        // season counts.
        st.PauseTiming();
        vb::ProgramState state;
        state.headless = true;
        vb::SeasonRunOptions options;
        options.seed = seed++;
        std::string error;
        // The files of the previous pass go first, so no season starts on the teams another one
        // left.
        fs::remove_all(dir / "teams30");
        if (!vb::prepare_generated_season(state, dir, options, error)) {
            st.SkipWithError(error.c_str());
            // Leaving the loop rather than returning lets the directory still be removed below.
            break;
        }
        st.ResumeTiming();
        benchmark::DoNotOptimize(vb::play_season_headless(state, 0xFFFF));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, hence the division. It is the peak of the whole process,
    // so the untimed preparation counts towards it too.
    st.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_WholeSeason)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
