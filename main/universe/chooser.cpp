/*
 * Lets the user pick a universe from the hard disk or the CD in a list of ten visible rows, and
 * runs the prompts for changing discs. choose_universe runs the screen: entering it saves the
 * display beneath and lists the hard disk, key and mouse events change the shared UniverseList,
 * and the result code that ends the screen decides whether the selected entry is handed back.
 * Drawing, scrolling, loading and erasing all work from that one list in the program state, so its
 * first, selected, source and count must agree whenever it is rebuilt. The CD prompts are separate
 * from the screen and take their disc check as a function.
 */
#include "main/universe/chooser.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/sound.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/utility.h"
#include "generic/yesno.h"
#include "main/shell/screen_keys.h"
#include "platform/dosfs.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

constexpr int CD_WAIT_MS = 6000;
// Limits the prompt for the other CD; the prompt for the game's own CD repeats without a count.
constexpr int CD_TRIES = 3;

// ---- layout ----
// Ten rows beside the scroll bar, from the top of its track to the foot of
// its lower arrow (the bar's page is the ten rows), in the small font so
// that a row's text fits its row; the five buttons in a line below them.

constexpr int ROW_LEFT = 200;
constexpr int ROW_WIDTH = 200;
constexpr int ROW_HEIGHT = 12;
constexpr int ROW_FONT = 3;
constexpr int BUTTON_TOP = 320;
constexpr int BUTTON_LEFT = 200;
constexpr int BUTTON_WIDTH = 60;
constexpr int BUTTON_HEIGHT = 24;
constexpr int BUTTON_STEP = 64;
constexpr int ROW_FILL = 0;
constexpr int ROW_HIGHLIGHT = 43;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_NONE, 0}, {0, 0}}};

// Each element holds its kind and the offset of its six words in data(): element 10, the first
// button, starts at word 60. The array has one entry more than there are elements, and that last
// one stays zeroed.
constexpr std::array<ScreenElement, UNIVERSE_ELEMENTS + 1> elements() {
    std::array<ScreenElement, UNIVERSE_ELEMENTS + 1> e{};
    for (int k = 0; k < UNIVERSE_ELEMENTS; ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k < UNIVERSE_ROWS ? ELEMENT_FIELD : ELEMENT_BUTTON),
                                          static_cast<std::int16_t>(6 * k)};
    return e;
}

// Six words for each element, at the offsets that elements() gives: fill or bevel, top, left,
// width, height, highlight. A change in the number of words must be made in both functions.
constexpr std::array<std::uint16_t, 6 * UNIVERSE_ELEMENTS> data() {
    std::array<std::uint16_t, 6 * UNIVERSE_ELEMENTS> d{};
    for (int k = 0; k < UNIVERSE_ELEMENTS; ++k) {
        std::uint16_t* w = d.data() + 6 * k;
        if (k < UNIVERSE_ROWS) {
            w[0] = ROW_FILL;
            // Rows follow each other without a gap: row 9 starts at 188 + 12 * 9 = 296 and ends at
            // 308, above the buttons at 320.
            w[1] = static_cast<std::uint16_t>(UNIVERSE_BAR_TOP + ROW_HEIGHT * k);
            w[2] = ROW_LEFT;
            w[3] = ROW_WIDTH;
            w[4] = ROW_HEIGHT;
            w[5] = ROW_HIGHLIGHT;
        } else {
            w[0] = BUTTON_BEVEL;
            w[1] = BUTTON_TOP;
            // The button's place counts from the first element after the rows: element 14 is the
            // fifth button, at 200 + 64 * 4 = 456.
            w[2] = static_cast<std::uint16_t>(BUTTON_LEFT + BUTTON_STEP * (k - UNIVERSE_ROWS));
            w[3] = BUTTON_WIDTH;
            w[4] = BUTTON_HEIGHT;
            w[5] = 0;
        }
    }
    return d;
}

constexpr auto kElements = elements();
constexpr auto kData = data();

