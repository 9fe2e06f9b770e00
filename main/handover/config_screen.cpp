// Screen 68: the configuration choices the on-field game program reads from
// system.30, checked against the two free-memory figures.
#include <array>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "main/handover/handover.h"
#include "main/handover/internal.h"
#include "main/shell/screen_keys.h"
#include "platform/screen.h"

namespace vb {

using namespace handover_detail;

// Holds the configuration choices of one screen and the memory rules that limit them. A chosen
// element reaches the key handler, which passes its number to click_configuration_element; that
// changes the system record at once, tests the new choice against the memory figures and hands
// back a message and a redraw request. The marks are then drawn again from the record, so the
// record is the only place the choices are kept.
int configuration_memory_shortfall(const SystemRecord& s) {
    // Only value 2 of this option has a memory requirement; 0 and 1 pass whatever the figures are.
    if (s.config_option_102 != 2) return 0;
    // Both figures are widened before the addition so that the sum cannot overflow 32 bits.
    const std::int64_t total =
        static_cast<std::int64_t>(s.memory_amount.get()) + static_cast<std::int64_t>(s.second_memory_amount.get());
    // The result also picks the wording of the click's message. With a total of 10500000, option
    // 98 at 1 gives 0, while any other value gives 2.
    if (s.config_option_98 == 1) return total < 10000000 ? 1 : 0;
    return total < 11000000 ? 2 : 0;
}

// Unlike the shortfall test this looks at the first memory figure alone, so a choice can pass on
// the total and still strain: 6000000 plus 5000000 is no shortfall, yet below both limits here.
bool configuration_strains_memory(const SystemRecord& s) {
    if (s.config_option_102 != 2) return false;
    const std::int64_t m = s.memory_amount.get();
    return m < (s.config_option_98 == 1 ? 7000000 : 8000000);
}

// Steps through ascending limits on the first memory figure; the order matters because each branch
// relies on the smaller amounts being taken already. For 6000000 options 102 and 98 become 2 and
// 1. Option 104 is left as the user set it.
void apply_recommended_configuration(SystemRecord& s) {
    const std::int64_t m = s.memory_amount.get();
    s.config_defaults_set = 1;
    s.config_option_99 = 1;
    if (m < 4000000) {
        s.config_option_102 = 1;
        s.config_option_98 = 1;
    } else if (m < 5000000) {
        s.config_option_102 = 1;
        s.config_option_98 = 0;
    } else if (m < 7000000) {
        s.config_option_102 = 2;
        s.config_option_98 = 1;
    } else {
        s.config_option_102 = 2;
        s.config_option_98 = 0;
        // Option 99 was set to 1 above and is cleared only from 12000000 up.
        if (m >= 12000000) s.config_option_99 = 0;
    }
}

// Elements 0 to 4 are labels and 5 to 9 their boxes, so k and k + 5 make the same choice.
ConfigurationClick click_configuration_element(SystemRecord& s, int k) {
    ConfigurationClick out;
    switch (k) {
        case 0: case 5: s.config_option_102 = 0; break;
        case 1: case 6: s.config_option_102 = 1; break;
        case 2: case 7: s.config_option_102 = 2; break;
        case 3: case 8: s.config_option_98 = 1; break;
        case 4: case 9: s.config_option_98 = 0; break;
        case 10: case 12: s.config_option_104 = 0; break;
        case 11: case 13: s.config_option_104 = 1; break;
        case 15: apply_recommended_configuration(s); break;
        default: break;
    }
    // Just the elements that set options 102 and 98 are tested, since the memory rules read no
    // other option.
    if (k < 10) {
        const int shortfall = configuration_memory_shortfall(s);
        if (shortfall != 0) {
            out.message = {"YOUR SYSTEM DOES NOT HAVE", "ENOUGH MEMORY. YOU NEED AT",
                           shortfall == 1 ? "LEAST 6000K OF FREE RAM." : "LEAST 7000K OF FREE RAM."};
            // The refused choice is replaced by the recommended one, which may change options in
            // both columns.
            apply_recommended_configuration(s);
            out.full_redraw = true;
        } else if (configuration_strains_memory(s)) {
            out.message = {"THIS CONFIGURATION WILL STRAIN", "YOUR SYSTEM. ACTION MAY BE SLOW."};
        }
    }
    return out;
}

namespace {

constexpr int CONFIGURATION_PICTURE = 71;
constexpr int ELEMENTS = 16;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};
// Each second number is the element's offset in kData: 1 + 6 * e, so element 14 starts at 85. The
// click switch and the key handler use these positions as element numbers, so the order must not
// change.
constexpr std::array<ScreenElement, ELEMENTS + 1> kElements = {{
    {ELEMENT_FIELD, 1},   {ELEMENT_FIELD, 7},   {ELEMENT_FIELD, 13},  {ELEMENT_FIELD, 19},  {ELEMENT_FIELD, 25},
    {ELEMENT_FIELD, 31},  {ELEMENT_FIELD, 37},  {ELEMENT_FIELD, 43},  {ELEMENT_FIELD, 49},  {ELEMENT_FIELD, 55},
    {ELEMENT_FIELD, 61},  {ELEMENT_FIELD, 67},  {ELEMENT_FIELD, 73},  {ELEMENT_FIELD, 79},  {ELEMENT_BUTTON, 85},
    {ELEMENT_BUTTON, 91}, {0, 0},
}};
// Labels carry no fill of their own (the picture has their words); the boxes
// are filled with colour 20, normal and highlighted.
constexpr std::uint16_t R = RESTORE_BACKGROUND;
// After the picture number come six values per element, with top before left, then width and
// height.
constexpr std::array<std::uint16_t, 97> kData = {
    CONFIGURATION_PICTURE,
    R, 104, 70, 186, 13, R,     R, 118, 70, 186, 13, R,     R, 132, 70, 186, 13, R,
    R, 104, 307, 146, 13, R,    R, 118, 307, 146, 13, R,
    20, 104, 257, 28, 13, 20,   20, 118, 257, 28, 13, 20,   20, 132, 257, 28, 13, 20,
    20, 104, 453, 28, 13, 20,   20, 118, 453, 28, 13, 20,
    20, 206, 194, 28, 13, 20,   20, 206, 429, 28, 13, 20,
    R, 225, 78, 135, 151, R,    R, 225, 314, 135, 151, R,
    BUTTON_BAR, 451, 130, 140, 25, 0,
    BUTTON_BAR, 451, 360, 140, 25, 0,
};

void draw_marks(ProgramState& state) {
    const SystemRecord& s = *state.system;
    // These rows, and the positions below, repeat the tops and lefts of the boxes in kData and
    // must move with them.
    static constexpr int kA[3] = {104, 118, 132};
    // The test keeps a larger stored value from indexing past kA; no mark is drawn for it.
    if (s.config_option_102 <= 2) draw_check_mark(state, 257, kA[s.config_option_102]);
    draw_check_mark(state, 453, s.config_option_98 == 1 ? 104 : 118);
    draw_check_mark(state, s.config_option_104 == 0 ? 194 : 429, 206);
}

void draw_elements(ProgramState& state) {
    for (int e = 0; e < ELEMENTS; ++e) draw_element(state.runner->kit, e);
}

void redraw_configuration_screen(ProgramState& state, int mode) {
    ScreenRunner& r = *state.runner;
    Screen& screen = r.kit.screen();
    if (mode == 2) load_screen_picture(r, CONFIGURATION_PICTURE);
    else if (mode == 1) copy_bytes(screen.back_buffer(), screen.background_buffer(), screen.back_buffer().size());
    draw_bottom_bar(r.kit);
    draw_elements(state);
    draw_marks(state);
    draw_menu_bar(r.kit, state);
    screen.request_full_redraw();
    screen.present_screen();
}

void enter_configuration_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    draw_elements(state);
    draw_marks(state);
    r.runner().current_element = NO_ELEMENT;
    draw_menu_bar(r.kit, state);
}

