// Screen 24: the saved games of the universe, the details of the one picked,
// and "LOAD GAME", which hands it to the on-field game program.
#include <algorithm>
#include <array>
#include <cstring>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/valtext.h"
#include "main/era/balance.h"
#include "main/era/eras.h"
#include "main/handover/handover.h"
#include "main/handover/internal.h"
#include "main/shell/screen_keys.h"
#include "platform/dosfs.h"
#include "platform/screen.h"

namespace vb {

using namespace handover_detail;

namespace {

namespace fs = std::filesystem;

std::string universe_dir(ProgramState& state) { return "teams30\\" + current_universe_name(state); }

// The low five bits of a code are the team's index and LEAGUE_B_BIT picks the second league: that
// bit with index 3 reads league[1].team_names[3]. NO_TEAM, an index past the league, a stray bit
// or no universe gives an empty string, so codes read from a file can be passed in unchecked.
std::string team_display_name(const ProgramState& state, u8 code) {
    if (!state.universe || code == NO_TEAM || (code & 0x1F) >= LEAGUE_TEAMS || (code & ~(LEAGUE_B_BIT | 0x1F)) != 0)
        return {};
    return state.universe->league[(code & LEAGUE_B_BIT) ? 1 : 0].team_names[code & 0x1F].str();
}

// strnlen bounds the copy to the 16 bytes of the buffer, terminator or not.
std::string number(std::uint32_t v) {
    std::array<char, 16> buf{};
    number_text(v, buf);
    return std::string(buf.data(), strnlen(buf.data(), buf.size()));
}

std::string ordinal(std::uint32_t v) {
    std::array<char, 16> buf{};
    ordinal_text(v, buf);
    return std::string(buf.data(), strnlen(buf.data(), buf.size()));
}

}  // namespace

// The order of the result is the order of the rows on the screen, and the entry numbers used below
// are indexes into it. It comes back empty when the universe's directory cannot be resolved or its
// name is not a valid DOS name.
std::vector<std::string> list_saved_games(ProgramState& state) {
    std::vector<std::string> names;
    const fs::path dir = resolve_dos_path(state.program_dir, universe_dir(state));
    if (dir.empty() || !valid_dos_name(current_universe_name(state), false)) return names;
    for (const std::string& name : find_dos_entries(dir, "game.*", DosEntryKind::files)) {
        // The limit counts accepted names only: a name skipped for its length takes no place.
        if (names.size() >= static_cast<std::size_t>(SAVED_GAME_LIMIT)) break;
        // A table entry holds 12 characters and its terminator; a longer name
        // is not taken rather than cut.
        if (name.size() > SAVED_GAME_NAME_SIZE - 2) continue;
        names.push_back(name);
    }
    // Brings "game.0" to the front by a swap, not a sort: game.3, game.1, game.0 becomes game.0,
    // game.1, game.3.
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string lower = names[i];
        // The cast is needed because tolower is undefined for negative char values. Only the copy
        // is lowered; the entry keeps its spelling for opening the file.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "game.0") {
            std::swap(names[0], names[i]);
            break;
        }
    }
    return names;
}

// Failure has no separate result: both team codes are then NO_TEAM, and callers must test them
// before showing anything from the record.
GameState read_saved_game(ProgramState& state, std::string_view name) {
    GameState g{};
    g.visitor_code = NO_TEAM;
    g.home_code = NO_TEAM;
    if (!valid_dos_name(name, true)) return g;
    const fs::path path = resolve_dos_path(state.program_dir, universe_dir(state) + "\\" + std::string(name));
    // The file is read straight over the struct, so the layout of GameState is the format of the
    // saved file. Moving or resizing a field changes how existing saves are read.
    if (path.empty() || !read_whole_file(path, {reinterpret_cast<u8*>(&g), sizeof g})) {
        // The codes are set again because a failed read may have written over part of the record.
        g.visitor_code = NO_TEAM;
        g.home_code = NO_TEAM;
    }
    return g;
}

