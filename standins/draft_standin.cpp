/*
 * Loads the universe, then leaves it alone or turns it into a general-manager challenge, and
 * reports the result as text. Fatal errors become exceptions for the length of the call, so both
 * returns first put the caller's handler back.
 */
#include "standins/draft_standin.h"

#include <stdexcept>

#include "generic/files.h"
#include "main/universe/gm.h"

namespace vb {

DraftOutcome run_draft_standin(ProgramState& state, DraftChoice choice) {
    DraftOutcome out;
    // A file that cannot be read ends the stand-in with its reason, not the
    // whole process.
    auto previous = state.fatal_handler;
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    try {
        // The system record names the universe, so it is read first. Both loads come before the
        // choice is looked at: even a cancel returns ok false when they fail.
        load_system_record(state);
        load_universe(state);
    } catch (const std::exception& e) {
        state.fatal_handler = previous;
        out.text = std::string("The universe could not be read: ") + e.what();
        return out;
    }
    UniverseRecord& u = *state.universe;
    out.ok = true;
    if (choice == DraftChoice::cancel) {
        out.text = "No draft was held; the universe is as it was.";
    } else if (u.gm_challenge == 1) {
        out.text = "The universe is already a general-manager challenge.";
    } else {
        try {
            make_gm_challenge(state);
            out.started = true;
            out.text = "The general-manager challenge \"" + state.universe->display_name.str() +
                       "\" has begun. Every team is run by the computer until you name its general "
                       "manager on GM Set Up (GM Options menu). No players were drafted.";
        } catch (const std::exception& e) {
            // ok has been true since the load, so it is taken back here; started is still false.
            out.ok = false;
            out.text = std::string("The challenge could not be started: ") + e.what();
        }
    }
    state.fatal_handler = previous;
    return out;
}

}  // namespace vb
