// The fantasy draft stand-in: what the league program hands over with exit
// status 6. It drafts no players: it turns the universe named in system.30
// into a general-manager challenge (the display name "gm " + the old one cut
// to 14 characters, the challenge flag, the first year, every team
// computer-run with a fresh manager's record, the record book started), or
// leaves it as it is when the user goes back without one. The launcher then
// runs the league program again, whose menu bar shows "GM Options" in place
// of "League"; the human general managers are named on its GM Set Up screen.
#pragma once

#include <string>

#include "generic/state.h"

namespace vb {

enum class DraftChoice { start, cancel };

struct DraftOutcome {
    bool ok = false;
    bool started = false;
    std::string text;  // what the user is told
};

// Reads system.30 and the universe it names from state.program_dir; with
// start makes the challenge (a universe that already is one stays as it is).
DraftOutcome run_draft_standin(ProgramState& state, DraftChoice choice);

}  // namespace vb