// The chooser's family in the program state's screen states: its list, and
// what lay on the display under the chooser when it was entered (the chooser
// is drawn over it again after a question box).
struct Chooser {
    UniverseList list;
    // A copy of the whole back buffer, taken on entry before the chooser draws anything.
    std::vector<u8> under;
};
Chooser& chooser_of(ProgramState& state) { return state.screens.get<Chooser>(); }

// Compares without regard to case, as DOS names do. The sizes are compared first because
// std::equal reads as many characters from b as a has. The casts keep characters above 127 from
// reaching tolower as negative values, which is undefined.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Used for the text on the display; the stored description keeps its own case, and that is what
// choose_universe returns.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Forbids music as well as stopping it, so it stays off until allow_background_music. Without a
// runner there is no sound state to reach, and both functions do nothing.
void stop_background_music(ProgramState& state) {
    if (!state.runner) return;
    set_music_allowed(state.runner->sound, false);
    stop_music(state.runner->sound);
}

void allow_background_music(ProgramState& state) {
    if (state.runner) set_music_allowed(state.runner->sound, true);
}

// Appends to the list, so the caller must have set the count to 0, as build_universe_list does. A
// directory is listed when it holds a universe file of its own name that can be read: teams30\abc
// needs teams30\abc\abc.m30. Others are passed over without a message.
int list_hard_disk(ProgramState& state, UniverseList& list) {
    const fs::path teams = resolve_dos_path(state.program_dir, "teams30");
    if (teams.empty()) return 0;
    auto record = std::make_unique<UniverseRecord>();
    for (const std::string& entry : find_dos_entries(teams, "*.", DosEntryKind::directories)) {
        // The arrays have 250 places; directories found after the list is full are left out.
        if (list.count >= UNIVERSE_LIST_SIZE) break;
        const fs::path file = resolve_dos_path(state.program_dir, "teams30\\" + entry + "\\" + entry + ".m30");
        if (file.empty() || !read_whole_file(file, {bytes_of(*record), sizeof *record})) continue;
        const auto k = static_cast<std::size_t>(list.count++);
        list.description[k] = record->display_name;
        // The universe's own name when it names this directory; otherwise the
        // directory, so that loading or erasing the entry reaches the files
        // that were listed and no other universe's.
        const std::string own = record->directory.str();
        list.name[k].set(same_name(own, entry) ? own : entry);
    }
    return list.count;
}

// Fills the list from one file image instead of searching directories. Returns 0 with the list
// left empty when neither copy of the file can be read.
int list_cd(ProgramState& state, UniverseList& list) {
    stop_background_music(state);
    allow_background_music(state);
    std::vector<u8> image(CLASSICS_LIST_BYTES);
    // The CD's list, else the copy in the program's own directory (the fixed
    // drive's vintage\ directory is the program's directory on this system).
    const fs::path& cd = get_cd_path(state);
    const fs::path on_cd = cd.empty() ? fs::path{} : resolve_dos_path(cd, "vintage\\teams30\\classics.lst");
    const fs::path local = resolve_dos_path(state.program_dir, "teams30\\classics.lst");
    // The program directory's copy is tried both when the CD has no such file and when reading it
    // fails.
    if ((on_cd.empty() || !read_whole_file(on_cd, image)) && (local.empty() || !read_whole_file(local, image)))
        return 0;
    // The count is taken as signed, so a stored FFFFFFFF is -1 and becomes 0 below, while 300
    // becomes 250.
    const auto count = static_cast<std::int32_t>(get32(image.data()));
    // The list holds 250 entries: a count outside 0..250 is cut to fit.
    list.count = std::clamp<std::int32_t>(count, 0, UNIVERSE_LIST_SIZE);
    const u8* descriptions = image.data() + 4;
    // The names start after all 250 descriptions, whatever the count: at 4 + 250 * 15 = 3754.
    // Entry 2 has its description at byte 34 and its name at 3754 + 26 = 3780.
    const u8* names = descriptions + UNIVERSE_LIST_SIZE * 15;
    // All 250 places are copied; readers must go by the count to know which of them are entries.
    for (std::size_t k = 0; k < UNIVERSE_LIST_SIZE; ++k) {
        std::memcpy(list.description[k].c, descriptions + 15 * k, 15);
        std::memcpy(list.name[k].c, names + 13 * k, 13);
    }
    return list.count;
}

