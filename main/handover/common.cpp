#include "generic/elements.h"
#include "main/handover/handover.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/msgbox.h"
#include "generic/scrollbar.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "main/handover/internal.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell.h"
#include "platform/pointer.h"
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

int scroll_bar_drag(ProgramState& state, int event, const ScrollBarDrag& bar) {
    ScreenRunner& r = *state.runner;
    if (event != EVENT_BUTTON_HELD ||
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) != 0)
        return event;
    if (handle_scroll_bar_mouse(r.kit, bar.top, bar.percent, bar.x, bar.top_y, bar.bottom_y, bar.total, bar.page) !=
        13)
        return RESULT_STAY;
    return 13;
}

namespace {

// The era in force: the time machine's selection for the program state, set
// from the universe the first time it is asked for with a universe loaded.
struct EraInForce {
    TimeMachineSelection selection;
    bool set = false;
};

}  // namespace

TimeMachineSelection& selection(ProgramState& state) {
    EraInForce& era = state.screens.get<EraInForce>();
    // Until the time machine is visited, the era in force is the universe's
    // own.
    if (!era.set && state.universe) {
        begin_time_machine(era.selection, *state.universe, TIME_MACHINE_UNIVERSE);
        era.set = true;
    }
    return era.selection;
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
