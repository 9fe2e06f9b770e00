/*
 * Runs two ballpark screens: screen 22 picks the ballpark and weather of the game at hand, screen
 * 63 browses ballparks and gives one to a team of the pool. Both work on one shared
 * BallparkScreens record, holding the stadium list, the ballpark on show and the scroll positions;
 * the enter functions must fill it before any drawing, since the text callbacks read from it. A
 * key goes to the screen's handler, which either turns it into an action on the current element or
 * hands it to the common key shell. Screen 22 changes the GameState, while screen 63 saves the
 * team's file as soon as a ballpark is chosen. Element numbers tie everything together: the
 * layout's push order, the E_, G_ and T_ constants and the text and key code must agree.
 */
#include "main/universe/ballparks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/screen_table.h"
#include "generic/scrollbar.h"
#include "generic/valtext.h"
#include "main/engine/gamerec.h"
#include "main/engine/park.h"
#include "main/manager/layout.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "main/shell/stadiums.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, which a signed char above 127 would give.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Compares without regard to case, as DOS names may differ in case between a directory entry and a
// stored stem. Sizes are compared first, so the three-iterator std::equal cannot run past the end
// of b.
bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string grouped(std::int32_t value) {
    std::array<char, 32> buffer{};
    grouped_number_text(value, buffer);
    return std::string(buffer.data());
}

// ---- layout ----
// The ballpark's figures in two columns under the title: the five fences,
// the capacity and the average attendance on the left; the wind, humidity,
// temperature and altitude on the right (screen 22 gives these their
// arrows). The ballpark's name over the list of ballparks at the foot.

constexpr int FIGURE_TOP = 82;
// Seven rows hang from this step: the last one, the attendance, starts at 82 + 26 * 6 = 238 and
// ends at 258, clear of the name at 294.
constexpr int FIGURE_STEP = 26;
constexpr int FIGURE_HEIGHT = 20;
constexpr int LEFT_FIELD_X = 200, LEFT_FIELD_WIDTH = 90;
constexpr int RIGHT_FIELD_X = 430, RIGHT_FIELD_WIDTH = 140;
constexpr int ARROW_WIDTH = 22;
constexpr int NAME_TOP = 294;
// Eight rows of 12 end at 346 + 96 = 442, just above the buttons at 451. A taller row or another
// row would run into them.
constexpr int ROW_TOP = 346, ROW_HEIGHT = 12;
constexpr int BAR_TOP = 349, BAR_BOTTOM = 418;
// (The list's bar stands at 592 rather than 600: the bar is 42 pixels wide
// and would pass the screen's right edge.)
constexpr int PARK_BAR_X = 592;
constexpr int TEAM_BAR_X = 260, TEAM_PARK_BAR_X = 585;
constexpr int BAR_BUTTON_TOP = 451;
constexpr int PICTURE_22 = 21, PICTURE_63 = 65;

// Elements 0..11 of both screens.
constexpr int E_FENCE0 = 0, E_CAPACITY = 5, E_WIND_SPEED = 6, E_WIND_DIRECTION = 7, E_HUMIDITY = 8,
              E_TEMPERATURE = 9, E_ALTITUDE = 10, E_ATTENDANCE = 11;
// Screen 22.
constexpr int G_ROW0 = 12, G_NAME = 20, G_VIEW = 21, G_ARROW0 = 22, G_DONE = 32, G_HISTORY = 33, G_ELEMENTS = 34;
// Screen 63.
constexpr int T_TEAM0 = 12, T_PARK0 = 20, T_NAME = 28, T_VIEW = 29, T_HISTORY = 30, T_ELEMENTS = 31;

// Adds elements 0 to 11, so it has to be the first call on a new layout. The order of the pushes
// is what gives each figure its number: the attendance stands in the left column but is pushed
// after the right column, to become 11.
void figure_fields(ScreenLayout& l) {
    for (int k = 0; k < 5; ++k) l.field(FIGURE_TOP + FIGURE_STEP * k, LEFT_FIELD_X, LEFT_FIELD_WIDTH, FIGURE_HEIGHT);
    l.field(FIGURE_TOP + FIGURE_STEP * 5, LEFT_FIELD_X, LEFT_FIELD_WIDTH, FIGURE_HEIGHT);  // 5 capacity
    for (int k = 0; k < 5; ++k)                                                            // 6..10
        l.field(FIGURE_TOP + FIGURE_STEP * k, RIGHT_FIELD_X, RIGHT_FIELD_WIDTH, FIGURE_HEIGHT);
    l.field(FIGURE_TOP + FIGURE_STEP * 6, LEFT_FIELD_X, LEFT_FIELD_WIDTH, FIGURE_HEIGHT);  // 11 attendance
}

void arrow(ScreenLayout& l, int top, int left) {
    // The element records where its words begin, so it must be pushed before the data grows; the
    // other way round it would point past its own six words.
    l.elements.push_back({ELEMENT_BUTTON, static_cast<std::int16_t>(l.data.size())});
    for (int w : {BUTTON_BEVEL, top, left, ARROW_WIDTH, FIGURE_HEIGHT, 0}) l.data.push_back(static_cast<std::uint16_t>(w));
}

