// Stadium import: screen 89 and the copy of a ballpark from the other CD.
#include "main/era/stadium_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/utility.h"
#include "generic/yesno.h"
#include "main/shell/screen_keys.h"
#include "main/shell/stadiums.h"
#include "main/universe/chooser.h"
#include "platform/codec.h"
#include "platform/dosfs.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

// Lets the user pick a city from a fixed list and copies that city's ballpark files from the other
// CD's directory into the program's own, renamed to a free number. import_stadium runs the
// sequence: a new selection state, the list screen, the check for the CD, the copy. The choice
// travels through the StadiumImport in the program state: entering the screen clears it,
// import_list_enter writes a row of kCities, and import_stadium reads it once the screen has
// ended. The same row gives both the city shown and the stem its files carry on the CD. The copy
// reads the configuration first, because the names of the two pictures stand in it.
struct City {
    std::string_view name;
    std::string_view stem;
};

// The cities in list order and the stems of their ballparks' files.
constexpr std::array<City, STADIUM_IMPORT_CITIES> kCities = {{
    {"Pittsburgh", "THREERIV"},  {"California", "ANAHEIM"},   {"Texas", "ARLINGTN"},
    {"Houston", "ASTRODOM"},     {"Atlanta", "FULTON"},       {"St. Louis", "STLSTAD"},
    {"Baltimore", "CAMDEN"},     {"San Francisco", "CANDLEST"}, {"Cleveland", "CLESTAD"},
    {"Colorado", "COLSTAD"},     {"Los Angeles", "DODGER"},   {"Boston", "FENWAY"},
    {"San Diego", "SDSTAD"},     {"Florida", "FLASTAD"},      {"Seattle", "KINGDOME"},
    {"Minnesota", "METRODOM"},   {"Milwaukee", "COUNTY"},     {"Montreal", "OLYMPIC"},
    {"Chicago (A)", "CHASTAD"},  {"Oakland", "COLISEUM"},     {"Cincinnati", "RIVERFRT"},
    {"Kansas City", "KCSTAD"},   {"New York (N)", "NYNSTAD"}, {"Toronto", "SKYDOME"},
    {"Detroit", "TIGER"},        {"Philadelphia", "VETERANS"}, {"Chicago (N)", "CHNSTAD"},
    {"New York (A)", "YANKEE"},
}};

// Larger files are not ballpark files (the large picture is 2 MB).
constexpr std::uintmax_t SOURCE_FILE_LIMIT = 16u << 20;

// Used for display text and for the picture names written into the configuration; the files
// themselves get names from lower.
std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// ---- the copy ----

// A whole source file of its own length; false when it is missing, not a
// regular file or too large.
bool read_source(const fs::path& file, std::vector<u8>& bytes) {
    std::error_code ec;
    // An empty path is refused first; resolve_dos_path results come in here unchecked.
    if (file.empty() || !fs::is_regular_file(file, ec)) return false;
    const std::uintmax_t size = fs::file_size(file, ec);
    // A file of exactly the limit, 16 * 1048576 = 16777216 bytes, still passes. The size is
    // checked before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > SOURCE_FILE_LIMIT) return false;
    // The buffer must have the file's length before the read, because read_whole_file fills the
    // space it is given.
    bytes.assign(static_cast<std::size_t>(size), 0);
    return read_whole_file(file, bytes);
}

bool copy_whole(const fs::path& from, const fs::path& to) {
    std::vector<u8> bytes;
    // The source is read completely before anything is written, so a source that cannot be read
    // leaves the target as it was.
    return !to.empty() && read_source(from, bytes) && write_file_atomic(to, bytes);
}

// The compressor's complaints go to the developer log, not to the screen.
void compress(const fs::path& lzw, int mode) {
    std::ostringstream console;
    compress_picture_file(lzw, mode, console);
}

