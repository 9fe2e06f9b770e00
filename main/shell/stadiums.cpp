/*
 * Runs four linked screens about stadiums: a viewer that scrolls a large picture, a pop-up list to
 * pick a stadium, a history of several pages and a close-up. Each has a layout, callbacks for
 * entry, text and keys, and a show_ or choose_ function that prepares the shared state and then
 * calls run_screen. StadiumViewer, StadiumChoice and StadiumHistory carry the stadium code and
 * position between them, so these fields must be set before the screen that reads them runs. The
 * screens nest: one key callback starts another screen and decides from its result whether to
 * redraw itself or to end. RESULT_STAY keeps a screen up, and the show_ functions also return it
 * to say that the caller's screen goes on.
 */
#include "main/shell/stadiums.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "generic/ballpark_pictures.h"
#include "generic/elements.h"
#include "generic/fatal.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/yesno.h"
#include "main/manager/layout.h"
#include "main/seasonui/play/play.h"
#include "main/shell/screen_keys.h"
#include "platform/dosfs.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

// toupper is undefined for a negative char, hence the cast to unsigned char for bytes above 127.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Presents at once, so the pressed look is on the display before the work behind the button
// starts.
void press(ScreenRunner& r, int e) {
    draw_element_pressed(r.kit, e);
    r.kit.screen().present_screen();
}

// The Opt menu of the stadium screens: only the music item.
void mask_stadium_menus(ScreenRunner& r) { mask_opt_for_plain_screen(r.menus); }

// The bottom bar's buttons, from the left.
constexpr int BAR_BUTTON_TOP = 451;

// ============================================================ the viewer

// Elements: 0 DONE, 1 NEW STADIUM, 2 STADIUM HISTORIES on the bottom bar.
constexpr int VIEW_DONE = 0, VIEW_NEW = 1, VIEW_HISTORY = 2;
// Both the layout and the full redraw use this picture, so the two must keep the same number.
constexpr int VIEW_PICTURE = 77;
// A click centres the view on the pointer: the window's middle is this
// point of the screen.
constexpr int VIEW_CENTRE_X = 320, VIEW_CENTRE_Y = 237;
// Presses above the bottom bar move the view.
constexpr int VIEW_LOWEST_Y = 450;

// Elements are numbered in the order they are added: x 40 becomes VIEW_DONE, 230 VIEW_NEW and 420
// VIEW_HISTORY. Adding or moving a button here means changing those constants too.
ScreenLayout make_view_layout() {
    ScreenLayout l(VIEW_PICTURE);
    for (int x : {40, 230, 420}) l.button(BAR_BUTTON_TOP, x, 180);
    return l;
}
const ScreenLayout g_view_layout = make_view_layout();

void draw_view_buttons(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    draw_bottom_bar(r.kit);
    for (int e = VIEW_DONE; e <= VIEW_HISTORY; ++e) draw_element(r.kit, e);
}

// Each run starts at the picture's top left corner and arms the hint again. That includes the run
// that follows a change of stadium, since show_stadium_picture enters the screen anew for it.
void enter_stadium_view_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    StadiumViewer& v = stadium_viewer(state);
    // The hint itself waits for the first key callback, when the screen is already drawn.
    v.message_shown = false;
    r.runner().current_element = NO_ELEMENT;
    mask_stadium_menus(r);
    draw_view_buttons(state);
    draw_menu_bar(r.kit, state);
    v.row = 0;
    v.column = 0;
    draw_stadium_view(state, v.row, v.column);
    // The plate cursor, which the runner's drawing set back to the arrow.
    set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, true);
}

// Brings the viewer back after another screen ran on top of it. Unlike the entry it keeps row and
// column, so the user returns to the same part of the stadium.
void redraw_stadium_view(ProgramState& state, int kind) {
    ScreenRunner& r = *state.runner;
    StadiumViewer& v = stadium_viewer(state);
    // The nested screen left its own elements and number in the runner. Both are put back before
    // anything is drawn, or draw_element would work on the other screen's elements.
    select_screen_elements(r.kit, STADIUM_VIEW_SCREEN);
    r.runner().screen_number = STADIUM_VIEW_SCREEN;
    r.runner().current_element = NO_ELEMENT;
    // Kind 2 also loads the background again; it has to come first, because buttons, stadium and
    // menu bar are drawn over it.
    if (kind == 2) load_screen_picture(r, VIEW_PICTURE);
    mask_stadium_menus(r);
    draw_view_buttons(state);
    draw_stadium_view(state, v.row, v.column);
    draw_menu_bar(r.kit, state);
    set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, true);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}