// Each call here takes the next free element number, so inserting or moving one shifts all that
// follow and the G_ constants must be changed with it.
ScreenLayout make_game_park_layout() {
    ScreenLayout l(PICTURE_22);
    figure_fields(l);
    for (int k = 0; k < STADIUM_LIST_ROWS; ++k) l.field(ROW_TOP + ROW_HEIGHT * k, 150, 430, ROW_HEIGHT);  // 12..19
    l.field(NAME_TOP, 120, 400, 24);                 // 20
    l.button(BAR_BUTTON_TOP, 20, 190);               // 21 VIEW STADIUM
    // Each of the five right-hand rows gets a pair, the lower number on the left. The even offsets
    // from G_ARROW0 therefore lower a figure and the odd ones raise it, which step_game_value and
    // the "-" and "+" captions rely on.
    for (int k = 0; k < 5; ++k) {                    // 22..31
        const int top = FIGURE_TOP + FIGURE_STEP * k;
        // The pair covers x 576 to 598 and 600 to 622, so two pixels part the buttons.
        arrow(l, top, RIGHT_FIELD_X + RIGHT_FIELD_WIDTH + 6);
        arrow(l, top, RIGHT_FIELD_X + RIGHT_FIELD_WIDTH + 8 + ARROW_WIDTH);
    }
    l.button(BAR_BUTTON_TOP, 225, 190);              // 32 DONE
    l.button(BAR_BUTTON_TOP, 430, 190);              // 33 STADIUM HISTORIES
    return l;
}
const ScreenLayout g_game_park = make_game_park_layout();

// The figures come first here too, so figure_text serves both screens with the same numbers 0 to
// 11. From 12 on the numbering is this screen's own: teams 12 to 19, ballparks 20 to 27, then the
// name and two buttons.
ScreenLayout make_team_stadium_layout() {
    ScreenLayout l(PICTURE_63);
    figure_fields(l);
    for (int k = 0; k < STADIUM_LIST_ROWS; ++k) l.field(ROW_TOP + ROW_HEIGHT * k, 40, 215, ROW_HEIGHT);   // 12..19
    for (int k = 0; k < STADIUM_LIST_ROWS; ++k) l.field(ROW_TOP + ROW_HEIGHT * k, 320, 260, ROW_HEIGHT);  // 20..27
    l.field(NAME_TOP, 120, 400, 24);     // 28
    l.button(BAR_BUTTON_TOP, 60, 240);   // 29 VIEW STADIUM
    l.button(BAR_BUTTON_TOP, 340, 240);  // 30 STADIUM HISTORIES
    return l;
}
const ScreenLayout g_team_stadium = make_team_stadium_layout();

// Entries 0 to 7 follow the order of kOctantSigns, so the two tables must change together. From
// them, positive y blows out and positive x blows to right field. Entry 8 is for no wind.
constexpr std::array<std::string_view, 9> kWindTexts = {
    "BLOWING OUT", "BLOWING OUT TO RIGHT", "BLOWING TO RIGHT FIELD", "BLOWING IN TO RIGHT", "BLOWING IN",
    "BLOWING IN TO LEFT", "BLOWING TO LEFT FIELD", "BLOWING OUT TO LEFT", "CALM"};

// ---- the wind ----

int sign_of(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Both parts are narrowed to signed bytes, the form in which the game keeps its wind. A value
// outside -128 to 127 would wrap and give a false length, which is why lay_wind tests the range
// before it asks for the length.
u8 length_of(int x, int y) { return int_distance(static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)); }