void copy_picture(const ProgramState& state, const fs::path& root, const FixedStr<9>& old_name,
                  const std::string& new_name) {
    // The old name comes from the CD's file: it becomes a path only as a
    // file name.
    const std::string name = old_name.str();
    if (!valid_dos_name(name, false)) return;
    // The picture is stored under the new name, whatever it was called on the CD, and compressed
    // in place only when the copy succeeded.
    const fs::path to = resolve_dos_path(state.program_dir, "scrns30\\" + new_name + ".lzw");
    if (copy_whole(resolve_dos_path(root, "scrns30\\" + name + ".lzw"), to)) compress(to, 0);
}

// The ballpark's palette with its first half from the program's season
// palette (no more than that file holds).
void copy_palette(const ProgramState& state, const fs::path& root, std::string_view stem, const std::string& code) {
    std::vector<u8> palette;
    // Without the ballpark's palette nothing is written; without the season palette the ballpark's
    // is written unchanged.
    if (!read_source(resolve_dos_path(root, "mako3\\extras30\\" + std::string(stem) + ".pal"), palette)) return;
    std::vector<u8> season;
    if (read_source(resolve_dos_path(state.program_dir, "extras30\\season.pal"), season)) {
        // Taking the smaller size keeps the copy inside both buffers: a 768-byte palette takes 384
        // bytes from the season file, or 300 if that file has only 300. The rest keeps the
        // ballpark's own colours.
        const std::size_t half = std::min(palette.size() / 2, season.size());
        std::copy_n(season.begin(), half, palette.begin());
    }
    write_file_atomic(resolve_dos_path(state.program_dir, "extras30\\" + code + ".pal"), palette);
}

// ---- screen 89 ----

void draw_import_list(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    const StadiumImport& s = stadium_import(state);
    // The loop includes the title element itself, so the rows and the title are drawn together.
    for (int e = 0; e <= STADIUM_LIST_TITLE; ++e) draw_element(r.kit, e);
    draw_scroll_bar(r.kit, STADIUM_LIST_BAR_TOP, STADIUM_LIST_BAR_BOTTOM, STADIUM_LIST_BAR_X, STADIUM_CHOICE_ROWS,
                    STADIUM_IMPORT_CITIES, s.first);
}

void enter_stadium_import_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    StadiumImport& s = stadium_import(state);
    // 255 stands for no choice: it lies past the 28 cities, so the range check in import_stadium
    // turns it down if the screen ends without a pick.
    s.chosen = 255;
    s.first = 0;
    s.percent = 0;
    mask_menu_items_c(r.menus, -3);
    mask_opt_for_plain_screen(r.menus);
    draw_overlay_picture(state, STADIUM_LIST_OVERLAY, STADIUM_LIST_OVERLAY_X, STADIUM_LIST_OVERLAY_Y);
    draw_import_list(state);
    draw_menu_bar(r.kit, state);
}

void get_stadium_import_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const StadiumImport& s = stadium_import(state);
    // The title has a style of its own and does not depend on the scroll position, so it is
    // settled before the rows.
    if (element == STADIUM_LIST_TITLE) {
        style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
        text = upper("Select a Stadium");
        return;
    }
    style = TextStyle{3, 6, NO_SHADOW, ALIGN_CENTRE, 0};
    // With first = 5, element 2 shows row 7, "SAN FRANCISCO". A row past the last city leaves the
    // text untouched.
    const int row = s.first + element;
    if (element >= 0 && element < STADIUM_CHOICE_ROWS && row < STADIUM_IMPORT_CITIES)
        text = upper(stadium_import_city(row));
}

// The Opt commands 571-575 and help (580) keep the screen; every other
// command of the menu bar, Select New Team(s) (576) among them, ends it.
constexpr ScreenKeys kKeys{.help_topic = STADIUM_IMPORT_SCREEN, .own = OPT_SELECT_TEAM, .help_from = HELP_NONE,
                           .own_from_bar = true};

