/*
 * Runs the screen where a user types the names for a new universe and picks a blank start or a
 * source to copy, then makes its directory and file. Entering the screen puts an empty record in
 * the state's NewUniverse; key handling types straight into that record and the text callback
 * reads it back for drawing. DONE validates, makes the directory and writes, in that order,
 * because the write takes its path from the directory name the step before stored. Any result
 * other than RESULT_STAY leaves the screen and frees the record.
 */
#include "main/universe/create.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <span>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "main/universe/chooser.h"
#include "platform/dosfs.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

constexpr int BLANK_ROW_Y = 188;
constexpr int COPY_ROW_Y = 224;
constexpr int MARK_X = 104;

// ---- layout: the six fields in three rows, the two option rows, DONE ----

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

// The second number is the index of the element's first word in data(), so both tables must keep
// to 1 + 6 * k: element 9 starts at word 55. The extra last entry stays zero, as the last entry of
// kPictures does.
constexpr std::array<ScreenElement, CREATE_ELEMENTS + 1> elements() {
    std::array<ScreenElement, CREATE_ELEMENTS + 1> e{};
    for (int k = 0; k < CREATE_ELEMENTS; ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k == CREATE_DONE_BUTTON ? ELEMENT_BUTTON : ELEMENT_FIELD),
                                          static_cast<std::int16_t>(1 + 6 * k)};
    return e;
}

// Word 0 is the picture number; six words for each element follow. An element without a put call
// would keep a zero position and size.
constexpr std::array<std::uint16_t, 1 + 6 * CREATE_ELEMENTS> data() {
    std::array<std::uint16_t, 1 + 6 * CREATE_ELEMENTS> d{};
    d[0] = CREATE_UNIVERSE_PICTURE;
    auto put = [&d](int k, int w0, int top, int left, int width, int height, int w5) {
        std::uint16_t* w = d.data() + 1 + 6 * k;
        w[0] = static_cast<std::uint16_t>(w0);
        w[1] = static_cast<std::uint16_t>(top);
        w[2] = static_cast<std::uint16_t>(left);
        w[3] = static_cast<std::uint16_t>(width);
        w[4] = static_cast<std::uint16_t>(height);
        w[5] = static_cast<std::uint16_t>(w5);
    };
    // Even elements take the names and odd ones the abbreviations, the order field() relies on.
    // Row 2 gives elements 4 and 5 at top 80 + 68 = 148.
    for (int row = 0; row < 3; ++row) {
        put(2 * row, 0, 80 + 34 * row, 250, 200, 24, 43);
        put(2 * row + 1, 0, 80 + 34 * row, 470, 70, 24, 43);
    }
    put(CREATE_BLANK_ROW, RESTORE_BACKGROUND, BLANK_ROW_Y, 100, 30, 24, RESTORE_BACKGROUND);
    put(CREATE_COPY_ROW, RESTORE_BACKGROUND, COPY_ROW_Y, 100, 30, 24, RESTORE_BACKGROUND);
    put(CREATE_SOURCE, RESTORE_BACKGROUND, COPY_ROW_Y, 340, 200, 24, RESTORE_BACKGROUND);
    put(CREATE_DONE_BUTTON, BUTTON_BEVEL, 300, 270, 100, 26, 0);
    // The two areas start at 132, just right of the boxes that end at 130, and create_key treats
    // each like the box of its row.
    put(CREATE_COPY_AREA, RESTORE_BACKGROUND, COPY_ROW_Y, 132, 200, 24, RESTORE_BACKGROUND);
    put(CREATE_BLANK_AREA, RESTORE_BACKGROUND, BLANK_ROW_Y, 132, 200, 24, RESTORE_BACKGROUND);
    return d;
}

constexpr auto kElements = elements();
constexpr auto kData = data();

// The typed field of element k, with its longest text.
struct Field {
    // A view of the buffer inside the record, so a Field must not be used once the record is
    // freed.
    std::span<char> text;
    int limit;
};
// Any k outside 0..4 ends at the second league's abbreviation, so callers compare k with
// CREATE_FIELDS first.
Field field(UniverseRecord& u, int k) {
    switch (k) {
        case 0: return {u.display_name.c, 14};
        case 1: return {u.abbreviation.c, 3};
        case 2: return {u.league[0].name.c, 14};
        case 3: return {u.league[0].abbreviation.c, 3};
        case 4: return {u.league[1].name.c, 14};
        default: return {u.league[1].abbreviation.c, 3};
    }
}

// The boxes are drawn before the mark because they restore the background; without that the old
// mark would stay on the row just left. The source goes with them since its text appears only
// while copying.
void draw_option(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    draw_element(r.kit, CREATE_BLANK_ROW);
    draw_element(r.kit, CREATE_COPY_ROW);
    draw_element(r.kit, CREATE_SOURCE);
    draw_sprite_frame(r.kit, MISC_SET, misc_frame::CHECK_MARK, new_universe(state).blank ? BLANK_ROW_Y : COPY_ROW_Y, MARK_X,
                      r.kit.screen().back_buffer());
}

