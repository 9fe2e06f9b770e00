// Screen 66: the import browser over the drives' directories.
#include "main/era/import_screen.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "main/era/import_files.h"
#include "main/handover/internal.h"
#include "main/shell/screen_keys.h"
#include "platform/dosfs.h"
#include "platform/screen.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

// Browses up to three host directories that stand in for the drives C:, D: and E:, and passes one
// chosen file to run_importer. The browser is one flat list of DOS-style paths held in the
// ImportScreen of the program state. A drive button starts the list with the drive's root and
// expands it, a click on a directory replaces that entry by its contents, and a click on an
// importable file marks it for IMPORT. Drawing reads everything from that state, so the actions
// change it first and redraw afterwards. The marked file is kept as an index into the list, so it
// has to be dropped whenever the list is rebuilt or expanded.
constexpr int ELEMENTS = 15;
constexpr int ROW_X = 60, ROW_TOP = 84, ROW_PITCH = 26, ROW_WIDTH = 460, ROW_HEIGHT = 22;
// The bar ends level with the bottom edge of the last row: with ten rows, 84 + 26 * 10 - 4 = 340,
// and the tenth row runs from 318 to 340.
constexpr int BAR_X = 540, BAR_TOP = ROW_TOP, BAR_BOTTOM = ROW_TOP + ROW_PITCH * IMPORT_ROWS - 4;
constexpr int DRIVE_Y = 360;

using Tables = FixedElementTables<ELEMENTS>;

// The ten rows of the list with its scroll bar beside them, the three drive
// buttons after their caption under the list, IMPORT at the foot.
Tables build_tables() {
    // The element numbers given to put are the ones that drawing, the text callback and the key
    // handler test for, so a new number here must be matched in all three.
    Tables t(IMPORT_PICTURE);
    auto put = [&t](int e, std::int16_t type, std::uint16_t w0, int x, int y, int w, int h, std::uint16_t w5) {
        t.put(e, type, w0, x, y, w, h, w5);
    };
    for (int k = 0; k < IMPORT_ROWS; ++k)
        put(k, ELEMENT_FIELD, RESTORE_BACKGROUND, ROW_X, ROW_TOP + ROW_PITCH * k, ROW_WIDTH, ROW_HEIGHT, 20);
    for (int k = 0; k < 3; ++k) put(IMPORT_DRIVE_C + k, ELEMENT_BUTTON, BUTTON_BEVEL, 240 + 100 * k, DRIVE_Y, 70, 26, 0);
    put(IMPORT_DRIVE_CAPTION, ELEMENT_FIELD, RESTORE_BACKGROUND, ROW_X, DRIVE_Y, 150, 26, RESTORE_BACKGROUND);
    put(IMPORT_BUTTON, ELEMENT_BUTTON, BUTTON_BAR, 250, 420, 140, 25, 0);
    // The slot after the last element, index 15, is set to zeros to close the table.
    t.elements[ELEMENTS] = {0, 0};
    return t;
}

const Tables& tables() {
    // Built on the first call and kept for the rest of the run, so the descriptor can go on using
    // the same tables.
    static const Tables t = build_tables();
    return t;
}

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

constexpr std::string_view kDriveRoots[3] = {"C:\\", "D:\\", "E:\\"};