void redraw_view_after_help(ProgramState& state) { redraw_stadium_view(state, 2); }

void get_stadium_view_screen_text(ProgramState&, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    switch (element) {
        case VIEW_DONE: text = "DONE"; break;
        case VIEW_NEW: text = "NEW STADIUM"; break;
        case VIEW_HISTORY: text = "STADIUM HISTORIES"; break;
        default: break;
    }
}

// own_drags makes the shared key handling return a held button off the menu bar as
// EVENT_BUTTON_HELD instead of using it up; scrolling depends on it.
constexpr ScreenKeys kViewKeys{.help_topic = STADIUM_VIEW_SCREEN, .redraw = redraw_view_after_help, .own_drags = true};

int handle_stadium_view_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    StadiumViewer& v = stadium_viewer(state);
    // Shown once per entry, at the first event of whatever kind. The event is not lost: it is
    // handled below as usual.
    if (!v.message_shown) {
        message_box(r.kit, "TO VIEW THE STADIUM, POSITION THE", "PLATE CURSOR ON THE STADIUM AND", "CLICK THE MOUSE.", 0);
        v.message_shown = true;
    }
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e == VIEW_DONE) {
            press(r, e);
            // RESULT_NO ends the loop in show_stadium_picture, which passes it on as RESULT_STAY;
            // RESULT_DONE would load the picture and open the viewer again.
            return RESULT_NO;
        }
        if (e == VIEW_NEW) {
            press(r, e);
            // choose_stadium writes the new code straight into v.code. Its RESULT_DONE then leaves
            // this screen, and show_stadium_picture goes round again and loads that stadium. Only
            // RESULT_STAY keeps the present picture, with palette and screen put back.
            const int result = choose_stadium(state, v.code);
            if (result != RESULT_STAY) return result;
            set_screen_palette(r, STADIUM_VIEW_SCREEN);
            redraw_stadium_view(state, 2);
            fade_in(r, 0);
            return RESULT_STAY;
        }
        if (e == VIEW_HISTORY) {
            press(r, e);
            const int result = show_stadium_history(state, v.code, HISTORY_FROM_VIEWER);
            // RESULT_STAY from the history means "back to the viewer", but the history may have
            // changed v.code. Turning it into RESULT_DONE makes show_stadium_picture load the
            // picture of the code now set.
            return result == RESULT_STAY ? RESULT_DONE : result;
        }
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kViewKeys);
    if (step.done) return step.code;
    if (step.code == EVENT_BUTTON_HELD) {
        const int y = pointer_hit_y(r.kit.screen());
        // Presses at y 451 and below belong to the buttons and leave the view where it is.
        if (y <= VIEW_LOWEST_Y) scroll_stadium_view(state, y, pointer_hit_x(r.kit.screen()));
        return RESULT_STAY;
    }
    return RESULT_STAY;
}

// Reads the picture of the viewer's code: the CD first, then the program's
// directory; neither is fatal.
void load_stadium_picture(ProgramState& state, StadiumViewer& v) {
    // The DOS form of the path serves both places and is also the name given to fatal_error.
    const std::string dos = "sdms30\\hires\\" + v.code + ".sdm";
    const fs::path& cd = get_cd_path(state);
    // The code becomes part of a path, so it must pass valid_dos_name before either lookup. An
    // empty CD path skips the first one, and an empty result here leads to the second.
    fs::path file = valid_dos_name(v.code, false) && !cd.empty() ? resolve_dos_path(cd, dos) : fs::path{};
    if (file.empty() && valid_dos_name(v.code, false)) file = resolve_dos_path(state.program_dir, dos);
    // The buffer needs its full size before the read, because read_whole_file fills the range it
    // is given. It is empty on the first round of a viewer run, so it starts out as zeros.
    if (v.picture.size() != STADIUM_PICTURE_BYTES) v.picture.assign(STADIUM_PICTURE_BYTES, 0);
    if (file.empty() || !read_whole_file(file, v.picture)) fatal_error(state, dos, false);
}

