// Screen 6: who controls each side and the options of the game, edited in
// the game record's pre-game block; "DONE" keeps them for the next game.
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

namespace {

// What an element of screen 6 stands for. Labels and boxes act alike.
enum class Act { none, mode, controller, side_bit, flip, opt8242, opt8246, opt8254, choice, left, right, done, stadium };
// The defaults make an empty Action mean "nothing to do", which action_of returns for an element
// that cannot be clicked.
struct Action {
    Act act = Act::none;
    int side = 0;   // 0 visiting, 1 home
    int value = 0;  // mode, controller, bit, choice, or the byte offset of a flipped option
};

// Byte offsets into GameState, used beside the 82xx offsets in kOptions.
constexpr int DH = 8013, NIGHT = 7948;

// Maps an element number to its action. Each group has a range of labels and a range of boxes in
// the same order, so label 7 and box 44 both give controller 2 of the home side. Elements 0, 1 and
// 76 only show text and match nothing.
Action action_of(int e) {
    // Gives the position within the group, or -1 when the element is in neither range; 0 is a real
    // position, so callers test for >= 0.
    auto label_or_box = [](int e, int label, int box, int n) -> int {
        if (e >= label && e < label + n) return e - label;
        if (e >= box && e < box + n) return e - box;
        return -1;
    };
    int i;
    if ((i = label_or_box(e, 2, 39, 3)) >= 0) return {Act::mode, 1, i};
    if ((i = label_or_box(e, 5, 42, 4)) >= 0) return {Act::controller, 1, i};
    // The value is a bit mask, not a position: the third box gives 1 << 2 = 4.
    if ((i = label_or_box(e, 9, 46, 3)) >= 0) return {Act::side_bit, 1, 1 << i};
    if ((i = label_or_box(e, 12, 49, 3)) >= 0) return {Act::mode, 0, i};
    if ((i = label_or_box(e, 15, 52, 4)) >= 0) return {Act::controller, 0, i};
    if ((i = label_or_box(e, 19, 56, 3)) >= 0) return {Act::side_bit, 0, 1 << i};
    // Listed in the order of the boxes on the screen, not by offset. Box 63 is position 4 and so
    // 8242. draw_ground_option_marks must follow the same order, or a click would mark another
    // box.
    static constexpr int kOptions[12] = {DH, NIGHT, 8243, 8244, 8242, 8245, 8246, 8248, 8252, 8249, 8250, 8251};
    if ((i = label_or_box(e, 22, 59, 12)) >= 0) {
        const int off = kOptions[i];
        // These two depend on the control modes and need their own checks; the rest of the list
        // flips freely.
        if (off == 8242) return {Act::opt8242, 0, off};
        if (off == 8246) return {Act::opt8246, 0, off};
        return {Act::flip, 0, off};
    }
    // The last two values are crossed: box 73 stands for 3 and box 74 for 2. kChoiceBox below is
    // the inverse and must change with it.
    static constexpr int kChoices[4] = {0, 1, 3, 2};
    if ((i = label_or_box(e, 34, 71, 4)) >= 0) return {Act::choice, 0, kChoices[i]};
    if (e == 79 || e == 80) return {Act::opt8254, 0, 8254};
    if (e == 38) return {Act::left};
    if (e == 75) return {Act::right};
    if (e == 77) return {Act::done};
    if (e == 78) return {Act::stadium};
    return {};
}

// Reaches an option by its byte offset, so the offsets in action_of hold only while the layout of
// GameState stays as it is.
u8& game_byte(GameState& g, int offset) { return reinterpret_cast<u8*>(&g)[offset]; }
u8& mode_of(GameState& g, int side) { return g.control_mode[side]; }
u8& controller_of(GameState& g, int side) { return g.manager_level[side]; }
// The home side's bits are in option_8262, the visitors' in option_8261.
u8& bits_of(GameState& g, int side) { return side == 1 ? g.option_8262 : g.option_8261; }

// Controller 0 is open to both sides at once. 1 and 2 need their joystick present, 3 needs this
// side in mode 1, and none of these three may be held by both sides.
bool controller_allowed(const GameState& g, const SystemRecord& s, int side, int c) {
    if (c == 0) return true;
    if (c == 1 && s.joystick_present[0] == 0) return false;
    if (c == 2 && s.joystick_present[1] == 0) return false;
    if (c == 3 && g.control_mode[side] != 1) return false;
    return g.manager_level[1 - side] != c;
}

}  // namespace