// The signs of (x, y) along each octant, clockwise from blowing out.
constexpr std::array<std::array<int, 2>, 8> kOctantSigns = {
    {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

// Lays speed d along an octant, then grows the non-zero components outward
// one unit at a time (x first, then y), taking back a step that makes the
// vector longer than d, until its length reaches d.

void lay_wind(int octant, int d, int& x, int& y) {
    // The mask wraps any octant into the table, so 8 is taken as 0.
    const auto& s = kOctantSigns[static_cast<std::size_t>(octant & 7)];
    if (octant % 2 == 0) {
        x = s[0] * d;
        y = s[1] * d;
    } else {
        // A diagonal starts with each part near d divided by the root of two: d = 10 starts from 7
        // and 7. For d = 1 the division gives 0, and the floor of 1 keeps both parts non-zero; a
        // zero part has no sign to grow along.
        const int g = std::max(1, d * 707 / 1000);
        x = s[0] * g;
        y = s[1] * g;
    }
    // Ends when the length reaches d or when a whole pass changes nothing, so it cannot run
    // forever. In the second case the vector stays shorter than d.
    while (length_of(x, y) < d) {
        bool grew = false;
        for (int* c : {&x, &y}) {
            // The length is tested again for each part, because growing x may already have reached
            // d and y must then be left alone.
            if (*c == 0 || length_of(x, y) >= d) continue;
            const int before = *c;
            *c += sign_of(*c);
            // The range test stands first so that length_of is not given a value that would wrap.
            // A step taken back does not count as growth, but the other part still gets its try.
            if (*c < -128 || *c > 127 || length_of(x, y) > d) *c = before;
            else grew = true;
        }
        if (!grew) break;
    }
}

// ---- the list and the shown ballpark ----

void read_list_dir(ProgramState& state, const fs::path& root, bool cd, StadiumList& list) {
    // An empty root or a missing directory adds nothing and is not an error, so the list can be
    // built from one source alone.
    if (root.empty()) return;
    const fs::path dir = resolve_dos_path(root, "sdms30");
    if (dir.empty()) return;
    auto park = std::make_unique<StadiumRecord>();
    for (const std::string& file : find_dos_entries(dir, "*.cfg", DosEntryKind::files)) {
        // Stops at the array size; further files are dropped without a message.
        if (list.count >= STADIUM_LIST_SIZE) return;
        // Drops a name with nothing before ".cfg", as the stem is what remains once those four
        // characters are cut off.
        if (file.size() <= 4) continue;
        const std::string stem = file.substr(0, file.size() - 4);
        if (!valid_dos_name(stem, false)) continue;
        // A file that is not a whole stadium record is left out.
        if (!read_whole_file(dir / file, {bytes_of(*park), sizeof *park})) continue;
        // The index is taken before the count rises, so name and stem land in the same new slot.
        // The entry is added only after its file has been read whole.
        const auto k = static_cast<std::size_t>(list.count++);
        list.name[k] = park->name;
        list.stem[k].set(stem);
        // Marks how many leading entries came from the CD. This holds only because the CD
        // directory is read before the other one.
        if (cd) list.on_cd = list.count;
    }
    (void)state;
}

// The CD entries are the first on_cd ones of the list, so the index alone tells the source; -1
// from a failed search gives false.
bool entry_on_cd(const StadiumList& list, int k) { return k >= 0 && k < list.on_cd; }

// Loads list entry k (or a stem) into the shown ballpark.
void load_shown(ProgramState& state, std::string_view stem, bool from_cd) {
    // The record is made on first use and blanked before each load, so no figure of the previous
    // ballpark remains where the load writes nothing. After this call b.park is set, whatever the
    // load did.
    BallparkScreens& b = ballpark_screens(state);
    if (!b.park) b.park = std::make_unique<StadiumRecord>();
    *b.park = StadiumRecord{};
    load_stadium(state, stem, *b.park, from_cd);
}

// The same stem can be listed twice, once from the CD and once from the program directory. As the
// CD entries stand first, the first match prefers the CD copy and the last match the other one.
// Gives -1 when the stem is not listed.
int list_index_of(const StadiumList& list, std::string_view stem, bool last) {
    int found = -1;
    for (int k = 0; k < list.count; ++k)
        if (same_text(list.stem[static_cast<std::size_t>(k)].view(), stem)) {
            found = k;
            if (!last) break;
        }
    return found;
}

// Screen 63's season figures: the mean of the months April to September.
constexpr int SEASON_FIRST_MONTH = 3, SEASON_MONTHS = 6;
// The months count from 0, so 3 to 8 are summed. The division drops the fraction: a sum of 425
// gives 70.
int season_temperature(const StadiumRecord& p) {
    int sum = 0;
    for (int m = SEASON_FIRST_MONTH; m < SEASON_FIRST_MONTH + SEASON_MONTHS; ++m) sum += p.weather1[m];
    return sum / SEASON_MONTHS;
}
int season_humidity(const StadiumRecord& p) {
    int sum = 0;
    for (int m = SEASON_FIRST_MONTH; m < SEASON_FIRST_MONTH + SEASON_MONTHS; ++m) sum += p.weather2[m].get();
    return sum / SEASON_MONTHS;
}

// The text of elements 0..11: the ballpark's figures, and on screen 22 the
// game's wind, humidity, temperature and altitude.
bool figure_text(ProgramState& state, int element, bool game, std::string& text) {
    // The result tells whether the element is one of the figures, not whether text was written.
    // With no ballpark loaded it is still true and the text stays as it was, so the callers stop
    // there instead of trying their own elements.
    const BallparkScreens& b = ballpark_screens(state);
    if (element < 0 || element > E_ATTENDANCE) return false;
    if (!b.park) return true;
    const StadiumRecord& p = *b.park;
    // Without a game, or on screen 63, g is null and each figure below falls back to the
    // ballpark's own value.
    const GameState* g = game ? state.game.get() : nullptr;
    // The game holds the wind parts as unsigned bytes that stand for signed ones: 250 means -6.
    // Without the cast a wind blowing in or to the left would read as a large positive one.
    const int wx = g ? static_cast<std::int8_t>(g->wind1) : stadium_wind1(p);
    const int wy = g ? static_cast<std::int8_t>(g->wind2) : stadium_wind2(p);
    switch (element) {
        case E_CAPACITY: text = grouped(p.capacity.get()); break;
        case E_WIND_SPEED: text = std::to_string(length_of(wx, wy)); break;
        case E_WIND_DIRECTION:
            text = std::string(wind_direction_text(direction_octant(static_cast<std::int8_t>(wx), static_cast<std::int8_t>(wy))));
            break;
        case E_HUMIDITY: text = std::to_string(g ? g->humidity : season_humidity(p)); break;
        case E_TEMPERATURE: text = std::to_string(g ? g->temperature : season_temperature(p)); break;
        case E_ALTITUDE: text = std::to_string(g ? g->park_value.get() : p.park_value1.get()); break;
        case E_ATTENDANCE:
            // The product is formed in 64 bits, as capacity times rate is a hundred times the
            // scale of the result. A capacity of 50000 at a rate of 85 gives 42500.
            text = grouped(static_cast<std::int32_t>(static_cast<std::int64_t>(p.capacity.get()) * p.attendance_rate / 100));
            break;
        // Only the fences 0 to 4 get here, since 5 to 11 have their own cases and the range was
        // tested above.
        default: text = std::to_string(p.fences[element - E_FENCE0].get()); break;
    }
    return true;
}

// The pressed look must be presented before the pause, or it would not be seen. Used for the
// arrows, which stay on the screen; press leaves the button down for actions that end or redraw
// the screen.
void press_for_a_moment(ScreenRunner& r, int e) {
    draw_element_pressed(r.kit, e);
    r.kit.screen().present_screen();
    r.kit.clock().sleep_ms(100);
    draw_element(r.kit, e);
}

void press(ScreenRunner& r, int e) {
    draw_element_pressed(r.kit, e);
    r.kit.screen().present_screen();
}

// Asks for the print destination and prints the screen's text; the screen
// is drawn again after the question.
int print_screen(ProgramState& state, int screen, void (*redraw)(ProgramState&)) {
    // Any code with the RESULT_STAY bit, or RESULT_DONE, means the screen goes on, but only
    // RESULT_DONE prints. Other codes are passed up unchanged without a redraw, because they end
    // the screen.
    std::string name;
    const int code = ask_print_destination(state, name);
    if (code & RESULT_STAY || code == RESULT_DONE) {
        redraw(state);
        if (code == RESULT_DONE) print_screen_text(state, screen, name);
        return RESULT_STAY;
    }
    return code;
}

// ============================================================ screen 22

void draw_game_park(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    const BallparkScreens& b = ballpark_screens(state);
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    for (int e = 0; e < G_ELEMENTS; ++e) draw_element(r.kit, e);
    draw_scroll_bar(r.kit, BAR_TOP, BAR_BOTTOM, PARK_BAR_X, STADIUM_LIST_ROWS, b.list.count, b.first);
    draw_menu_bar(r.kit, state);
}

// Brings the screen back after something else was shown. The element table and screen number are
// set first, since the drawing below names elements by index only.
void redraw_game_park(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    select_screen_elements(r.kit, GAME_PARK_SCREEN);
    r.runner().screen_number = GAME_PARK_SCREEN;
    load_screen_picture(r, PICTURE_22);
    draw_game_park(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void enter_game_park_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    BallparkScreens& b = ballpark_screens(state);
    b.report_jitter = static_cast<std::uint16_t>(state.rng.random_below(65535));
    r.runner().current_element = NO_ELEMENT;
    build_stadium_list(state, b.list);
    b.first = 0;
    b.percent = 0;
    // The game's own ballpark is shown if it has one, else the first of the list. If the list is
    // empty a blank stem is loaded, so that b.park exists on every path.
    const std::string stem = state.game ? state.game->stadium.str() : std::string{};
    if (!stem.empty()) {
        // Takes the first match, so the CD copy wins over one of the same stem in the program
        // directory. A ballpark that is not listed at all is also asked for from the CD.
        const int k = list_index_of(b.list, stem, false);
        load_shown(state, stem, k < 0 || entry_on_cd(b.list, k));
    } else if (b.list.count > 0) {
        load_shown(state, b.list.stem[0].view(), true);
    } else {
        load_shown(state, "", true);
    }
    draw_game_park(state);
}

void get_game_park_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const BallparkScreens& b = ballpark_screens(state);
    style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
    if (figure_text(state, element, true, text)) {
        if (element == E_WIND_DIRECTION) style.font = 3;
        return;
    }
    if (element >= G_ROW0 && element < G_ROW0 + STADIUM_LIST_ROWS) {
        style.font = 3;
        // Turns the row into a list index by way of the scroll position: with b.first at 5,
        // element 14 shows entry 7. Rows past the end of the list get no text.
        const int k = b.first + element - G_ROW0;
        if (k < b.list.count) text = upper(b.list.name[static_cast<std::size_t>(k)].str());
        return;
    }
    if (element >= G_ARROW0 && element < G_ARROW0 + 10) {
        style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = (element - G_ARROW0) % 2 == 0 ? "-" : "+";
        return;
    }
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    switch (element) {
        case G_NAME:
            style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
            if (b.park) text = upper(b.park->name.str());
            break;
        case G_VIEW: text = "VIEW STADIUM"; break;
        case G_DONE: text = "DONE"; break;
        case G_HISTORY: text = "STADIUM HISTORIES"; break;
        default: break;
    }
}

// The game's figures moved by an arrow.
void step_game_value(ProgramState& state, int arrow) {
    // Relies on the key handler having left already when there is no game. The arrow number holds
    // two things: half of it picks the figure and the odd bit the direction, so arrow 5 raises the
    // humidity.
    GameState& g = *state.game;
    const bool up = arrow % 2 == 1;
    switch (arrow / 2) {
        case 0: change_wind_speed(state, up ? 1 : 0); break;
        case 1: rotate_wind(state, up ? 1 : 0); break;
        case 2:
            // The limit is tested before the step, which keeps the unsigned byte from wrapping
            // below 0.
            if (up ? g.humidity < 100 : g.humidity > 0) g.humidity = static_cast<u8>(g.humidity + (up ? 1 : -1));
            break;
        case 3:
            if (up ? g.temperature < 110 : g.temperature > 0) g.temperature = static_cast<u8>(g.temperature + (up ? 1 : -1));
            break;
        default: {
            const int a = g.park_value.get();
            if (up) {
                // Altitude moves by 100, and no upward step is taken from 50000 on.
                if (a < 50000) g.park_value = static_cast<std::uint32_t>(a + 100);
            } else {
                // A value of 100 or less goes straight to 0, so 60 does not become a negative
                // number stored as a huge unsigned one.
                g.park_value = static_cast<std::uint32_t>(a <= 100 ? 0 : a - 100);
            }
            break;
        }
    }
}

// VIEW STADIUM and STADIUM HISTORIES of both screens: on 0x4000 the screen
// comes back with its palette; any other result ends it.
int open_picture_or_history(ProgramState& state, int screen, bool history, std::string_view stem,
                            void (*redraw)(ProgramState&)) {
    ScreenRunner& r = *state.runner;
    const int result = history ? show_stadium_history(state, stem, HISTORY_FROM_STADIUMS)
                               : show_stadium_picture(state, stem);
    // Other results end the calling screen, so nothing is restored for them. On a return the
    // palette is set before the redraw, and the fade comes last, when the picture is complete.
    if (result != RESULT_STAY) return result;
    set_screen_palette(r, screen);
    redraw(state);
    fade_in(r, 0);
    return RESULT_STAY;
}

// Gives an empty string for an index outside the list, so an empty list needs no test by the
// callers.
std::string shown_stem(const BallparkScreens& b, int k) {
    return k >= 0 && k < b.list.count ? b.list.stem[static_cast<std::size_t>(k)].str() : std::string{};
}

// Printing and held mouse buttons are claimed by the screen itself: the key shell leaves these two
// undone, and the handler deals with them after it.
constexpr ScreenKeys kGameParkKeys{.help_topic = GAME_PARK_SCREEN, .redraw = redraw_game_park, .own = OPT_PRINT,
                                   .own_drags = true};

int game_park_enter(ProgramState& state, int e) {
    ScreenRunner& r = *state.runner;
    BallparkScreens& b = ballpark_screens(state);
    if (is_scroll_command(e)) {
        // Only a place for scroll_list to write to; this list keeps no selected row.
        int selected = NO_ELEMENT;
        scroll_list(r.kit, b.first, b.percent, e, b.list.count, G_ROW0, STADIUM_LIST_ROWS, BAR_TOP, BAR_BOTTOM,
                    PARK_BAR_X, selected, 0);
        draw_game_park(state);
        return RESULT_STAY;
    }
    if (e >= G_ARROW0 && e < G_ARROW0 + 10) {
        press_for_a_moment(r, e);
        step_game_value(state, e - G_ARROW0);
        // All five figures are redrawn, because one arrow can alter two of them: raising the speed
        // from calm also gives the wind a direction.
        for (int k = E_WIND_SPEED; k <= E_ALTITUDE; ++k) draw_element(r.kit, k);
        return RESULT_STAY;
    }
    if (e >= G_ROW0 && e < G_ROW0 + STADIUM_LIST_ROWS) {
        const int k = b.first + e - G_ROW0;
        // A click on a blank row below the last ballpark does nothing.
        if (k >= b.list.count) return RESULT_STAY;
        load_shown(state, b.list.stem[static_cast<std::size_t>(k)].view(), entry_on_cd(b.list, k));
        // The new ballpark's conditions replace what was set by hand.
        state.game->stadium = b.list.stem[static_cast<std::size_t>(k)];
        // Comes after the stem is stored in the game, since the call is handed nothing but the
        // state. The redraw follows so that the new conditions are the ones shown.
        set_park_conditions(state);
        draw_game_park(state);
        return RESULT_STAY;
    }
    switch (e) {
        case G_DONE: press(r, e); return RESULT_DONE;
        case G_VIEW:
        case G_HISTORY:
            press(r, e);
            return open_picture_or_history(state, GAME_PARK_SCREEN, e == G_HISTORY, state.game->stadium.view(),
                                           redraw_game_park);
        default: return RESULT_STAY;
    }
}

int handle_game_park_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    BallparkScreens& b = ballpark_screens(state);
    // Ends the screen when no game is loaded. The actions in game_park_enter use state.game
    // without a test of their own and depend on this line.
    if (!state.game) return RESULT_DONE;
    if (event == 13) return game_park_enter(state, r.runner().current_element);
    const KeyStep step = screen_key_shell(state, event, kGameParkKeys);
    if (step.done) return step.code;
    if (step.code == EVENT_BUTTON_HELD) {
        // A scroll bar that answers 13 has made its command the current element, so it is carried
        // out in the same way as an Enter key.
        if (handle_scroll_bar_mouse(r.kit, b.first, b.percent, PARK_BAR_X, BAR_TOP, BAR_BOTTOM, b.list.count,
                                    STADIUM_LIST_ROWS) == 13)
            return game_park_enter(state, r.runner().current_element);
        return RESULT_STAY;
    }
    return print_screen(state, GAME_PARK_SCREEN, redraw_game_park);
}

// ============================================================ screen 63

void draw_team_stadiums(ProgramState& state, bool all) {
    // With all false the eight team rows are left untouched, and a caller that changes the look of
    // one must draw it itself. The bottom bar and menu bar are skipped as well.
    ScreenRunner& r = *state.runner;
    const BallparkScreens& b = ballpark_screens(state);
    if (all) {
        mask_opt_for_plain_screen(r.menus);
        draw_bottom_bar(r.kit);
    }
    for (int e = 0; e < T_ELEMENTS; ++e) {
        if (!all && e >= T_TEAM0 && e < T_PARK0) continue;
        // selected_row holds an element number, with 255 for none; 255 lies above T_ELEMENTS, so
        // then no row is drawn pressed.
        if (e == b.selected_row) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
    draw_scroll_bar(r.kit, BAR_TOP, BAR_BOTTOM, TEAM_BAR_X, STADIUM_LIST_ROWS, b.team_count, b.team_first);
    draw_scroll_bar(r.kit, BAR_TOP, BAR_BOTTOM, TEAM_PARK_BAR_X, STADIUM_LIST_ROWS, b.list.count, b.first);
    if (all) draw_menu_bar(r.kit, state);
}

void redraw_team_stadiums(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    select_screen_elements(r.kit, TEAM_STADIUM_SCREEN);
    r.runner().screen_number = TEAM_STADIUM_SCREEN;
    load_screen_picture(r, PICTURE_63);
    draw_team_stadiums(state, true);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void list_pool_teams(ProgramState& state, BallparkScreens& b) {
    b.team_count = 0;
    if (!state.universe) return;
    // The flag is cleared during the loop so that the pool's teams are not read from the CD, and
    // put back at the end. A return added inside the loop would leave it cleared for the rest of
    // the program.
    const bool on_cd = state.source_on_cd;
    state.source_on_cd = false;
    auto team = std::make_unique<TeamRecord>();
    for (int k = 0; k < TEAM_POOL_SIZE; ++k) {
        const auto& stem = state.universe->team_pool[k];
        if (stem.empty() || !valid_dos_name(stem.view(), false)) continue;
        *team = TeamRecord{};
        // The record is blanked before each load because an empty stem is the sign of failure.
        // Without that, a missing file would list the previous team a second time.
        load_team(state, stem.view(), *team);
        if (team->stem.empty()) continue;  // the file did not open
        // Empty and unreadable pool slots are skipped, so a list position is not a pool slot;
        // team_pool keeps the slot for each listed team.
        const auto i = static_cast<std::size_t>(b.team_count++);
        b.team_name[i].set(team->name.view().substr(0, 14));
        b.team_pool[i] = static_cast<u8>(k);
    }
    state.source_on_cd = on_cd;
}

void enter_team_stadium_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    BallparkScreens& b = ballpark_screens(state);
    b.report_jitter = static_cast<std::uint16_t>(state.rng.random_below(65535));
    r.runner().current_element = NO_ELEMENT;
    // 255 means no team chosen, both as a row and as a pool slot. Until a team is picked, choosing
    // a ballpark only shows it.
    b.selected_row = 255;
    b.selected_pool = 255;
    b.current = 0;
    b.first = b.team_first = 0;
    b.percent = b.team_percent = 0;
    // Scroll commands go to the ballpark list until the user touches the team list.
    b.last_list = 1;
    list_pool_teams(state, b);
    build_stadium_list(state, b.list);
    // Needs the list built just above, as it loads that list's first entry.
    load_shown(state, shown_stem(b, 0), true);
    draw_team_stadiums(state, true);
}

void get_team_stadium_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const BallparkScreens& b = ballpark_screens(state);
    style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
    // Passing false gives the ballpark's season figures even when a game is loaded.
    if (figure_text(state, element, false, text)) {
        if (element == E_WIND_DIRECTION) style.font = 3;
        return;
    }
    if (element >= T_TEAM0 && element < T_PARK0) {
        style.font = 3;
        const int k = b.team_first + element - T_TEAM0;
        if (k < b.team_count) text = upper(b.team_name[static_cast<std::size_t>(k)].str());
        return;
    }
    if (element >= T_PARK0 && element < T_NAME) {
        style.font = 3;
        const int k = b.first + element - T_PARK0;
        if (k < b.list.count) text = upper(b.list.name[static_cast<std::size_t>(k)].str());
        return;
    }
    switch (element) {
        case T_NAME:
            if (b.park) text = upper(b.park->name.str());
            break;
        case T_VIEW: style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0}; text = "VIEW STADIUM"; break;
        case T_HISTORY: style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0}; text = "STADIUM HISTORIES"; break;
        default: break;
    }
}

