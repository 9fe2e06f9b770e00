// The on-field game stand-in: `onfield [cd-path] [--play | --save | --abandon]
// [--seed N]`, run in the program directory (where game.30 is). Without a
// choice on the command line it asks at the terminal, and plays the game when
// there is no terminal to ask at.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "generic/random.h"
#include "standins/onfield_game.h"

int main(int argc, char** argv) {
    vb::ProgramState state;
    state.headless = true;
    state.program_dir = ".";
    bool chosen = false;
    bool seeded = false;
    vb::FieldChoice choice = vb::FieldChoice::play;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--play") {
            choice = vb::FieldChoice::play;
            chosen = true;
        } else if (a == "--save") {
            choice = vb::FieldChoice::save;
            chosen = true;
        } else if (a == "--abandon") {
            choice = vb::FieldChoice::abandon;
            chosen = true;
        } else if (a == "--seed" && i + 1 < argc) {
            state.rng.seed(static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10)));
            seeded = true;
        } else {
            state.cd_root = a;
        }
    }
    if (!seeded) vb::seed_random(state.rng);
    if (!chosen && ::isatty(STDIN_FILENO)) {
        std::cout << "The game is on the field. Play it to its end (P), save it for later (S) or abandon it (A)? [P] "
                  << std::flush;
        std::string line;
        std::getline(std::cin, line);
        const char c = line.empty() ? 'P' : static_cast<char>(line[0] & ~0x20);
        if (c == 'S') choice = vb::FieldChoice::save;
        if (c == 'A') choice = vb::FieldChoice::abandon;
    }
    const vb::FieldOutcome out = vb::run_on_field_game(state, choice);
    std::cout << out.text;
    if (!out.text.empty() && out.text.back() != '\n') std::cout << "\n";
    return out.ok ? 0 : 1;
}