// ---- the screen ----

void draw_source_button(Kit& kit, const UniverseList& list) {
    draw_element_pressed(kit, list.source == SOURCE_HARD_DISK ? UNIVERSE_HD_BUTTON : UNIVERSE_CD_BUTTON);
}

// Draws from the current list state, so it is called after each change to the selection, source or
// scroll position. The selection is an index into the list, not a row: with first at 5 and entry 7
// selected, row 2 is drawn pressed, and the mark moves with the text on scrolling.
void draw_rows_and_buttons(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    UniverseList& list = universe_list(state);
    for (int e = 0; e < UNIVERSE_ELEMENTS; ++e) {
        if (e < UNIVERSE_ROWS && list.selected != SOURCE_NONE && list.selected == list.first + e)
            draw_element_pressed(r.kit, e);
        else
            draw_element(r.kit, e);
    }
    // Comes after the loop, which has just drawn both source buttons unpressed.
    draw_source_button(r.kit, list);
    draw_scroll_bar(r.kit, UNIVERSE_BAR_TOP, UNIVERSE_BAR_BOTTOM, UNIVERSE_BAR_X, UNIVERSE_ROWS, list.count, list.first);
}

// The chooser drawn again over what lay under it (after a question box).
void redraw_chooser(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    // The elements and the screen number are set back to the chooser's before any drawing, since
    // the draw calls below go by element number.
    select_screen_elements(r.kit, UNIVERSE_CHOOSER_SCREEN);
    r.runner().screen_number = UNIVERSE_CHOOSER_SCREEN;
    Screen& screen = r.kit.screen();
    const std::vector<u8>& under = chooser_of(state).under;
    // The saved picture is put back only if it still has the size of the back buffer; otherwise
    // the copy would run past the end or leave part of it unfilled.
    if (under.size() == screen.back_buffer().size()) std::copy(under.begin(), under.end(), screen.back_buffer().begin());
    mask_menu_items_c(r.menus, -3);
    mask_opt_for_plain_screen(r.menus);
    draw_overlay_picture(state, UNIVERSE_CHOOSER_OVERLAY, UNIVERSE_CHOOSER_OVERLAY_X, UNIVERSE_CHOOSER_OVERLAY_Y);
    draw_rows_and_buttons(state);
    draw_menu_bar(r.kit, state);
    screen.request_full_redraw();
    screen.present_screen();
}

void enter_universe_screen(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    UniverseList& list = universe_list(state);
    const auto back = r.kit.screen().back_buffer();
    // Must come before the overlay is drawn, or redraw_chooser would restore a picture that
    // already contains the chooser.
    chooser_of(state).under.assign(back.begin(), back.end());
    list.selected = SOURCE_NONE;
    mask_menu_items_c(r.menus, -3);
    mask_opt_for_plain_screen(r.menus);
    list.source = SOURCE_HARD_DISK;
    // Listed afresh on each entry, so universes added or erased since the last visit are right,
    // and a CD list from last time is replaced.
    build_universe_list(state, SOURCE_HARD_DISK);
    list.first = 0;
    list.percent = 0;
    draw_overlay_picture(state, UNIVERSE_CHOOSER_OVERLAY, UNIVERSE_CHOOSER_OVERLAY_X, UNIVERSE_CHOOSER_OVERLAY_Y);
    draw_rows_and_buttons(state);
    draw_menu_bar(r.kit, state);
}

