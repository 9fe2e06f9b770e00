// Plays a whole season headless and prints its standings, post-season and
// champion.
//
//   runseason [--seed N] [--year Y] [--games G | --prebuilt] [--to DAY] [--check]
//             [--seasons N] [--challenge] DIR
//
// DIR is the program directory the generated universe is written to. With
// --seasons N the seasons are played back to back, each after the start of
// a new season (the year roll-over with --challenge); --check checks each.
#include <cstdlib>
#include <iostream>
#include <string>

#include "generic/files.h"
#include "tools/lib/seasonrun.h"

int main(int argc, char** argv) {
    vb::SeasonRunOptions options;
    bool check = false;
    int seasons = 1;
    std::string dir;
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
        } else if (!a.empty() && a[0] != '-') {
            dir = a;
        } else {
            std::cerr << "usage: runseason [--seed N] [--year Y] [--games G | --prebuilt] [--to DAY] [--check] "
                         "[--seasons N] [--challenge] DIR\n";
            return 2;
        }
    }
    if (dir.empty()) {
        std::cerr << "runseason: a program directory is needed\n";
        return 2;
    }
    vb::ProgramState state;
    state.headless = true;
    std::string error;
    if (!vb::prepare_generated_season(state, dir, options, error)) {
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
