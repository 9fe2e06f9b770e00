/*
 * Runs both alignment screens through one set of routines, with a small constant record for what
 * differs between them. Entering a screen fills the shared editor from the universe. Drops change
 * only the editor; nothing reaches the league tables or team files until a save, which is followed
 * by a season reset. A save is offered before a menu code is carried out, or made as part of a
 * change of structure. That change ends the screen with a result from which the loop at the bottom
 * picks the other screen.
 */
#include "main/universe/alignment_screens.h"

#include <array>
#include <string>

#include "generic/drag.h"
#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/screen_table.h"
#include "generic/scrollbar.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/yesno.h"
#include "main/season/seasonbuild.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "main/universe/alignment.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

// ---- layouts ----
// The team list on the left beside its scroll bar (13 rows of ten pixels
// from y 123), the slots in columns on the right, the buttons below and
// the universe's description under them.

constexpr int LIST_TOP = 123;
constexpr int LIST_BOTTOM = 262;
constexpr int ROW_HEIGHT = 10;
constexpr int ONE_BAR_X = 235;
constexpr int THREE_BAR_X = 229;
constexpr int SLOT_TOP = 100;
// The three-division screen's slots stand lower: its picture names each
// group's division above the group's column, under the league's name.
constexpr int THREE_SLOT_TOP = 124;
constexpr int SLOT_STEP = 24;
// Two pixels less than the step, which leaves a gap: the fourth undivided slot starts at 100 + 3 *
// 24 = 172 and covers 172..193, and the next starts at 196.
constexpr int SLOT_HEIGHT = 22;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

struct Box {
    int type, w0, top, left, width, height, w5;
};

// A screen's element table and data words, filled at compile time. The extra element at the end
// stays zero; the data is one word for the picture, then six for each element.
template <std::size_t N>
struct Layout {
    std::array<ScreenElement, N + 1> elements{};
    std::array<std::uint16_t, 1 + 6 * N> data{};
};

template <std::size_t N>
constexpr Layout<N> layout(int picture, const std::array<Box, N>& boxes) {
    Layout<N> l{};
    l.data[0] = static_cast<std::uint16_t>(picture);
    for (std::size_t k = 0; k < N; ++k) {
        const Box& b = boxes[k];
        // The element finds its six words by this offset, 13 for element 2, so the pointer below
        // has to use the same formula.
        l.elements[k] = {static_cast<std::int16_t>(b.type), static_cast<std::int16_t>(1 + 6 * k)};
        std::uint16_t* w = l.data.data() + 1 + 6 * k;
        w[0] = static_cast<std::uint16_t>(b.w0);
        w[1] = static_cast<std::uint16_t>(b.top);
        w[2] = static_cast<std::uint16_t>(b.left);
        w[3] = static_cast<std::uint16_t>(b.width);
        w[4] = static_cast<std::uint16_t>(b.height);
        w[5] = static_cast<std::uint16_t>(b.w5);
    }
    return l;
}

constexpr Box slot_box(int top, int left, int width) { return {ELEMENT_BUTTON, BUTTON_BEVEL, top, left, width, SLOT_HEIGHT, 0}; }
constexpr Box row_box(int k, int width) { return {ELEMENT_FIELD, 0, LIST_TOP + ROW_HEIGHT * k, 20, width, ROW_HEIGHT, 43}; }
constexpr Box field_box(int top, int left, int width) { return {ELEMENT_FIELD, RESTORE_BACKGROUND, top, left, width, 22, RESTORE_BACKGROUND}; }
constexpr Box button_box(int top, int left, int width) { return {ELEMENT_BUTTON, BUTTON_BEVEL, top, left, width, 26, 0}; }

// Slot elements are numbered like the editor's slots, 0..9 for league 0 and 10..19 for league 1,
// so editor_slot can pass them through unchanged.
constexpr std::array<Box, ONE_ELEMENTS> one_boxes() {
    std::array<Box, ONE_ELEMENTS> b{};
    for (int k = 0; k < 10; ++k) {
        b[static_cast<std::size_t>(k)] = slot_box(SLOT_TOP + SLOT_STEP * k, 290, 160);
        b[static_cast<std::size_t>(10 + k)] = slot_box(SLOT_TOP + SLOT_STEP * k, 465, 160);
    }
    for (int k = 0; k < ALIGNMENT_LIST_ROWS; ++k) b[static_cast<std::size_t>(ONE_LIST_FIRST + k)] = row_box(k, ONE_BAR_X - 24);
    b[ONE_DESCRIPTION] = field_box(400, 20, 600);  // under the buttons, clear of the title
    b[ONE_RESTORE] = button_box(300, 20, 190);
    b[35] = field_box(72, 290, 160);
    b[36] = field_box(72, 465, 160);
    b[ONE_THREE_DIVISIONS] = button_box(340, 20, 190);
    return b;
}