// The league slot of a team stem gets the dome flag of its new ballpark.
void set_slot_dome(ProgramState& state, std::string_view team_stem, u8 dome) {
    // Goes through all slots of all leagues without stopping at a match, so a team entered more
    // than once is updated everywhere. Only the universe in memory is changed here.
    if (!state.universe) return;
    for (LeagueRecord& l : state.universe->league)
        for (int s = 0; s < LEAGUE_TEAMS; ++s)
            if (!l.team_stems[s].empty() && same_text(l.team_stems[s].view(), team_stem)) l.dome[s] = dome;
}

void select_team_row(ProgramState& state, int e) {
    BallparkScreens& b = ballpark_screens(state);
    // A second click on the chosen row releases it. The partial redraw skips the team rows, so the
    // row is drawn separately to lose its pressed look.
    if (e == b.selected_row) {
        b.selected_row = 255;
        b.selected_pool = 255;
        draw_team_stadiums(state, false);
        draw_element(state.runner->kit, e);
        return;
    }
    const int k = b.team_first + e - T_TEAM0;
    if (k >= b.team_count) return;
    const int old = b.selected_row;
    b.selected_row = e;
    b.selected_pool = b.team_pool[static_cast<std::size_t>(k)];
    draw_element_pressed(state.runner->kit, e);
    // The old row is drawn after selected_row has moved on; 255 is not an element and must not be
    // drawn.
    if (old != 255) draw_element(state.runner->kit, old);
    if (!b.team) b.team = std::make_unique<TeamRecord>();
    *b.team = TeamRecord{};
    // The universe is used without a test: a row can be chosen only when team_count is above 0,
    // and list_pool_teams leaves it at 0 without a universe.
    load_team(state, state.universe->team_pool[b.selected_pool].view(), *b.team);
    std::string home = b.team->stadium.str();
    // A team with no ballpark of its own is shown the first one of the code table; the team's
    // record is not changed by this.
    if (home.empty()) home = std::string(STADIUM_CODE_TABLE[0]);
    const int found = list_index_of(b.list, home, true);
    // Two searches are made on purpose: the first match decides whether the CD copy is loaded,
    // while found, the last match, becomes the current entry.
    load_shown(state, home, found < 0 || entry_on_cd(b.list, list_index_of(b.list, home, false)));
    b.current = std::max(found, 0);
    draw_team_stadiums(state, false);
}