// Applies one click to the game record and returns whether it was accepted; the key handler
// redraws only then. The system record is only read, for the joysticks.
bool click_pregame_option(GameState& g, const SystemRecord& s, int e) {
    const Action a = action_of(e);
    const int side = a.side;
    const int other = 1 - side;
    switch (a.act) {
        case Act::mode:
            mode_of(g, side) = static_cast<u8>(a.value);
            // Mode 0 takes away what other options rest on: option 8242 needs a side in mode 2,
            // option 8246 needs both sides out of mode 0, and controller 3 needs mode 1. With the
            // other side in mode 2, option 8242 is kept.
            if (a.value == 0) {
                if (mode_of(g, other) != 2) g.option_8242 = 0;
                g.option_8246 = 0;
                if (controller_of(g, side) == 3) controller_of(g, side) = 0;
            } else {
                // The three side bits can be set only in mode 0, so leaving it clears them. The
                // upper five bits stay: 0x1F becomes 0x18.
                bits_of(g, side) = static_cast<u8>(bits_of(g, side) & ~0x07);
                if (a.value == 2 && controller_of(g, side) == 3) controller_of(g, side) = 0;
                // Option 8254 needs at least one side in mode 0; it goes when neither is left
                // there.
                if (mode_of(g, other) != 0) g.option_8254 = 0;
            }
            return true;
        case Act::controller:
            if (!controller_allowed(g, s, side, a.value)) return false;
            controller_of(g, side) = static_cast<u8>(a.value);
            return true;
        case Act::side_bit:
            if (mode_of(g, side) != 0) return false;
            // XOR turns just the chosen bit: 5 with value 4 becomes 1, and again becomes 5.
            bits_of(g, side) = static_cast<u8>(bits_of(g, side) ^ a.value);
            return true;
        case Act::flip: {
            u8& b = game_byte(g, a.value);
            // Any non-zero byte becomes 0, so a flipped option ends as exactly 0 or 1. The check
            // marks test for 1.
            b = b ? 0 : 1;
            return true;
        }
        case Act::opt8242:
            if (g.control_mode[0] != 2 && g.control_mode[1] != 2) return false;
            // Only the lowest bit is turned here; the other bits of the byte are kept.
            g.option_8242 = static_cast<u8>(g.option_8242 ^ 1);
            return true;
        case Act::opt8246:
            if (g.control_mode[0] == 0 || g.control_mode[1] == 0) return false;
            g.option_8246 = g.option_8246 ? 0 : 1;
            return true;
        case Act::opt8254:
            if (g.control_mode[0] != 0 && g.control_mode[1] != 0) return false;
            g.option_8254 = g.option_8254 ? 0 : 1;
            return true;
        case Act::choice:
            g.option_8256 = static_cast<u8>(a.value);
            return true;
        case Act::left:
            // The record holds one less than the number of innings, so the limits 4 and 29 mean 5
            // and 30 innings.
            if (g.innings_minus_one <= 4) return false;
            g.innings_minus_one = static_cast<u8>(g.innings_minus_one - 1);
            return true;
        case Act::right:
            if (g.innings_minus_one >= 29) return false;
            g.innings_minus_one = static_cast<u8>(g.innings_minus_one + 1);
            return true;
        // The done and stadium buttons end up here too; the key handler deals with them before it
        // calls this.
        default:
            return false;
    }
}

