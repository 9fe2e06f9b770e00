// Screens 84 and 87: a picture with one button, the notes on the time
// machine (opened from the time machine screen) and the notes on the
// stadium pictures' author (opened from the stadium history).
#include <array>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "main/seasonui/play/play.h"
#include "main/shell/help_screen.h"
#include "main/shell/mainmenu.h"
#include "platform/screen.h"

namespace vb {

namespace {

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};
constexpr std::array<ScreenElement, 2> kElements = {{{ELEMENT_FIELD, 1}, {0, 0}}};
// The button stands where its pressed image is drawn.
constexpr std::uint16_t PRESSED_FILL = 5;
constexpr std::array<std::uint16_t, 7> kTimeMachineData = {109, RESTORE_BACKGROUND, 369, 465, 120, 30, PRESSED_FILL};
constexpr std::array<std::uint16_t, 7> kAuthorData = {191, RESTORE_BACKGROUND, 434, 552, 80, 30, PRESSED_FILL};

void enter_notes_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    mask_opt_for_plain_screen(r.menus);
    draw_element(r.kit, 0);
    draw_menu_bar(r.kit, state);
}

void get_notes_text(ProgramState&, int, int, TextStyle& style, std::string& text) {
    style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    text = "OK";
}

// Enter on the button shows it pressed and leaves with done; Esc and the
// titles run the menu bar, whose commands leave (the Opt items stay, help
// shows the main menu's topic).
int handle_notes_key(ProgramState& state, int event, int screen, int done) {
    ScreenRunner& r = *state.runner;
    if (event == 13 && r.runner().current_element == 0) {
        draw_element_pressed(r.kit, 0);
        r.kit.screen().present_screen();
        return done;
    }
    if (event != 27 && event != EVENT_BUTTON_HELD) return RESULT_STAY;
    const int code = menu_bar_event(r, event);
    if (code == 0 || (code & RESULT_STAY) || (code >= 571 && code <= 576)) return RESULT_STAY;
    if (code == RESULT_HELP) {
        const int help = show_help(state, MAIN_MENU_SCREEN);
        if (!(help & RESULT_STAY) && help < 128) return help;
        redraw_current_screen(r, screen, 2);
        return RESULT_STAY;
    }
    return code;
}

int handle_time_machine_notes_key(ProgramState& state, int event) {
    return handle_notes_key(state, event, TIME_MACHINE_NOTES_SCREEN, 255);
}
int handle_author_notes_key(ProgramState& state, int event) {
    return handle_notes_key(state, event, AUTHOR_NOTES_SCREEN, RESULT_DONE);
}

}  // namespace

const ScreenDescriptor& time_machine_notes_screen() {
    static const ScreenDescriptor d{kPictures, kElements, kTimeMachineData, enter_notes_screen, get_notes_text,
                                    handle_time_machine_notes_key};
    return d;
}
const ScreenDescriptor& author_notes_screen() {
    static const ScreenDescriptor d{kPictures, kElements, kAuthorData, enter_notes_screen, get_notes_text,
                                    handle_author_notes_key};
    return d;
}

int show_time_machine_notes(ProgramState& state) { return run_screen(*state.runner, TIME_MACHINE_NOTES_SCREEN); }
int show_author_notes(ProgramState& state) { return run_screen(*state.runner, AUTHOR_NOTES_SCREEN); }

}  // namespace vb
