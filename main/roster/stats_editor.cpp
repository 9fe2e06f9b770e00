// Screen 65: one player's identity, historical statistics and ratings, with
// the consistency check and the write into every block of his team file.
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/ladders.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/ratings.h"
#include "generic/runner.h"
#include "generic/screen_table.h"
#include "generic/scrollbar.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "generic/yesno.h"
#include "main/manager/layout.h"
#include "main/roster/player_edit.h"
#include "main/roster/pool_teams.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Highest portrait number the editor will store. Typed numbers above it are cut down to it, and a
// click past it goes round to 0.
constexpr int LAST_PORTRAIT = 732;
// Stands for a player with no portrait: the header shows "-" and draws no picture. It lies far
// above LAST_PORTRAIT, so a click on the portrait of such a player takes him to portrait 0.
constexpr std::uint16_t NO_PORTRAIT = 0xFFFF;
constexpr int ROWS_TOP = 300;
constexpr int ROW_HEIGHT = 11;
constexpr int BAR_TOP = 310;
constexpr int BAR_BOTTOM = 390;
constexpr int BAR_X = 430;

enum class View { batting, pitching, fielding };

// What a row holds: a pair of splits (typed each), one count (typed as the
// total), a figure derived from the counts (shown only), a 1..12 rating
// (typed; above 12 is 12), a letter grade (stepped by a click), the speed
// nibble, the high or low nibble of a byte as a rating, the streak nibble as
// a grade, the innings, and the fourth pitch (its kind stepped by a click
// on the label, its quality a rating).
enum class Kind { split, count, derived, rating, grade, speed, high_nibble, low_nibble, low_grade, innings, fourth_pitch };

enum Derived { NONE_DERIVED, AVG, SLG, OBA, OPP_AVG, OPP_SLG, OPP_OBA, ERA };

// One line of a view. For most kinds, offset is the byte position in PlayerRecord and digits is
// how many characters may be typed. The speed nibble (byte 56) and the fourth pitch (bytes 227 and
// 234) are read and written at positions fixed in the functions below, so changing their table
// offset would not move them.
struct StatRow {
    std::string_view label;
    Kind kind;
    int offset;
    int digits;
    Derived derived = NONE_DERIVED;
};

// The array sizes are part of the types: an entry too many does not compile, while one too few
// leaves a zeroed row at the end, which would show as a split of the record's first four bytes
// with no label. Raise the number together with the rows.
constexpr std::array<StatRow, 31> kBatting = {{
    {"AT BATS", Kind::split, 70, 4},          {"HITS", Kind::split, 74, 4},
    {"DOUBLES", Kind::split, 78, 4},          {"TRIPLES", Kind::split, 82, 4},
    {"HOMERS", Kind::split, 86, 4},           {"WALKS", Kind::split, 90, 4},
    {"STRIKEOUTS", Kind::split, 94, 4},       {"BATTING AVERAGE", Kind::derived, 0, 0, AVG},
    {"SLUGGING AVERAGE", Kind::derived, 0, 0, SLG}, {"ON BASE AVERAGE", Kind::derived, 0, 0, OBA},
    {"STOLEN BASES", Kind::count, 66, 4},     {"CAUGHT STEALING", Kind::count, 68, 4},
    {"GAMES", Kind::count, 34, 3},            {"RBIS", Kind::count, 62, 3},
    {"SPEED", Kind::speed, 56, 3},            {"POWER", Kind::rating, 118, 2},
    {"BUNT", Kind::rating, 120, 2},           {"HIT AND RUN", Kind::rating, 122, 2},
    {"CLUTCH", Kind::rating, 126, 2},         {"STREAK", Kind::grade, 124, 0},
    {"DAY/NIGHT", Kind::rating, 128, 2},      {"PINCH AT BATS", Kind::count, 108, 4},
    {"PINCH HITS", Kind::count, 110, 4},      {"PINCH HOMERS", Kind::count, 112, 4},
    {"HIT BY PITCH", Kind::count, 114, 4},    {"GROUND BALLS", Kind::count, 98, 4},
    {"GROUND BALLS PULLED", Kind::count, 100, 4}, {"GROUND BALLS OFF", Kind::count, 102, 4},
    {"FLY BALLS PULLED", Kind::count, 104, 4},    {"FLY BALLS OFF", Kind::count, 106, 4},
    {"SACRIFICES", Kind::count, 64, 4},
}};