// Elements 0..23 are one league's three groups in the editor's order, 8 * g + k; both leagues use
// them in turn. The columns start at x 280, 400 and 520 and are 114 wide, leaving six pixels
// between them.
constexpr std::array<Box, THREE_ELEMENTS> three_boxes() {
    std::array<Box, THREE_ELEMENTS> b{};
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 8; ++k) b[static_cast<std::size_t>(8 * g + k)] = slot_box(THREE_SLOT_TOP + SLOT_STEP * k, 280 + 120 * g, 114);
    for (int k = 0; k < ALIGNMENT_LIST_ROWS; ++k) b[static_cast<std::size_t>(THREE_LIST_FIRST + k)] = row_box(k, THREE_BAR_X - 24);
    b[THREE_OTHER_LEAGUE] = button_box(300, 20, 190);
    b[38] = field_box(72, 280, 354);
    b[THREE_RESTORE] = button_box(340, 20, 190);
    b[THREE_ONE_DIVISION] = button_box(380, 20, 190);
    return b;
}

constexpr auto kOne = layout<ONE_ELEMENTS>(105, one_boxes());
constexpr auto kThree = layout<THREE_ELEMENTS>(42, three_boxes());

// ---- the two screens' differences ----

struct Kind {
    int screen;
    int slots;       // slots on the screen
    int list_first;  // first list row element
    int bar_x;
    int elements;
};
constexpr Kind kOneKind{ONE_DIVISION_ALIGNMENT_SCREEN, 20, ONE_LIST_FIRST, ONE_BAR_X, ONE_ELEMENTS};
constexpr Kind kThreeKind{THREE_DIVISION_ALIGNMENT_SCREEN, 24, THREE_LIST_FIRST, THREE_BAR_X, THREE_ELEMENTS};

// The list's scroll position while a screen is shown (the family of the two
// screens in the program state's screen states).
struct View {
    // The list entry in the top row; row r shows entry first + r.
    int first = 0;
    int percent = 0;
};
View& view(ProgramState& state) { return state.screens.get<View>(); }

// The editor slot an element on the screen stands for.
int editor_slot(ProgramState& state, const Kind& k, int element) {
    // Meant for slot elements only. With league 1 shown, element 5 of the three-division screen is
    // editor slot 1 * 24 + 5 = 29.
    return k.screen == THREE_DIVISION_ALIGNMENT_SCREEN ? alignment_editor(state).shown_league * 24 + element : element;
}

bool slot_filled(ProgramState& state, const Kind& k, int element) {
    return alignment_editor(state).slot_pool[static_cast<std::size_t>(editor_slot(state, k, element))] !=
           ALIGNMENT_EMPTY;
}

// A filled slot can be picked up and an empty one can take a drop. Rows past the end of the list
// get no role: with first 4 and ten teams, only rows 0..5 can be dragged. The array has the
// three-division screen's size for both screens, and key passes on just k.elements of it.
std::array<u8, THREE_ELEMENTS> drag_roles(ProgramState& state, const Kind& k) {
    std::array<u8, THREE_ELEMENTS> roles{};
    for (int e = 0; e < k.slots; ++e) roles[static_cast<std::size_t>(e)] = slot_filled(state, k, e) ? DRAG_SOURCE : DRAG_TARGET;
    for (int row = 0; row < ALIGNMENT_LIST_ROWS; ++row)
        if (view(state).first + row < alignment_editor(state).list_count)
            roles[static_cast<std::size_t>(k.list_first + row)] = DRAG_SOURCE;
    return roles;
}

void draw_all(ProgramState& state, const Kind& k) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    for (int e = 0; e < k.elements; ++e) draw_element(r.kit, e);
    draw_scroll_bar(r.kit, LIST_TOP, LIST_BOTTOM, k.bar_x, ALIGNMENT_LIST_ROWS, alignment_editor(state).list_count,
                    view(state).first);
    draw_menu_bar(r.kit, state);
}