void get_configuration_screen_text(ProgramState&, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    if (element == 14) text = "DONE";
    if (element == 15) text = "RECOMMENDED";
}

void redraw_after_help(ProgramState& state) { redraw_configuration_screen(state, 2); }

constexpr ScreenKeys kKeys{CONFIGURATION_SCREEN, redraw_after_help};

int handle_configuration_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    if (event == 13) {
        const int k = r.runner().current_element;
        // With no valid current element nothing is chosen; a negative number would otherwise pass
        // the k < 10 test in the click function.
        if (k < 0 || k >= ELEMENTS) return RESULT_STAY;
        if (k == 14) {
            press_button(state, 14);
            // Nothing is left to store here, as every click has already written to the system
            // record.
            return RESULT_DONE;
        }
        if (k == 15) press_button(state, 15);
        const ConfigurationClick click = click_configuration_element(*state.system, k);
        if (!click.message.empty())
            message(state, click.message[0], click.message[1], click.message.size() > 2 ? click.message[2] : "");
        if (click.full_redraw) {
            redraw_configuration_screen(state, 2);
        } else {
            // The boxes are filled again first, which wipes the old marks; drawn the other way
            // round, the fill would cover the new ones.
            draw_elements(state);
            draw_marks(state);
        }
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kKeys);
}

const ScreenDescriptor kConfiguration{kPictures, kElements, kData, enter_configuration_screen,
                                      get_configuration_screen_text, handle_configuration_screen_key};

}  // namespace

const ScreenDescriptor& configuration_screen() { return kConfiguration; }

}  // namespace vb
