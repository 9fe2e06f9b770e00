// Screen 83: the time machine's choice of an era and a season, and the
// travel shown while the teams are converted.
#include <array>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "main/era/eras.h"
#include "main/handover/handover.h"
#include "main/handover/internal.h"
#include "main/shell/screen_keys.h"
#include "platform/screen.h"

namespace vb {

using namespace handover_detail;

namespace {

// Runs a screen on which the user picks an era and a season and then has the teams converted. The
// entry function puts a pointer to the caller's selection into the shared screen state, and the
// draw, text and key callbacks find it there; without one no lamp is lit, no text is given and
// keys are refused. Keys change the selection and repaint what shows it. Starting the conversion
// hands over three callbacks, which paint the travel while the key handler is still waiting for
// the result.
constexpr int TIME_MACHINE_PICTURE = 108;
constexpr int INFORMATION_SCREEN = 84;
constexpr int ELEMENTS = 23;
constexpr u8 TRAVEL_FONT = 139;

using Tables = FixedElementTables<ELEMENTS>;

// The element numbers fixed here are used as plain numbers by the draw, text and key functions: 0
// and 1 step the choice, 2 shows it, 5 to 11 are lamps, 12 to 18 era titles, 19 and 20 the
// animation, 21 and 22 the travel texts. Renumbering one means changing all of them.
Tables build_tables() {
    Tables t(TIME_MACHINE_PICTURE);
    auto put = [&t](int e, std::int16_t type, std::uint16_t w0, int x, int y, int w, int h, std::uint16_t w5) {
        t.put(e, type, w0, x, y, w, h, w5);
    };
    constexpr std::uint16_t R = RESTORE_BACKGROUND;
    put(0, ELEMENT_BUTTON, BUTTON_BEVEL, 432, 354, 27, 29, 0);
    put(1, ELEMENT_BUTTON, BUTTON_BEVEL, 168, 353, 27, 29, 0);
    put(2, ELEMENT_FIELD, R, 218, 360, 205, 25, R);
    put(3, ELEMENT_BUTTON, BUTTON_BEVEL, 61, 274, 41, 41, 0);
    put(4, ELEMENT_BUTTON, BUTTON_BEVEL, 424, 302, 41, 41, 0);
    // The lamps are dark (colour 8) and lit (colour 12) as fill colours.
    for (int k = 0; k < 7; ++k) put(5 + k, ELEMENT_FIELD, 8, 180, 159 + 21 * k, 18, 13, 12);
    // Each title starts 3 pixels above its lamp and keeps the same step of 21: for k = 2 the lamp
    // is at 201 and the title at 198.
    for (int k = 0; k < 7; ++k) put(12 + k, ELEMENT_FIELD, R, 214, 156 + 21 * k, 252, 19, R);
    put(19, ELEMENT_FIELD, 8, 63, 181, 37, 83, 12);
    put(20, ELEMENT_FIELD, 8, 538, 181, 37, 83, 12);
    put(21, ELEMENT_FIELD, R, 239, 190, 205, 26, R);
    put(22, ELEMENT_FIELD, R, 239, 215, 205, 26, R);
    // The closing entry sits at index ELEMENTS, one past the last real element.
    t.elements[ELEMENTS] = {0, 0};
    return t;
}

const Tables& tables() {
    static const Tables t = build_tables();
    return t;
}

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

// What the screen works on: the selection of the visit that runs it, and the
// frame the travel animation last showed.
struct TimeMachineShown {
    // Borrowed from the caller of run_time_machine_screen, and null while no visit is running.
    TimeMachineSelection* selection = nullptr;
    int frame = 0;
};
TimeMachineShown& screen_of(ProgramState& state) { return state.screens.get<TimeMachineShown>(); }

// Lights the lamp of the chosen era and darkens the others, so era 3 lights element 8. The choice
// label is repainted too, because it is made from the same selection.
void draw_lamps(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const TimeMachineSelection* sel = screen_of(state).selection;
    for (int k = 0; k < ERA_COUNT; ++k) {
        if (sel && sel->era == k)
            draw_element_selected(kit, 5 + k);
        else
            draw_element(kit, 5 + k);
    }
    draw_element(kit, 2);
}

void draw_time_machine(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    // The travel texts (21, 22) stand over the era list: they are drawn
    // only while the machine travels.
    for (int e = 0; e < ELEMENTS; ++e)
        if (e < 5 || (e > 11 && e < 21)) draw_element(r.kit, e);
    draw_lamps(state);
    r.runner().current_element = NO_ELEMENT;
    draw_menu_bar(r.kit, state);
}

// Needed after another screen has been shown. The picture is loaded before the elements are drawn
// over it, and the finished result is presented last.
void redraw_time_machine(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    select_screen_elements(r.kit, TIME_MACHINE_SCREEN);
    load_screen_picture(r, TIME_MACHINE_PICTURE);
    draw_time_machine(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void time_machine_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    const TimeMachineSelection* sel = screen_of(state).selection;
    if (!sel) return;
    if (element == 2 || element == 21 || element == 22) {
        style = TextStyle{TRAVEL_FONT, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        if (element == 2) text = era_choice_label(*sel);
        if (element == 21) text = sel->travel_text;
        if (element == 22) text = sel->destination_text;
        // The cast to unsigned char matters: std::toupper is undefined for the negative values a
        // plain char can have with accented letters.
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (element == 0 || element == 1 || element == 3 || element == 4) {
        // The buttons: the two choice arrows, the notes and the start.
        static constexpr std::string_view kButtons[] = {">", "<", "", "?", "GO"};
        style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        // Indexed by element number. The empty third entry stands for element 2, handled above,
        // and keeps "?" at 3 and "GO" at 4.
        text = kButtons[element];
    } else if (element >= 12 && element <= 18) {
        style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
        text = ERA_TABLE[static_cast<std::size_t>(element - 12)].title;
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

// The travel shown while the conversion runs: the two texts, the animation's
// three frames in turn (dark, lit, pressed) and the go button's busy look.
TimeMachineDisplay travel_display(ProgramState& state) {
    // The callbacks hold the program state by reference, so they must not outlive it. Each one
    // presents the screen itself, so that its change shows while the conversion is still running.
    TimeMachineDisplay d;
    d.show_travel_texts = [&state](bool) {
        Kit& kit = state.runner->kit;
        draw_element(kit, 21);
        draw_element(kit, 22);
        kit.screen().present_screen();
    };
    d.animation_step = [&state]() {
        Kit& kit = state.runner->kit;
        int& frame = screen_of(state).frame;
        // The frame advances before it is drawn: from 0 the first step shows the lit look, the
        // next the pressed one, and the third the dark one again.
        frame = (frame + 1) % 3;
        for (int e : {19, 20}) {
            if (frame == 0) draw_element(kit, e);
            else if (frame == 1) draw_element_selected(kit, e);
            else draw_element_pressed(kit, e);
        }
        kit.screen().present_screen();
    };
    d.busy_look = [&state](bool busy) {
        Kit& kit = state.runner->kit;
        if (busy) draw_element_pressed(kit, 4);
        else draw_element(kit, 4);
        kit.screen().present_screen();
    };
    return d;
}

constexpr ScreenKeys kKeys{TIME_MACHINE_SCREEN, redraw_time_machine};

// Event 13 acts on the current element; other events go to the common screen keys. RESULT_STAY
// keeps the screen open, while the information screen and the conversion can supply a different
// result.
int time_machine_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    if (!screen_of(state).selection) return RESULT_NO;
    TimeMachineSelection& sel = *screen_of(state).selection;
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e == 0 || e == 1) {
            press_button(state, e);
            if (e == 0) next_era_choice(sel);
            else previous_era_choice(sel);
            draw_element(r.kit, e);
            draw_element(r.kit, 2);
            return RESULT_STAY;
        }
        if (e == 3) {
            press_button(state, 3);
            const int result = run_screen(r, INFORMATION_SCREEN);
            // TIME_MACHINE_CONVERTED from the information screen leads back here, with a full
            // repaint because that screen drew over this one. Other results are passed on as this
            // screen's own.
            if (result != TIME_MACHINE_CONVERTED) return result;
            redraw_time_machine(state);
            return RESULT_STAY;
        }
        if (e == 4) {
            press_button(state, 4);
            set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, true);
            const int result = convert_teams_to_era(state, sel, travel_display(state));
            // The texts belong to the travel just finished; cleared, they cannot turn up again if
            // the caller reuses the selection.
            sel.travel_text.clear();
            sel.destination_text.clear();
            set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
            return result;
        }
        if ((e >= 5 && e <= 11) || (e >= 12 && e <= 18)) {
            // A lamp and its title choose the same era: elements 7 and 14 both give 2.
            choose_era(sel, e >= 12 ? e - 12 : e - 5);
            draw_lamps(state);
        }
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kKeys);
}

const ScreenDescriptor& descriptor() {
    static const ScreenDescriptor d{kPictures, tables().elements, tables().data, draw_time_machine, time_machine_text,
                                    time_machine_key};
    return d;
}

}  // namespace

const ScreenDescriptor& time_machine_screen() { return descriptor(); }

int run_time_machine_screen(ProgramState& state, TimeMachineSelection& selection) {
    if (!state.runner) return TIME_MACHINE_LEFT;
    // The screen works on the visit's selection while it runs, also when the
    // run ends by an exception; then on what it worked on before.
    TimeMachineShown& screen = screen_of(state);
    struct Keep {
        TimeMachineShown& screen;
        TimeMachineSelection* outer;
        ~Keep() { screen.selection = outer; }
    } keep{screen, screen.selection};
    // The guard above must already have saved the old pointer, or the outer visit's selection
    // would be lost here.
    screen.selection = &selection;
    return run_screen(*state.runner, TIME_MACHINE_SCREEN);
}

}  // namespace vb
