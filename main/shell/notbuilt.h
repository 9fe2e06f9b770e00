// What the main menu reaches that is not built yet: the screens and the flows
// of later work. Each runs one message box, "NOT AVAILABLE YET", and goes
// back to where it was called from with 257 (cancelled), which the main loop
// turns into the main menu. This file is the one list of what is left: the
// work that builds a screen or flow takes it out of here.
#pragma once

#include <string_view>

#include "generic/state.h"

namespace vb {

inline constexpr std::string_view NOT_AVAILABLE_TEXT = "NOT AVAILABLE YET";

// True for a screen number whose screen is not built yet.
bool screen_not_built(int n);
// The name of a not-built screen ("" for a built one).
std::string_view not_built_screen_name(int n);
// Every not-built screen number, in order.
int not_built_screen_count();
int not_built_screen_at(int i);

// Shows the box for what (its name goes to the shell's trace) and returns 257.
int not_available(ProgramState& state, std::string_view what);

// Runs screen n, or the box when it is not built.
int run_shell_screen(ProgramState& state, int n);

}  // namespace vb
