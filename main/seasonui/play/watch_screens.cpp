// The regular-season watch views of background play (screens 30, 31, 32 and
// 80), the poll every watch view shares, and the hooks the day loop is
// played with from the program.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/sound.h"
#include "generic/sprites.h"
#include "generic/stats.h"
#include "generic/text.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "main/handover/handover.h"
#include "main/season/schedule.h"
#include "main/season/standings.h"
#include "main/seasonui/play/internal.h"
#include "main/seasonui/play/play.h"
#include "main/shell/boxfiles.h"
#include "main/shell/choosers.h"
#include "main/shell/mainmenu.h"
#include "main/shell/notbuilt.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "main/stats/yearend.h"
#include "main/stats/boxscore.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

using namespace seasonplay;

namespace seasonplay {

// A watch view has no help topic of its own: help, like the Opt items,
// keeps the play going.
constexpr ScreenKeys kWatchKeys{.help_from = HELP_NONE};
// For views that pass a mouse_elsewhere callback: own_drags is set here and absent from
// kWatchKeys. poll_watch_view picks between the two tables by testing whether the callback is
// filled.
constexpr ScreenKeys kWatchDragKeys{.own_drags = true, .help_from = HELP_NONE};

// Takes one event and turns it into a result code. Event 13 goes to act with the runner's current
// element, and the rest goes through screen_key_shell, whose code is final when step.done is set.
// An event left undone goes to mouse_elsewhere, and a 13 from there runs act too, with
// current_element read again after the callback. That last line calls the callback without testing
// it, so a view that passes none depends on the shell settling the event.
int poll_watch_view(ProgramState& state, const std::function<int(int)>& act, const std::function<int()>& mouse_elsewhere) {
    ScreenRunner& r = *state.runner;
    const int event = poll_screen_event(r);
    if (event == 13) return act(r.runner().current_element);
    // Keys other than Esc and Enter carry no meaning on a watch view and keep
    // the play going (a stray key is not taken for a menu command).
    const KeyStep step = screen_key_shell(state, event, mouse_elsewhere ? kWatchDragKeys : kWatchKeys);
    if (step.done) return step.code;
    return mouse_elsewhere() == 13 ? act(r.runner().current_element) : RESULT_STAY;
}

// Runs one turn of a view: draw if asked, then poll. Zero flags mean the picture on screen still
// stands and nothing is drawn. The drawing comes first so that the poll works on the view the user
// sees. Any result but RESULT_STAY leaves the view, and the screen is then redrawn with flags 255
// before the code goes back to the caller.
int run_watch_step(ProgramState& state, int screen, int flags, const std::function<int()>& poll) {
    ScreenRunner& r = *state.runner;
    if (flags != 0) redraw_current_screen(r, screen, flags);
    const int result = poll();
    if (result != RESULT_STAY) redraw_current_screen(r, screen, 255);
    return result;
}

// The codes 253 and 254 name the leagues themselves and must be tested before the bits are taken
// apart: 253 & 0x1F is 29, which would be read as a team index. For an ordinary code LEAGUE_B_BIT
// picks the league and the low five bits the team within it.
std::string team_name_of_code(const UniverseRecord& u, u8 code) {
    if (code == 253) return u.league[0].name.str();
    if (code == 254) return u.league[1].name.str();
    if (code == NO_TEAM) return "";
    return u.league[(code & LEAGUE_B_BIT) ? 1 : 0].team_names[code & 0x1F].str();
}

// The buffer starts zeroed, and the return copies the text up to its first zero byte into a string
// of its own, so nothing points into buf afterwards.
std::string date_string(std::uint16_t day) {
    std::array<char, 32> buf{};
    date_text(day, buf);
    return buf.data();
}

std::string short_date_string(std::uint16_t day) {
    std::array<char, 32> buf{};
    short_date_text(day, buf);
    return buf.data();
}

// The two switches follow what each view handles itself. The standings views pass player_info as
// false; the team calendar passes select_teams as false because it answers "Select New Team(s)" in
// its own poll. Bits 0x0E and 0x10 are treated alike for all the views here.
void mask_watch_menu(ProgramState& state, bool player_info, bool select_teams) {
    MenuBar& bar = state.runner->menus;
    if (player_info) mask_menu_items(bar, ~0x01);
    mask_menu_items(bar, ~0x0E);
    mask_menu_items(bar, ~0x10);
    if (select_teams) mask_menu_items(bar, ~0x20);
}

// Presents at once, so the pressed look reaches the screen before the caller changes the view, the
// league or the team. Call it before that change, as all the act functions do.
void press_button(ProgramState& state, int element) {
    draw_element_pressed(state.runner->kit, element);
    state.runner->kit.screen().present_screen();
}

// A negative number from find_box_record means there is no record to show. The click is then
// ignored and play goes on, so callers need not look for the record first.
int open_watch_box_score(ProgramState& state, const ScheduleEntry& entry) {
    const int n = find_box_record(state, entry, BOX_SPECIAL);
    if (n < 0) return RESULT_STAY;
    return show_box_score(state, BOX_SPECIAL, n);
}

}  // namespace seasonplay