void choose_team_stadium(ProgramState& state, int e) {
    BallparkScreens& b = ballpark_screens(state);
    const int k = b.first + e - T_PARK0;
    if (k >= b.list.count) return;
    // The pressed look lasts only until the redraw at the end, because selected_row refers to team
    // rows and not to this list.
    press(*state.runner, e);
    b.current = k;
    load_shown(state, b.list.stem[static_cast<std::size_t>(k)].view(), entry_on_cd(b.list, k));
    // With a team chosen, the click itself is the assignment: the file is written at once, with no
    // question. The test of the stem keeps a team whose load failed from being saved as a blank
    // record.
    if (b.selected_pool != 255 && b.team && !b.team->stem.empty()) {
        b.team->stadium = b.list.stem[static_cast<std::size_t>(k)];
        save_team(state, *b.team);
        // Uses the dome of the ballpark now on show, so load_shown must have run first.
        set_slot_dome(state, b.team->stem.view(), b.park->dome ? 1 : 0);
    }
    draw_team_stadiums(state, false);
}

void scroll_team_lists(ProgramState& state, int command) {
    ScreenRunner& r = *state.runner;
    BallparkScreens& b = ballpark_screens(state);
    int selected = NO_ELEMENT;
    if (b.last_list == 0) {
        scroll_list(r.kit, b.team_first, b.team_percent, command, b.team_count, T_TEAM0, STADIUM_LIST_ROWS, BAR_TOP,
                    BAR_BOTTOM, TEAM_BAR_X, selected, 0);
        // A chosen team that scrolls out of view is dropped.
        if (b.selected_pool != 255) {
            // selected_row is a place on the screen, so it must be worked out again after a scroll
            // from the pool slot. The team at index 10 is element 17 while team_first is 5, and
            // element 16 once it is 6.
            int row = 255;
            for (int i = 0; i < STADIUM_LIST_ROWS; ++i) {
                const int k = b.team_first + i;
                if (k < b.team_count && b.team_pool[static_cast<std::size_t>(k)] == b.selected_pool) row = T_TEAM0 + i;
            }
            b.selected_row = row;
            if (row == 255) b.selected_pool = 255;
        }
    } else {
        scroll_list(r.kit, b.first, b.percent, command, b.list.count, T_PARK0, STADIUM_LIST_ROWS, BAR_TOP, BAR_BOTTOM,
                    TEAM_PARK_BAR_X, selected, 0);
    }
    // A full redraw is needed, as the partial one would leave the old names in the team rows.
    draw_team_stadiums(state, true);
}

