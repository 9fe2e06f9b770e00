// What the hand-over screens share: the message box, the check marks of the
// option boxes, the usual menu-bar handling and the time machine's selection.
#pragma once

#include <string_view>

#include "generic/runner.h"
#include "generic/state.h"
#include "main/era/timemach.h"

namespace vb::handover_detail {

// A message box of up to three lines, waiting for the user.
void message(ProgramState& state, std::string_view a, std::string_view b, std::string_view c = {});
// The standing sprite set's check mark with its top-left corner at (x, y).
void draw_check_mark(ProgramState& state, int x, int y);
// A pressed button shown at once.
void press_button(ProgramState& state, int element);
// The menu bar on Esc or a held button over a title: its result, 0x4000 for
// the codes that keep a screen open (571..576, nothing chosen), or
// RESULT_HELP.
int menu_result(ProgramState& state, int event);
// The help viewer for a screen; its result.
int help_for(ProgramState& state, int screen);

// The time machine's selection, kept for the whole run of the program; until
// the first visit it stands for the universe's own year and era.
TimeMachineSelection& selection(ProgramState& state);

// The edited-team record's flag in the program shell, when there is one.
bool user_team_loaded(ProgramState& state);
void reload_user_team_if_loaded(ProgramState& state);

}  // namespace vb::handover_detail