int import_list_enter(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    StadiumImport& s = stadium_import(state);
    const int e = r.runner().current_element;
    if (is_scroll_command(e)) {
        // This list keeps no marked row while scrolling, so scroll_list works on a local selection
        // that is dropped afterwards.
        int selected = NO_ELEMENT;
        scroll_list(r.kit, s.first, s.percent, e, STADIUM_IMPORT_CITIES, 0, STADIUM_CHOICE_ROWS, STADIUM_LIST_BAR_TOP,
                    STADIUM_LIST_BAR_BOTTOM, STADIUM_LIST_BAR_X, selected, 0);
        draw_import_list(state);
        return RESULT_STAY;
    }
    if (e < 0 || e >= STADIUM_CHOICE_ROWS) return RESULT_STAY;
    draw_element_pressed(r.kit, e);
    // The pressed row is presented at once, so the click is visible before the screen ends.
    r.kit.screen().present_screen();
    const int row = s.first + e;
    // Only a row with a city ends the screen. Any other falls through to the redraw below, which
    // shows the row released again.
    if (row < STADIUM_IMPORT_CITIES && !stadium_import_city(row).empty()) {
        s.chosen = row;
        return RESULT_DONE;
    }
    draw_import_list(state);
    return RESULT_STAY;
}

int handle_stadium_import_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    StadiumImport& s = stadium_import(state);
    int result = RESULT_STAY;
    // A held button belongs to the scroll bar only while the pointer is over no menu title;
    // otherwise the event goes on to the shared key handling, which serves the menu bar.
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        // The scroll bar answers 13 when the press is to be carried out like Enter on the current
        // element; other answers keep the screen open.
        if (handle_scroll_bar_mouse(r.kit, s.first, s.percent, STADIUM_LIST_BAR_X, STADIUM_LIST_BAR_TOP,
                                    STADIUM_LIST_BAR_BOTTOM, STADIUM_IMPORT_CITIES, STADIUM_CHOICE_ROWS) == 13)
            result = import_list_enter(state);
    } else if (event == 13) {
        result = import_list_enter(state);
    } else {
        result = screen_key_shell(state, event, kKeys).code;
    }
    // Staying redraws the list from the current scroll position; leaving replaces the menu mask
    // set on entry.
    if (result == RESULT_STAY) draw_import_list(state);
    else mask_menu_items_c(r.menus, -1);
    return result;
}

}  // namespace

std::string_view stadium_import_city(int k) {
    // An index outside the list gives an empty view instead of reading past the array, so callers
    // can test for empty.
    return k >= 0 && k < STADIUM_IMPORT_CITIES ? kCities[static_cast<std::size_t>(k)].name : std::string_view{};
}
std::string_view stadium_import_stem(int k) {
    return k >= 0 && k < STADIUM_IMPORT_CITIES ? kCities[static_cast<std::size_t>(k)].stem : std::string_view{};
}

StadiumImport& stadium_import(ProgramState& state) { return state.screens.get<StadiumImport>(); }

const ScreenDescriptor& stadium_import_screen() {
    // Built on the first call; later calls return the same descriptor.
    static const ScreenDescriptor d = stadium_list_descriptor(
        enter_stadium_import_screen, get_stadium_import_screen_text, handle_stadium_import_screen_key);
    return d;
}

int other_cd_present(const ProgramState& state) {
    const fs::path& root = state.import_cd_root;
    // With no directory set for the other CD the answer is 0, before any path is built from it.
    if (root.empty()) return 0;
    const fs::path p = resolve_dos_path(root, "mako3");
    std::error_code ec;
    // The CD is recognised by a directory named mako3 under its root; a plain file of that name
    // does not count.
    return !p.empty() && fs::is_directory(p, ec) ? 1 : 0;
}

int stadium_config_exists(const ProgramState& state, std::string_view stem) {
    // A stem that is not a valid DOS name counts as not existing and never becomes part of a path.
    if (!valid_dos_name(stem, false)) return 0;
    return regular_file_exists(resolve_dos_path(state.program_dir, "sdms30\\" + std::string(stem) + ".cfg")) ? 1 : 0;
}

void make_stadium_directories(const ProgramState& state) {
    // Parents come before their subdirectories, and directories already there are left alone.
    for (const char* dir : {"sdms30", "sdms30\\hires", "sdms30\\lores", "scrns30"}) {
        if (path_exists(state, dir)) continue;
        std::error_code ec;
        fs::create_directories(resolve_dos_path(state.program_dir, dir), ec);
    }
}