// Pass NO_ELEMENT to show nothing pressed. The mark has to follow the loop, which draws over both
// boxes.
void draw_all(ProgramState& state, int pressed) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    for (int e = 0; e < CREATE_ELEMENTS; ++e) {
        if (e == pressed) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
    draw_option(state);
    draw_menu_bar(r.kit, state);
}

// Rebuilds the display after another screen, such as the universe chooser, has used it. Typed text
// survives because it lives in the record and not in the elements.
void redraw(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    select_screen_elements(r.kit, CREATE_UNIVERSE_SCREEN);
    r.runner().screen_number = CREATE_UNIVERSE_SCREEN;
    load_screen_picture(r, CREATE_UNIVERSE_PICTURE);
    draw_all(state, NO_ELEMENT);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void enter_create_universe_screen(ProgramState& state) {
    NewUniverse& n = new_universe(state);
    runner_of(state).runner().current_element = NO_ELEMENT;
    n.blank = true;
    n.record = std::make_unique<UniverseRecord>();
    // The record goes to disk byte for byte, so every byte gets a known value here; zero also
    // makes each typed field start empty.
    std::memset(n.record.get(), 0, sizeof *n.record);
    n.source_name.clear();
    n.source_description.clear();
    n.source_place = 0;
    draw_all(state, NO_ELEMENT);
}

void get_create_universe_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    NewUniverse& n = new_universe(state);
    style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    if (element < CREATE_FIELDS && n.record) {
        const Field f = field(*n.record, element);
        // The length search stops at the end of the buffer, so a text that fills it without a
        // closing zero is still read within bounds.
        text.assign(f.text.data(), strnlen(f.text.data(), f.text.size()));
    } else if (element == CREATE_SOURCE) {
        if (!n.blank) text = n.source_description;
    } else if (element == CREATE_DONE_BUTTON) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = "DONE";
    }
}

// Leaving the chooser without a pick keeps the earlier source: with one already chosen,
// SOURCE_NONE changes nothing and the copy option is ticked again. With none chosen before, the
// option falls back to blank. A result other than RESULT_STAY is passed on at once, without a
// redraw.
int choose_source(ProgramState& state) {
    NewUniverse& n = new_universe(state);
    n.blank = true;
    std::string name, description;
    int source = SOURCE_NONE;
    const int result = choose_universe(state, name, description, source);
    if (result != RESULT_STAY) return result;
    if (source != SOURCE_NONE) {
        n.source_name = name;
        n.source_description = description;
        n.source_place = source;
    }
    if (!n.source_name.empty()) n.blank = false;
    redraw(state);
    return RESULT_STAY;
}

// A failed check or directory lifts the button again and stays on the screen with the typed record
// intact, so the user can correct it and retry.
int create(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    NewUniverse& n = new_universe(state);
    draw_element_pressed(r.kit, CREATE_DONE_BUTTON);
    r.kit.screen().present_screen();
    if (!validate_new_universe(state, n)) {
        draw_element(r.kit, CREATE_DONE_BUTTON);
        return RESULT_STAY;
    }
    // The season year (the era year field) of the universe in use.
    if (state.universe) n.record->era_year = state.universe->era_year.get();
    // With every number taken no directory is made and nothing is written.
    if (!make_universe_directory(state, *n.record)) {
        draw_element(r.kit, CREATE_DONE_BUTTON);
        return RESULT_STAY;
    }
    write_new_universe(state, n);
    return CREATE_UNIVERSE_DONE;
}

constexpr ScreenKeys kKeys{CREATE_UNIVERSE_SCREEN, redraw};

int create_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    // The menu bar and help; every other key goes to the field being typed.
    if (event == 27 || event == EVENT_BUTTON_HELD || event == RESULT_HELP) return screen_key_result(state, event, kKeys);
    const int g = r.runner().current_element;
    NewUniverse& n = new_universe(state);
    // While a typed field is current it receives Enter too, so the test for 13 further down
    // concerns the other elements. The field is then drawn pressed to show where typing goes.
    if (g >= 0 && g < CREATE_FIELDS) {
        const Field f = field(*n.record, g);
        text_entry_key(f.text, event, f.limit);
        draw_all(state, g);
        return RESULT_STAY;
    }
    if (event != 13) return RESULT_STAY;
    if (g == CREATE_BLANK_ROW || g == CREATE_BLANK_AREA) {
        // With a source chosen this is a toggle: a second Enter on the blank row goes back to
        // copying. With no source the blank option cannot be switched off.
        n.blank = n.source_name.empty() ? true : !n.blank;
        draw_option(state);
        return RESULT_STAY;
    }
    if (g == CREATE_COPY_ROW || g == CREATE_COPY_AREA) return choose_source(state);
    if (g == CREATE_DONE_BUTTON) return create(state);
    return RESULT_STAY;
}

int handle_create_universe_screen_key(ProgramState& state, int event) {
    const int result = create_key(state, event);
    // The source name and description stay until the next entry clears them, but the record is
    // gone, so code that may run after this has to test it for null.
    if (result != RESULT_STAY) new_universe(state).record.reset();
    return result;
}

}  // namespace

NewUniverse& new_universe(ProgramState& state) { return state.screens.get<NewUniverse>(); }