// ============================================================ the choice

constexpr int CHOICE_OVERLAY = STADIUM_LIST_OVERLAY;
// These names stand for constants of the header, which a screen built with stadium_list_descriptor
// needs as well: both draw over the same layout.
constexpr int CHOICE_OVERLAY_X = STADIUM_LIST_OVERLAY_X, CHOICE_OVERLAY_Y = STADIUM_LIST_OVERLAY_Y;
constexpr int CHOICE_BAR_TOP = STADIUM_LIST_BAR_TOP, CHOICE_BAR_BOTTOM = STADIUM_LIST_BAR_BOTTOM;
constexpr int CHOICE_BAR_X = STADIUM_LIST_BAR_X;
constexpr int CHOICE_ROW_LEFT = 205, CHOICE_ROW_WIDTH = 230, CHOICE_ROW_HEIGHT = 12;
constexpr int CHOICE_TITLE = STADIUM_LIST_TITLE;

// A pop-up's fields are filled, not restored: what lies under the pop-up is
// the background. The rows are black, lit when pressed; the title lies on the
// overlay's own colour.
constexpr std::uint16_t CHOICE_ROW_FILL = 0, CHOICE_ROW_LIT = 43, CHOICE_TITLE_FILL = 8;

// The rows come first, so row k is element k, and the title follows as element
// STADIUM_CHOICE_ROWS. CHOICE_TITLE has to equal that number, since drawing and text find the
// title by it.
ScreenLayout make_choice_layout() {
    ScreenLayout l(0);
    l.pictures = {{PICTURE_NONE, 0}, {0, 0}};
    auto field = [&](int top, int left, int width, int height, std::uint16_t fill, std::uint16_t lit) {
        // Taken before l.field appends its words, so that data[at] is the first word of the new
        // field. Words 0 and 5 are then overwritten with the normal and the pressed fill.
        const std::size_t at = l.data.size();
        l.field(top, left, width, height);
        l.data[at] = fill;
        l.data[at + 5] = lit;
    };
    for (int k = 0; k < STADIUM_CHOICE_ROWS; ++k)
        field(CHOICE_BAR_TOP + CHOICE_ROW_HEIGHT * k, CHOICE_ROW_LEFT, CHOICE_ROW_WIDTH, CHOICE_ROW_HEIGHT,
              CHOICE_ROW_FILL, CHOICE_ROW_LIT);
    // With the same colour for both states the title never looks pressed.
    field(CHOICE_OVERLAY_Y + 12, CHOICE_OVERLAY_X + 20, 300, 24, CHOICE_TITLE_FILL, CHOICE_TITLE_FILL);
    return l;
}
const ScreenLayout g_choice_layout = make_choice_layout();

// Empty rows are drawn too: their black fill wipes a name left from the previous scroll position.
void draw_choice_list(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    const StadiumChoice& c = stadium_choice(state);
    for (int e = 0; e <= CHOICE_TITLE; ++e) draw_element(r.kit, e);
    draw_scroll_bar(r.kit, CHOICE_BAR_TOP, CHOICE_BAR_BOTTOM, CHOICE_BAR_X, STADIUM_CHOICE_ROWS, c.count, c.first);
}

void enter_stadium_choice_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    StadiumChoice& c = stadium_choice(state);
    // 255 stands for no choice. It is set before each run so that choose_stadium cannot pick up
    // the entry of an earlier one.
    c.chosen = 255;
    // The key callback undoes this mask with -1 when it returns a result that ends the list.
    mask_menu_items_c(r.menus, -3);
    mask_stadium_menus(r);
    draw_overlay_picture(state, CHOICE_OVERLAY, CHOICE_OVERLAY_X, CHOICE_OVERLAY_Y);
    // The list must be read before it is drawn, as draw_choice_list takes count for the rows and
    // the scroll bar. The overlay goes down earlier still, because the rows lie on it.
    list_stadium_files(state);
    c.first = 0;
    c.percent = 0;
    draw_choice_list(state);
    draw_menu_bar(r.kit, state);
}