namespace {

// Marks the team names and the date of games with SCHED_LOGGED set, the flag a game must also have
// before a click opens its box score.
constexpr u8 NOTE_COLOUR = 99;
constexpr int DAY_NIGHT_SET = 1;  // the second standing sprite set
constexpr int DAY_PICTURE = 2;
constexpr int NIGHT_PICTURE = 3;
constexpr int USER_PLAY_PICTURE = 5;

// Target of the WATCH STANDINGS buttons. Undivided leagues go to the view with both leagues in one
// picture, divided ones to the view that shows one league's divisions at a time.
int next_view_standings(const UniverseRecord& u) {
    return leagues_are_undivided(u) ? WATCH_LEAGUE_STANDINGS : WATCH_DIVISIONS;
}

// The view state the screens read while they are drawn.
struct ViewState {
    // Not owned. run_watch_view points it at its caller's WatchState on every call, so it is good
    // only as long as that object lives.
    WatchState* watch = nullptr;
    // A copy of WatchState::league for the drawing callbacks, which get no WatchState. The
    // scoreboard and the division standings refresh it at the start of their turn; the view with
    // both leagues does not need it.
    int league = 0;
};
ViewState& view(ProgramState& state) { return state.screens.get<ViewState>(); }
// The mask keeps the index at 0 or 1, the two entries of the league array, whatever else the
// stored number holds.
int shown_league(ProgramState& state) { return view(state).league & 1; }

// Draws into the back buffer and marks an area 24 high and 30 wide as changed. It presents
// nothing, so the caller's drawing reaches the screen together.
void draw_day_night(Kit& kit, const ScheduleEntry& e, int row, int column) {
    draw_sprite_frame(kit, DAY_NIGHT_SET, (e.flags & SCHED_NIGHT) ? NIGHT_PICTURE : DAY_PICTURE, row, column,
                      kit.screen().back_buffer());
    kit.screen().add_dirty_rect(row, column, 24, 30);
}

void put_text(Kit& kit, int row, int column, const std::string& text, u8 colour = 0, u8 font = 0) {
    draw_text(kit, TextStyle{font, colour, NO_SHADOW, ALIGN_LEFT, 0}, row, column, text);
}

// ======================= league scoreboard (31) ==========================

constexpr int SB_ELEMENTS = 36;
constexpr int SB_ROWS = 11;
constexpr int SB_BAR_X = 300, SB_BAR_TOP = 110, SB_BAR_BOTTOM = 400;
// Element numbers on the scoreboard: 0 is the date, 1 to 11 the rows of the left list, 12 the
// league name, 13 to 15 the buttons, 34 the cleared area of the right list and 35 the field that
// draws both lists. The numbers are also positions in sb_data and the codes act_on_scoreboard
// tests, so the three must change together.
constexpr int SB_WATCH_TEAM = 13, SB_OTHER_LEAGUE = 14, SB_WATCH_STANDINGS = 15, SB_LISTS = 35;

// The scoreboard's scroll position; it outlives the view while the day loop
// plays on, which resets it when another view is shown.
struct Scoreboard {
    // Schedule index of the game in the first left row; row j shows entry top + j.
    int top = 0;
    int percent = 0;
};
Scoreboard& scoreboard(ProgramState& state) { return state.screens.get<Scoreboard>(); }

constexpr std::array<ScreenPicture, 2> kSbPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};
// Word 0 of the data is the picture and each element takes six words after it, so element k starts
// at 1 + 6k: the first button, 13, starts at word 79. The one extra entry stays zero, like the
// closing pair written out in kSbPictures.
constexpr std::array<ScreenElement, SB_ELEMENTS + 1> sb_elements() {
    std::array<ScreenElement, SB_ELEMENTS + 1> e{};
    for (int k = 0; k < SB_ELEMENTS; ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k >= 13 && k <= 15 ? ELEMENT_BUTTON : ELEMENT_FIELD),
                                          static_cast<std::int16_t>(1 + 6 * k)};
    return e;
}
// Fills the words that sb_elements points to, in the order top, left, width, height. Rows are 28
// high at steps of 29, from 93 for the first to 383 for the eleventh, and the buttons stand at 40,
// 240 and 440. draw_scoreboard_lists repeats the row formula for its text, so a change here has to
// be made there as well.
constexpr std::array<std::uint16_t, 1 + 6 * SB_ELEMENTS> sb_data() {
    std::array<std::uint16_t, 1 + 6 * SB_ELEMENTS> d{};
    d[0] = 34;
    put_element(d, 0, RESTORE_BACKGROUND, 60, 30, 260, 20, RESTORE_BACKGROUND);
    for (int j = 0; j < SB_ROWS; ++j) put_element(d, 1 + j, RESTORE_BACKGROUND, 29 * j + 93, 30, 266, 28, RESTORE_BACKGROUND);
    put_element(d, 12, RESTORE_BACKGROUND, 30, 30, 300, 26, RESTORE_BACKGROUND);
    for (int b = 0; b < 3; ++b) put_element(d, 13 + b, BUTTON_BAR, 430, 40 + 200 * b, 180, 28, 0);
    // The plain texts take no room of their own; the last one draws the lists.
    for (int k = 16; k < SB_ELEMENTS; ++k) put_element(d, k, RESTORE_BACKGROUND, 0, 0, 0, 0, RESTORE_BACKGROUND);
    // Field 34 covers the right list, so that a refresh clears it before
    // field 35 draws both lists again.
    put_element(d, 34, RESTORE_BACKGROUND, 110, 365, 270, 300, RESTORE_BACKGROUND);
    return d;
}
constexpr auto kSbElements = sb_elements();
constexpr auto kSbData = sb_data();

const LeagueRecord& sb_league(ProgramState& state) { return state.universe->league[shown_league(state)]; }

// The played entries from the start of the schedule, up to the first one not
// played: the rows the left list can show.
int count_played_games_to_day(const LeagueRecord& l, int today) {
    int n = 0;
    // The bound is tested first, so no slot past the end is read. Day 0xFFFF marks the end of the
    // filled entries. Counting stops at the first gap: played, played, unplayed, played gives 2.
    // The result is the list length for the scroll bar and for scrolling.
    while (n < SCHEDULE_SLOTS && l.schedule[n].day.get() != 0xFFFF && l.schedule[n].day.get() <= today &&
           (l.schedule[n].flags & SCHED_PLAYED))
        ++n;
    return n;
}

void draw_game_lines(Kit& kit, const UniverseRecord& u, const ScheduleEntry& e, int y, int x_pic, int x_names,
                     int x_runs, bool with_date) {
    const bool note = (e.flags & SCHED_LOGGED) != 0;
    const u8 colour = note ? NOTE_COLOUR : 0;
    draw_day_night(kit, e, y, x_pic);
    put_text(kit, y, x_names, team_name_of_code(u, e.visitor), colour);
    put_text(kit, y + 12, x_names, team_name_of_code(u, e.home), colour);
    if (with_date) put_text(kit, y + 6, 30, short_date_string(e.day.get()), colour);
    const int cols[3][2] = {{e.visitor_runs, e.home_runs}, {e.visitor_hits, e.home_hits}, {e.visitor_errors, e.home_errors}};
    for (int c = 0; c < 3; ++c) {
        put_text(kit, y, x_runs + 25 * c, std::to_string(cols[c][0]));
        put_text(kit, y + 12, x_runs + 25 * c, std::to_string(cols[c][1]));
    }
}

