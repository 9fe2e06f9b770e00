// The on-field game stand-in: `onfield [cd-path] [--play | --save | --abandon]
// [--seed=N] [--headless] [--script=FILE] [--scale=N] [--no-sound]
// [--frame=FILE.png]`, run in the program directory (where game.30 is).
// With a display it shows the game in a window of its own and asks there
// when no choice is on the command line; without one it asks at the
// terminal, and plays the game when there is no terminal to ask at. The
// result is printed on the terminal either way.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "generic/random.h"
#include "platform/headless.h"
#include "standins/onfield_window.h"

int main(int argc, char** argv) {
    vb::ProgramState state;
    state.headless = true;
    state.program_dir = ".";
    bool chosen = false;
    bool seeded = false;
    vb::FieldChoice choice = vb::FieldChoice::play;
    vb::PlatformOptions options;
    options.sound = false;
    options.title = "Vintage Baseball - On the Field";
    std::string frame_file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string error;
        if (vb::take_platform_option(a, options, &error)) {
            if (!error.empty()) {
                std::cerr << "onfield: " << error << "\n";
                return 1;
            }
        } else if (a.rfind("--frame=", 0) == 0) {
            frame_file = a.substr(8);
        } else if (a == "--play") {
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
        } else if (a.rfind("--seed=", 0) == 0) {
            state.rng.seed(static_cast<std::uint32_t>(std::strtoul(a.c_str() + 7, nullptr, 10)));
            seeded = true;
        } else {
            state.cd_root = a;
        }
    }
    if (!seeded) vb::seed_random(state.rng);
    auto window = vb::StandinWindow::open(options, state, std::cerr);
    vb::FieldOutcome out;
    if (window) {
        if (!vb::run_in_window(*window, frame_file, "onfield", std::cerr, [&] {
                out = vb::run_on_field_window(*window, state, chosen ? std::optional(choice) : std::nullopt);
            }))
            return 1;
    } else {
        if (!chosen) {
            const char c = vb::ask_on_terminal(
                "The game is on the field. Play it to its end (P), save it for later (S) or abandon it (A)? [P] ");
            if (c == 'S') choice = vb::FieldChoice::save;
            if (c == 'A') choice = vb::FieldChoice::abandon;
        }
        out = vb::run_on_field_game(state, choice);
    }
    std::cout << out.text;
    if (!out.text.empty() && out.text.back() != '\n') std::cout << "\n";
    return out.ok ? 0 : 1;
}