// Returns the number the ballpark was stored under, as text, or an empty string when the copy was
// refused: too little disk space, no CD directory, an invalid stem or no free number.
std::string copy_imported_stadium(ProgramState& state, const fs::path& root, std::string_view stem) {
    if (!enough_disk_space(state, IMPORTED_STADIUM_BYTES)) {
        if (state.runner)
            message_box(state.runner->kit, "YOU DO NOT HAVE ENOUGH HARD DISK", "SPACE TO DO THIS.", "", MESSAGE_BOX_WAIT);
        return {};
    }
    if (root.empty() || !valid_dos_name(stem, false)) return {};
    make_stadium_directories(state);
    // The lowest number without a configuration file is taken: with 0.cfg and 1.cfg present the
    // new ballpark becomes 2. Other files with that number do not count as taken.
    int number = 0;
    while (number < STADIUM_IMPORT_CODES && stadium_config_exists(state, std::to_string(number))) ++number;
    if (number >= STADIUM_IMPORT_CODES) return {};
    const std::string code = std::to_string(number);
    const std::string s(stem);
    auto target = [&](const std::string& dos) { return resolve_dos_path(state.program_dir, dos); };
    auto source = [&](const std::string& dos) { return resolve_dos_path(root, dos); };

    // The configuration names the two pictures, which take the new code.
    auto park = std::make_unique<StadiumRecord>();
    const bool have_park = read_whole_file(source("sdms30\\" + s + ".cfg"), {bytes_of(*park), sizeof *park});
    // The old names are saved before the record is changed, since the pictures are still found
    // under them on the CD. For number 2 the record then says 2PB and 2BP, and the files become
    // 2pb.lzw and 2bp.lzw.
    const FixedStr<9> old_pb = park->pb_picture, old_bp = park->bp_picture;
    if (have_park) {
        park->pb_picture.set(upper(code) + "PB");
        park->bp_picture.set(upper(code) + "BP");
        write_file_atomic(target("sdms30\\" + code + ".cfg"), {bytes_of(*park), sizeof *park});
    }
    // Each file is copied on its own, so one that is missing on the CD does not hold up the rest.
    copy_whole(source("sdms30\\" + s + ".wal"), target("sdms30\\" + code + ".wal"));
    copy_whole(source("sdms30\\hires\\" + s + ".sdm"), target("sdms30\\hires\\" + code + ".sdm"));
    copy_whole(source("sdms30\\hires\\" + s + ".anb"), target("sdms30\\hires\\" + code + ".anb"));
    if (const fs::path lores = target("sdms30\\lores\\" + code + ".lzw"); copy_whole(source("sdms30\\lores\\" + s + ".lzw"), lores))
        compress(lores, 1);
    copy_whole(source("sdms30\\lores\\" + s + ".anb"), target("sdms30\\lores\\" + code + ".anb"));
    copy_palette(state, root, s, code);
    // Only the configuration tells what the pictures are called, so without it there is nothing to
    // look for.
    if (have_park) {
        copy_picture(state, root, old_pb, lower(code) + "pb");
        copy_picture(state, root, old_bp, lower(code) + "bp");
    }
    return code;
}

int import_stadium(ProgramState& state) {
    // This discards the choice of an earlier visit before the screen runs.
    state.screens.fresh<StadiumImport>();
    const int result = run_screen(*state.runner, STADIUM_IMPORT_SCREEN);
    const StadiumImport& s = stadium_import(state);
    // Unless a city was picked, the caller gets the screen's own result. From here on the result
    // is 5, whether the copy ran or the wait for the CD ended without it.
    if (result != RESULT_DONE || s.chosen < 0 || s.chosen >= STADIUM_IMPORT_CITIES) return result;
    const std::string stem(stadium_import_stem(s.chosen));
    // The other CD is asked for only when its directory is not there.
    if (!other_cd_present(state) && !wait_for_other_cd_with(state, [&state] { return other_cd_present(state) == 1; }))
        return 5;
    copy_imported_stadium(state, state.import_cd_root, stem);
    if (import_cd_present(state)) wait_for_game_cd(state);
    return 5;
}

}  // namespace vb