// Runs as a side effect of asking for the text of field 35. The left list shows schedule entries
// from the scroll position on and stops at the first one not played; the right list shows up to
// ten of yesterday's games. Neither clears what was there before, so the fields beneath must be
// drawn first.
void draw_scoreboard_lists(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const UniverseRecord& u = *state.universe;
    const LeagueRecord& l = sb_league(state);
    const int today = u.current_day.get();
    for (int j = 0; j < SB_ROWS; ++j) {
        const int i = scoreboard(state).top + j;
        if (i >= SCHEDULE_SLOTS || l.schedule[i].day.get() == 0xFFFF || !(l.schedule[i].flags & SCHED_PLAYED)) break;
        draw_game_lines(kit, u, l.schedule[i], 29 * j + 93, 76, 108, 217, true);
    }
    // Day 0 has no day before it, and today - 1 would be -1, so the right list stays empty.
    if (today == 0) return;
    int k = 0;
    // Starts at the first entry of yesterday or later and leaves when the day changes. If
    // yesterday had no games, the first entry found belongs to another day and the loop ends at
    // once. An unplayed game is skipped and takes no row: k counts drawn games, so the tenth
    // stands at 29 * 9 + 122 = 383.
    for (int i = first_entry_on_or_after(l, today - 1); i < SCHEDULE_SLOTS && k < 10; ++i) {
        const ScheduleEntry& e = l.schedule[i];
        if (e.day.get() != today - 1) break;
        if (!(e.flags & SCHED_PLAYED)) continue;
        draw_game_lines(kit, u, e, 29 * k + 122, 369, 403, 506, false);
        ++k;
    }
}

// The bar is not an element, so drawing the elements does not draw it. The same count, position
// and edges are handed to scroll_list and to the mouse handler; all three must agree for the bar
// to match the list.
void draw_scoreboard_bar(ProgramState& state) {
    const UniverseRecord& u = *state.universe;
    draw_scroll_bar(state.runner->kit, SB_BAR_TOP, SB_BAR_BOTTOM, SB_BAR_X, SB_ROWS,
                    count_played_games_to_day(sb_league(state), u.current_day.get()), scoreboard(state).top);
}

void enter_watch_league_screen(ProgramState& state) {
    Kit& kit = state.runner->kit;
    mask_watch_menu(state, true, true);
    draw_bottom_bar(kit);
    draw_scoreboard_bar(state);
    // Ascending order matters: the row fields and field 34 restore their background first, and
    // field 35 then writes the lists over them. Drawn earlier, the lists would be wiped.
    for (int e = 0; e < SB_ELEMENTS; ++e) draw_element(kit, e);
    draw_menu_bar(kit, state);
}

// Called for each element as it is drawn. The row fields and the empty fields set no text here,
// because their content comes from field 35, which draws the lists directly instead of returning a
// string.
void get_watch_league_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const UniverseRecord& u = *state.universe;
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    if (element == 0) text = date_string(u.current_day.get());
    else if (element == 12) {
        style.font = SPRITE_FONT_BIT | 4;
        text = sb_league(state).name.str();
    } else if (element == SB_WATCH_TEAM) text = "WATCH TEAM";
    else if (element == SB_OTHER_LEAGUE) text = "OTHER LEAGUE";
    else if (element == SB_WATCH_STANDINGS) text = "WATCH STANDINGS";
    else if (element == SB_LISTS) draw_scoreboard_lists(state);
    if (element >= 13 && element <= 15) style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
}

// Key handler of all four descriptors. It hands the event back unchanged, since its meaning
// depends on the WatchState, which only the view's own poll has.
int pass_key(ProgramState&, int event) { return event; }

void redraw_scoreboard_rows(ProgramState& state) {
    Kit& kit = state.runner->kit;
    // Leaves out element 0, the date, which scrolling does not change. The ascending order is
    // needed here too, so that field 35 comes after the fields that clear its area.
    for (int e = 1; e < SB_ELEMENTS; ++e) draw_element(kit, e);
}

// Handles a scroll command, a row or a button. Buttons only change w, and the next call of
// run_watch_view picks up the new view or league. Elements with no action fall through to
// RESULT_STAY.
int act_on_scoreboard(ProgramState& state, WatchState& w, int element) {
    ScreenRunner& r = *state.runner;
    UniverseRecord& u = *state.universe;
    const LeagueRecord& l = sb_league(state);
    const int command = element & 0xFFFF;
    // This view has one scroll bar, so commands meant for a second one are not taken as scrolling.
    if (is_scroll_command(command) && !is_second_scroll_command(command)) {
        int selected = NO_ELEMENT;
        scroll_list(r.kit, scoreboard(state).top, scoreboard(state).percent, command,
                    count_played_games_to_day(l, u.current_day.get()), 1, SB_ROWS, SB_BAR_TOP, SB_BAR_BOTTOM, SB_BAR_X,
                    selected, 0);
        redraw_scoreboard_rows(state);
        return RESULT_STAY;
    }
    if (element >= 1 && element <= SB_ROWS) {
        // Row elements start at 1: with top at 20, a click on element 3 means entry 22. The entry
        // must be both played and logged, otherwise the click does nothing.
        const int i = scoreboard(state).top + element - 1;
        if (i >= SCHEDULE_SLOTS || !(l.schedule[i].flags & SCHED_PLAYED) || !(l.schedule[i].flags & SCHED_LOGGED))
            return RESULT_STAY;
        // The position is copied before the box score opens and put back afterwards, so the list
        // returns to the same rows whatever happens to it in between.
        const Scoreboard kept = scoreboard(state);
        const int result = open_watch_box_score(state, l.schedule[i]);
        // Set wherever another screen has covered the view, here and in the team calendar, so that
        // drawn_view no longer names the view that was on screen.
        w.drawn_view = 255;
        scoreboard(state) = kept;
        // Closing the box score normally must not end the play, so RESULT_DONE becomes
        // RESULT_STAY. Other codes pass through to the caller.
        return result == RESULT_DONE ? RESULT_STAY : result;
    }
    if (element == SB_WATCH_TEAM) {
        press_button(state, element);
        w.view = WATCH_TEAM;
    } else if (element == SB_OTHER_LEAGUE) {
        press_button(state, element);
        w.league ^= 1;
        // The scroll position is an index into one league's schedule and means nothing in the
        // other's, so the list starts again at the top.
        scoreboard(state) = Scoreboard{};
    } else if (element == SB_WATCH_STANDINGS) {
        press_button(state, element);
        w.view = next_view_standings(u);
    }
    return RESULT_STAY;
}