constexpr ScreenKeys kTeamStadiumKeys{.help_topic = TEAM_STADIUM_SCREEN, .redraw = redraw_team_stadiums,
                                      .own = OPT_PRINT, .own_drags = true};

int team_stadium_enter(ProgramState& state, int e) {
    BallparkScreens& b = ballpark_screens(state);
    if (is_scroll_command(e)) {
        scroll_team_lists(state, e);
        return RESULT_STAY;
    }
    if (e >= T_TEAM0 && e < T_PARK0) {
        // Remembers the list last touched, since a scroll command does not say which of the two it
        // is meant for.
        b.last_list = 0;
        select_team_row(state, e);
        return RESULT_STAY;
    }
    if (e >= T_PARK0 && e < T_NAME) {
        b.last_list = 1;
        choose_team_stadium(state, e);
        return RESULT_STAY;
    }
    if (e == T_VIEW || e == T_HISTORY) {
        press(*state.runner, e);
        // The picture and history follow b.current, the entry last chosen or found for a team.
        return open_picture_or_history(state, TEAM_STADIUM_SCREEN, e == T_HISTORY, shown_stem(b, b.current),
                                       redraw_team_stadiums);
    }
    return RESULT_STAY;
}

int handle_team_stadium_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    BallparkScreens& b = ballpark_screens(state);
    if (event == 13) return team_stadium_enter(state, r.runner().current_element);
    const KeyStep step = screen_key_shell(state, event, kTeamStadiumKeys);
    if (step.done) return step.code;
    if (step.code == EVENT_BUTTON_HELD) {
        // The two bars are tried in turn, and last_list is set before the command is carried out;
        // otherwise a click on one bar could scroll the other list.
        if (handle_scroll_bar_mouse(r.kit, b.team_first, b.team_percent, TEAM_BAR_X, BAR_TOP, BAR_BOTTOM, b.team_count,
                                    STADIUM_LIST_ROWS) == 13) {
            b.last_list = 0;
            return team_stadium_enter(state, r.runner().current_element);
        }
        if (handle_scroll_bar_mouse(r.kit, b.first, b.percent, TEAM_PARK_BAR_X, BAR_TOP, BAR_BOTTOM, b.list.count,
                                    STADIUM_LIST_ROWS) == 13) {
            b.last_list = 1;
            return team_stadium_enter(state, r.runner().current_element);
        }
        return RESULT_STAY;
    }
    // The shell leaves undone only the held button, dealt with above, and the print command, so
    // what remains is printing.
    return print_screen(state, TEAM_STADIUM_SCREEN, redraw_team_stadiums);
}

}  // namespace

