// The two league alignment screens: 82 for leagues without divisions (ten
// slots a league), 40 for leagues of three divisions (three groups of eight,
// one league shown at a time). Teams are dragged from the list into empty
// slots and out of filled ones.
#pragma once

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int ONE_DIVISION_ALIGNMENT_SCREEN = 82;
constexpr int THREE_DIVISION_ALIGNMENT_SCREEN = 40;
constexpr int ALIGNMENT_COMMAND = 20;  // league menu item 4
constexpr int ALIGNMENT_HELP_TOPIC = 40;

// Screen 82 elements.
constexpr int ONE_LIST_FIRST = 20;
constexpr int ONE_DESCRIPTION = 33;
constexpr int ONE_RESTORE = 34;
constexpr int ONE_THREE_DIVISIONS = 37;
constexpr int ONE_ELEMENTS = 38;
// Screen 40 elements.
constexpr int THREE_LIST_FIRST = 24;
constexpr int THREE_OTHER_LEAGUE = 37;
constexpr int THREE_RESTORE = 39;
constexpr int THREE_ONE_DIVISION = 40;
constexpr int THREE_ELEMENTS = 41;
constexpr int ALIGNMENT_LIST_ROWS = 13;

const ScreenDescriptor& one_division_alignment_screen();    // 82
const ScreenDescriptor& three_division_alignment_screen();  // 40

// League menu item 4 (command 20): screen 82 when the leagues are undivided,
// else 40, switching between them as the structure changes; the result that
// ended the last one (20 after RESTORE, which opens the alignment again).
int run_league_alignment(ProgramState& state);

}  // namespace vb