// Index 0 of runs belongs to the visitors and 1 to the home team, the same order as the names
// before them.
std::string saved_game_summary_text(const ProgramState& state, const GameState& g) {
    return team_display_name(state, g.visitor_code) + " at " + team_display_name(state, g.home_code) + " " +
           number(g.runs[0]) + " to " + number(g.runs[1]);
}

std::string saved_game_detail_text(const ProgramState& state, const GameState& g, int line) {
    switch (line) {
        case 0: return team_display_name(state, g.visitor_code) + " at " + team_display_name(state, g.home_code);
        case 1:
            if (g.kind == GAME_REGULAR) return "Regular Season Game";
            if (g.kind == GAME_POSTSEASON) return "Post Season Game";
            // A kind outside the three gives an empty line instead of a wrong label.
            if (g.kind == GAME_EXHIBITION) return "Exhibition Game";
            return {};
        case 2: return number(g.runs[0]) + " to " + number(g.runs[1]);
        case 3: return ordinal(g.inning) + " " + "inning";
        case 4: return g.night == 1 ? "Night Game" : "Day Game";
        default: return {};
    }
}

// Returns 1 once game.30 is written, else 0. The whole record is read before the target is opened
// for writing, and the team copies and averages are touched only after the write, so a failure
// leaves them as they were. A bad name or unreadable save fails silently; a failed write shows a
// message.
int hand_over_saved_game(ProgramState& state, std::string_view name) {
    if (!valid_dos_name(name, true)) return 0;
    const fs::path source = resolve_dos_path(state.program_dir, universe_dir(state) + "\\" + std::string(name));
    GameState g{};
    if (source.empty() || !read_whole_file(source, {reinterpret_cast<u8*>(&g), sizeof g})) return 0;
    // The target lies in the program directory itself, not in the universe's directory where the
    // saves are.
    const fs::path target = resolve_dos_path(state.program_dir, "game.30");
    if (target.empty() || !write_file_atomic(target, {reinterpret_cast<const u8*>(&g), sizeof g})) {
        message(state, "UNABLE TO WRITE THE GAME FILE", "THE GAME CANNOT BE HANDED OVER.");
        return 0;
    }
    // The teams of a saved game are as they are on disk: no copies of an
    // earlier game's teams may be restored over them when it is posted.
    remove_game_team_copies(state);
    // As every hand-over: the era averages for the on-field game, and the
    // leagues balanced to the era in force.
    if (state.universe) {
        write_temp_era_averages(state, *state.universe);
        balance_league_to_era(state, selection(state), state.universe->league[0]);
        // The second league is balanced only when both leagues hold teams.
        if (leagues_holding_teams(*state.universe) == 2)
            balance_league_to_era(state, selection(state), state.universe->league[1]);
    }
    return 1;
}