// Gives the text and style of one element. Rows beyond the end of the list return with the text
// untouched, so a list of four entries has text in rows 0 to 3.
void universe_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const UniverseList& list = universe_list(state);
    if (element < UNIVERSE_ROWS) {
        style = TextStyle{ROW_FONT, 6, 0, ALIGN_LEFT, 0};
        const int entry = list.first + element;
        if (entry < 0 || entry >= list.count) return;
        text = upper(list.description[static_cast<std::size_t>(entry)].str());
        // The universe in use is marked in the hard disk list alone; a CD entry with the same
        // directory name is a different universe.
        if (list.source == SOURCE_HARD_DISK &&
            same_name(list.name[static_cast<std::size_t>(entry)].view(), current_universe_name(state)))
            style.colour = UNIVERSE_CURRENT_COLOUR;
        return;
    }
    style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    switch (element) {
        case UNIVERSE_CD_BUTTON: text = "CD-ROM"; break;
        case UNIVERSE_HD_BUTTON: text = "HD"; break;
        case UNIVERSE_LOAD_BUTTON: text = "LOAD"; break;
        case UNIVERSE_CANCEL_BUTTON: text = "CANCEL"; break;
        case UNIVERSE_ERASE_BUTTON: text = "ERASE"; break;
        default: break;
    }
}

void press(ScreenRunner& r, int e) {
    draw_element_pressed(r.kit, e);
    r.kit.screen().present_screen();
}

// The selection is dropped and the list scrolled to its top because both are positions in the old
// list and would point at unrelated entries of the new one.
void switch_source(ProgramState& state, int source) {
    UniverseList& list = universe_list(state);
    list.source = source;
    list.selected = SOURCE_NONE;
    build_universe_list(state, source);
    list.first = 0;
    list.percent = 0;
}

// Erases the selected universe after a question. The CD, an empty selection and the universe in
// use are turned away before anything is deleted.
void erase_selected(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    UniverseList& list = universe_list(state);
    if (list.source != SOURCE_HARD_DISK) {
        shell_message(state, "YOU CANNOT ERASE FROM", "THE CD DRIVE.");
        r.runner().current_element = NO_ELEMENT;
        return;
    }
    if (list.selected == SOURCE_NONE || list.selected >= list.count) return;
    // A copy, since the list is cleared and built again below.
    const std::string name = list.name[static_cast<std::size_t>(list.selected)].str();
    if (same_name(name, current_universe_name(state))) {
        shell_message(state, "You can't erase the universe you", "are currently using.");
        return;
    }
    const int answer = ask_yes_no(state, "DO YOU REALLY WANT TO", "ERASE THIS UNIVERSE?", "");
    if (answer == RESULT_DONE) {
        erase_universe_files(state, name);
        list.selected = SOURCE_NONE;
    }
    // The list is built and the chooser drawn again for either answer, because the question box
    // has been drawn over it.
    build_universe_list(state, SOURCE_HARD_DISK);
    // Keeps the last page full after an entry has gone: with 11 entries left, first can be at most
    // 1, and with ten or fewer it is 0.
    list.first = std::clamp(list.first, 0, std::max(0, list.count - UNIVERSE_ROWS));
    redraw_chooser(state);
}

// Carries out the current element: a scroll command, a row or a button. RESULT_STAY keeps the
// chooser open; LOAD gives RESULT_DONE and CANCEL gives RESULT_NO, which choose_universe tells
// apart.
int universe_enter_key(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    UniverseList& list = universe_list(state);
    const int e = r.runner().current_element;
    if (is_scroll_command(e)) {
        int row = NO_ELEMENT;
        scroll_list(r.kit, list.first, list.percent, e, list.count, 0, UNIVERSE_ROWS, UNIVERSE_BAR_TOP,
                    UNIVERSE_BAR_BOTTOM, UNIVERSE_BAR_X, row, 0);
        draw_rows_and_buttons(state);
        return RESULT_STAY;
    }
    if (e >= 0 && e < UNIVERSE_ROWS) {
        const int entry = list.first + e;
        // Choosing a blank row leaves the earlier selection as it was.
        if (entry < list.count && !list.description[static_cast<std::size_t>(entry)].empty()) list.selected = entry;
    } else if (e == UNIVERSE_CD_BUTTON) {
        press(r, e);
        switch_source(state, SOURCE_CD);
    } else if (e == UNIVERSE_HD_BUTTON) {
        press(r, e);
        switch_source(state, SOURCE_HARD_DISK);
    } else if (e == UNIVERSE_LOAD_BUTTON) {
        press(r, e);
        // Ends the screen even with nothing selected; choose_universe then finds no selection and
        // reports SOURCE_NONE.
        return RESULT_DONE;
    } else if (e == UNIVERSE_CANCEL_BUTTON) {
        press(r, e);
        list.source = SOURCE_HARD_DISK;
        return RESULT_NO;
    } else if (e == UNIVERSE_ERASE_BUTTON) {
        press(r, e);
        erase_selected(state);
    } else {
        return RESULT_STAY;
    }
    draw_rows_and_buttons(state);
    return RESULT_STAY;
}