int run_watch_league_screen(ProgramState& state, WatchState& w, int flags) {
    // Must come before run_watch_step, which may draw at once: the drawing and the game count both
    // read the league from the view state.
    view(state).league = w.league;
    const int result = run_watch_step(state, WATCH_LEAGUE_GAMES, flags, [&] {
        return poll_watch_view(
            state, [&](int e) { return act_on_scoreboard(state, w, e); },
            [&] {
                const UniverseRecord& u = *state.universe;
                // The game count is taken afresh at every call, since the list grows as days are
                // played.
                return handle_scroll_bar_mouse(state.runner->kit, scoreboard(state).top, scoreboard(state).percent, SB_BAR_X,
                                               SB_BAR_TOP, SB_BAR_BOTTOM,
                                               count_played_games_to_day(sb_league(state), u.current_day.get()), SB_ROWS);
            });
    });
    return result;
}

// ===================== standings views (30 and 80) ========================

constexpr int ROW_WORDS = 8;
// Right edges of the nine cells of a standings row. The last one, 630, is also where every row
// ends, because standings_layout makes a row 630 - left wide.
constexpr std::array<std::uint16_t, 9> kColumns = {296, 327, 358, 401, 444, 487, 539, 582, 630};

// Rows (9 cells) then fields; the rows' right-edge table follows the
// elements' words.
template <int ROWS, int FIELDS>
struct StandingsLayout {
    std::array<ScreenElement, ROWS + FIELDS + 1> elements{};
    // One word for the picture, eight per row, six per field and the nine shared edges. For the
    // divisions that is 1 + 192 + 30 + 9 = 232 words, with the edges starting at word 223.
    std::array<std::uint16_t, 1 + ROW_WORDS * ROWS + 6 * FIELDS + 9> data{};
};

// Builds both standings layouts at compile time. Rows become elements 0 to ROWS - 1 and fields
// follow in the order of the table, so the D_ and L_ numbers must match that order. A field is
// given as kind, top, left, width and height.
template <int ROWS, int FIELDS>
constexpr StandingsLayout<ROWS, FIELDS> standings_layout(int picture, const int (&row_top)[ROWS], const int (&row_left)[ROWS],
                                                       int row_height, const int (&fields)[FIELDS][5]) {
    StandingsLayout<ROWS, FIELDS> l{};
    l.data[0] = static_cast<std::uint16_t>(picture);
    const int edges = 1 + ROW_WORDS * ROWS + 6 * FIELDS;
    for (int c = 0; c < 9; ++c) l.data[static_cast<std::size_t>(edges + c)] = kColumns[static_cast<std::size_t>(c)];
    for (int k = 0; k < ROWS; ++k) {
        const int at = 1 + ROW_WORDS * k;
        l.elements[static_cast<std::size_t>(k)] = {ELEMENT_ROW, static_cast<std::int16_t>(at)};
        // The fourth word is a width, not an edge: a row starting at 126 is 504 wide, one starting
        // at 83 is 547, and both end at 630. The last word is the position of the edge table, the
        // same for all rows.
        const std::uint16_t w[8] = {RESTORE_BACKGROUND, static_cast<std::uint16_t>(row_top[k]),
                                    static_cast<std::uint16_t>(row_left[k]), static_cast<std::uint16_t>(630 - row_left[k]),
                                    static_cast<std::uint16_t>(row_height), RESTORE_BACKGROUND, 8,
                                    static_cast<std::uint16_t>(edges)};
        for (int i = 0; i < 8; ++i) l.data[static_cast<std::size_t>(at + i)] = w[i];
    }
    for (int f = 0; f < FIELDS; ++f) {
        // Fields start after the words of all rows: the first division field, the date, at 1 + 8 *
        // 24 = 193.
        const int at = 1 + ROW_WORDS * ROWS + 6 * f;
        l.elements[static_cast<std::size_t>(ROWS + f)] = {static_cast<std::int16_t>(fields[f][0]), static_cast<std::int16_t>(at)};
        const bool button = fields[f][0] == ELEMENT_BUTTON;
        const std::uint16_t w[6] = {static_cast<std::uint16_t>(button ? BUTTON_BAR : RESTORE_BACKGROUND),
                                    static_cast<std::uint16_t>(fields[f][1]), static_cast<std::uint16_t>(fields[f][2]),
                                    static_cast<std::uint16_t>(fields[f][3]), static_cast<std::uint16_t>(fields[f][4]),
                                    static_cast<std::uint16_t>(button ? 0 : RESTORE_BACKGROUND)};
        for (int i = 0; i < 6; ++i) l.data[static_cast<std::size_t>(at + i)] = w[i];
    }
    return l;
}

// Three blocks of eight rows, 13 apart within a block, starting at 95, 215 and 335. The text
// callback relies on the eight when it divides the element number to find the block.
constexpr int D_ROWS = 24;
constexpr int D_DATE = 24, D_WATCH_LEAGUE = 25, D_OTHER_LEAGUE = 26, D_WATCH_TEAM = 27, D_TITLE = 28;
constexpr int kDTop[D_ROWS] = {95,  108, 121, 134, 147, 160, 173, 186, 215, 228, 241, 254,
                               267, 280, 293, 306, 335, 348, 361, 374, 387, 400, 413, 426};
constexpr int kDLeft[D_ROWS] = {126, 126, 126, 126, 126, 126, 126, 126, 124, 124, 124, 124,
                                124, 124, 124, 124, 83,  83,  83,  83,  83,  83,  83,  83};
// The rows, the date, the league switch and the title stand where those of
// the standings screen do, on the same picture; the two watch buttons below.
constexpr int kDFields[5][5] = {{ELEMENT_FIELD, 36, 326, 158, 14},
                                {ELEMENT_BUTTON, 446, 40, 180, 28},
                                {ELEMENT_BUTTON, 30, 490, 140, 29},
                                {ELEMENT_BUTTON, 446, 420, 180, 28},
                                {ELEMENT_FIELD, 30, 20, 300, 30}};
constexpr auto kDivisionLayout = standings_layout<D_ROWS, 5>(1, kDTop, kDLeft, 13, kDFields);