// Several pitching ratings share a byte, so their rows come in pairs: 230 holds clutch (high) and
// streak (low), 231 pickoff and day/night, 232 fast ball and release, 233 change up and curve
// ball. Control, velocity and endurance are whole words, the one at 225 ending just before the
// pitch kind at 227.
constexpr std::array<StatRow, 35> kPitching = {{
    {"INNINGS PITCHED", Kind::innings, 170, 4},    {"BATTERS FACED", Kind::split, 176, 4},
    {"HITS GIVEN UP", Kind::split, 180, 4},        {"DOUBLES GIVEN UP", Kind::split, 184, 4},
    {"TRIPLES GIVEN UP", Kind::split, 188, 4},     {"HOMERS GIVEN UP", Kind::split, 200, 4},
    {"WALKS ALLOWED", Kind::split, 192, 4},        {"STRIKEOUTS", Kind::split, 196, 4},
    {"OPPONENT BATTING AVG", Kind::derived, 0, 0, OPP_AVG}, {"OPPONENT SLUGGING AVG", Kind::derived, 0, 0, OPP_SLG},
    {"OPPONENT OBA", Kind::derived, 0, 0, OPP_OBA}, {"EARNED RUNS", Kind::count, 172, 4},
    {"ERA", Kind::derived, 0, 0, ERA},             {"APPEARANCES", Kind::count, 156, 3},
    {"WINS", Kind::count, 158, 2},                 {"LOSSES", Kind::count, 160, 2},
    {"SAVES", Kind::count, 168, 2},                {"STARTS", Kind::count, 164, 2},
    {"COMPLETE GAMES", Kind::count, 162, 2},       {"SHUTOUTS", Kind::count, 166, 2},
    {"CONTROL", Kind::rating, 223, 2},             {"VELOCITY", Kind::rating, 225, 2},
    {"ENDURANCE", Kind::rating, 228, 2},           {"PICKOFF", Kind::high_nibble, 231, 2},
    {"RELEASE", Kind::low_nibble, 232, 2},         {"FAST BALL", Kind::high_nibble, 232, 2},
    {"CURVE BALL", Kind::low_nibble, 233, 2},      {"CHANGE UP", Kind::high_nibble, 233, 2},
    {"", Kind::fourth_pitch, 227, 2},              {"CLUTCH", Kind::high_nibble, 230, 2},
    {"STREAK", Kind::low_grade, 230, 0},           {"DAY/NIGHT", Kind::low_nibble, 231, 2},
    {"WILD PITCHES", Kind::count, 206, 2},         {"HIT BATTERS", Kind::count, 208, 2},
    {"BALKS", Kind::count, 204, 2},
}};

// With seven rows this view is shorter than the visible list, so row_at gives no row for the
// elements below it and they stay blank.
constexpr std::array<StatRow, 7> kFielding = {{
    {"PUTOUTS", Kind::split, 130, 4},  {"ASSISTS", Kind::split, 134, 4},
    {"PASSED BALLS", Kind::count, 146, 4}, {"ERRORS", Kind::split, 138, 4},
    {"RUNNERS THROWN OUT", Kind::count, 148, 4}, {"ARM", Kind::rating, 152, 3},
    {"RANGE", Kind::rating, 154, 3},
}};

// The spans point at constants that live as long as the program, so a row pointer stays valid
// after the view or the scroll position changes.
std::span<const StatRow> rows_of(View v) {
    if (v == View::batting) return kBatting;
    if (v == View::pitching) return kPitching;
    return kFielding;
}

// ---- the record's fields by offset ----

int word(const PlayerRecord& p, int offset) {
    // Joins two bytes, low byte first, so odd offsets such as 223 or 225 need no aligned access.
    // The result is 0..65535, never negative.
    const u8* b = bytes_of(p) + offset;
    return b[0] | (b[1] << 8);
}
void set_word(PlayerRecord& p, int offset, int v) {
    // Keeps the low 16 bits of the value; higher bits are dropped without a check, so the limits
    // on typing have to keep values in range.
    u8* b = bytes_of(p) + offset;
    b[0] = static_cast<u8>(v & 0xFF);
    b[1] = static_cast<u8>((v >> 8) & 0xFF);
}
int byte_at(const PlayerRecord& p, int offset) { return bytes_of(p)[offset]; }
void set_byte(PlayerRecord& p, int offset, int v) { bytes_of(p)[offset] = static_cast<u8>(v); }

// What the screen keeps while it is open.
struct StatsEditor {
    // The whole team as load_player read it. Edits go to work and reach this copy when DONE writes
    // them back; a null pointer means no player has been loaded.
    std::unique_ptr<TeamRecord> team;
    int pool = 255;
    int slot = 0;
    // The record under edit. Every accepted keystroke or click changes it at once, so totals and
    // averages on the screen follow while the user types.
    PlayerRecord work{};
    // The player as he was read, for RESTORE. It is not refreshed after a save, but by the next
    // load_player.
    PlayerRecord loaded{};
    View view = View::batting;
    // Index of the table row shown at the top of the list, and the scroll bar's position. Both go
    // back to 0 with a change of view, since a position in the 35 pitching rows may lie beyond the
    // end of the 7 fielding rows.
    int first = 0, percent = 0;
    bool recalculate = false;
    // An element number, not a table row. After scrolling, the same element shows another
    // statistic, so typing has to be stopped before the list moves or the view changes.
    int active = NO_ELEMENT;  // the element being typed
    std::array<char, 16> typed{};
    // Put back when the typed digits are deleted again or a typed rating is 0.
    int before = 0;           // the typed field's value when typing began
};
StatsEditor& editor_of(ProgramState& state) { return state.screens.get<StatsEditor>(); }

// ---- layout ----