std::string upper(std::string_view s) {
    std::string r(s);
    // toupper is undefined for negative values, so a char above 127 has to pass through unsigned
    // char first.
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string trim(std::string_view s) {
    // The carriage return counts as blank, so settings lines with DOS line ends work too.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// The drive index 0..2 of an entry's letter, or -1.
int drive_of(std::string_view entry) {
    // An entry needs a letter, a colon and a backslash, so "D:\DIR\" gives 1 while "D:" alone
    // gives -1. Callers may therefore cut off three characters once the index is not negative.
    if (entry.size() < 3 || entry[1] != ':' || entry[2] != '\\') return -1;
    const int c = std::toupper(static_cast<unsigned char>(entry[0]));
    return c >= 'C' && c <= 'E' ? c - 'C' : -1;
}

// Names a browser lists: directories, and files of an importable extension
// or holding the statistics header.
bool listed_extension(std::string_view name) {
    // At least one character must stand before the extension: "A.T30" can be listed, a bare ".T30"
    // cannot.
    if (name.size() <= 4) return false;
    const std::string ext = upper(name.substr(name.size() - 4));
    return ext == ".T30" || ext == ".M30" || ext == ".V20" || ext == ".MAJ";
}

void mask_import_menus(ScreenRunner& r) {
    mask_menu_items(r.menus, -1);
    mask_menu_items(r.menus, 0x40);  // the Opt menu keeps only the music
}

void draw_elements(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const ImportScreen& s = import_screen_state(state);
    for (int e = 0; e < ELEMENTS; ++e) {
        // Drive numbers in the state start at 2, button numbers at IMPORT_DRIVE_C: for D: the
        // button is 11 and 11 - 10 + 2 = 3. IMPORT_NO_DRIVE (255) matches no button, so none looks
        // pressed before a drive is chosen.
        const bool pressed = e == s.highlighted || (e >= IMPORT_DRIVE_C && e < IMPORT_DRIVE_C + 3 &&
                                                    s.drive == e - IMPORT_DRIVE_C + 2);
        if (pressed) draw_element_pressed(kit, e);
        else draw_element(kit, e);
    }
}

void draw_bar(ProgramState& state) {
    const ImportScreen& s = import_screen_state(state);
    draw_scroll_bar(state.runner->kit, BAR_TOP, BAR_BOTTOM, BAR_X, IMPORT_ROWS, static_cast<int>(s.entries.size()),
                    s.top);
}

// Mode 1 puts back the saved background, mode 2 loads the picture again;
// reset starts the list at its first row.
void draw_import_screen(ProgramState& state, int mode, bool reset) {
    ScreenRunner& r = *state.runner;
    Screen& screen = r.kit.screen();
    mask_import_menus(r);
    select_screen_elements(r.kit, IMPORT_SCREEN);
    // Any other mode, such as the 0 passed after a click, draws over what the back buffer already
    // holds.
    if (mode == 1) copy_bytes(screen.back_buffer(), screen.background_buffer(), screen.back_buffer().size());
    if (mode == 2) load_screen_picture(r, IMPORT_PICTURE);
    ImportScreen& s = import_screen_state(state);
    // This must come before draw_bar and draw_elements, which both read top.
    if (reset) {
        s.top = 0;
        s.percent = 0;
    }
    draw_bottom_bar(r.kit);
    draw_bar(state);
    draw_elements(state);
    draw_menu_bar(r.kit, state);
    set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
    screen.request_full_redraw();
    screen.present_screen();
}

void busy(ProgramState& state, bool on) {
    set_mouse_pointer(state.runner->kit, on ? misc_frame::BUSY_POINTER : misc_frame::ARROW_POINTER, true);
}

void enter_import_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    // The state has to be new before the probe, which stores its directories and flags in it.
    // Drive, marked file and list thus start empty on each entry.
    ImportScreen& s = state.screens.fresh<ImportScreen>();
    mask_import_menus(r);
    probe_import_drives(state);
    // Room for the full list is taken once, so inserting entries during a scan does not have to
    // reallocate.
    s.entries.reserve(IMPORT_ENTRY_LIMIT);
    r.runner().current_element = NO_ELEMENT;
    draw_bar(state);
    draw_bottom_bar(r.kit);
    draw_elements(state);
    draw_menu_bar(r.kit, state);
}

void get_import_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    const ImportScreen& s = import_screen_state(state);
    if (element >= 0 && element < IMPORT_ROWS) {
        // The visible row is offset by the scroll position: with top 20, element 3 shows entry 23.
        // Rows past the end of the list leave the text as it was passed in.
        const std::size_t entry = static_cast<std::size_t>(s.top + element);
        if (entry < s.entries.size()) text = upper(s.entries[entry]);
    } else if (element >= IMPORT_DRIVE_C && element < IMPORT_DRIVE_C + 3) {
        style.align = ALIGN_CENTRE;
        // The button of a drive that is not available gets no label; otherwise the root is cut to
        // its first two characters, "C:".
        if (s.available[static_cast<std::size_t>(element - IMPORT_DRIVE_C)])
            text = std::string(kDriveRoots[element - IMPORT_DRIVE_C].substr(0, 2));
    } else if (element == IMPORT_BUTTON) {
        style.align = ALIGN_CENTRE;
        text = "IMPORT";
    }
}

void redraw_after_help(ProgramState& state) { draw_import_screen(state, 2, false); }

constexpr ScreenKeys kKeys{IMPORT_SCREEN, redraw_after_help};

