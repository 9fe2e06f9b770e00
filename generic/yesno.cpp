#include "generic/yesno.h"

#include <algorithm>
#include <cctype>

#include "generic/elements.h"
#include "generic/fatal.h"
#include "generic/files.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "platform/codec.h"
#include "platform/platform.h"

namespace vb {

namespace {

// The question shown, in the program state's screen states until the next
// one. One box is shown at a time (the box is modal).
struct YesNoBox {
    std::array<std::string, 3> lines;
    int overlay = YES_NO_OVERLAY;
};
YesNoBox& box_of(ProgramState& state) { return state.screens.get<YesNoBox>(); }

constexpr int LINE_LEFT = 146;
constexpr int LINE_WIDTH = 348;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_NONE, 0}, {0, 0}}};
constexpr std::array<ScreenElement, 6> kElements = {
    {{ELEMENT_FIELD, 0}, {ELEMENT_FIELD, 6}, {ELEMENT_FIELD, 12}, {ELEMENT_BUTTON, 18}, {ELEMENT_BUTTON, 24}, {0, 0}}};
// Lines at rows 150, 172 and 194 inside the overlay; the buttons where the
// overlay carries Yes and No (75 x 28 each).
constexpr std::array<std::uint16_t, 30> kData = {
    RESTORE_BACKGROUND, 150, LINE_LEFT, LINE_WIDTH, 20, RESTORE_BACKGROUND,
    RESTORE_BACKGROUND, 172, LINE_LEFT, LINE_WIDTH, 20, RESTORE_BACKGROUND,
    RESTORE_BACKGROUND, 194, LINE_LEFT, LINE_WIDTH, 20, RESTORE_BACKGROUND,
    BUTTON_PICTURE_ONLY, YES_NO_PRESSED_Y, YES_PRESSED_X, 75, 28, 0,
    BUTTON_PICTURE_ONLY, YES_NO_PRESSED_Y, NO_PRESSED_X, 75, 28, 0,
};

// The lines stand on the overlay, so only their texts are drawn (a field's
// fill would cover the overlay's face with the screen behind it).
void draw_yes_no(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    mask_menu_items_c(r.menus, ~2);
    mask_opt_for_plain_screen(r.menus);
    draw_overlay_picture(state, box_of(state).overlay, YES_NO_OVERLAY_X, YES_NO_OVERLAY_Y);
    for (int e = 0; e < 3; ++e) draw_element_text(r.kit, e, 0, false);
    for (int e = 3; e < 5; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void yes_no_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    if (element >= 0 && element < 3) {
        style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
        text = box_of(state).lines[static_cast<std::size_t>(element)];
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    } else {
        style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    }
}

int answer(ScreenRunner& r, bool yes) {
    Screen& screen = r.kit.screen();
    draw_sprite_frame(r.kit, MISC_SET, yes ? misc_frame::YES_PRESSED : misc_frame::NO_PRESSED, YES_NO_PRESSED_Y,
                      yes ? YES_PRESSED_X : NO_PRESSED_X, screen.back_buffer());
    screen.present_screen();
    return yes ? RESULT_DONE : RESULT_NO;
}

int yes_no_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    int result = RESULT_STAY;
    if (event == 13) {
        // A click on a button arrives as Enter with the button current; Enter
        // from the keyboard takes the element the box last knew.
        const int element = r.runner().current_element;
        if (element == 3) result = answer(r, true);
        else if (element == 4) result = answer(r, false);
    } else if (event == 27 || event == EVENT_BUTTON_HELD) {
        const int code = menu_bar_event(r, event);
        if (code != MENU_NOT_OPENED) {
            // Help and the Opt codes keep the box; a command leaves it.
            if (!((code >= 571 && code <= 576) || code == RESULT_HELP || (code & RESULT_STAY))) result = code;
        }
    }
    if (result != RESULT_STAY) mask_menu_items_c(r.menus, -1);
    return result;
}

const ScreenDescriptor kYesNo{kPictures, kElements, kData, draw_yes_no, yes_no_text, yes_no_key};

}  // namespace

const ScreenDescriptor& yes_no_screen() { return kYesNo; }

void draw_overlay_picture(ProgramState& state, int n, int x, int y) {
    ScreenRunner& r = *state.runner;
    const auto& root = get_cd_path(state);
    const auto path = root.empty() ? std::filesystem::path{} : picture_file_path(root, n, true);
    CmpHeader header;
    std::vector<u8> pixels;
    if (path.empty() || read_cmp_file(path, header, pixels) != PictureStatus::ok)
        fatal_error(state, (root / ("ovrlys30\\" + picture_name(n))).string(), false);
    Screen& screen = r.kit.screen();
    screen.blit_transparent(screen.back_buffer(), pixels, kScreenWidth, header.height, header.width, x, y,
                            header.transparent());
    if (r.runner().draw_trace) {
        DrawTraceEvent e;
        e.kind = DrawTraceEvent::Kind::overlay;
        e.number = n;
        e.rect = Rect{y, x, header.height, header.width};
        r.runner().draw_trace(e);
    }
}

int ask_yes_no(ProgramState& state, std::string_view line1, std::string_view line2, std::string_view line3,
               int overlay) {
    ScreenRunner& r = *state.runner;
    YesNoBox& box = box_of(state);
    box.lines = {std::string(line1), std::string(line2), std::string(line3)};
    box.overlay = overlay;
    if (r.runner().screen_number == NO_SCREEN) load_screen_picture(r, 0);
    r.runner().current_element = NO_ELEMENT;
    return run_screen(r, YES_NO_SCREEN);
}

}  // namespace vb
