// The help viewer, screen 27: the help text 20 lines at a time, opened at the
// topic of the calling screen, with a scroll bar, DONE, INDEX and jumps from
// the index lines to their topics.
#pragma once

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int HELP_SCREEN = 27;
constexpr int HELP_DONE_ELEMENT = 20;
constexpr int HELP_INDEX_ELEMENT = 21;
constexpr int HELP_BAR_X = 580;
constexpr int HELP_BAR_TOP = 130;
constexpr int HELP_BAR_BOTTOM = 395;

const ScreenDescriptor& help_screen();

// Runs the viewer at the topic of screen; 0x4000 when it ended with DONE,
// else the menu command that ended it.
int show_help(ProgramState& state, int screen);

// The top line shown now (headless traces and tests).
int help_top_line(ProgramState& state);

}  // namespace vb