constexpr int L_ROWS = 20;
// Each number is L_ROWS plus the field's position in kLFields. L_FIRST_NAME covers two elements,
// 24 and 25, one for each league's name.
constexpr int L_DATE = 20, L_WATCH_LEAGUE = 21, L_WATCH_TEAM = 22, L_TITLE = 23, L_FIRST_NAME = 24;
constexpr int kLTop[L_ROWS] = {95,  109, 123, 137, 151, 165, 179, 193, 207, 221,
                               251, 265, 279, 293, 307, 321, 335, 349, 363, 377};
constexpr int kLLeft[L_ROWS] = {126, 126, 126, 126, 126, 126, 126, 126, 126, 126,
                                83,  83,  83,  83,  83,  83,  83,  83,  83,  83};
// As on the single-table standings screen, whose picture this is: rows 14
// high, the date, the title and the two league names in its places.
constexpr int kLFields[6][5] = {{ELEMENT_FIELD, 33, 430, 200, 14}, {ELEMENT_BUTTON, 446, 120, 180, 28},
                                {ELEMENT_BUTTON, 446, 340, 180, 28}, {ELEMENT_FIELD, 30, 20, 400, 30},
                                {ELEMENT_FIELD, 78, 126, 166, 16},   {ELEMENT_FIELD, 234, 83, 209, 16}};
constexpr auto kLeagueLayout = standings_layout<L_ROWS, 6>(106, kLTop, kLLeft, 14, kLFields);

constexpr std::array<ScreenPicture, 2> kPicture = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

// Looks up the whole row for each cell asked for, so it shows the standings as they are at that
// moment. The place carries the division in its tens, as the division view's callback builds it.
void row_cell(const UniverseRecord& u, int league, int place, int cell, TextStyle& style, std::string& text) {
    const StandingsRow row = standings_row(u, league, place);
    const StandingsCell& c = row[static_cast<std::size_t>(cell)];
    style = TextStyle{c.font, c.colour, c.shadow, static_cast<u8>(c.alignment == 1 ? ALIGN_RIGHT : ALIGN_LEFT), 0};
    text = c.text;
    // capitalise_words works in place and returns the new length, so the string is cut to it. Cell
    // 4 keeps its text as it came, and empty text is not passed on.
    if (cell != 4 && !text.empty()) text.resize(capitalise_words({text.data(), text.size()}));
}

void capitalised(std::string& text) {
    if (!text.empty()) text.resize(capitalise_words({text.data(), text.size()}));
}
void upper(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Shared by both standings views; elements must be the full number of the view's elements, 29 for
// the divisions and 26 for the two leagues.
void enter_standings_view(ProgramState& state, int elements) {
    Kit& kit = state.runner->kit;
    mask_watch_menu(state, false, true);
    draw_bottom_bar(kit);
    // Sorts before the rows are drawn, because the text callback asks for rows by place. The sort
    // works on the program's own universe record, not on a copy.
    sort_standings(*state.universe);
    for (int e = 0; e < elements; ++e) draw_element(kit, e);
    draw_menu_bar(kit, state);
}

void enter_watch_division_standings_screen(ProgramState& state) { enter_standings_view(state, D_TITLE + 1); }
void enter_watch_league_standings_screen(ProgramState& state) { enter_standings_view(state, L_FIRST_NAME + 2); }

void get_watch_division_standings_text(ProgramState& state, int element, int cell, TextStyle& style, std::string& text) {
    const UniverseRecord& u = *state.universe;
    if (element < D_ROWS) {
        // Top block division 1, middle block division 3, bottom block division 2.
        static constexpr int kBlockDivision[3] = {0, 2, 1};
        // Turns the element into a place of division * 10 + position. Element 9 is in block 1,
        // which shows division index 2, at position 1, so its place is 21; element 17 is in block
        // 2, division index 1, and gives 11.
        row_cell(u, shown_league(state), kBlockDivision[element / 8] * 10 + element % 8, cell, style, text);
        return;
    }
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_RIGHT, 0};
    if (element == D_DATE) text = date_string(u.current_day.get());
    else if (element == D_WATCH_LEAGUE) text = "WATCH LEAGUE";
    else if (element == D_OTHER_LEAGUE) text = "OTHER LEAGUE";
    else if (element == D_WATCH_TEAM) text = "WATCH TEAM";
    if (element >= D_WATCH_LEAGUE && element <= D_WATCH_TEAM) style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    if (element == D_TITLE) {
        style = TextStyle{SPRITE_FONT_BIT | 4, 0, NO_SHADOW, ALIGN_LEFT, 0};
        text = u.league[shown_league(state)].name.str();
        upper(text);
    } else {
        // The button texts are written in capitals but pass through here as well, as does the
        // date; only the title is put in upper case.
        capitalised(text);
    }
}

void get_watch_league_standings_text(ProgramState& state, int element, int cell, TextStyle& style, std::string& text) {
    const UniverseRecord& u = *state.universe;
    if (element < L_ROWS) {
        // The tens of the element are the league and the units the place, so element 13 is the
        // fourth row of the second league. Both leagues are on screen, and the view state's league
        // plays no part.
        row_cell(u, element / 10, element % 10, cell, style, text);
        return;
    }
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_RIGHT, 0};
    if (element == L_DATE) text = date_string(u.current_day.get());
    else if (element == L_WATCH_LEAGUE) text = "WATCH LEAGUE";
    else if (element == L_WATCH_TEAM) text = "WATCH TEAM";
    else if (element >= L_FIRST_NAME) {
        style = TextStyle{3, 5, 0, ALIGN_LEFT, 0};
        text = u.league[element - L_FIRST_NAME].name.str();
    }
    if (element == L_WATCH_LEAGUE || element == L_WATCH_TEAM) style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    if (element == L_TITLE) {
        style = TextStyle{SPRITE_FONT_BIT | 4, 0, NO_SHADOW, ALIGN_LEFT, 0};
        text = u.display_name.str();
        upper(text);
    } else {
        capitalised(text);
    }
}

int run_watch_division_standings_screen(ProgramState& state, WatchState& w, int flags) {
    // Picks up the league that the OTHER LEAGUE button flipped in an earlier turn; the drawing
    // callbacks do not see w.
    view(state).league = w.league;
    return run_watch_step(state, WATCH_DIVISIONS, flags, [&] {
        return poll_watch_view(state, [&](int e) {
            if (e == D_WATCH_LEAGUE) {
                press_button(state, e);
                w.view = WATCH_LEAGUE_GAMES;
            } else if (e == D_OTHER_LEAGUE) {
                press_button(state, e);
                w.league ^= 1;
            } else if (e == D_WATCH_TEAM) {
                press_button(state, e);
                w.view = WATCH_TEAM;
            }
            return RESULT_STAY;
        });
    });
}

