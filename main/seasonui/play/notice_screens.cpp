// Screens 84 and 87: a picture with one button, the notes on the time
// machine (opened from the time machine screen) and the notes on the
// stadium pictures' author (opened from the stadium history).
#include <array>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "main/seasonui/play/play.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screen_keys.h"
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

// After help (the main menu's topic) the notes are drawn again.
void redraw_time_machine_notes(ProgramState& state) {
    redraw_current_screen(*state.runner, TIME_MACHINE_NOTES_SCREEN, 2);
}
void redraw_author_notes(ProgramState& state) { redraw_current_screen(*state.runner, AUTHOR_NOTES_SCREEN, 2); }

// Help opens from the menu bar only; the help key has no meaning here.
constexpr ScreenKeys kTimeMachineKeys{.help_topic = MAIN_MENU_SCREEN, .redraw = redraw_time_machine_notes, .help_from = HELP_BAR_ONLY};
constexpr ScreenKeys kAuthorKeys{.help_topic = MAIN_MENU_SCREEN, .redraw = redraw_author_notes, .help_from = HELP_BAR_ONLY};

// Enter on the button shows it pressed and leaves with done; Esc and the
// titles run the menu bar, whose commands leave (the Opt items stay, help
// shows the main menu's topic).
int handle_notes_key(ProgramState& state, int event, const ScreenKeys& keys, int done) {
    ScreenRunner& r = *state.runner;
    if (event == 13 && r.runner().current_element == 0) {
        draw_element_pressed(r.kit, 0);
        r.kit.screen().present_screen();
        return done;
    }
    return screen_key_result(state, event, keys);
}

int handle_time_machine_notes_key(ProgramState& state, int event) {
    return handle_notes_key(state, event, kTimeMachineKeys, 255);
}
int handle_author_notes_key(ProgramState& state, int event) {
    return handle_notes_key(state, event, kAuthorKeys, RESULT_DONE);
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
