#include "generic/elements.h"
#include "main/handover/handover.h"
#include "generic/files.h"
#include "generic/msgbox.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "main/handover/internal.h"
#include "main/shell/help_screen.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell.h"
#include "platform/screen.h"

namespace vb::handover_detail {

void message(ProgramState& state, std::string_view a, std::string_view b, std::string_view c) {
    if (!state.runner) return;
    message_box(state.runner->kit, a, b, c, MESSAGE_BOX_WAIT);
}

void draw_check_mark(ProgramState& state, int x, int y) {
    ScreenRunner& r = *state.runner;
    draw_sprite_frame(r.kit, MISC_SET, misc_frame::CHECK_MARK, y, x, r.kit.screen().back_buffer());
}

void press_button(ProgramState& state, int element) {
    ScreenRunner& r = *state.runner;
    draw_element_pressed(r.kit, element);
    r.kit.screen().present_screen();
}

int menu_result(ProgramState& state, int event) {
    const int code = menu_bar_event(*state.runner, event);
    if (code == 0 || (code & RESULT_STAY) || (code >= 571 && code <= 576)) return RESULT_STAY;
    return code;
}

int help_for(ProgramState& state, int screen) { return show_help(state, screen); }

TimeMachineSelection& selection(ProgramState& state) {
    static TimeMachineSelection s;
    static bool set = false;
    // Until the time machine is visited in this run, the era in force is the
    // universe's own.
    if (!set && state.universe) {
        begin_time_machine(s, *state.universe, TIME_MACHINE_UNIVERSE);
        set = true;
    }
    return s;
}

bool user_team_loaded(ProgramState& state) {
    return state.runner && state.runner->shell && state.runner->shell->user_team_loaded;
}

void reload_user_team_if_loaded(ProgramState& state) {
    if (state.runner && state.runner->shell && state.system) reload_user_team(state);
}

}  // namespace vb::handover_detail

namespace vb {

TimeMachineSelection& time_machine_selection(ProgramState& state) { return handover_detail::selection(state); }

}  // namespace vb