// Unlike the division view it has no league button and stores no league, since its rows cover
// both.
int run_watch_league_standings_screen(ProgramState& state, WatchState& w, int flags) {
    return run_watch_step(state, WATCH_LEAGUE_STANDINGS, flags, [&] {
        return poll_watch_view(state, [&](int e) {
            if (e == L_WATCH_LEAGUE) {
                press_button(state, e);
                w.view = WATCH_LEAGUE_GAMES;
            } else if (e == L_WATCH_TEAM) {
                press_button(state, e);
                w.view = WATCH_TEAM;
            }
            return RESULT_STAY;
        });
    });
}

// ========================= team calendar (32) =============================

constexpr int TC_CELLS = 42;
// Elements 0 to 41 are the day cells, six weeks of seven, and 42 to 49 the month names. These
// numbers must match the positions filled in tc_data.
constexpr int TC_NAME = 50, TC_WATCH_LEAGUE = 51, TC_OTHER_TEAM = 52, TC_WATCH_STANDINGS = 53, TC_MONTH = 54;
constexpr int TC_ELEMENTS = 55;
constexpr int TC_TOP = 120, TC_LEFT = 40, TC_CELL_W = 80, TC_CELL_H = 46;

constexpr std::array<ScreenElement, TC_ELEMENTS + 1> tc_elements() {
    std::array<ScreenElement, TC_ELEMENTS + 1> e{};
    for (int k = 0; k < TC_ELEMENTS; ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k >= 51 && k <= 53 ? ELEMENT_BUTTON : ELEMENT_FIELD),
                                          static_cast<std::int16_t>(1 + 6 * k)};
    return e;
}
// Cell c stands in week c / 7 and column c % 7: cell 17 has its top at 120 + 46 * 2 = 212 and its
// left edge at 40 + 80 * 3 = 280. Cells are two pixels smaller than their step, which leaves a gap
// between them. The last week ends at 394, above the buttons at 408.
constexpr std::array<std::uint16_t, 1 + 6 * TC_ELEMENTS> tc_data() {
    std::array<std::uint16_t, 1 + 6 * TC_ELEMENTS> d{};
    d[0] = 35;
    for (int c = 0; c < TC_CELLS; ++c)
        put_element(d, c, RESTORE_BACKGROUND, TC_TOP + TC_CELL_H * (c / 7), TC_LEFT + TC_CELL_W * (c % 7), TC_CELL_W - 2,
                    TC_CELL_H - 2, RESTORE_BACKGROUND);
    for (int m = 0; m < 8; ++m) put_element(d, 42 + m, RESTORE_BACKGROUND, 90, 40 + 70 * m, 66, 20, RESTORE_BACKGROUND);
    put_element(d, TC_NAME, RESTORE_BACKGROUND, 30, 30, 400, 26, RESTORE_BACKGROUND);
    for (int b = 0; b < 3; ++b) put_element(d, TC_WATCH_LEAGUE + b, BUTTON_BAR, 408 + 0 * b, 40 + 200 * b, 180, 28, 0);
    put_element(d, TC_MONTH, RESTORE_BACKGROUND, 60, 30, 300, 24, RESTORE_BACKGROUND);
    return d;
}
constexpr auto kTcElements = tc_elements();
constexpr auto kTcData = tc_data();

// The watched team of the team view, kept from one day's view to the next.
struct TeamView {
    // NO_TEAM until one is chosen. run_watch_team_screen asks for a team and does not start the
    // view's turn while this is unset.
    u8 team = NO_TEAM;
};
TeamView& team_view(ProgramState& state) { return state.screens.get<TeamView>(); }

int tc_month(const UniverseRecord& u) {
    // Days in a later month go on showing the calendar of month 10.
    return std::min(month_from_season_day(u.current_day.get(), u.season_year.get()), 10);
}

// The schedule that holds a date for a team: the second league's for a
// second-league team before the final's first day, else the first league's.
const LeagueRecord& schedule_for(const UniverseRecord& u, u8 team, int date) {
    // The codes 253 and 254 are ruled out explicitly, so their games are looked up in the first
    // league's schedule whatever LEAGUE_B_BIT says of them.
    return ((team & LEAGUE_B_BIT) && team != 253 && team != 254 && date < u.final_day.get()) ? u.league[1] : u.league[0];
}

// The team's games on a date in schedule order (at most two).
int team_games_on(const UniverseRecord& u, u8 team, int date, std::array<int, 2>& out) {
    const LeagueRecord& l = schedule_for(u, team, date);
    int n = 0;
    for (int i = first_entry_on_or_after(l, date); i < SCHEDULE_SLOTS && n < 2; ++i) {
        const ScheduleEntry& e = l.schedule[i];
        if (e.day.get() != date) break;
        if (e.visitor == team || e.home == team) out[static_cast<std::size_t>(n++)] = i;
    }
    return n;
}

// Maps a calendar cell to a season day, or -1 for a cell outside the month. If the month begins on
// weekday 3, cells 0 to 2 give -1, cell 3 is its first day and cell 12 its tenth; with 31 days,
// cell 34 is again outside.
int cell_date(const UniverseRecord& u, int cell) {
    const int month = tc_month(u);
    const int in_month = cell - first_weekday_of_month(month, u.season_year.get());
    if (in_month < 0 || in_month >= days_in_month(month, u.season_year.get())) return -1;
    return calendar_day_of_season(month, in_month, u.season_year.get());
}