// The screen drawn again from its picture (after a box or a question).
void redraw(ProgramState& state, const Kind& k) {
    ScreenRunner& r = runner_of(state);
    // The elements and the screen number are set again first, because draw_element is given no
    // more than an element number and so depends on what the kit has selected.
    select_screen_elements(r.kit, k.screen);
    r.runner().screen_number = k.screen;
    load_screen_picture(r, SCREEN_INFO[static_cast<std::size_t>(k.screen)].picture);
    draw_all(state, k);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

// Listing must come before loading: it empties the slots, and loading looks each team up in the
// new list. As the editor is rebuilt from the universe, edits that were not saved are gone after
// this.
void enter(ProgramState& state, const Kind& k) {
    AlignmentEditor& e = alignment_editor(state);
    list_alignment_teams(state, e);
    if (k.screen == ONE_DIVISION_ALIGNMENT_SCREEN) {
        load_one_division_slots(state, e);
    } else {
        e.shown_league = 0;
        load_three_division_slots(state, e);
    }
    view(state) = View{};
    runner_of(state).runner().current_element = NO_ELEMENT;
    draw_all(state, k);
}

std::string list_text(ProgramState& state, int entry) {
    const AlignmentEditor& e = alignment_editor(state);
    if (entry < 0 || entry >= e.list_count) return {};
    return e.list_name[static_cast<std::size_t>(entry)].str();
}

void text(ProgramState& state, const Kind& k, int element, TextStyle& style, std::string& out) {
    const AlignmentEditor& e = alignment_editor(state);
    style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    if (element < k.slots) {
        const u8 list = e.slot_list[static_cast<std::size_t>(editor_slot(state, k, element))];
        if (list != ALIGNMENT_EMPTY) out = list_text(state, list);
        return;
    }
    if (element >= k.list_first && element < k.list_first + ALIGNMENT_LIST_ROWS) {
        // No shadow: the font's ten rows fill the list's rows of ten.
        style = TextStyle{0, 6, NO_SHADOW, ALIGN_LEFT, 0};
        out = list_text(state, view(state).first + element - k.list_first);
        return;
    }
    const UniverseRecord& u = *state.universe;
    if (k.screen == ONE_DIVISION_ALIGNMENT_SCREEN) {
        switch (element) {
            case ONE_DESCRIPTION: style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0}; out = u.display_name.str(); break;
            case ONE_RESTORE: out = "RESTORE"; break;
            case 35:
            case 36: style = TextStyle{0, 5, 0, ALIGN_CENTRE, 0}; out = u.league[element - 35].name.str(); break;
            case ONE_THREE_DIVISIONS: out = "3-DIVISION LEAGUES"; break;
            default: break;
        }
    } else {
        switch (element) {
            case THREE_OTHER_LEAGUE: out = "OTHER LEAGUE"; break;
            case 38: style = TextStyle{0, 5, 0, ALIGN_CENTRE, 0}; out = u.league[e.shown_league].name.str(); break;
            case THREE_RESTORE: out = "RESTORE"; break;
            case THREE_ONE_DIVISION: out = "1 DIVISION ONLY"; break;
            default: break;
        }
    }
}

void compact(ProgramState& state, const Kind& k) {
    if (k.screen == ONE_DIVISION_ALIGNMENT_SCREEN) compact_one_division_slots(state, alignment_editor(state));
    else compact_three_division_slots(state, alignment_editor(state));
}

void save(ProgramState& state, const Kind& k) {
    if (k.screen == ONE_DIVISION_ALIGNMENT_SCREEN) save_one_division_alignment(state, alignment_editor(state));
    else save_three_division_alignment(state, alignment_editor(state));
}

// A drop: a list row on an empty slot places its team; a filled slot taken
// anywhere but onto itself is emptied.
void drop(ProgramState& state, const Kind& k, int source, int target) {
    // One team may be dropped on several slots; the save makes the copies. A filled slot dropped
    // on another slot is emptied as well, not moved, since its target is compared only with the
    // slot itself.
    AlignmentEditor& e = alignment_editor(state);
    if (source >= k.list_first && source < k.list_first + ALIGNMENT_LIST_ROWS) {
        const int entry = view(state).first + source - k.list_first;
        if (target < 0 || target >= k.slots || slot_filled(state, k, target) || entry >= e.list_count) return;
        const auto s = static_cast<std::size_t>(editor_slot(state, k, target));
        e.slot_list[s] = static_cast<u8>(entry);
        e.slot_pool[s] = e.list_pool[static_cast<std::size_t>(entry)];
    } else if (source >= 0 && source < k.slots && slot_filled(state, k, source)) {
        if (target == source) return;
        const auto s = static_cast<std::size_t>(editor_slot(state, k, source));
        e.slot_list[s] = ALIGNMENT_EMPTY;
        e.slot_pool[s] = ALIGNMENT_EMPTY;
    } else {
        return;
    }
    // A team dropped in the middle of an empty group moves up to the group's first slot here. This
    // call also marks the alignment as changed, so the returns above, where nothing was edited,
    // must stay before it.
    compact(state, k);
    redraw(state, k);
}