ScreenLayout make_layout() {
    // Elements are numbered in the order they are added, and the STATS_ constants and the
    // arithmetic in row_at rely on those numbers. A field inserted in the middle shifts all that
    // follow.
    ScreenLayout l(0);
    l.field(39, 111, 128, 125);                 // 0 portrait
    auto typed = [&l](int top, int left, int width) {
        l.field(top, left, width, 22);
        // Both writes patch the entry that the field call just above appended, counted back from
        // the end of the data, so they must follow it directly.
        l.data[l.data.size() - 6] = 0;
        l.data[l.data.size() - 1] = 43;
    };
    typed(45, 360, 130);   // 1 first name
    typed(75, 360, 130);   // 2 last name
    typed(45, 550, 60);    // 3 season year
    typed(75, 550, 60);    // 4 age
    typed(105, 360, 60);   // 5 number
    l.field(195, 360, 250, 22);  // 6 the team
    typed(135, 360, 40);   // 7 bats
    typed(135, 550, 40);   // 8 throws
    typed(165, 360, 40);   // 9 D/L
    typed(165, 550, 40);   // 10 position
    typed(195, 110, 40);   // 11 second position
    typed(105, 550, 60);   // 12 portrait number
    // Four elements to a row: the label, then three value columns. The thirteen header elements
    // are 0..12 and DONE is 49, which leaves 36 cells, or nine rows.
    for (int i = 0; i < STATS_ROWS; ++i) {
        const int top = ROWS_TOP + ROW_HEIGHT * i;
        l.field(top, 30, 200, ROW_HEIGHT);
        for (int left : {240, 310, 370}) {
            l.field(top, left, 55, ROW_HEIGHT);
            l.data[l.data.size() - 1] = 43;
        }
    }
    l.button(300, 470, 150);  // 49 DONE
    l.button(335, 470, 150);  // 50
    l.button(370, 470, 150);  // 51
    l.button(405, 470, 150);  // 52 RESTORE
    l.field(284, 235, 60, 14);  // 53..55 headings
    l.field(284, 305, 60, 14);
    l.field(284, 365, 60, 14);
    return l;
}
// Built before g_descriptor further down, which uses it. Objects at namespace scope in one source
// file are initialised in order of definition, so keep this one first.
const ScreenLayout g_layout = make_layout();

// The row shown at element e (nullptr for none), its column and its index.
const StatRow* row_at(const StatsEditor& s, int e, int& column) {
    // Turns an element into a table row. With first = 3, element 18 is (18 - 13) / 4 = visible row
    // 1 and column 1, so the batting view gives table row 4, the total of HOMERS. column is set
    // for a cell even when the row is past the end of the table, but not for elements outside the
    // cells.
    if (e < STATS_CELLS || e >= STATS_DONE) return nullptr;
    const int i = (e - STATS_CELLS) / 4;
    column = (e - STATS_CELLS) % 4;
    const std::span<const StatRow> rows = rows_of(s.view);
    const int k = s.first + i;
    return k < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(k)] : nullptr;
}

// The elements that take typed digits or letters.
bool is_typed_header(int e) {
    return e == STATS_FIRST_NAME || e == STATS_LAST_NAME || e == STATS_YEAR || e == STATS_AGE || e == STATS_NUMBER ||
           e == STATS_PORTRAIT_NUMBER;
}
bool is_typed_cell(const StatRow& row, int column) {
    switch (row.kind) {
        // The total of a split is the sum of its two halves and has no storage of its own, so the
        // halves alone take typing. Other typed kinds hold one value, shown in column 1.
        case Kind::split: return column == 2 || column == 3;
        case Kind::count: case Kind::rating: case Kind::speed: case Kind::high_nibble: case Kind::low_nibble:
        case Kind::innings: case Kind::fourth_pitch:
            return column == 1;
        default: return false;
    }
}

// ---- texts ----

std::string number(int v) { return std::to_string(v); }
// Takes a whole number already scaled by the number of decimals; no floating point is involved.
std::string fixed(std::uint32_t v, int decimals) {
    TextBuffer<> b;
    fixed_point_text(v, decimals, b);
    return std::string(b.view());
}
std::string grade(int v) {
    TextBuffer<> b;
    rating_letter_text(v, b);
    return std::string(b.view());
}

// s picks the split: 0 against left, 1 against right, 2 both together. The earned run average has
// no split here and leaves the other two columns blank.
std::string derived_text(const PlayerRecord& p, Derived d, int s) {
    switch (d) {
        case AVG: return fixed(batting_average(p, s), 3);
        case SLG: return fixed(slugging_average(p, s), 3);
        case OBA: return fixed(on_base_average(p, s), 3);
        case OPP_AVG: return fixed(opponent_batting_average(p, s), 3);
        case OPP_SLG: return fixed(opponent_slugging_average(p, s), 3);
        case OPP_OBA: return fixed(opponent_on_base_average(p, s), 3);
        case ERA: return s == 2 ? fixed(earned_run_average(p, 2), 2) : std::string{};
        default: return {};
    }
}

// The value a typed cell holds now.
int cell_value(const PlayerRecord& p, const StatRow& row, int column) {
    // Gives the stored number, not the text on the screen, and start_typing keeps it as the value
    // to fall back on. Kinds that are not typed give 0.
    switch (row.kind) {
        case Kind::split: return word(p, row.offset + (column == 3 ? 2 : 0));
        case Kind::count: case Kind::rating: case Kind::innings: return word(p, row.offset);
        case Kind::speed: return byte_at(p, 56) >> 4;
        case Kind::high_nibble: return byte_at(p, row.offset) >> 4;
        case Kind::low_nibble: return byte_at(p, row.offset) & 15;
        case Kind::fourth_pitch: return byte_at(p, 234) & 15;
        default: return 0;
    }
}