// Writes the opponent, with "@" in front for an away game, and for a played game the result with
// the watched team's runs first: a 5 to 3 away win ends in "W5-3". An opponent coded 253 or 254
// has no abbreviation to look up and is named "ALL-STAR".
void draw_team_game(Kit& kit, const UniverseRecord& u, const ScheduleEntry& e, u8 team, int row, int column) {
    const bool home = e.home == team;
    const u8 other = home ? e.visitor : e.home;
    std::string line = (home ? "" : "@") + std::string(other == 253 || other == 254
                                                           ? "ALL-STAR"
                                                           : u.league[(other & LEAGUE_B_BIT) ? 1 : 0].team_abbreviations[other & 0x1F].str());
    if (e.flags & SCHED_PLAYED) {
        const int mine = home ? e.home_runs : e.visitor_runs, theirs = home ? e.visitor_runs : e.home_runs;
        line += " " + std::string(mine > theirs ? "W" : "L") + std::to_string(mine) + "-" + std::to_string(theirs);
    }
    put_text(kit, row, column + 4, line);
    if (e.flags & SCHED_USER_GAME) {
        // The mark for a game the user plays, 18 wide and starting 60 into the cell, so it ends at
        // 78, the cell's own width.
        draw_sprite_frame(kit, DAY_NIGHT_SET, USER_PLAY_PICTURE, row, column + TC_CELL_W - 20, kit.screen().back_buffer());
        kit.screen().add_dirty_rect(row, column + TC_CELL_W - 20, 10, 18);
    }
}

void draw_team_cell(ProgramState& state, int cell) {
    Kit& kit = state.runner->kit;
    const UniverseRecord& u = *state.universe;
    // Must come first: it restores the background and writes the day number, and the games are
    // drawn over it. It also wipes an old user-game mark when a cell is redrawn after a click.
    // Cells outside the month get this step alone.
    draw_element(kit, cell);
    const int date = cell_date(u, cell);
    const u8 team = team_view(state).team;
    if (date < 0 || team == NO_TEAM) return;
    std::array<int, 2> games{};
    const int n = team_games_on(u, team, date, games);
    const LeagueRecord& l = schedule_for(u, team, date);
    const int top = TC_TOP + TC_CELL_H * (cell / 7), left = TC_LEFT + TC_CELL_W * (cell % 7);
    if (n == 1) {
        draw_day_night(kit, l.schedule[games[0]], top + 2, left + TC_CELL_W - 32);
        draw_team_game(kit, u, l.schedule[games[0]], team, top + 30, left);
    } else if (n == 2) {
        // The second game of the doubleheader in the upper half, the first in
        // the lower half.
        draw_team_game(kit, u, l.schedule[games[1]], team, top + 4, left);
        draw_team_game(kit, u, l.schedule[games[0]], team, top + 26, left);
    }
}

void enter_watch_team_screen(ProgramState& state) {
    Kit& kit = state.runner->kit;
    mask_watch_menu(state, true, false);
    draw_bottom_bar(kit);
    // Draws the fields after the cells by their element alone; the day cells go through
    // draw_team_cell, since drawing the bare element would show the day number without the games.
    for (int e = TC_CELLS; e < TC_ELEMENTS; ++e) draw_element(kit, e);
    for (int c = 0; c < TC_CELLS; ++c) draw_team_cell(state, c);
    draw_menu_bar(kit, state);
}

void get_watch_team_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const UniverseRecord& u = *state.universe;
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    if (element < TC_CELLS) {
        // A cell outside the month has date -1 and gets no number. The day of the month counts
        // from zero, hence the + 1 in the text.
        const int date = cell_date(u, element);
        std::array<int, 2> games{};
        // A doubleheader's cell shows no day number.
        if (date >= 0 && (team_view(state).team == NO_TEAM || team_games_on(u, team_view(state).team, date, games) < 2))
            text = std::to_string(day_of_month_from_season_day(static_cast<std::uint16_t>(date), u.season_year.get()) + 1);
    } else if (element < TC_NAME) {
        static constexpr std::array<std::string_view, 8> kMonths = {"APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV"};
        style.align = ALIGN_CENTRE;
        text = kMonths[static_cast<std::size_t>(element - TC_CELLS)];
    } else if (element == TC_NAME) {
        style.font = SPRITE_FONT_BIT | 4;
        text = team_name_of_code(u, team_view(state).team);
    } else if (element == TC_WATCH_LEAGUE) text = "WATCH LEAGUE";
    else if (element == TC_OTHER_TEAM) text = "OTHER TEAM";
    else if (element == TC_WATCH_STANDINGS) text = "WATCH STANDINGS";
    else if (element == TC_MONTH) {
        style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
        std::array<char, 16> buf{};
        hand_or_month_text(tc_month(u), buf);
        text = buf.data();
    }
    if (element >= TC_WATCH_LEAGUE && element <= TC_WATCH_STANDINGS) style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    upper(text);
}

// The flag-players screen with "CHOOSE A TEAM": 256 with the team chosen.
int choose_watched_team(ProgramState& state) {
    std::array<u8, 60> list{};
    // Filled with NO_TEAM beforehand, so that the first entry tells whether a team was picked.
    // Without a pick, or when the screen ends with another code, the team watched so far stays.
    list.fill(NO_TEAM);
    const int result = flag_team_players(state, 1, list, "CHOOSE A TEAM");
    if (result == RESULT_DONE && list[0] != NO_TEAM) team_view(state).team = list[0];
    return result;
}

// A click on a day opens the box score of a past logged game or switches whether the user plays a
// coming one. The buttons change the view or the team. A cell without games does nothing.
int act_on_team_view(ProgramState& state, WatchState& w, int element) {
    ScreenRunner& r = *state.runner;
    UniverseRecord& u = *state.universe;
    const u8 team = team_view(state).team;
    if (element >= 0 && element < TC_CELLS) {
        const int date = cell_date(u, element);
        std::array<int, 2> games{};
        const int n = date < 0 ? 0 : team_games_on(u, team, date, games);
        if (n == 0) return RESULT_STAY;
        // The half clicked chooses the game drawn in that half: the upper half
        // of a doubleheader holds its second game.
        const int top = TC_TOP + TC_CELL_H * (element / 7);
        // The cell is split 23 pixels below its top: for cell 9, whose top is 166, a pointer at
        // 188 is in the upper half and one at 189 in the lower. With a single game the half makes
        // no difference and index 0 is taken.
        const bool upper_half = pointer_hit_y(r.kit.screen()) < top + TC_CELL_H / 2;
        const int index = games[static_cast<std::size_t>(n == 2 && upper_half ? 1 : 0)];
        // schedule_for returns a const reference, but the universe behind it is not const here, so
        // the cast allows the flag to be changed in the real schedule. A copy would lose the
        // user's choice.
        LeagueRecord& l = const_cast<LeagueRecord&>(schedule_for(u, team, date));
        ScheduleEntry& e = l.schedule[index];
        int result = RESULT_STAY;
        if (date < u.current_day.get() && (e.flags & SCHED_LOGGED)) {
            result = open_watch_box_score(state, e);
            w.drawn_view = 255;
            if (result == RESULT_DONE) result = RESULT_STAY;
        }
        const bool all_star = e.visitor == 253 || e.home == 253 || e.visitor == 254 || e.home == 254;
        if (!all_star && !(e.flags & SCHED_PLAYED)) {
            // Flips the bit, so a second click takes the choice back. Played games and games of
            // the codes 253 and 254 cannot be switched.
            e.flags = static_cast<u8>(e.flags ^ SCHED_USER_GAME);
            draw_team_cell(state, element);
            r.kit.screen().present_screen();
        }
        return result;
    }
    if (element == TC_WATCH_LEAGUE) {
        press_button(state, element);
        w.view = WATCH_LEAGUE_GAMES;
    } else if (element == TC_OTHER_TEAM) {
        press_button(state, element);
        const int result = choose_watched_team(state);
        // Any other end of the chooser goes back to the caller as the result of this turn. On
        // RESULT_DONE the calendar is drawn again at once, because the chooser has taken its place
        // on screen.
        if (result != RESULT_DONE) return result;
        w.drawn_view = 255;
        redraw_current_screen(r, WATCH_TEAM, 2);
    } else if (element == TC_WATCH_STANDINGS) {
        press_button(state, element);
        w.view = next_view_standings(u);
    }
    return RESULT_STAY;
}