namespace {

constexpr int LOAD_GAME_PICTURE = 23;
constexpr int ROWS = 10;
constexpr int PAGE = 5;
constexpr int BAR_TOP = 120, BAR_BOTTOM = 217, BAR_X = 500;
// Elements 0 to 9 are the list rows, 10 to 14 the detail lines and 15 the button. The text and key
// handlers below rely on these numbers.
constexpr int ELEMENTS = 16;

using Tables = FixedElementTables<ELEMENTS>;

// The ten rows stand in two columns of five beside the scroll bar, the five
// detail lines under them, the button at the foot.
Tables build_tables() {
    Tables t(LOAD_GAME_PICTURE);
    auto put = [&t](int e, std::int16_t type, std::uint16_t w0, int x, int y, int w, int h, std::uint16_t w5) {
        t.put(e, type, w0, x, y, w, h, w5);
    };
    // Rows run down the first column, then the second: k = 7 stands at x 280, y 121 + 19 * 2 =
    // 159.
    for (int k = 0; k < ROWS; ++k)
        put(k, ELEMENT_FIELD, RESTORE_BACKGROUND, k < PAGE ? 60 : 280, 121 + 19 * (k % PAGE), 215, 18, 20);
    for (int k = 0; k < 5; ++k) put(10 + k, ELEMENT_FIELD, RESTORE_BACKGROUND, 120, 250 + 24 * k, 400, 20, RESTORE_BACKGROUND);
    put(15, ELEMENT_BUTTON, BUTTON_BAR, 250, 440, 140, 25, 0);
    t.elements[ELEMENTS] = {0, 0};
    return t;
}

// Built on the first call and kept until the program ends, so the descriptor can refer to it at
// any time.
const Tables& tables() {
    static const Tables t = build_tables();
    return t;
}

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

// What the screen works on while load_saved_game runs it.
struct LoadGameScreen {
    bool open = false;               // load_saved_game is running the screen
    std::vector<std::string> names;  // the name table
    // Index in names of the entry shown in row 0.
    int top = 0;
    int percent = 0;
    // An index in names, not a row: row 2 picked while top is 5 gives 7.
    int selected = NO_ELEMENT;  // entry
    int pressed = NO_ELEMENT;   // row element
};
LoadGameScreen& screen_of(ProgramState& state) { return state.screens.get<LoadGameScreen>(); }

void mask_load_game_menus(ScreenRunner& r) {
    mask_menu_items(r.menus, -2);
    mask_menu_items_b(r.menus, static_cast<int>(0xFFF1));
    mask_menu_items_c(r.menus, static_cast<int>(0xFFEF));
    mask_menu_items_d(r.menus, static_cast<int>(0xFFDF));
}

void draw_rows(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const int pressed = screen_of(state).pressed;
    for (int e = 0; e < ELEMENTS; ++e) {
        if (e == pressed) draw_element_pressed(kit, e);
        else draw_element(kit, e);
    }
}

void draw_bar(ProgramState& state) {
    const LoadGameScreen& s = screen_of(state);
    draw_scroll_bar(state.runner->kit, BAR_TOP, BAR_BOTTOM, BAR_X, PAGE, static_cast<int>(s.names.size()), s.top);
}

// Kind 0 draws over what is there, 1 first copies between the background and back buffers, 2 loads
// the picture anew. Presenting comes last, when everything has been drawn.
void redraw_load_game_screen(ProgramState& state, int kind, bool reset) {
    ScreenRunner& r = *state.runner;
    Screen& screen = r.kit.screen();
    mask_load_game_menus(r);
    select_screen_elements(r.kit, LOAD_GAME_SCREEN);
    if (kind == 1) copy_bytes(screen.back_buffer(), screen.background_buffer(), screen.back_buffer().size());
    if (kind == 2) load_screen_picture(r, LOAD_GAME_PICTURE);
    draw_bottom_bar(r.kit);
    if (reset) {
        LoadGameScreen& s = screen_of(state);
        s.top = 0;
        s.percent = 0;
    }
    draw_bar(state);
    draw_rows(state);
    draw_menu_bar(r.kit, state);
    screen.request_full_redraw();
    screen.present_screen();
}

void enter_load_game_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    LoadGameScreen& s = screen_of(state);
    s.selected = NO_ELEMENT;
    s.pressed = NO_ELEMENT;
    mask_load_game_menus(r);
    draw_bottom_bar(r.kit);
    // The directory is searched here and not on redraws, so entry numbers stay valid while the
    // screen runs. The list must be filled before the bar and the rows are drawn, since both read
    // it.
    s.names = list_saved_games(state);
    s.top = 0;
    s.percent = 0;
    draw_bar(state);
    r.runner().current_element = NO_ELEMENT;
    draw_rows(state);
    draw_menu_bar(r.kit, state);
}