// Gives the one record kept with the state, so both screens see the same list and ballpark, and
// what one leaves there lasts until the next enter function resets it.
BallparkScreens& ballpark_screens(ProgramState& state) { return state.screens.get<BallparkScreens>(); }

// The CD must be read first, because on_cd counts leading entries only. A stem found in both
// places is listed twice, and if the CD fills the list nothing is added from the program
// directory.
int build_stadium_list(ProgramState& state, StadiumList& list) {
    list = StadiumList{};
    read_list_dir(state, get_cd_path(state), true, list);
    read_list_dir(state, state.program_dir, false, list);
    return list.count;
}

std::string_view wind_direction_text(int octant) {
    // The clamp keeps the index within the nine texts; anything above 8 reads as calm.
    return kWindTexts[static_cast<std::size_t>(std::clamp(octant, 0, 8))];
}

void change_wind_speed(ProgramState& state, int direction) {
    if (!state.game) return;
    GameState& g = *state.game;
    const int x = static_cast<std::int8_t>(g.wind1), y = static_cast<std::int8_t>(g.wind2);
    const int s = length_of(x, y);
    const bool up = direction == 1;
    // At either limit the wind is left exactly as it is, without being laid out anew.
    if ((up && s >= MAX_WIND_SPEED) || (!up && s == 0)) return;
    int nx = 0, ny = 0;
    // A calm wind has no direction to keep, so the first step up blows straight out as (0, 1). The
    // step from 1 down to 0 clears both parts, and the former direction is lost. Otherwise the
    // octant is kept: (0, 5) raised becomes (0, 6).
    if (up && s == 0) {
        ny = 1;
    } else if (!up && s == 1) {
        ny = 0;
    } else {
        lay_wind(direction_octant(static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)), up ? s + 1 : s - 1, nx, ny);
    }
    g.wind1 = static_cast<u8>(nx);
    g.wind2 = static_cast<u8>(ny);
}