std::string row_text(const StatsEditor& s, const StatRow& row, int column) {
    const PlayerRecord& p = s.work;
    if (column == 0) {
        if (row.kind != Kind::fourth_pitch) return std::string(row.label);
        TextBuffer<> b;
        // The label itself is data on this row: it names the pitch kind from the low nibble of
        // byte 227, and a click on it steps that kind.
        pitch_name_text(byte_at(p, 227) & 15, b);
        return std::string(b.view());
    }
    switch (row.kind) {
        case Kind::split:
            if (column == 1) return number(word(p, row.offset) + word(p, row.offset + 2));
            return number(cell_value(p, row, column));
        // Maps screen columns to split numbers: column 1 is the total (2), column 2 is left (0)
        // and column 3 is right (1).
        case Kind::derived: return derived_text(p, row.derived, column == 1 ? 2 : column - 2);
        case Kind::grade: return column == 1 ? grade(word(p, row.offset)) : std::string{};
        case Kind::low_grade: return column == 1 ? grade(byte_at(p, row.offset) & 15) : std::string{};
        // Innings are one whole number whose last digit counts outs: 2002 means 200 innings and 2
        // outs. They are typed in that form, without a point.
        case Kind::innings: return column == 1 ? fixed(static_cast<std::uint32_t>(word(p, row.offset)), 1) : std::string{};
        default: return column == 1 ? number(cell_value(p, row, column)) : std::string{};
    }
}

std::string header_text(const StatsEditor& s, int e) {
    const PlayerRecord& p = s.work;
    TextBuffer<> b;
    switch (e) {
        case STATS_FIRST_NAME: return p.first_name.str();
        case STATS_LAST_NAME: return p.last_name.str();
        case STATS_YEAR: return number(p.season_year.get());
        case STATS_AGE: return number(p.age);
        case STATS_NUMBER: return number(p.experience);
        case STATS_TEAM: return s.team ? s.team->name.str() : std::string{};
        // hands_speed packs several fields: bit 0 is the D/L flag, bits 1 and 2 how he bats, bit 3
        // how he throws. click_header changes the same bits.
        case STATS_BATS: bats_throws_text((p.hands_speed >> 1) & 3, b); return std::string(b.view());
        case STATS_THROWS: bats_throws_text((p.hands_speed >> 3) & 1, b); return std::string(b.view());
        case STATS_FLAG: return (p.hands_speed & 1) ? "D" : "L";
        case STATS_POSITION: position_text(p.position, b); return std::string(b.view());
        case STATS_SECOND_POSITION: position_text(p.second_position, b); return std::string(b.view());
        case STATS_PORTRAIT_NUMBER: return p.portrait.get() == NO_PORTRAIT ? std::string("-") : number(p.portrait.get());
        default: return {};
    }
}

void stats_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const StatsEditor& s = editor_of(state);
    style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    if (element == STATS_PORTRAIT) return;
    if (element < STATS_CELLS) {
        style.colour = 15;
        text = element == s.active ? std::string(s.typed.data()) : header_text(s, element);
        // Before the first key, and again after the last character is deleted, the field shows the
        // stored value and not an empty box.
        if (element == s.active && text.empty()) text = header_text(s, element);
    } else if (element < STATS_DONE) {
        int column = 0;
        const StatRow* row = row_at(s, element, column);
        if (!row) return;
        if (column > 0) style.align = ALIGN_RIGHT;
        // While a cell is being typed it shows the keys as entered, even where the stored value
        // was cut down: after "15" in a rating the record holds 12, which appears once typing
        // ends.
        text = element == s.active && s.typed[0] ? std::string(s.typed.data()) : row_text(s, *row, column);
    } else if (element <= STATS_RESTORE) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        // Each view button names the view it leads to, so these labels and the two view branches
        // in handle_stats_key must be changed together. From batting they offer pitching and
        // fielding, from pitching batting and fielding, from fielding batting and pitching.
        if (element == STATS_DONE) text = "DONE";
        else if (element == STATS_VIEW_A) text = s.view != View::batting ? "EDIT BATTING" : "EDIT PITCHING";
        else if (element == STATS_VIEW_B) text = s.view == View::fielding ? "EDIT PITCHING" : "EDIT FIELDING";
        else text = "RESTORE";
    } else {
        style.align = ALIGN_RIGHT;
        const bool fielding = s.view == View::fielding;
        static constexpr std::array<std::string_view, 3> kHeads = {"TOTAL", "VS LEFT", "VS RIGHT"};
        static constexpr std::array<std::string_view, 3> kFieldHeads = {"TOTAL", "POS1", "POS2"};
        text = std::string((fielding ? kFieldHeads : kHeads)[static_cast<std::size_t>(element - STATS_HEADINGS)]);
    }
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// ---- drawing ----

