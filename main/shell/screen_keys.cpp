/*
 * Sorts a screen's event into a KeyStep: with done set, code is the finished result; with done
 * clear, the screen must act on code itself. Esc and a held button go through the menu bar first,
 * while other events must pass a filter. What remains is resolved as help, a code from 571 to 576,
 * or a result to pass on.
 */
#include "main/shell/screen_keys.h"

#include "generic/runner.h"
#include "main/shell/help_screen.h"

namespace vb {

KeyStep screen_key_shell(ProgramState& state, int event, const ScreenKeys& keys) {
    ScreenRunner& r = *state.runner;
    int code = event;
    if (event == 27 || event == EVENT_BUTTON_HELD) {
        code = menu_bar_event(r, event);
        if (code == MENU_NOT_OPENED) {
            if (event == EVENT_BUTTON_HELD && keys.own_drags) return {false, EVENT_BUTTON_HELD};
            return {true, RESULT_STAY};
        }
    } else if (!(event == RESULT_HELP && keys.help_from == HELP_BAR_AND_KEY) &&
               !(!keys.own_from_bar && event >= 571 && event <= 576 && (keys.own >> (event - 571) & 1u))) {
        // Only the menu bar and the help key lead anywhere from here.
        return {true, RESULT_STAY};
    }
    return screen_menu_code_shell(state, code, keys);
}

KeyStep screen_menu_code_shell(ProgramState& state, int code, const ScreenKeys& keys) {
    if (code == RESULT_HELP) {
        // A screen that owns help gets it back even when help_from is HELP_NONE.
        if (keys.own & OPT_HELP) return {false, RESULT_HELP};
        if (keys.help_from == HELP_NONE) return {true, RESULT_STAY};
        const int help = show_help(state, keys.help_topic);
        if (help != RESULT_STAY) return {true, help};
        if (keys.redraw) keys.redraw(state);
        else redraw_current_screen(*state.runner, keys.help_topic, 2);
        return {true, RESULT_STAY};
    }
    if (code >= 571 && code <= 576) {
        // Bit code - 571 of own marks the code as the screen's: 573 tests bit 2.
        if (keys.own >> (code - 571) & 1u) return {false, code};
        return {true, RESULT_STAY};
    }
    // Runs only for codes carrying the stay bit; other codes skip it.
    if ((code & RESULT_STAY) && keys.after_menu) keys.after_menu(state);
    if (code & RESULT_STAY) return {true, RESULT_STAY};
    return {true, code};
}

int screen_key_result(ProgramState& state, int event, const ScreenKeys& keys) {
    const KeyStep step = screen_key_shell(state, event, keys);
    // A code handed back for the screen is dropped here, so callers needing own codes must use
    // screen_key_shell.
    return step.done ? step.code : RESULT_STAY;
}

}  // namespace vb