void get_load_game_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    const LoadGameScreen& s = screen_of(state);
    // Until load_saved_game has opened the state, only the style is set.
    if (!s.open) return;
    if (element < ROWS) {
        const std::size_t entry = static_cast<std::size_t>(s.top + element);
        if (entry < s.names.size()) {
            // The save is read from disk each time its row is drawn. One that cannot be read keeps
            // its row, but without text.
            const GameState g = read_saved_game(state, s.names[entry]);
            if (g.visitor_code != NO_TEAM && g.home_code != NO_TEAM) text = saved_game_summary_text(state, g);
        }
    } else if (element < 15) {
        if (s.selected != NO_ELEMENT && static_cast<std::size_t>(s.selected) < s.names.size()) {
            const GameState g = read_saved_game(state, s.names[static_cast<std::size_t>(s.selected)]);
            if (g.visitor_code != NO_TEAM && g.home_code != NO_TEAM) {
                style.align = ALIGN_CENTRE;
                style.colour = 5;
                text = saved_game_detail_text(state, g, element - 10);
            }
        }
    } else if (element == 15) {
        text = "LOAD GAME";
    }
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// After the help viewer: the picture again, the list from its top.
void redraw_after_help(ProgramState& state) { redraw_load_game_screen(state, 2, true); }

constexpr ScreenKeys kKeys{LOAD_GAME_SCREEN, redraw_after_help};

int handle_load_game_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    LoadGameScreen& s = screen_of(state);
    const int total = static_cast<int>(s.names.size());
    // The scroll bar sees the event first and may replace it; RESULT_STAY means there is nothing
    // left to do.
    event = scroll_bar_drag(state, event, {s.top, s.percent, BAR_X, BAR_TOP, BAR_BOTTOM, total, PAGE});
    if (event == RESULT_STAY) return RESULT_STAY;
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e >= 0 && e < ROWS) {
            // Rows below the end of the list do nothing: with 7 entries and top 5, only rows 0 and
            // 1 can be picked.
            if (s.top + e >= total) return RESULT_STAY;
            // Choosing the pressed row again releases it and clears the selection.
            if (s.pressed == e) {
                s.pressed = NO_ELEMENT;
                s.selected = NO_ELEMENT;
            } else {
                s.pressed = e;
                s.selected = s.top + e;
            }
            redraw_load_game_screen(state, 0, false);
            return RESULT_STAY;
        }
        if (e == 15) {
            if (s.selected == NO_ELEMENT || s.selected >= total) return RESULT_STAY;
            press_button(state, 15);
            // On failure the button is drawn released and the screen stays, so another game can be
            // picked.
            if (!hand_over_saved_game(state, s.names[static_cast<std::size_t>(s.selected)])) {
                draw_element(r.kit, 15);
                return RESULT_STAY;
            }
            return RESULT_DONE;
        }
        if (is_scroll_command(e)) {
            scroll_list(r.kit, s.top, s.percent, e, total, 0, PAGE, BAR_TOP, BAR_BOTTOM, BAR_X, s.pressed, 1);
            // The pressed mark belongs to a row, so the selected entry is worked out again after
            // scrolling: row 2 still pressed with top now 5 selects entry 7.
            s.selected = s.pressed == NO_ELEMENT ? NO_ELEMENT : s.top + s.pressed;
            redraw_load_game_screen(state, 0, false);
        }
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kKeys);
}

const ScreenDescriptor& descriptor() {
    static const ScreenDescriptor d{kPictures, tables().elements, tables().data, enter_load_game_screen,
                                    get_load_game_screen_text, handle_load_game_screen_key};
    return d;
}

}  // namespace

const ScreenDescriptor& load_game_screen() { return descriptor(); }

int load_saved_game(ProgramState& state) {
    // Without a runner and a system record there is no screen to run and no mode to set.
    if (!state.runner || !state.system) return RESULT_STAY;
    // The screen's state lives for this run only, also when the run ends by
    // an exception.
    state.screens.fresh<LoadGameScreen>().open = true;
    struct Close {
        ProgramState& state;
        // A fresh state has open false and an empty list, so nothing of this run carries over to
        // the next.
        ~Close() { state.screens.fresh<LoadGameScreen>(); }
    } close{state};
    const int result = run_screen(*state.runner, LOAD_GAME_SCREEN);
    // Success reaches the caller through the mode, not the result: RESULT_DONE is turned into
    // RESULT_STAY. Other results pass through unchanged.
    if (result == RESULT_DONE) {
        state.system->mode = MODE_GAME_HANDED_OVER;
        return RESULT_STAY;
    }
    return result;
}

}  // namespace vb
