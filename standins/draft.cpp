// The fantasy draft stand-in: `draft [cd-path] [--start | --cancel]`, run in
// the program directory (where system.30 is). Without a choice on the command
// line it asks at the terminal, and starts the challenge when there is no
// terminal to ask at (the user chose "Fantasy Draft" to get one).
#include <unistd.h>

#include <iostream>
#include <string>

#include "standins/draft_standin.h"

int main(int argc, char** argv) {
    vb::ProgramState state;
    state.headless = true;
    state.program_dir = ".";
    bool chosen = false;
    vb::DraftChoice choice = vb::DraftChoice::start;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--start") {
            choice = vb::DraftChoice::start;
            chosen = true;
        } else if (a == "--cancel") {
            choice = vb::DraftChoice::cancel;
            chosen = true;
        } else {
            state.cd_root = a;
        }
    }
    if (!chosen && ::isatty(STDIN_FILENO)) {
        std::cout << "The fantasy draft is not held here. Start a general-manager challenge on the current "
                     "universe (S), or go back without one (C)? [S] "
                  << std::flush;
        std::string line;
        std::getline(std::cin, line);
        if (!line.empty() && (line[0] & ~0x20) == 'C') choice = vb::DraftChoice::cancel;
    }
    const vb::DraftOutcome out = vb::run_draft_standin(state, choice);
    std::cout << out.text << "\n";
    return out.ok ? 0 : 1;
}