void busy_pointer(ProgramState& state) { set_mouse_pointer(runner_of(state).kit, misc_frame::BUSY_POINTER, true); }

// The change of structure: refused with its message when the teams do not
// fit; else after yes the save, a new season, and the other screen's result.
int change_structure(ProgramState& state, const Kind& k) {
    const AlignmentEditor& e = alignment_editor(state);
    ScreenRunner& r = runner_of(state);
    bool fits = true;
    if (k.screen == ONE_DIVISION_ALIGNMENT_SCREEN) {
        // Slots fill from the front and are closed up after each edit, so empty slots 8 and 9 (18
        // and 19 for league 1) mean at most eight teams. That is what one group of the other
        // screen holds, and all of them go to one group, because undivided leagues are saved as
        // division 0.
        for (int s : {8, 9, 18, 19}) fits = fits && e.slot_pool[static_cast<std::size_t>(s)] == ALIGNMENT_EMPTY;
        if (!fits)
            message_box(r.kit, "EACH LEAGUE MUST HAVE LESS THAN", "EIGHT TEAMS TO CHANGE STRUCTURE",
                        "PLEASE REMOVE TEAMS AND TRY AGAIN", MESSAGE_BOX_WAIT);
    } else {
        // Tests both leagues, not just the one shown. Only the third group (remainders 16..23) may
        // hold teams, because it is saved to league slots 0..7, inside the block that the
        // undivided layout uses.
        for (int s = 0; s < THREE_DIVISION_SLOTS; ++s)
            if (s % 24 < 16) fits = fits && e.slot_pool[static_cast<std::size_t>(s)] == ALIGNMENT_EMPTY;
        if (!fits)
            message_box(r.kit, "EACH LEAGUE MUST HAVE NO TEAMS", "IN THE WEST OR CENTRAL DIVISIONS",
                        "PLEASE REMOVE TEAMS AND TRY AGAIN", MESSAGE_BOX_WAIT);
    }
    if (!fits) return RESULT_STAY;
    const int answer = ask_yes_no(state, "CHANGE THE LEAGUE STRUCTURE?", "THIS WILL ERASE THE CURRENT",
                                  "SEASON AND LEAGUE STRUCTURES.");
    if (answer == RESULT_DONE) {
        busy_pointer(state);
        // Saved in the layout of the screen being left; the other screen then loads the result
        // from the universe.
        save(state, k);
        reset_season(state);
        // These two results are a private agreement with run_league_alignment: RESULT_NO leaves
        // the undivided screen for the other, RESULT_DONE goes the opposite way.
        return k.screen == ONE_DIVISION_ALIGNMENT_SCREEN ? RESULT_NO : RESULT_DONE;
    }
    redraw(state, k);
    return RESULT_STAY;
}

int button(ProgramState& state, const Kind& k, int element) {
    ScreenRunner& r = runner_of(state);
    const bool one = k.screen == ONE_DIVISION_ALIGNMENT_SCREEN;
    if (element == (one ? ONE_RESTORE : THREE_RESTORE)) {
        draw_element_pressed(r.kit, element);
        // Nothing is reloaded here. Clearing the flag keeps the abandoned edits from being offered
        // for saving, and the next entry to the screen reads the slots from the universe again.
        alignment_changed(state) = false;
        return ALIGNMENT_COMMAND;
    }
    if (element == (one ? ONE_THREE_DIVISIONS : THREE_ONE_DIVISION)) {
        draw_element_pressed(r.kit, element);
        r.kit.screen().present_screen();
        const int result = change_structure(state, k);
        if (result == RESULT_STAY) redraw(state, k);
        return result;
    }
    if (!one && element == THREE_OTHER_LEAGUE) {
        // Only the view changes: the editor holds both leagues, so edits to the league going out
        // of sight are kept and saved with the rest.
        alignment_editor(state).shown_league ^= 1;
        redraw(state, k);
    }
    return RESULT_STAY;
}

// ScreenKeys takes a function of the state alone, so each screen needs a wrapper that supplies its
// Kind.
void redraw_one(ProgramState& state) { redraw(state, kOneKind); }
void redraw_three(ProgramState& state) { redraw(state, kThreeKind); }
constexpr ScreenKeys kOneKeys{ALIGNMENT_HELP_TOPIC, redraw_one};
constexpr ScreenKeys kThreeKeys{ALIGNMENT_HELP_TOPIC, redraw_three};