// As every watch view, with "Select New Team(s)...F6" of its own.
constexpr ScreenKeys kTeamViewKeys{.help_topic = WATCH_TEAM, .own = OPT_SELECT_TEAM, .help_from = HELP_NONE};

// Polls for itself instead of using poll_watch_view, because an event the shell leaves undone
// means choosing a team here, not a mouse action outside the elements.
int run_watch_team_screen(ProgramState& state, WatchState& w, int flags) {
    if (team_view(state).team == NO_TEAM) {
        const int result = choose_watched_team(state);
        // Tests the team and not the result: without a team there is no calendar to show, so the
        // chooser's code is returned and nothing is drawn.
        if (team_view(state).team == NO_TEAM) return result;
        // The chooser has been on screen, so a redraw is forced even when the caller passed zero
        // flags.
        flags |= 2;
    }
    return run_watch_step(state, WATCH_TEAM, flags, [&] {
        ScreenRunner& r = *state.runner;
        const int event = poll_screen_event(r);
        if (event == 13) return act_on_team_view(state, w, r.runner().current_element);
        const KeyStep step = screen_key_shell(state, event, kTeamViewKeys);
        if (step.done) return step.code;
        // "Select New Team(s)...F6" chooses the watched team.
        const int result = choose_watched_team(state);
        if (result != RESULT_DONE) return result;
        w.drawn_view = 255;
        redraw_current_screen(r, WATCH_TEAM, 2);
        return RESULT_STAY;
    });
}

}  // namespace

// ============================ public ======================================

const ScreenDescriptor& watch_league_screen() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The tables it is built from are constants with the same lifetime.
    static const ScreenDescriptor d{kSbPictures, kSbElements, kSbData, enter_watch_league_screen,
                                    get_watch_league_screen_text, pass_key};
    return d;
}
const ScreenDescriptor& watch_division_standings_screen() {
    static const ScreenDescriptor d{kPicture, kDivisionLayout.elements, kDivisionLayout.data,
                                    enter_watch_division_standings_screen, get_watch_division_standings_text, pass_key};
    return d;
}
const ScreenDescriptor& watch_league_standings_screen() {
    static const ScreenDescriptor d{kPicture, kLeagueLayout.elements, kLeagueLayout.data,
                                    enter_watch_league_standings_screen, get_watch_league_standings_text, pass_key};
    return d;
}
const ScreenDescriptor& watch_team_screen() {
    static const ScreenDescriptor d{kSbPictures, kTcElements, kTcData, enter_watch_team_screen, get_watch_team_text,
                                    pass_key};
    return d;
}

// Gives a reference to the stored team, not a copy: writing to it changes the team the next turn
// shows.
u8& watched_team(ProgramState& state) { return team_view(state).team; }
int& league_scoreboard_top(ProgramState& state) { return scoreboard(state).top; }

int run_postseason_watch_view(ProgramState& state, WatchState& w, int flags);  // bracket_screens.cpp

// Plays one turn of the current view. A button stores another view in w.view and returns, and the
// switch follows it at the next call. Views not named here go to the postseason function.
int run_watch_view(ProgramState& state, WatchState& w, int flags) {
    view(state).watch = &w;
    switch (w.view) {
        case WATCH_LEAGUE_GAMES: return run_watch_league_screen(state, w, flags);
        case WATCH_DIVISIONS: return run_watch_division_standings_screen(state, w, flags);
        case WATCH_LEAGUE_STANDINGS: return run_watch_league_standings_screen(state, w, flags);
        case WATCH_TEAM: return run_watch_team_screen(state, w, flags);
        default: return run_postseason_watch_view(state, w, flags);
    }
}

// Collects the functions the day loop calls back. The scroll reset keeps a reference to state, so
// the returned object must not outlive it; the other lambdas work on the state passed to them.
SeasonPlay season_play_hooks(ProgramState& state) {
    SeasonPlay play;
    play.watch = run_watch_view;
    // The scoreboard's position belongs to the program state the day loop plays.
    play.reset_league_games_scroll = [&state] { state.screens.fresh<Scoreboard>(); };
    play.hand_over = play_scheduled_game;
    play.year_end = run_year_end_work;
    play.trophy = run_trophy_screen;
    play.stop_music = [](ProgramState& s) {
        // A state may have no runner; there is then no sound to stop, and the hook does nothing.
        // The message box hook makes the same test.
        if (s.runner) stop_music(s.runner->sound);
    };
    play.team_unreadable = [](ProgramState& s, const std::array<std::string, 3>& m) {
        if (s.runner) message_box(s.runner->kit, m[0], m[1], m[2], MESSAGE_BOX_WAIT);
    };
    // The user's team was written back with the team cache; the shell reads
    // its buffer again from its team file.
    play.reload_user_team = [](ProgramState& s) {
        // The reload needs the runner, its shell and the system, and is skipped if one of them is
        // absent. The runner is tested first because the shell is reached through it.
        if (s.runner && s.runner->shell && s.system) reload_user_team(s);
    };
    return play;
}

}  // namespace vb