// Only what the screen edits goes back. Option 8247 is not on the screen, and
// option 8250 stands in the byte of the music flag (+20), which is the
// user's own setting of the program: neither is written here.
void save_pregame_options(const GameState& g, SystemRecord& s) {
    s.control_mode[1] = g.control_mode[1];
    s.control_mode[0] = g.control_mode[0];
    s.manager_level[1] = g.manager_level[1];
    s.manager_level[0] = g.manager_level[0];
    s.game_option_28 = g.option_8262;
    s.game_option_27 = g.option_8261;
    s.designated_hitter = g.designated_hitter;
    s.night_game = g.night;
    s.game_option_11 = g.option_8243;
    s.game_option_22 = g.option_8242;
    s.game_option_13 = g.option_8245;
    s.game_option_14 = g.option_8246;
    s.game_option_16 = g.option_8248;
    s.game_option_18 = g.option_8252;
    s.game_option_17 = g.option_8249;
    s.game_option_19 = g.option_8251;
    s.game_option_101 = g.option_8256;
    // Copied as it is, still one less than the number of innings.
    s.game_option_21 = g.innings_minus_one;
    s.game_option_29 = g.option_8254;
}

namespace {

constexpr int OPTIONS_PICTURE = 5;
constexpr int ELEMENTS = 81;

// Box positions (x, y) of boxes 39..74 and 80, in element order.
struct Box {
    int x, y;
};
constexpr Box box_of(int e) {
    if (e >= 39 && e <= 41) return {192, 119 + 14 * (e - 39)};
    if (e >= 42 && e <= 45) return {192, 185 + 14 * (e - 42)};
    if (e >= 46 && e <= 48) return {192, 265 + 14 * (e - 46)};
    if (e >= 49 && e <= 51) return {345, 119 + 14 * (e - 49)};
    if (e >= 52 && e <= 55) return {345, 185 + 14 * (e - 52)};
    if (e >= 56 && e <= 58) return {345, 265 + 14 * (e - 56)};
    // The right column is not numbered straight down: boxes 59 to 64 reach y 174, then come box 80
    // at 209, box 65 at 223 and boxes 66 to 70 from 237.
    if (e >= 59 && e <= 64) return {535, 104 + 14 * (e - 59)};
    if (e == 65) return {535, 223};
    if (e >= 66 && e <= 70) return {535, 237 + 14 * (e - 66)};
    if (e >= 71 && e <= 74) return {294, 337 + 14 * (e - 71)};
    if (e == 80) return {535, 209};
    return {0, 0};
}
// The box of a label: labels 2..37 go with boxes 39..74, label 79 with box 80.
constexpr int box_of_label(int e) { return e == 79 ? 80 : e + 37; }

using Tables = FixedElementTables<ELEMENTS>;

// The labels stand left of their boxes (their words are on the picture): a
// row 12 high from the column's left edge up to the box.
Tables build_tables() {
    Tables t(OPTIONS_PICTURE);
    // This helper takes top before left, while the table's own put takes left first. The calls
    // below give y, then x.
    auto put = [&t](int e, std::int16_t type, std::uint16_t w0, int top, int left, int width, int height, std::uint16_t w5) {
        t.put(e, type, w0, left, top, width, height, w5);
    };
    put(0, ELEMENT_FIELD, RESTORE_BACKGROUND, 78, 75, 144, 15, RESTORE_BACKGROUND);
    put(1, ELEMENT_FIELD, RESTORE_BACKGROUND, 78, 228, 144, 15, RESTORE_BACKGROUND);
    for (int e = 2; e <= 79; ++e) {
        // Leaves labels 2 to 37 and 79; the boxes, arrows, innings field and buttons are placed
        // after the loop.
        if (e == 38 || (e >= 39 && e <= 76) || e == 77 || e == 78) continue;
        const Box b = box_of(box_of_label(e));
        // The left edge follows from the column of the box, and the width stops 2 short of it: for
        // a box at 192 the label starts at 80 and is 192 - 80 - 2 = 110 wide.
        const int left = b.x == 192 ? 80 : b.x == 345 ? 233 : b.x == 535 ? 400 : 160;
        put(e, ELEMENT_FIELD, RESTORE_BACKGROUND, b.y, left, b.x - left - 2, 12, RESTORE_BACKGROUND);
    }
    for (int e = 39; e <= 74; ++e) {
        const Box b = box_of(e);
        put(e, ELEMENT_FIELD, 20, b.y, b.x, 28, 12, 20);
    }
    // Box 80 lies outside the run 39 to 74, so it is placed by hand with the same size as the
    // others.
    put(80, ELEMENT_FIELD, 20, 209, 535, 28, 12, 20);
    put(38, ELEMENT_FIELD, RESTORE_BACKGROUND, 335, 470, 25, 20, RESTORE_BACKGROUND);
    put(75, ELEMENT_FIELD, RESTORE_BACKGROUND, 335, 499, 25, 20, RESTORE_BACKGROUND);
    put(76, ELEMENT_FIELD, RESTORE_BACKGROUND, 335, 332, 120, 20, RESTORE_BACKGROUND);
    put(77, ELEMENT_BUTTON, BUTTON_BAR, 451, 170, 140, 25, 0);
    put(78, ELEMENT_BUTTON, BUTTON_BAR, 451, 370, 140, 25, 0);
    t.elements[ELEMENTS] = {0, 0};
    return t;
}

const Tables& tables() {
    static const Tables t = build_tables();
    return t;
}

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

// The marks are worked out from the game record on each drawing and kept nowhere else. The record
// must exist.
void draw_ground_option_marks(ProgramState& state) {
    const GameState& g = *state.game;
    auto mark = [&](int box) {
        const Box b = box_of(box);
        draw_check_mark(state, b.x, b.y);
    };
    for (int side = 1; side >= 0; --side) {
        // From the base, the modes start at +0, the controllers at +3 and the side bits at +7: 39,
        // 42 and 46 for the home side, 49, 52 and 56 for the visitors.
        const int base = side == 1 ? 39 : 49;
        // The limit keeps a value out of range from marking a box of the next group: mode 3 of the
        // home side would land on box 42, a controller.
        if (g.control_mode[side] <= 2) mark(base + g.control_mode[side]);
        if (g.manager_level[side] <= 3) mark(base + 3 + g.manager_level[side]);
        const u8 bits = side == 1 ? g.option_8262 : g.option_8261;
        if (g.control_mode[side] == 0)
            for (int i = 0; i < 3; ++i)
                if (bits & (1 << i)) mark(base + 7 + i);
    }
    const bool any2 = g.control_mode[0] == 2 || g.control_mode[1] == 2;
    const bool both = g.control_mode[0] != 0 && g.control_mode[1] != 0;
    if (g.designated_hitter == 1) mark(59);
    if (g.night == 1) mark(60);
    if (g.option_8243 == 1) mark(61);
    if (g.injuries == 1) mark(62);
    // Marked only while a side is in mode 2, the same condition a click on it needs.
    if ((g.option_8242 & 1) && any2) mark(63);
    if (g.option_8245 == 1) mark(64);
    if (g.option_8246 == 1 && both) mark(65);
    // In the order of boxes 66 to 70, as in kOptions, not by offset.
    const u8 five[5] = {g.option_8248, g.option_8252, g.option_8249, g.option_8250, g.option_8251};
    for (int i = 0; i < 5; ++i)
        if (five[i] == 1) mark(66 + i);
    static constexpr int kChoiceBox[4] = {71, 72, 74, 73};  // by the value 0, 1, 2, 3
    if (g.option_8256 <= 3) mark(kChoiceBox[g.option_8256]);
    if (g.option_8254 == 1) mark(80);
}

void draw_ground_elements(ProgramState& state) {
    for (int e = 0; e < ELEMENTS; ++e) draw_element(state.runner->kit, e);
    // The marks go on after all elements, so that they lie over the freshly drawn boxes.
    draw_ground_option_marks(state);
}

// Mode 2 loads the picture again, 1 copies between the background and back buffers, and any other
// value draws over what is there.
void redraw_ground_screen(ProgramState& state, int mode) {
    ScreenRunner& r = *state.runner;
    Screen& screen = r.kit.screen();
    select_screen_elements(r.kit, PREGAME_OPTIONS_SCREEN);
    if (mode == 2) load_screen_picture(r, OPTIONS_PICTURE);
    else if (mode == 1) copy_bytes(screen.back_buffer(), screen.background_buffer(), screen.back_buffer().size());
    draw_ground_elements(state);
    draw_menu_bar(r.kit, state);
    draw_bottom_bar(r.kit);
    screen.request_full_redraw();
    screen.present_screen();
}

void enter_pregame_options_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    draw_ground_elements(state);
    r.runner().current_element = NO_ELEMENT;
    draw_menu_bar(r.kit, state);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Only the two team names, the innings and the two buttons get text; the other elements leave it
// as it came in.
void get_pregame_options_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    switch (element) {
        case 0:
            style.colour = 5;
            style.shadow = 0;
            text = upper(state.home_team->name.str());
            break;
        case 1:
            style.colour = 5;
            style.shadow = 0;
            text = upper(state.visiting_team->name.str());
            break;
        // A stored 8 is shown as 9, which is also what appears when there is no game record.
        case 76: text = std::to_string(state.game ? state.game->innings_minus_one + 1 : 9); break;
        case 77: text = "DONE"; break;
        case 78: text = "SELECT STADIUM"; break;
        default: break;
    }
}