const ScreenDescriptor& create_universe_screen() {
    static const ScreenDescriptor d{kPictures, kElements, kData, enter_create_universe_screen,
                                    get_create_universe_screen_text, handle_create_universe_screen_key};
    return d;
}

// League names and abbreviations may be left empty. The space test asks for the same
// NEW_UNIVERSE_BYTES whether the universe is blank or a copy.
bool validate_new_universe(ProgramState& state, const NewUniverse& n) {
    Kit& kit = runner_of(state).kit;
    if (!enough_disk_space(state, NEW_UNIVERSE_BYTES)) {
        message_box(kit, "YOU DO NOT HAVE ENOUGH HARD DISK", "SPACE TO DO THIS.", "", MESSAGE_BOX_WAIT);
        return false;
    }
    if (!n.record || n.record->display_name.empty()) {
        message_box(kit, "", "THIS UNIVERSE MUST HAVE A NAME.", "", MESSAGE_BOX_WAIT);
        return false;
    }
    if (!n.blank && n.source_name.empty()) {
        message_box(kit, "", "WHAT IS THE SOURCE UNIVERSE?", "", MESSAGE_BOX_WAIT);
        return false;
    }
    return true;
}

// With 0 and 1 taken, k stops at 2 and the record is named "2". The search gives up when k reaches
// 255.
bool make_universe_directory(ProgramState& state, UniverseRecord& record) {
    int k = 0;
    while (k <= MAX_UNIVERSE_NUMBER && universe_exists(state, std::to_string(k))) ++k;
    if (k > MAX_UNIVERSE_NUMBER) return false;
    std::error_code ec;
    // A missing teams30 is created along the way, and a directory that is already there counts as
    // success. The record's name is set only afterwards, so a failure leaves the record as it was.
    fs::create_directories(state.program_dir / "teams30" / std::to_string(k), ec);
    if (ec) return false;
    record.directory.set(std::to_string(k));
    return true;
}

// Needs the directory name from make_universe_directory: "3" gives teams30\3\3.m30. An empty path
// from resolve_dos_path means there is no usable place.
bool write_new_universe(ProgramState& state, const NewUniverse& n) {
    if (!n.record) return false;
    const UniverseRecord& made = *n.record;
    const std::string name = made.directory.str();
    if (!valid_dos_name(name, false)) return false;
    const fs::path target = resolve_dos_path(state.program_dir, "teams30\\" + name + "\\" + name + ".m30");
    if (target.empty()) return false;
    if (n.blank) {
        // The year is set on a local copy, since the caller's record is const here.
        UniverseRecord u = made;
        u.season_year = BLANK_UNIVERSE_YEAR;
        return write_file_atomic(target, {bytes_of(u), sizeof u});
    }
    const std::string& source = n.source_name;
    const bool on_cd = n.source_place == SOURCE_CD;
    const fs::path& cd = get_cd_path(state);
    // A source name that is not a valid DOS name, or a CD without a path, gives an empty path,
    // which the read below handles like an unreadable file.
    const fs::path from =
        !valid_dos_name(source, false) ? fs::path{}
        : on_cd ? (cd.empty() ? fs::path{} : resolve_dos_path(cd, "vintage\\teams30\\" + source + "\\" + source + ".m30"))
                : resolve_dos_path(state.program_dir, "teams30\\" + source + "\\" + source + ".m30");
    auto image = std::make_unique<UniverseRecord>();
    // The source's universe file is read before anything is copied: a source
    // that cannot be read leaves nothing behind, not even the new universe's
    // directory (removed while it is still empty).
    std::error_code ec;
    if (from.empty() || !read_whole_file(from, {bytes_of(*image), sizeof *image})) {
        if (const fs::path dir = resolve_dos_path(state.program_dir, "teams30\\" + name);
            !dir.empty() && fs::is_directory(dir, ec) && fs::is_empty(dir, ec))
            fs::remove(dir, ec);
        return false;
    }
    if (on_cd) copy_universe_from_cd(state, source, name);
    else copy_universe(state, source, name);
    // The copied directory may hold the universe file under the source's name, which does not fit
    // the new directory. This must come before the final write: a CD universe "3" copied to a new
    // "3" makes this path the target itself.
    if (const fs::path old = resolve_dos_path(state.program_dir, "teams30\\" + name + "\\" + source + ".m30");
        !old.empty() && regular_file_exists(old))
        fs::remove(old, ec);
    // Everything not assigned here, the season year included, stays as the source had it. Without
    // the new directory name the copy would still carry the source's.
    image->directory = made.directory;
    image->abbreviation = made.abbreviation;
    image->league[0].name = made.league[0].name;
    image->league[0].abbreviation = made.league[0].abbreviation;
    image->league[1].name = made.league[1].name;
    image->league[1].abbreviation = made.league[1].abbreviation;
    image->display_name = made.display_name;
    image->era_year = made.era_year;
    return write_file_atomic(target, {bytes_of(*image), sizeof *image});
}

int run_create_universe(ProgramState& state) { return run_screen(runner_of(state), CREATE_UNIVERSE_SCREEN); }

}  // namespace vb