// Help and the Opt commands keep the chooser, as do the function keys; the
// menu bar's Select New Team(s) (576) ends it like a menu command.
constexpr ScreenKeys kKeys{.help_topic = UNIVERSE_CHOOSER_SCREEN, .own = OPT_SELECT_TEAM | OPT_HELP, .own_from_bar = true};

// Passes the event to the shared key handling. A help result that is not marked done becomes
// RESULT_STAY, so that the chooser goes on after help; other codes pass through unchanged.
int universe_menu_key(ProgramState& state, int event) {
    const KeyStep step = screen_key_shell(state, event, kKeys);
    if (step.done) return step.code;
    return step.code == RESULT_HELP ? RESULT_STAY : step.code;
}

// Sorts events three ways: a held button outside the menu titles goes to the scroll bar, Enter
// (13) to the current element, and the rest to the menu keys. The scroll bar handler answers 13
// when the press is to be treated as Enter.
int handle_universe_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    UniverseList& list = universe_list(state);
    int result = RESULT_STAY;
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        if (handle_scroll_bar_mouse(r.kit, list.first, list.percent, UNIVERSE_BAR_X, UNIVERSE_BAR_TOP,
                                    UNIVERSE_BAR_BOTTOM, list.count, UNIVERSE_ROWS) == 13)
            result = universe_enter_key(state);
    } else if (event == 13) {
        result = universe_enter_key(state);
    } else {
        result = universe_menu_key(state, event);
    }
    // Every way out of the chooser passes here, so the menu mask set on entry is changed in this
    // one place. The source survives just for LOAD, where choose_universe still has to read it.
    if (result != RESULT_STAY) {
        mask_menu_items_c(r.menus, -1);
        if (result != RESULT_DONE) list.source = SOURCE_NONE;
    }
    return result;
}

// Waits for a key, keeping the music going; 27 when the window is closed.
int wait_for_key(ScreenRunner& r) {
    for (;;) {
        // Polled before the check for a closed window, so a key already waiting is returned first.
        const int key = poll_key_event(r);
        if (key != 0) return key;
        if (r.kit.platform.quit_requested()) return 27;
        kit_wait_turn(r.kit);
    }
}

// "PLEASE WAIT -- LOADING CD" for six seconds, the keys typed meanwhile thrown away.
void wait_for_cd_drive(ScreenRunner& r) {
    Clock& clock = r.kit.clock();
    const std::int64_t until = clock.now_ms() + CD_WAIT_MS;
    set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, true);
    message_box(r.kit, "PLEASE WAIT -- LOADING CD", "", "", 0);
    while (clock.now_ms() < until && !r.kit.platform.quit_requested()) kit_wait_turn(r.kit);
    // Without this, an Enter pressed during the wait would answer the next prompt before the user
    // had read it.
    flush_keyboard(r);
}

}  // namespace

UniverseList& universe_list(ProgramState& state) { return chooser_of(state).list; }

const ScreenDescriptor& universe_chooser_screen() {
    static const ScreenDescriptor d{kPictures, kElements, kData, enter_universe_screen, universe_screen_text,
                                    handle_universe_screen_key};
    return d;
}

// Clears the entries and the count before filling, which both list functions rely on. The
// selection and scroll position are left alone; callers reset or clamp them.
int build_universe_list(ProgramState& state, int source) {
    UniverseList& list = universe_list(state);
    list.description = {};
    list.name = {};
    list.count = 0;
    return source == SOURCE_HARD_DISK ? list_hard_disk(state, list) : list_cd(state, list);
}

