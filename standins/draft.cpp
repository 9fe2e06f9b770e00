// The fantasy draft stand-in: `draft [cd-path] [--start | --cancel]
// [--headless] [--script=FILE] [--scale=N] [--no-sound] [--frame=FILE.png]`,
// run in the program directory (where system.30 is). With a display it asks
// and answers in a window of its own; without one it asks at the terminal,
// and starts the challenge when there is no terminal to ask at (the user
// chose "Fantasy Draft" to get one). What it did is printed on the terminal
// either way.
#include <unistd.h>

#include <iostream>
#include <string>

#include "platform/headless.h"
#include "standins/draft_window.h"

int main(int argc, char** argv) {
    vb::ProgramState state;
    state.headless = true;
    state.program_dir = ".";
    bool chosen = false;
    vb::DraftChoice choice = vb::DraftChoice::start;
    vb::PlatformOptions options;
    options.sound = false;
    options.title = "Vintage Baseball - Fantasy Draft";
    std::string frame_file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string error;
        if (vb::take_platform_option(a, options, &error)) {
            if (!error.empty()) {
                std::cerr << "draft: " << error << "\n";
                return 1;
            }
        } else if (a.rfind("--frame=", 0) == 0) {
            frame_file = a.substr(8);
        } else if (a.rfind("--seed=", 0) == 0) {
            // The launcher passes its seed to every program; the draft draws none.
        } else if (a == "--start") {
            choice = vb::DraftChoice::start;
            chosen = true;
        } else if (a == "--cancel") {
            choice = vb::DraftChoice::cancel;
            chosen = true;
        } else {
            state.cd_root = a;
        }
    }
    auto window = vb::StandinWindow::open(options, state, std::cerr);
    vb::DraftOutcome out;
    if (window) {
        if (!vb::run_in_window(*window, frame_file, "draft", std::cerr, [&] {
                out = vb::run_draft_window(*window, state, chosen ? std::optional(choice) : std::nullopt);
            }))
            return 1;
    } else {
        if (!chosen && vb::ask_on_terminal("The fantasy draft is not held here. Start a general-manager challenge on "
                                           "the current universe (S), or go back without one (C)? [S] ") == 'C')
            choice = vb::DraftChoice::cancel;
        out = vb::run_draft_standin(state, choice);
    }
    std::cout << out.text << "\n";
    return out.ok ? 0 : 1;
}