// The menu bar: unsaved edits are offered for saving first (except for help).
int menu(ProgramState& state, const Kind& k, int event) {
    ScreenRunner& r = runner_of(state);
    // The menu is worked first and its code kept, so the question about saving comes before the
    // command is carried out. After any answer but yes the command still goes ahead, with the
    // edits unsaved.
    const int code = event == RESULT_HELP ? RESULT_HELP : menu_bar_event(r, event);
    if (code == MENU_NOT_OPENED) return RESULT_STAY;
    if (alignment_changed(state) && code != RESULT_HELP) {
        const int answer = ask_yes_no(state, "SAVE THE NEW ALIGNMENT?", "THIS WILL ERASE THE CURRENT",
                                      "SEASON AND LEAGUE STRUCTURES.");
        if (answer == RESULT_DONE) {
            busy_pointer(state);
            save(state, k);
            reset_season(state);
            set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, false);
        }
        redraw(state, k);
    }
    const KeyStep step = screen_menu_code_shell(state, code, k.screen == ONE_DIVISION_ALIGNMENT_SCREEN ? kOneKeys : kThreeKeys);
    return step.done ? step.code : RESULT_STAY;
}

// A button held away from the menu titles is tried as a drag, then on the scroll bar; if neither
// uses it up, it becomes event 13, a press of the current element. Events other than 13, and a
// button held on a menu title, go to menu.
int key(ProgramState& state, const Kind& k, int event) {
    ScreenRunner& r = runner_of(state);
    View& v = view(state);
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        const auto roles = drag_roles(state, k);
        const ScreenDescriptor& d = *r.runner().current;
        int dragged = NO_ELEMENT;
        if (drag_element(r.kit, dragged, std::span<const u8>(roles.data(), static_cast<std::size_t>(k.elements)),
                         d.elements, d.data) == 13) {
            // The element picked up comes back in dragged, while the drop target is read from the
            // runner's current_element.
            drop(state, k, dragged, r.runner().current_element);
            return RESULT_STAY;
        }
        if (handle_scroll_bar_mouse(r.kit, v.first, v.percent, k.bar_x, LIST_TOP, LIST_BOTTOM,
                                    alignment_editor(state).list_count, ALIGNMENT_LIST_ROWS) != 13)
            return RESULT_STAY;
        event = 13;
    }
    if (event == 13) {
        const int e = r.runner().current_element;
        if (is_scroll_command(e)) {
            int row = NO_ELEMENT;
            scroll_list(r.kit, v.first, v.percent, e, alignment_editor(state).list_count, k.list_first,
                        ALIGNMENT_LIST_ROWS, LIST_TOP, LIST_BOTTOM, k.bar_x, row, 0);
            draw_all(state, k);
            return RESULT_STAY;
        }
        return button(state, k, e);
    }
    return menu(state, k, event);
}

void one_enter(ProgramState& state) { enter(state, kOneKind); }
void one_text(ProgramState& state, int element, int, TextStyle& style, std::string& out) {
    text(state, kOneKind, element, style, out);
}
int one_key(ProgramState& state, int event) { return key(state, kOneKind, event); }
void three_enter(ProgramState& state) { enter(state, kThreeKind); }
void three_text(ProgramState& state, int element, int, TextStyle& style, std::string& out) {
    text(state, kThreeKind, element, style, out);
}
int three_key(ProgramState& state, int event) { return key(state, kThreeKind, event); }

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const ScreenDescriptor& one_division_alignment_screen() {
    static const ScreenDescriptor d{kPictures, kOne.elements, kOne.data, one_enter, one_text, one_key};
    return d;
}

const ScreenDescriptor& three_division_alignment_screen() {
    static const ScreenDescriptor d{kPictures, kThree.elements, kThree.data, three_enter, three_text, three_key};
    return d;
}

int run_league_alignment(ProgramState& state) {
    if (!state.universe) return RESULT_STAY;
    int screen = leagues_are_undivided(*state.universe) ? ONE_DIVISION_ALIGNMENT_SCREEN : THREE_DIVISION_ALIGNMENT_SCREEN;
    for (;;) {
        const int result = run_screen(runner_of(state), screen);
        // Each result switches screens only when it comes from its own screen: RESULT_DONE from
        // the undivided screen, for instance, ends the loop and goes to the caller.
        if (screen == ONE_DIVISION_ALIGNMENT_SCREEN && result == RESULT_NO) screen = THREE_DIVISION_ALIGNMENT_SCREEN;
        else if (screen == THREE_DIVISION_ALIGNMENT_SCREEN && result == RESULT_DONE) screen = ONE_DIVISION_ALIGNMENT_SCREEN;
        else return result;
    }
}

}  // namespace vb
