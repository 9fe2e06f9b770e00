// Import of a statistics provider's text export into a new universe.
#pragma once

#include <string>

#include "generic/state.h"

namespace vb {

// Reads the text export at path and writes a new 28-team universe from it.
// True when the universe was written; false after a message box of its own
// saying what went wrong (nothing is written then).
bool import_outside_stats(ProgramState& state, const std::string& path);

}  // namespace vb
