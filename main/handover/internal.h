// What the hand-over screens share: the message box, the check marks of the
// option boxes, a scroll bar dragged and the time machine's selection.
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
// A list's scroll bar worked by a held button off the menu bar.
struct ScrollBarDrag {
    int top;  // the list's first shown entry
    int& percent;
    int x, top_y, bottom_y;
    int total, page;
};
// A held button off the menu bar drags the scroll bar: 13 when the list is to
// move (the scroll command is the current element), RESULT_STAY when not.
// Any other event comes back as it is.
int scroll_bar_drag(ProgramState& state, int event, const ScrollBarDrag& bar);

// The time machine's selection, kept for the program state until the
// universe is switched; until the first visit it stands for the universe's
// own year and era.
TimeMachineSelection& selection(ProgramState& state);

// The edited-team record's flag in the program shell, when there is one.
bool user_team_loaded(ProgramState& state);
void reload_user_team_if_loaded(ProgramState& state);

}  // namespace vb::handover_detail
