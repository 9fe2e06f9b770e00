// Plays a whole season headless and prints its standings, post-season and
// champion.
//
//   runseason [--seed N] [--year Y] [--games G | --prebuilt] [--to DAY] [--check] DIR
//
// DIR is the program directory the generated universe is written to.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/lib/seasonrun.h"

int main(int argc, char** argv) {
    vb::SeasonRunOptions options;
    bool check = false;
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
        } else if (!a.empty() && a[0] != '-') {
            dir = a;
        } else {
            std::cerr << "usage: runseason [--seed N] [--year Y] [--games G | --prebuilt] [--to DAY] [--check] DIR\n";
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
    const int result = vb::play_season_headless(state, options.play_to);
    std::cout << "Stopped with " << result << "\n";
    std::cout << vb::season_summary(state);
    if (check) {
        const auto failures = vb::check_season(state);
        for (const auto& f : failures) std::cerr << "check: " << f << "\n";
        if (!failures.empty()) return 1;
        std::cout << "All checks passed.\n";
    }
    return 0;
}