void get_stadium_choice_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const StadiumChoice& c = stadium_choice(state);
    if (element == CHOICE_TITLE) {
        style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
        text = upper("Select a Stadium");
        return;
    }
    style = TextStyle{3, 6, NO_SHADOW, ALIGN_CENTRE, 0};
    // Rows are counted from the first visible entry: with first at 12, row 3 shows entry 15. A row
    // beyond count leaves the text alone.
    const int entry = c.first + element;
    if (element >= 0 && element < STADIUM_CHOICE_ROWS && entry < c.count)
        text = upper(c.name[static_cast<std::size_t>(entry)].str());
}

// Help has no topic here; Select New Team(s) (576) ends the list like any
// other command of the bar.
constexpr ScreenKeys kChoiceKeys{.help_topic = STADIUM_CHOICE_SCREEN, .own = OPT_SELECT_TEAM, .help_from = HELP_NONE,
                                 .own_from_bar = true};

// Carries out the current element, for Enter as well as for a click that the scroll bar handling
// reports as 13.
int choice_enter(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    StadiumChoice& c = stadium_choice(state);
    const int e = r.runner().current_element;
    if (is_scroll_command(e)) {
        // The list keeps no selected row, so scroll_list gets a throwaway variable for it and only
        // first and percent last.
        int selected = NO_ELEMENT;
        scroll_list(r.kit, c.first, c.percent, e, c.count, 0, STADIUM_CHOICE_ROWS, CHOICE_BAR_TOP, CHOICE_BAR_BOTTOM,
                    CHOICE_BAR_X, selected, 0);
        draw_choice_list(state);
        return RESULT_STAY;
    }
    if (e < 0 || e >= STADIUM_CHOICE_ROWS) return RESULT_STAY;
    press(r, e);
    // The entry is stored, not the row, so the choice stays right however far the list is
    // scrolled.
    const int entry = c.first + e;
    if (entry < c.count) {
        c.chosen = entry;
        return RESULT_DONE;
    }
    // An empty row was pressed: the redraw takes off its lit look and the list stays open.
    draw_choice_list(state);
    return RESULT_STAY;
}

int handle_stadium_choice_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    StadiumChoice& c = stadium_choice(state);
    int result = RESULT_STAY;
    // Without a title of the menu bar under the pointer, a held button goes to the scroll bar
    // first. Over a title it falls through to the shared key handling, which opens the menu.
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        if (handle_scroll_bar_mouse(r.kit, c.first, c.percent, CHOICE_BAR_X, CHOICE_BAR_TOP, CHOICE_BAR_BOTTOM,
                                    c.count, STADIUM_CHOICE_ROWS) == 13)
            result = choice_enter(state);
    } else if (event == 13) {
        result = choice_enter(state);
    } else {
        const KeyStep step = screen_key_shell(state, event, kChoiceKeys);
        // The code is used whether or not the step is done. Select New Team(s) comes back as the
        // screen's own command 576, and returning that number ends the list and tells the caller
        // what was asked for.
        result = step.code;
    }
    // Every way out passes here, so the menu items masked at entry are given back exactly when the
    // list closes.
    if (result != RESULT_STAY) mask_menu_items_c(r.menus, -1);
    return result;
}

// ============================================================ the history

constexpr int HIST_CLOSEUP1 = 0, HIST_CLOSEUP2 = 1, HIST_PREVIOUS = 2, HIST_NEXT = 3;
// Numbers 0 to 3 are the hot areas and arrows, in the order of kHistoryAreas; the four buttons
// follow in the order the layout adds them.
constexpr int HIST_AUTHOR = 4, HIST_VIEW = 5, HIST_NEW = 6, HIST_DONE = 7;
constexpr int HIST_ELEMENTS = 8;

// Where the pressed images of the hot areas and the arrows are drawn (the
// areas lie under them).
struct HotArea {
    int x, y, width, height, frame;
};
constexpr std::array<HotArea, 4> kHistoryAreas = {{
    {528, 209, 100, 30, misc2_frame::CLOSEUP_HOT_PRESSED},
    {528, 420, 100, 30, misc2_frame::CLOSEUP_HOT_PRESSED},
    {282, 369, 76, 26, misc2_frame::PREVIOUS_PAGE_PRESSED},
    {282, 399, 76, 26, misc2_frame::NEXT_PAGE_PRESSED},
}};
constexpr HotArea kCloseupArea = {514, 379, 110, 30, misc2_frame::CLOSEUP_BACK_PRESSED};