void rotate_wind(ProgramState& state, int direction) {
    if (!state.game) return;
    GameState& g = *state.game;
    const int x = static_cast<std::int8_t>(g.wind1), y = static_cast<std::int8_t>(g.wind2);
    const int s = length_of(x, y);
    if (s == 0) return;
    // Adding 7 and taking the rest by 8 is one step back without a negative number: from octant 0
    // it gives 7. A calm wind has returned before this, as it has no octant to turn.
    const int octant = (direction_octant(static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)) + (direction == 1 ? 1 : 7)) % 8;
    int nx = 0, ny = 0;
    lay_wind(octant, s, nx, ny);
    g.wind1 = static_cast<u8>(nx);
    g.wind2 = static_cast<u8>(ny);
}

const ScreenDescriptor& game_park_screen() {
    // Built on the first call and kept, so the reference handed out stays valid for the rest of
    // the run.
    static const ScreenDescriptor d =
        g_game_park.descriptor(enter_game_park_screen, get_game_park_screen_text, handle_game_park_screen_key);
    return d;
}
const ScreenDescriptor& team_stadium_screen() {
    static const ScreenDescriptor d = g_team_stadium.descriptor(enter_team_stadium_screen, get_team_stadium_screen_text,
                                                                handle_team_stadium_screen_key);
    return d;
}

int run_team_stadiums(ProgramState& state) {
    const int result = run_screen(*state.runner, TEAM_STADIUM_SCREEN);
    // Frees the two large records once the screen has ended, while the list stays. load_shown and
    // select_team_row make them again when needed, so other code must not count on them being
    // there.
    ballpark_screens(state).park.reset();
    ballpark_screens(state).team.reset();
    return result;
}

}  // namespace vb