// A click on row e of the list.
void choose_row(ProgramState& state, int e) {
    ImportScreen& s = import_screen_state(state);
    const int index = s.top + e;
    if (index < 0 || index >= static_cast<int>(s.entries.size())) return;
    const std::string& entry = s.entries[static_cast<std::size_t>(index)];
    if (entry.empty()) return;
    // Whatever is not an importable file is handed to the scan as a directory. If it is not one
    // either, the scan finds nothing to put in its place and removes the entry.
    if (classify_import_file(import_entry_path(s, entry)) != IMPORT_NONE) {
        s.chosen = index;
        s.highlighted = e;
    } else {
        busy(state, true);
        s.highlighted = NO_ELEMENT;
        // Expanding shifts the entries behind this one, so an old index could point at a different
        // file.
        s.chosen = -1;
        scan_import_directory(state, e);
        busy(state, false);
    }
    draw_import_screen(state, 0, false);
}

void choose_drive(ProgramState& state, int e) {
    ImportScreen& s = import_screen_state(state);
    const int k = e - IMPORT_DRIVE_C;
    if (!s.available[static_cast<std::size_t>(k)]) return;
    busy(state, true);
    // The scan for row -1 takes the root from s.drive, so the number must be set before the call.
    // The busy pointer is put back to the arrow by draw_import_screen.
    s.drive = k + 2;
    s.highlighted = NO_ELEMENT;
    s.chosen = -1;
    s.top = 0;
    s.percent = 0;
    scan_import_directory(state, -1);
    draw_import_screen(state, 0, true);
}

void run_import(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    ImportScreen& s = import_screen_state(state);
    // Without a marked file IMPORT does nothing, not even show the button pressed.
    if (s.chosen < 0 || s.chosen >= static_cast<int>(s.entries.size())) return;
    handover_detail::press_button(state, IMPORT_BUTTON);
    busy(state, true);
    const fs::path path = import_entry_path(s, s.entries[static_cast<std::size_t>(s.chosen)]);
    const bool done = run_importer(state, classify_import_file(path), path);
    draw_element(r.kit, IMPORT_BUTTON);
    busy(state, false);
    r.kit.screen().present_screen();
    // Only an import that was written says so; a failed one has said why.
    if (done) message_box(r.kit, "", IMPORT_COMPLETE_TEXT, "", MESSAGE_BOX_WAIT);
}

}  // namespace

ImportScreen& import_screen_state(ProgramState& state) { return state.screens.get<ImportScreen>(); }

std::array<fs::path, 3> import_drive_directories(const ProgramState& state) {
    std::array<fs::path, 3> dirs;
    bool c_named = false;
    std::ifstream in(resolve_dos_path(state.program_dir, IMPORT_SETTINGS_FILE));
    std::string line;
    // When the settings file cannot be opened the loop is skipped, and only the fallback for C:
    // below applies.
    while (in && std::getline(in, line)) {
        const std::string text = trim(line);
        // A line with nothing after the colon is two characters long once trimmed and is skipped,
        // so a bare "C:" still leaves C: to the home directory.
        if (text.size() < 3 || text[0] == '#' || text[1] != ':') continue;
        const int k = std::toupper(static_cast<unsigned char>(text[0])) - 'C';
        if (k < 0 || k > 2) continue;
        // "d: /srv/ball" gives k = 1 and the path "/srv/ball". If a drive is named twice, the
        // later line wins.
        dirs[static_cast<std::size_t>(k)] = trim(std::string_view(text).substr(2));
        if (k == 0) c_named = true;
    }
    if (!c_named) {
        if (const char* home = std::getenv("HOME"); home && *home) dirs[0] = home;
    }
    return dirs;
}

void probe_import_drives(ProgramState& state) {
    ImportScreen& s = import_screen_state(state);
    s.drive_dirs = import_drive_directories(state);
    for (std::size_t k = 0; k < 3; ++k) {
        const fs::path& dir = s.drive_dirs[k];
        std::error_code ec;
        // The error_code overload reports a failing lookup as false instead of throwing, so an
        // unreadable path just makes the drive unavailable.
        s.available[k] = !dir.empty() && fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK) == 0;
    }
}

fs::path import_entry_path(const ImportScreen& screen, std::string_view entry) {
    const int k = drive_of(entry);
    if (k < 0 || !screen.available[static_cast<std::size_t>(k)]) return {};
    const std::string_view rest = entry.substr(3);
    // A bare root such as "C:\" stands for the drive's directory itself, with nothing left to
    // resolve.
    if (rest.empty()) return screen.drive_dirs[static_cast<std::size_t>(k)];
    return resolve_dos_path(screen.drive_dirs[static_cast<std::size_t>(k)], rest);
}