void redraw_after_help(ProgramState& state) { redraw_ground_screen(state, 2); }

constexpr ScreenKeys kKeys{PREGAME_OPTIONS_SCREEN, redraw_after_help};

int handle_pregame_options_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    GameState& g = *state.game;
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e < 0 || e >= ELEMENTS) return RESULT_STAY;
        const Action a = action_of(e);
        if (a.act == Act::done) {
            press_button(state, 77);
            // Clicks change the game record at once, but the system record is written only here.
            // Leaving the screen by another way does not store the options there.
            save_pregame_options(g, *state.system);
            return RESULT_DONE;
        }
        if (a.act == Act::stadium) {
            press_button(state, 78);
            const int result = run_screen(r, STADIUM_ASSIGNMENT_SCREEN);
            // A result other than RESULT_DONE is handed on to this screen's own caller. After
            // RESULT_DONE the picture is loaded again, since another screen has been shown in
            // between.
            if (result != RESULT_DONE) return result;
            redraw_ground_screen(state, 2);
            return RESULT_STAY;
        }
        if (a.act == Act::left || a.act == Act::right) {
            const bool left = a.act == Act::left;
            // The limits are tested before the arrow is drawn pressed, so it does not move when
            // the count cannot change. They must match those in click_pregame_option.
            if (left ? g.innings_minus_one <= 4 : g.innings_minus_one >= 29) return RESULT_STAY;
            press_button(state, e);
            click_pregame_option(g, *state.system, e);
            draw_element(r.kit, e);
        } else if (!click_pregame_option(g, *state.system, e)) {
            return RESULT_STAY;
        }
        // All elements are drawn again, because one click can change several options: choosing
        // mode 0 may clear options 8242 and 8246 and controller 3.
        draw_ground_elements(state);
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kKeys);
}

const ScreenDescriptor& descriptor() {
    static const ScreenDescriptor d{kPictures, tables().elements, tables().data, enter_pregame_options_screen,
                                    get_pregame_options_screen_text, handle_pregame_options_screen_key};
    return d;
}

}  // namespace

const ScreenDescriptor& pregame_options_screen() { return descriptor(); }

}  // namespace vb