bool erase_universe_files(ProgramState& state, std::string_view name) {
    // Checked before the name becomes part of a path whose files are deleted.
    if (!valid_dos_name(name, false)) return false;
    const fs::path dir = resolve_dos_path(state.program_dir, "teams30\\" + std::string(name));
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return false;
    for (const std::string& file : find_dos_entries(dir, "*.*", DosEntryKind::files)) fs::remove(dir / file, ec);
    // Removing a directory fails while anything is left in it. This call also overwrites ec, so
    // the result covers files that could not be deleted above, and a subdirectory, which the loop
    // does not touch.
    fs::remove(dir, ec);
    return !ec;
}

// CANCEL and LOAD both return RESULT_STAY, so the caller must look at source to learn whether an
// entry was chosen. Name and description are written along with it and otherwise keep what the
// caller had in them.
int choose_universe(ProgramState& state, std::string& name, std::string& description, int& source) {
    source = SOURCE_NONE;
    const int result = run_screen(runner_of(state), UNIVERSE_CHOOSER_SCREEN);
    if (result == RESULT_NO) return RESULT_STAY;
    if (result != RESULT_DONE) return result;
    const UniverseList& list = universe_list(state);
    if (list.selected != SOURCE_NONE && list.selected < list.count) {
        source = list.source;
        description = list.description[static_cast<std::size_t>(list.selected)].str();
        name = list.name[static_cast<std::size_t>(list.selected)].str();
    }
    return RESULT_STAY;
}

// Translates the chooser's source numbers into the shell's own and drops the description, which
// UniverseChoice is not given here.
UniverseChoice choose_universe_for_shell(ProgramState& state) {
    UniverseChoice choice;
    std::string description;
    int source = SOURCE_NONE;
    choice.result = choose_universe(state, choice.name, description, source);
    choice.source = source == SOURCE_HARD_DISK ? UNIVERSE_ON_DISK : source == SOURCE_CD ? UNIVERSE_ON_CD : UNIVERSE_NONE;
    return choice;
}

// Returns 1 as soon as the check finds the disc. Esc, or a closed window, which wait_for_key
// reports as 27, returns 0 at once.
int wait_for_other_cd_with(ProgramState& state, const std::function<bool()>& other_cd_present) {
    ScreenRunner& r = runner_of(state);
    stop_background_music(state);
    for (int tries = 1;; ++tries) {
        set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
        message_box(r.kit, "INSERT THE ZEMO3 CD", "INTO THE CD DRIVE AND PRESS ENTER", "PRESS ESC TO CANCEL", 0);
        if (wait_for_key(r) == 27) return 0;
        wait_for_cd_drive(r);
        set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
        r.kit.screen().present_screen();
        if (other_cd_present()) {
            allow_background_music(state);
            return 1;
        }
        // Tested after the check, so the third disc still gets its chance before the prompt gives
        // up.
        if (tries >= CD_TRIES) {
            allow_background_music(state);
            return 0;
        }
    }
}

// The test is that the other disc has gone, not that the game's disc has arrived. The prompt
// appears at least once, even if the other disc is already out.
void wait_for_game_cd_with(ProgramState& state, const std::function<bool()>& other_cd_present) {
    ScreenRunner& r = runner_of(state);
    stop_background_music(state);
    do {
        set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
        message_box(r.kit, "INSERT THE VINTAGE BASEBALL CD", "INTO THE CD DRIVE AND PRESS ENTER", "", 0);
        // The key is not looked at: Esc goes on like Enter, and the prompt offers no cancel.
        wait_for_key(r);
        wait_for_cd_drive(r);
        set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
        r.kit.screen().present_screen();
        // A closed window ends the wait: there is no user left to change discs.
    } while (other_cd_present() && !r.kit.platform.quit_requested());
    allow_background_music(state);
}

int wait_for_other_cd(ProgramState& state) {
    // Only an answer of 1 counts as present; any other value leads to another try.
    return wait_for_other_cd_with(state, [&state] { return import_cd_present(state) == 1; });
}

void wait_for_game_cd(ProgramState& state) {
    wait_for_game_cd_with(state, [&state] { return import_cd_present(state) == 1; });
}

}  // namespace vb