void remove_import_entry(ImportScreen& screen, int index) {
    if (index < 0 || index >= static_cast<int>(screen.entries.size())) return;
    screen.entries.erase(screen.entries.begin() + index);
}

// The expanded entry gives up its slot to its first child and the others are inserted behind it.
// If "C:\A\" holds X.T30 and Y.T30, the list "C:\A\", "C:\B\" becomes "C:\A\X.T30", "C:\A\Y.T30",
// "C:\B\".
int scan_import_directory(ProgramState& state, int row) {
    ImportScreen& s = import_screen_state(state);
    int at;
    if (row < 0) {
        s.entries.clear();
        if (s.drive < 2 || s.drive > 4) return 0;
        s.entries.emplace_back(kDriveRoots[s.drive - 2]);
        at = 0;
    } else {
        at = s.top + row;
        if (at >= static_cast<int>(s.entries.size())) return static_cast<int>(s.entries.size());
    }
    // This must be a copy: the slot is overwritten by the first child while base is still needed
    // as the prefix of the others.
    const std::string base = s.entries[static_cast<std::size_t>(at)];
    const fs::path dir = import_entry_path(s, base);
    std::error_code ec;
    int placed = 0;
    // The closing backslash is what marks an entry as a directory.
    if (!base.empty() && base.back() == '\\' && !dir.empty() && fs::is_directory(dir, ec)) {
        for (const std::string& name : find_dos_entries(dir, "*.*", DosEntryKind::any)) {
            const fs::path full = dir / name;
            std::string entry;
            if (fs::is_directory(full, ec)) {
                entry = base + upper(name) + "\\";
            } else if (listed_extension(name) || is_stats_text_file(full)) {
                entry = base + upper(name);
            } else {
                continue;
            }
            // An entry holds 79 characters and its terminator: a longer path
            // is not listed rather than cut.
            if (entry.size() > IMPORT_ENTRY_TEXT_LIMIT) continue;
            if (placed == 0) {
                s.entries[static_cast<std::size_t>(at)] = std::move(entry);
            } else {
                // Only insertions are checked against the limit, since the first child reuses a
                // slot and does not lengthen the list.
                if (static_cast<int>(s.entries.size()) >= IMPORT_ENTRY_LIMIT) break;
                s.entries.insert(s.entries.begin() + at + placed, std::move(entry));
            }
            ++placed;
        }
    }
    if (placed == 0) {
        // Nothing was listed, so the entry itself goes, and the view moves up a row if it was
        // scrolled.
        remove_import_entry(s, at);
        if (s.top > 0) --s.top;
    }
    return static_cast<int>(s.entries.size());
}

int handle_import_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    ImportScreen& s = import_screen_state(state);
    const int total = static_cast<int>(s.entries.size());
    event = handover_detail::scroll_bar_drag(state, event,
                                             {s.top, s.percent, BAR_X, BAR_TOP, BAR_BOTTOM, total, IMPORT_ROWS});
    // The drag handling has used up the event.
    if (event == RESULT_STAY) return RESULT_STAY;
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e >= 0 && e < IMPORT_ROWS) choose_row(state, e);
        else if (e >= IMPORT_DRIVE_C && e < IMPORT_DRIVE_C + 3) choose_drive(state, e);
        else if (e == IMPORT_BUTTON) run_import(state);
        else if (is_scroll_command(e) && !is_second_scroll_command(e)) {
            scroll_list(r.kit, s.top, s.percent, e, total, 0, IMPORT_ROWS, BAR_TOP, BAR_BOTTOM, BAR_X, s.highlighted, 1);
            // Once scrolling leaves no highlighted row, the marked file is dropped with it, so
            // IMPORT cannot act on a file that is no longer shown as selected.
            if (s.highlighted == NO_ELEMENT) s.chosen = -1;
            draw_import_screen(state, 0, false);
        }
        return RESULT_STAY;
    }
    const int result = screen_key_result(state, event, kKeys);
    // Leaving the screen lets its list go.
    if ((result & RESULT_STAY) == 0) state.screens.fresh<ImportScreen>();
    return result;
}

const ScreenDescriptor& import_screen() {
    static const ScreenDescriptor d{kPictures, tables().elements, tables().data, enter_import_screen,
                                    get_import_screen_text, handle_import_screen_key};
    return d;
}

}  // namespace vb