void draw_rows(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const StatsEditor& s = editor_of(state);
    // Redraws the whole list and not just the changed cell, because one typed count can alter a
    // total and several averages in other rows.
    for (int e = STATS_CELLS; e < STATS_DONE; ++e) {
        if (e == s.active) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
    draw_scroll_bar(r.kit, BAR_TOP, BAR_BOTTOM, BAR_X, STATS_ROWS, static_cast<int>(rows_of(s.view).size()), s.first);
}

void draw_header(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const StatsEditor& s = editor_of(state);
    // The element is drawn first and the picture over it, at the same row and column as field 0 of
    // the layout. With no portrait the element stays empty.
    draw_element(r.kit, STATS_PORTRAIT);
    const int portrait = s.work.portrait.get();
    if (portrait != NO_PORTRAIT) draw_portrait(state, r.kit.screen(), portrait, 39, 111);
    for (int e = STATS_FIRST_NAME; e < STATS_CELLS; ++e) {
        if (e == s.active) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
}

void draw_all(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    // The background picture comes first because everything else is drawn on top of it. The menus
    // are masked before the bar is drawn, so that the bar shows the masked state.
    load_screen_picture(r, SCREEN_INFO[PLAYER_STATS_SCREEN].picture);
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    draw_header(state);
    draw_rows(state);
    for (int e = STATS_DONE; e < STATS_HEADINGS + 3; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void redraw(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    // Selects this screen's elements and number again before drawing, since the player chooser or
    // a question may have been on the screen in between. enter_stats skips this and just draws.
    select_screen_elements(r.kit, PLAYER_STATS_SCREEN);
    r.runner().screen_number = PLAYER_STATS_SCREEN;
    draw_all(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void enter_stats(ProgramState& state) { draw_all(state); }

// ---- editing ----

void show_message(ProgramState& state, const StatsMessage& m) {
    // Without a runner nothing is shown, so check_player_stats can be called with no screen and
    // hand its message back through lines.
    if (state.runner) message_box(runner_of(state).kit, m.line1, m.line2, m.line3, MESSAGE_BOX_WAIT);
}

constexpr std::string_view LINE_A = "THE PLAYER HAS AN IMPOSSIBLE";
constexpr std::string_view LINE_B = "THE PLAYER HAS ALLOWED AN IMPOSSIBLE";
constexpr std::string_view LINE_C = "THE PLAYER HAS FACED AN IMPOSSIBLE";
constexpr std::string_view LINE_END = "HIS STATS MUST BE CHANGED.";

// A typed rating of 0 is refused in the editor's own message style.
constexpr StatsMessage kZeroRating{LINE_A, "RATING OF 0.", LINE_END};

// Discards the typing buffer without losing input: store_typed has already put each accepted key
// into the record.
void stop_typing(StatsEditor& s) {
    s.active = NO_ELEMENT;
    s.typed.fill('\0');
}

void start_typing(StatsEditor& s, int e, int value) {
    s.active = e;
    s.typed.fill('\0');
    s.before = value;
}

// Stores what is typed into element e (when nothing is typed, the value
// from before typing began; the portrait number then becomes none).
void store_typed(ProgramState& state, StatsEditor& s, int e) {
    PlayerRecord& p = s.work;
    // Runs after every accepted key, not at the end of typing, so it sees partial numbers. Typing
    // 12 over a rating of 7 stores 1 and then 12; deleting both digits puts back 7.
    const bool empty = s.typed[0] == '\0';
    const int v = empty ? s.before : parse_number(s.typed.data());
    switch (e) {
        // An emptied name buffer stores nothing, so the name is never made blank here.
        case STATS_FIRST_NAME: if (!empty) p.first_name.set(s.typed.data()); return;
        case STATS_LAST_NAME: if (!empty) p.last_name.set(s.typed.data()); return;
        case STATS_YEAR: p.season_year = static_cast<std::uint16_t>(v); return;
        case STATS_AGE: p.age = static_cast<u8>(v); return;
        case STATS_NUMBER: p.experience = static_cast<u8>(v); return;
        case STATS_PORTRAIT_NUMBER:
            // Deleting all digits is the way to take a portrait away; before is ignored in this
            // case. 999 is stored as 732.
            p.portrait = empty ? NO_PORTRAIT : static_cast<std::uint16_t>(std::min(v, LAST_PORTRAIT));
            return;
        default: break;
    }
    int column = 0;
    const StatRow* row = row_at(s, e, column);
    if (!row) return;
    int value = v;
    const bool rating = row->kind == Kind::rating || row->kind == Kind::speed || row->kind == Kind::high_nibble ||
                        row->kind == Kind::low_nibble || row->kind == Kind::fourth_pitch;
    if (rating) {
        // A 0 is refused as soon as it is typed, even as a first digit. The message is shown, the
        // buffer is cleared and the earlier value is stored again, so typing can go on in the same
        // cell.
        if (!empty && value == 0) {
            show_message(state, kZeroRating);
            s.typed.fill('\0');
            value = s.before;
        }
        // The limit also protects packed bytes: a nibble holds at most 15, and a larger value
        // would spill into its neighbour.
        value = std::min(value, 12);
    }
    switch (row->kind) {
        case Kind::split: set_word(p, row->offset + (column == 3 ? 2 : 0), value); break;
        case Kind::count: case Kind::rating: case Kind::innings: set_word(p, row->offset, value); break;
        case Kind::speed: set_byte(p, 56, (byte_at(p, 56) & 0x0F) | (value << 4)); break;
        // Keeps the other rating in the same byte: storing 12 in the high nibble of 0x75 gives
        // 0xC5.
        case Kind::high_nibble: set_byte(p, row->offset, (byte_at(p, row->offset) & 0x0F) | (value << 4)); break;
        case Kind::low_nibble: set_byte(p, row->offset, (byte_at(p, row->offset) & 0xF0) | value); break;
        case Kind::fourth_pitch: set_byte(p, 234, (byte_at(p, 234) & 0xF0) | value); break;
        default: break;
    }
}

// A click on a header element that steps or toggles its value.
bool click_header(StatsEditor& s, int e) {
    PlayerRecord& p = s.work;
    switch (e) {
        case STATS_PORTRAIT: {
            const int n = p.portrait.get() + 1;
            // Stepping from none gives 65536 in int arithmetic, which is above the last portrait
            // and so becomes 0, just as 732 does.
            p.portrait = static_cast<std::uint16_t>(n > LAST_PORTRAIT ? 0 : n);
            return true;
        }
        case STATS_BATS: {
            const int bats = ((p.hands_speed >> 1) & 3) + 1;
            // Goes round the three values 0, 1 and 2. The mask clears bits 1 and 2 alone, so the
            // flag, the throwing hand and the upper bits survive.
            p.hands_speed = static_cast<u8>((p.hands_speed & ~0x06) | ((bats > 2 ? 0 : bats) << 1));
            return true;
        }
        case STATS_THROWS: p.hands_speed ^= 0x08; return true;
        case STATS_FLAG: p.hands_speed ^= 0x01; return true;
        case STATS_POSITION:
            // Position 0 is the pitcher, for whom load_player opens the pitching view. He cannot
            // be clicked into a batter's position, nor a batter into a pitcher: the others go
            // round 1..9.
            if (p.position != 0) p.position = static_cast<u8>(p.position >= 9 ? 1 : p.position + 1);
            return true;
        case STATS_SECOND_POSITION:
            // A second position of 0 stays 0; the others go round 1..15.
            if (p.second_position != 0) p.second_position = static_cast<u8>(p.second_position >= 15 ? 1 : p.second_position + 1);
            return true;
        default: return false;
    }
}

int header_value(const PlayerRecord& p, int e) {
    switch (e) {
        case STATS_YEAR: return p.season_year.get();
        case STATS_AGE: return p.age;
        case STATS_NUMBER: return p.experience;
        case STATS_PORTRAIT_NUMBER: return p.portrait.get();
        default: return 0;
    }
}

// Steps a grade cell or the fourth pitch's kind; true when the row changed.
bool click_row(StatsEditor& s, const StatRow& row, int column) {
    PlayerRecord& p = s.work;
    if (row.kind == Kind::grade && column == 1) {
        const int v = word(p, row.offset) + 1;
        // Steps the grade and goes from 12 back to 1, so a click never leaves it at 0.
        set_word(p, row.offset, v > 12 ? 1 : v);
        return true;
    }
    if (row.kind == Kind::low_grade && column == 1) {
        const int v = (byte_at(p, row.offset) & 15) + 1;
        set_byte(p, row.offset, (byte_at(p, row.offset) & 0xF0) | (v > 12 ? 1 : v));
        return true;
    }
    if (row.kind == Kind::fourth_pitch && column == 0) {
        const int v = (byte_at(p, 227) & 15) + 1;
        // After kind 11 comes 4, the first of the named second pitches. The high nibble of the
        // byte is kept.
        set_byte(p, 227, (byte_at(p, 227) & 0xF0) | (v > 11 ? 4 : v));
        return true;
    }
    return false;
}

bool load_player(ProgramState& state, int pool, int slot);
int ask_recalculate(ProgramState& state);

int done(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    StatsEditor& s = editor_of(state);
    // Typed input is in the record already, so typing can end before the check without another
    // store.
    stop_typing(s);
    draw_element_pressed(r.kit, STATS_DONE);
    r.kit.screen().present_screen();
    // Nothing is written until the record passes the check. On a failure the button is drawn
    // released again and the user stays on the screen with his edits intact.
    if (!s.team || !check_player_stats(state, s.work)) {
        draw_element(r.kit, STATS_DONE);
        r.kit.screen().present_screen();
        return RESULT_STAY;
    }
    // Must come before the write, which copies the record into the team. It changes work itself,
    // so the recalculated ratings replace typed ones.
    if (s.recalculate) derive_player_ratings(state.rng, s.work);
    write_player_back(state, *s.team, s.slot, s.work);
    // Follows the write because it reads the last name from the team's blocks, and comes before
    // the save so that the file gets the blanked names.
    erase_empty_extra_players(*s.team);
    save_team(state, *s.team);
    reload_user_team(state);
    // Another player of the same team, or the end.
    int pool = s.pool, slot = s.slot;
    // The choice goes into local variables, so leaving the chooser does not change which player
    // the editor holds. A result other than RESULT_STAY ends the screen; by then the edited player
    // has been saved.
    const int result = pick_player(state, pool, slot);
    if (result != RESULT_STAY) return result;
    if (!load_player(state, pool, slot)) return RESULT_STAY;
    // Asked anew for each player, since the answer applies to the record just loaded.
    const int answer = ask_recalculate(state);
    if (answer != RESULT_STAY) return answer;
    redraw(state);
    return RESULT_STAY;
}

constexpr ScreenKeys kKeys{.help_topic = PLAYER_STATS_SCREEN, .redraw = redraw};

int handle_stats_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    StatsEditor& s = editor_of(state);
    const int count = static_cast<int>(rows_of(s.view).size());
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        // A press away from the menu titles is offered to the scroll bar first. The bar's answer
        // of 13 turns it into an ordinary click, handled below like the Enter key.
        if (handle_scroll_bar_mouse(r.kit, s.first, s.percent, BAR_X, BAR_TOP, BAR_BOTTOM, count, STATS_ROWS) != 13)
            return RESULT_STAY;
        event = 13;
    }
    if (event == 13) {
        const int e = r.runner().current_element;
        if (is_scroll_command(e)) {
            stop_typing(s);
            int row = NO_ELEMENT;
            scroll_list(r.kit, s.first, s.percent, e, count, STATS_CELLS, STATS_ROWS, BAR_TOP, BAR_BOTTOM, BAR_X, row, 0);
            draw_rows(state);
            r.kit.screen().present_screen();
            return RESULT_STAY;
        }
        if (e == STATS_DONE) return done(state);
        // A click on something else ends typing first, so the branches below start with no active
        // element.
        stop_typing(s);
        if (e == STATS_VIEW_A) {
            s.view = s.view != View::batting ? View::batting : View::pitching;
            s.first = s.percent = 0;
        } else if (e == STATS_VIEW_B) {
            s.view = s.view == View::fielding ? View::pitching : View::fielding;
            s.first = s.percent = 0;
        } else if (e == STATS_RESTORE) {
            // Puts back every field in all three views, not just the one on the screen, and leaves
            // the view and scroll position alone.
            s.work = s.loaded;
        } else if (is_typed_header(e)) {
            start_typing(s, e, header_value(s.work, e));
        } else if (!click_header(s, e)) {
            // Reached when the element is not a typed header and click_header did not handle it. A
            // typed cell begins typing; a grade or the fourth pitch's label is stepped; anything
            // else is ignored.
            int column = 0;
            const StatRow* row = row_at(s, e, column);
            if (!row) return RESULT_STAY;
            if (is_typed_cell(*row, column)) start_typing(s, e, cell_value(s.work, *row, column));
            else if (!click_row(s, *row, column)) return RESULT_STAY;
        }
        redraw(state);
        return RESULT_STAY;
    }
    // Character keys go to the active field. Enter has been dealt with above, and Escape falls
    // through to the common screen keys.
    if (event > 0 && event < 256 && event != 27) {
        if (s.active == NO_ELEMENT) return RESULT_STAY;
        const bool names = s.active == STATS_FIRST_NAME || s.active == STATS_LAST_NAME;
        // Names take 8 and 12 characters, which fit the 16-byte buffer with its closing zero.
        // Numbers have their own limits below, and cells take theirs from the digits of their row.
        int limit = s.active == STATS_FIRST_NAME ? 8 : s.active == STATS_LAST_NAME ? 12 : 0;
        if (!names) {
            if (s.active == STATS_YEAR) limit = 4;
            else if (s.active == STATS_AGE || s.active == STATS_NUMBER) limit = 2;
            else if (s.active == STATS_PORTRAIT_NUMBER) limit = 3;
            else {
                int column = 0;
                const StatRow* row = row_at(s, s.active, column);
                limit = row ? row->digits : 0;
            }
        }
        const int changed = names ? text_entry_key(s.typed, event, limit) : number_entry_key(s.typed, event, limit);
        // A key that changed nothing, such as one over the limit, must not store again or redraw.
        if (!changed) return RESULT_STAY;
        store_typed(state, s, s.active);
        draw_header(state);
        draw_rows(state);
        r.kit.screen().present_screen();
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kKeys);
}

bool load_player(ProgramState& state, int pool, int slot) {
    StatsEditor& s = editor_of(state);
    if (!state.universe || pool < 0 || pool >= TEAM_POOL_SIZE || slot < 0 || slot >= TEAM_PLAYERS) return false;
    // Reads into a new record and replaces the editor's team after success, so a failed load
    // leaves the current player untouched.
    auto t = std::make_unique<TeamRecord>();
    if (!read_pool_team(state, state.universe->team_pool[pool].view(), t.get())) return false;
    s.team = std::move(t);
    s.pool = pool;
    s.slot = slot;
    // Editing starts from the historical block, where the raw counts are; the other blocks are
    // brought into line by write_player_back.
    s.work = s.team->block[BLOCK_HISTORICAL].player[slot];
    s.loaded = s.work;
    s.view = s.work.position == 0 ? View::pitching : View::batting;
    s.first = s.percent = 0;
    stop_typing(s);
    return true;
}

// The recalculation question (never in a general-manager challenge): 0x4000
// to go on, with the flag set by the answer; a menu command the user left
// the question with ends the work.
int ask_recalculate(ProgramState& state) {
    StatsEditor& s = editor_of(state);
    // Cleared before anything can return, so a yes for the previous player is not carried over,
    // and a challenge leaves it false.
    s.recalculate = false;
    if (state.universe && state.universe->gm_challenge) return RESULT_STAY;
    const int answer = ask_yes_no(state, "DO YOU WANT TO RECALCULATE", "THE PLAYER'S RATINGS BASED", "ON HIS NEW STATISTICS?");
    if (answer == RESULT_DONE) s.recalculate = true;
    else if (answer != RESULT_NO) return answer;
    return RESULT_STAY;
}

const ScreenDescriptor g_descriptor = g_layout.descriptor(enter_stats, stats_text, handle_stats_key);

}  // namespace

const ScreenDescriptor& player_stats_screen() { return g_descriptor; }

int check_player_stats(ProgramState& state, const PlayerRecord& p, StatsMessage* lines) {
    // Hands the message back through lines if the caller gave a pointer, shows it if there is a
    // runner, and returns 0 so that callers can return it directly.
    auto fail = [&](std::string_view a, std::string_view b, std::string_view c) {
        const StatsMessage m{a, b, c};
        if (lines) *lines = m;
        show_message(state, m);
        return 0;
    };
    auto w = [&p](int offset) { return static_cast<long>(word(p, offset)); };
    auto rule = [&](bool failing, std::string_view first, std::string_view second) {
        return failing ? fail(first, second, LINE_END) : 1;
    };
    if (p.last_name.empty()) return fail("", "Players must have last names.", "");
    // The vb:: is needed: the variable has the function's name and would otherwise hide it in its
    // own initialiser. Split 2 is both sides together.
    const long balls_in_play = static_cast<long>(vb::balls_in_play(p, 2));
    // All conditions are worked out first, each true for an impossible record. With 10
    // appearances, 6 wins, 3 losses and 2 saves the appearance rule fails, since 11 decisions and
    // saves exceed 10. Innings of 1802 pass, 1803 does not. A new rule needs the array size
    // raised.
    const std::array<std::tuple<bool, std::string_view, std::string_view>, 19> rules = {{
        {w(74) < w(78) + w(82) + w(86), LINE_A, "NUMBER OF HITS VERSUS LEFTIES."},
        {w(98) > w(70) + w(72), LINE_A, "NUMBER OF GROUND BALLS"},
        {w(100) + w(102) > w(98), LINE_A, "NUMBER OF GROUND BALLS"},
        {w(104) + w(106) > balls_in_play - w(98), LINE_A, "NUMBER OF FLY BALLS"},
        {w(110) > w(108), LINE_A, "NUMBER OF PINCH HITS"},
        {w(112) > w(110), LINE_A, "NUMBER OF PINCH HOMERS"},
        {w(76) < w(80) + w(84) + w(88), LINE_A, "NUMBER OF HITS VERSUS RIGHTIES."},
        {w(70) < w(74) + w(94), LINE_A, "NUMBER OF AT BATS VERSUS LEFTIES."},
        {w(72) < w(76) + w(96), LINE_A, "NUMBER OF AT BATS VERSUS RIGHTIES."},
        {w(62) < w(86) + w(88), LINE_A, "NUMBER OF RUNS BATTED IN."},
        {w(180) < w(184) + w(188) + w(200), LINE_B, "NUMBER OF HITS VERSUS LEFTIES."},
        {w(182) < w(186) + w(190) + w(202), LINE_B, "NUMBER OF HITS VERSUS RIGHTIES."},
        {w(172) < w(200) + w(202), LINE_B, "NUMBER OF EARNED RUNS."},
        {w(176) < w(196) + w(180) + w(192), LINE_C, "NUMBER OF LEFTY BATTERS."},
        {w(178) < w(198) + w(182) + w(194), LINE_C, "NUMBER OF RIGHTY BATTERS."},
        {w(34) > 162, LINE_A, "NUMBER OF GAMES PLAYED."},
        {w(156) < w(164) || w(156) < w(158) + w(160) + w(168), LINE_A, "NUMBER OF APPEARANCES."},
        {w(162) > w(164) || w(162) < w(166), LINE_A, "NUMBER OF COMPLETE GAMES."},
        // The innings' last digit counts outs: 0, 1 or 2.
        {w(170) % 10 > 2, LINE_A, "NUMBER OF INNINGS PITCHED."},
    }};
    // Stops at the first failing rule, so the user sees one message at a time and the order of the
    // table decides which.
    for (const auto& [failing, first, second] : rules)
        if (!rule(failing, first, second)) return 0;
    return 1;
}

void write_player_back(ProgramState& state, TeamRecord& team, int slot, PlayerRecord& edited) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return;
    const bool challenge = state.universe && state.universe->gm_challenge;
    // The typed record replaces the historical one in full, in a challenge too; what the challenge
    // holds back is the new derived ratings below.
    team.block[BLOCK_HISTORICAL].player[slot] = edited;
    if (!challenge) {
        // The ratings the simulation reads follow the new counts: the derived
        // record is made again from them and put in force (the block in
        // force never holds raw counts).
        derive_ratings_from_stats(edited, team.block[BLOCK_DERIVED].player[slot]);
        // A whole-record copy, so the two blocks hold the same player before the names are brought
        // over.
        team.block[BLOCK_IN_FORCE].player[slot] = team.block[BLOCK_DERIVED].player[slot];
    }
    // Has to come after the derived record is made and copied, or those whole-record writes would
    // undo what copy_player puts there.
    for (int b : {BLOCK_CAREER, BLOCK_SIMULATED, BLOCK_IN_FORCE, BLOCK_DERIVED})
        copy_player(edited, team.block[b].player[slot]);
}

void erase_empty_extra_players(TeamRecord& team) {
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        // Looks at the historical block alone, but the name is cleared in every block so that they
        // agree. An "EMPTY" player whose slot is not on the reserve list keeps his name.
        if (!same_name(team.block[BLOCK_HISTORICAL].player[s].last_name.view(), "EMPTY")) continue;
        bool listed = false;
        for (u8 e : team.reserve_list) listed = listed || e == s;
        if (!listed) continue;
        for (PlayerBlock& b : team.block) b.player[s].last_name.c[0] = '\0';
    }
}

int edit_player_stats(ProgramState& state) {
    // Starts from a blank editor, so nothing from an earlier visit shows through. It is reset
    // again at the end, which releases the loaded team.
    state.screens.fresh<StatsEditor>();
    int pool = 255, slot = 0;
    int result = pick_player(state, pool, slot);
    if (result != RESULT_STAY) return result;
    if (!load_player(state, pool, slot)) return RESULT_STAY;
    result = ask_recalculate(state);
    // The screen opens after the question is settled; a menu command chosen during the question is
    // returned without showing the editor.
    if (result == RESULT_STAY) result = run_screen(runner_of(state), PLAYER_STATS_SCREEN);
    state.screens.fresh<StatsEditor>();
    reload_user_team(state);
    return result;
}

}  // namespace vb
