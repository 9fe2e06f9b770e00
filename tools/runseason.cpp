// Plays a whole season headless and prints its standings, post-season and
// champion.
//
//   runseason [--seed N] [--year Y] [--games G | --prebuilt] [--to DAY] [--check]
//             [--seasons N] [--challenge] DIR
//   runseason --universe UDIR [--seed N] [--games G | --prebuilt] [--to DAY] [--check] [--seasons N]
//   runseason --report [--runs N] [--universe UDIR | --year Y] [--seed N] [--games G] DIR
//
// DIR is the program directory the generated universe is written to. With
// --seasons N the seasons are played back to back, each after the start of
// a new season (the year roll-over with --challenge); --check checks each.
// With --universe the season is built for, and played in, a universe that
// already exists: UDIR is a program directory holding one universe, or the
// universe's own directory teams30/NAME of one.
// --report plays the regular season N times (seeds N, N+1, ...: a fresh copy
// of the universe, or a newly generated one, each time; in DIR/run) and
// prints each league's simulated batting line beside the real one of the
// league totals table.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "generic/files.h"
#include "tools/lib/seasonrun.h"

namespace {

// The season of a generated universe, or of an existing one (--universe).
bool prepare(vb::ProgramState& state, const vb::SeasonRunOptions& options, const std::string& universe_dir,
             const std::string& dir, std::string& error) {
    if (universe_dir.empty()) return vb::prepare_generated_season(state, dir, options, error);
    std::filesystem::path program_dir;
    std::string universe;
    if (!vb::locate_universe(universe_dir, program_dir, universe, error)) return false;
    return vb::prepare_universe_season(state, program_dir, universe, options, error);
}

// --report: the fidelity report of N runs.
int run_report(const vb::SeasonRunOptions& options, const std::string& universe_dir, int runs, const std::string& dir) {
    if (dir.empty() || runs < 1) {
        std::cerr << "runseason: --report needs a program directory to play in and --runs of 1 or more\n";
        return 2;
    }
    vb::FidelityRun run;
    run.dir = dir;
    run.universe_dir = universe_dir;
    run.options = options;
    run.runs = runs;
    std::string text, error;
    if (!vb::fidelity_report(run, text, error)) {
        std::cerr << "runseason: " << error << "\n";
        return 1;
    }
    std::cout << text;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    vb::SeasonRunOptions options;
    bool check = false;
    int seasons = 1;
    std::string dir;
    std::string universe_dir;
    bool report = false;
    int runs = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> long {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n";
                std::exit(2);
            }
            return std::strtol(argv[++i], nullptr, 10);
        };
        if (a == "--seed") {
            options.seed = static_cast<std::uint32_t>(value());
        } else if (a == "--year") {
            options.season_year = static_cast<int>(value());
        } else if (a == "--games") {
            options.games = static_cast<int>(value());
        } else if (a == "--prebuilt") {
            options.kind = 0;
        } else if (a == "--to") {
            options.play_to = static_cast<int>(value());
        } else if (a == "--check") {
            check = true;
        } else if (a == "--seasons") {
            seasons = static_cast<int>(value());
        } else if (a == "--challenge") {
            options.challenge = true;
        } else if (a == "--universe" && i + 1 < argc) {
            universe_dir = argv[++i];
        } else if (a == "--report") {
            report = true;
        } else if (a == "--runs") {
            runs = static_cast<int>(value());
        } else if (!a.empty() && a[0] != '-') {
            dir = a;
        } else {
            std::cerr << "usage: runseason [--seed N] [--year Y] [--games G | --prebuilt] [--to DAY] [--check] "
                         "[--seasons N] [--challenge] DIR\n"
                         "       runseason --universe UDIR [--seed N] [--games G | --prebuilt] [--to DAY] [--check] "
                         "[--seasons N]\n"
                         "       runseason --report [--runs N] [--universe UDIR | --year Y] [--seed N] [--games G] DIR\n";
            return 2;
        }
    }
    if (report) return run_report(options, universe_dir, runs, dir);
    if (dir.empty() && !universe_dir.empty()) dir = universe_dir;
    if (dir.empty()) {
        std::cerr << "runseason: a program directory is needed\n";
        return 2;
    }
    vb::ProgramState state;
    state.headless = true;
    std::string error;
    if (!prepare(state, options, universe_dir, dir, error)) {
        std::cerr << "runseason: " << error << "\n";
        return 1;
    }
    // The built season is saved before any day is played, so a stop at any
    // moment leaves the last saved state: the season as built, or as the
    // last stretch wrote it.
    vb::save_universe(state);
    vb::load_universe(state);
    for (int season = 1; season <= seasons; ++season) {
        if (season > 1 && !vb::start_next_season_headless(state, error)) {
            std::cerr << "runseason: " << error << "\n";
            return 1;
        }
        if (seasons > 1) std::cout << "Season " << state.universe->season_year.get() << "\n";
        const int result = vb::play_season_headless(state, options.play_to);
        std::cout << "Stopped with " << result << "\n";
        std::cout << vb::season_summary(state);
        if (check) {
            const auto failures = vb::check_season(state);
            for (const auto& f : failures) std::cerr << "check: " << f << "\n";
            if (!failures.empty()) return 1;
            std::cout << "All checks passed.\n";
        }
    }
    return 0;
}