ScreenLayout make_history_layout() {
    ScreenLayout l(0);
    for (const HotArea& a : kHistoryAreas) l.field(a.y, a.x, a.width, a.height);
    // Steps of 157 put the four buttons at x 10, 167, 324 and 481.
    for (int k = 0; k < 4; ++k) l.button(BAR_BUTTON_TOP, 10 + 157 * k, 150);
    return l;
}
const ScreenLayout g_history_layout = make_history_layout();

ScreenLayout make_closeup_layout() {
    ScreenLayout l(0);
    l.field(kCloseupArea.y, kCloseupArea.x, kCloseupArea.width, kCloseupArea.height);
    for (int k = 0; k < 4; ++k) l.button(BAR_BUTTON_TOP, 10 + 157 * k, 150);
    return l;
}
const ScreenLayout g_closeup_layout = make_closeup_layout();

void draw_hot_pressed(ScreenRunner& r, const HotArea& a) {
    // The sprite call takes y before x, the reverse of the order in HotArea.
    draw_sprite_frame(r.kit, MISC2_SET, a.frame, a.y, a.x, r.kit.screen().back_buffer());
    r.kit.screen().present_screen();
}

void draw_history(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    r.runner().current_element = NO_ELEMENT;
    // Reads the page from the shared history state, so whoever changes the page or the stadium
    // sets h.picture first and draws afterwards. The picture is loaded before the bars and
    // elements, which lie on top of it.
    load_screen_picture(r, stadium_history(state).picture);
    mask_stadium_menus(r);
    draw_bottom_bar(r.kit);
    for (int e = 0; e < HIST_ELEMENTS; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void enter_stadium_history_screen(ProgramState& state) {
    draw_history(state);
    state.runner->kit.screen().present_screen();
}

// Used after help, after nested screens and for turning a page; elements and screen number are set
// again because a nested screen leaves its own behind.
void redraw_stadium_history(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    select_screen_elements(r.kit, STADIUM_HISTORY_SCREEN);
    r.runner().screen_number = STADIUM_HISTORY_SCREEN;
    draw_history(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void get_stadium_history_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    switch (element) {
        case HIST_AUTHOR: text = "AUTHOR"; break;
        case HIST_VIEW: text = "VIEW STADIUM"; break;
        case HIST_NEW: text = "NEW STADIUM"; break;
        // The same button ends the history in every mode; only its label tells the user where it
        // leads.
        case HIST_DONE: text = stadium_history(state).mode == HISTORY_FROM_MENU ? "MAIN MENU" : "DONE"; break;
        default: break;
    }
}

constexpr ScreenKeys kHistoryKeys{.help_topic = STADIUM_HISTORY_SCREEN, .redraw = redraw_stadium_history};

int history_button(ProgramState& state, int e) {
    ScreenRunner& r = *state.runner;
    StadiumHistory& h = stadium_history(state);
    press(r, e);
    switch (e) {
        case HIST_AUTHOR: {
            const int result = show_author_notes(state);
            // RESULT_DONE means the notes were simply closed. Any other result is passed on and so
            // reaches the caller of the history.
            if (result != RESULT_DONE) return result;
            redraw_stadium_history(state);
            return RESULT_STAY;
        }
        case HIST_VIEW: {
            // Opened from the viewer, the history goes back to it.
            if (h.mode == HISTORY_FROM_VIEWER) return 255;
            // A copy, because the viewer opened here has a history button of its own, and
            // show_stadium_history writes h.code.
            const std::string code = h.code;
            const int result = show_stadium_picture(state, code);
            if (result != RESULT_STAY) return result;
            set_screen_palette(r, STADIUM_HISTORY_SCREEN);
            redraw_stadium_history(state);
            fade_in(r, 0);
            return RESULT_STAY;
        }
        case HIST_NEW: {
            // The new code lands in h.code. Unlike the viewer, the history stays up and changes
            // stadium in place, so it must also move to the first page of the new one before it
            // redraws.
            const int result = choose_stadium(state, h.code);
            if (result != RESULT_DONE) return result;
            h.picture = first_history_picture(h.code);
            redraw_stadium_history(state);
            return RESULT_STAY;
        }
        // 255 is the history's own "leave" result; show_stadium_history translates it according to
        // the mode.
        case HIST_DONE: return 255;
        default: return RESULT_STAY;
    }
}

int handle_stadium_history_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    StadiumHistory& h = stadium_history(state);
    if (event == 13) {
        const int e = r.runner().current_element;
        // The second area works only for a ballpark that has a second close-up; elsewhere the
        // click falls through to RESULT_STAY.
        if (e == HIST_CLOSEUP1 || (e == HIST_CLOSEUP2 && ballpark_has_second_closeup(h.code))) {
            draw_hot_pressed(r, kHistoryAreas[static_cast<std::size_t>(e)]);
            // The element number doubles as the view: 0 for the first close-up, 1 for the second.
            const int result = show_stadium_closeup(state, e);
            if (result != RESULT_DONE) return result;
            redraw_stadium_history(state);
            return RESULT_STAY;
        }
        // A stadium's pages are consecutive pictures starting at a multiple of HISTORY_PAGES, so
        // the remainder is the page. At remainder 0 the previous arrow does nothing, at
        // HISTORY_PAGES - 1 the next arrow, which keeps the picture from running into another
        // stadium's pages.
        const int page = h.picture % HISTORY_PAGES;
        if ((e == HIST_PREVIOUS && page > 0) || (e == HIST_NEXT && page < HISTORY_PAGES - 1)) {
            draw_hot_pressed(r, kHistoryAreas[static_cast<std::size_t>(e)]);
            h.picture += e == HIST_NEXT ? 1 : -1;
            redraw_stadium_history(state);
            return RESULT_STAY;
        }
        if (e >= HIST_AUTHOR && e <= HIST_DONE) return history_button(state, e);
        return RESULT_STAY;
    }
    // The screen claims no command or drag for itself, so the shared result can be returned
    // directly.
    return screen_key_result(state, event, kHistoryKeys);
}

// ============================================================ the close-up

void draw_closeup(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    // The close-up's picture number must be set in the history state before the screen runs;
    // show_stadium_closeup does so.
    load_screen_picture(r, stadium_history(state).closeup);
    draw_bottom_bar(r.kit);
    r.runner().current_element = NO_ELEMENT;
    mask_stadium_menus(r);
    for (int e = 0; e < 5; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void enter_stadium_closeup_screen(ProgramState& state) { draw_closeup(state); }

// After help the same close-up is shown again.
void redraw_closeup(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    select_screen_elements(r.kit, STADIUM_CLOSEUP_SCREEN);
    r.runner().screen_number = STADIUM_CLOSEUP_SCREEN;
    draw_closeup(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void get_stadium_closeup_screen_text(ProgramState&, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    switch (element) {
        case 1: text = "AUTHOR"; break;
        case 2: text = "VIEW STADIUM"; break;
        case 3: text = "NEW STADIUM"; break;
        case 4: text = "DONE"; break;
        default: break;
    }
}

constexpr ScreenKeys kCloseupKeys{.help_topic = STADIUM_CLOSEUP_SCREEN, .redraw = redraw_closeup};

int handle_stadium_closeup_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    if (event == 13) {
        if (r.runner().current_element == 0) {
            draw_hot_pressed(r, kCloseupArea);
            // The history's key callback takes RESULT_DONE as the sign to redraw its page and go
            // on.
            return RESULT_DONE;
        }
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kCloseupKeys);
}

}  // namespace

// ============================================================ the public part

StadiumViewer& stadium_viewer(ProgramState& state) { return state.screens.get<StadiumViewer>(); }
StadiumChoice& stadium_choice(ProgramState& state) { return state.screens.get<StadiumChoice>(); }
// Callers hold these references across nested screens and read what the nested screen wrote, as
// choose_stadium does with the chosen entry.
StadiumHistory& stadium_history(ProgramState& state) { return state.screens.get<StadiumHistory>(); }

const ScreenDescriptor& stadium_view_screen() {
    static const ScreenDescriptor d = g_view_layout.descriptor(enter_stadium_view_screen, get_stadium_view_screen_text,
                                                               handle_stadium_view_screen_key);
    return d;
}
const ScreenDescriptor& stadium_history_screen() {
    static const ScreenDescriptor d = g_history_layout.descriptor(
        enter_stadium_history_screen, get_stadium_history_screen_text, handle_stadium_history_screen_key);
    return d;
}
const ScreenDescriptor& stadium_closeup_screen() {
    static const ScreenDescriptor d = g_closeup_layout.descriptor(
        enter_stadium_closeup_screen, get_stadium_closeup_screen_text, handle_stadium_closeup_screen_key);
    return d;
}
const ScreenDescriptor& stadium_choice_screen() {
    static const ScreenDescriptor d = g_choice_layout.descriptor(
        enter_stadium_choice_screen, get_stadium_choice_screen_text, handle_stadium_choice_screen_key);
    return d;
}

// Lends the pop-up's layout to another list screen with its own callbacks. Its text callback has
// to use the same numbering: rows from 0, then the title at STADIUM_LIST_TITLE.
ScreenDescriptor stadium_list_descriptor(ScreenDrawCallback draw, ScreenTextCallback text, ScreenKeyCallback key) {
    return g_choice_layout.descriptor(draw, text, key);
}

int show_stadium_picture(ProgramState& state, std::string_view code) {
    ScreenRunner& r = *state.runner;
    StadiumViewer& v = stadium_viewer(state);
    v.code = std::string(code);
    v.last_viewed = v.code;
    int result = RESULT_STAY;
    // One round per stadium: RESULT_DONE from the viewer means v.code may have changed, so picture
    // and palette stem are set again from it. For example, a pick in the list writes v.code, the
    // key callback returns RESULT_DONE, and the next round shows the new stadium.
    do {
        set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, true);
        load_stadium_picture(state, v);
        r.stadium_palette_stem = v.code;
        result = run_screen(r, STADIUM_VIEW_SCREEN);
        // Repeated after the run, since the list or the history may have changed the code
        // meanwhile.
        v.last_viewed = v.code;
    } while (result == RESULT_DONE);
    // With the buffer emptied, draw_stadium_view draws nothing until the next load sizes it again.
    v.picture = {};
    set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
    return result == RESULT_NO ? RESULT_STAY : result;
}

void draw_stadium_view(ProgramState& state, int row, int column) {
    Screen& screen = state.runner->kit.screen();
    const StadiumViewer& v = stadium_viewer(state);
    // The copy below has no bounds checks of its own, so a buffer of any other size is refused
    // here.
    if (v.picture.size() != STADIUM_PICTURE_BYTES) return;
    // Only the local values are limited; the stored position is kept in range by
    // scroll_stadium_view.
    row = std::clamp(row, 0, STADIUM_VIEW_LAST_ROW);
    column = std::clamp(column, 0, STADIUM_VIEW_LAST_COLUMN);
    std::span<u8> back = screen.back_buffer();
    // Copies line by line because the widths differ: 640 bytes per line on the screen,
    // STADIUM_PICTURE_WIDTH in the picture. With row 10 and column 20, the first line starts at
    // byte 10 * STADIUM_PICTURE_WIDTH + 20. Presenting the result is left to the caller.
    for (int y = 0; y < STADIUM_VIEW_HEIGHT; ++y)
        std::memcpy(back.data() + static_cast<std::size_t>((STADIUM_VIEW_TOP + y) * 640),
                    v.picture.data() + static_cast<std::size_t>((row + y) * STADIUM_PICTURE_WIDTH + column),
                    STADIUM_VIEW_WIDTH);
    screen.add_dirty_rect(STADIUM_VIEW_TOP, 0, STADIUM_VIEW_HEIGHT, STADIUM_VIEW_WIDTH);
}

void scroll_stadium_view(ProgramState& state, int y, int x) {
    StadiumViewer& v = stadium_viewer(state);
    // Moves by the pointer's distance from the window's middle. A press at x 420, y 137 adds 100
    // to the column and takes 100 from the row; from row 40 that gives -60, which becomes 0.
    v.row += y - VIEW_CENTRE_Y;
    v.column += x - VIEW_CENTRE_X;
    // The limits are written back to the stored position. Otherwise repeated presses at an edge
    // would add up, and the view would seem stuck on the way back.
    if (v.row + STADIUM_VIEW_HEIGHT > STADIUM_PICTURE_HEIGHT) v.row = STADIUM_VIEW_LAST_ROW;
    if (v.row < 0) v.row = 0;
    if (v.column + STADIUM_VIEW_WIDTH > STADIUM_PICTURE_WIDTH) v.column = STADIUM_VIEW_LAST_COLUMN;
    if (v.column < 0) v.column = 0;
    draw_stadium_view(state, v.row, v.column);
    state.runner->kit.screen().present_screen();
}

int list_stadium_files(ProgramState& state) {
    StadiumChoice& c = stadium_choice(state);
    c.name = {};
    c.code = {};
    c.count = 0;
    const fs::path& cd = get_cd_path(state);
    const fs::path dir = cd.empty() ? fs::path{} : resolve_dos_path(cd, "sdms30");
    // Without a CD or its directory the count stays 0, and the pop-up opens with empty rows.
    if (dir.empty()) return 0;
    auto park = std::make_unique<StadiumRecord>();
    for (const std::string& entry : find_dos_entries(dir, "*.cfg", DosEntryKind::any)) {
        if (c.count >= STADIUM_CHOICE_ENTRIES) break;
        // Four characters are the length of ".cfg"; a longer name guarantees that a code remains
        // when they are cut off below.
        if (entry == "." || entry == ".." || entry.size() <= 4) continue;
        // A directory or a file that is not a whole stadium record does not open as one.
        std::error_code ec;
        if (!fs::is_regular_file(dir / entry, ec) || !read_whole_file(dir / entry, {bytes_of(*park), sizeof *park}))
            continue;
        // The count rises only after a record was read in full, so name and code stay parallel
        // without gaps: "abc.cfg" gives the code "abc" beside the name from the record.
        const auto k = static_cast<std::size_t>(c.count++);
        c.name[k] = park->name;
        c.code[k].set(std::string_view(entry).substr(0, entry.size() - 4));
    }
    return c.count;
}

int choose_stadium(ProgramState& state, std::string& code) {
    const int result = run_screen(*state.runner, STADIUM_CHOICE_SCREEN);
    const StadiumChoice& c = stadium_choice(state);
    // The caller's code changes only on RESULT_DONE with a valid entry; in every other case it is
    // untouched and the result alone says what happened.
    if (result == RESULT_DONE && c.chosen >= 0 && c.chosen < c.count)
        code = c.code[static_cast<std::size_t>(c.chosen)].str();
    return result;
}

int show_stadium_history(ProgramState& state, std::string_view code, int mode) {
    StadiumHistory& h = stadium_history(state);
    h.code = std::string(code);
    h.mode = mode;
    int result = RESULT_DONE;
    // RESULT_DONE from the screen starts the history again at the first page of whatever code
    // h.code holds by then.
    while (result == RESULT_DONE) {
        h.picture = first_history_picture(h.code);
        result = run_screen(*state.runner, STADIUM_HISTORY_SCREEN);
    }
    if (result != 255) return result;
    // Back in the viewer, the stadium now on show in the history becomes the viewer's. Its key
    // callback answers RESULT_STAY with a reload, so the picture matches.
    if (h.mode == HISTORY_FROM_VIEWER) {
        StadiumViewer& v = stadium_viewer(state);
        v.code = h.code;
        v.last_viewed = h.code;
        return RESULT_STAY;
    }
    // Opened from the stadium screens, leaving means that the caller carries on; in the remaining
    // case the caller gets 5 instead.
    return h.mode == HISTORY_FROM_STADIUMS ? RESULT_STAY : 5;
}

int show_stadium_closeup(ProgramState& state, int view) {
    StadiumHistory& h = stadium_history(state);
    // The second close-up is the picture right after the first. View 1 is meant only for a
    // ballpark that has one, which the history's key callback checks beforehand.
    h.closeup = first_closeup_picture(h.code) + (view == 1 ? 1 : 0);
    return run_screen(*state.runner, STADIUM_CLOSEUP_SCREEN);
}

}  // namespace vb
