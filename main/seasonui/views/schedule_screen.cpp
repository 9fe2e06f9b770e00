// The league schedule viewer, screen 1: a month calendar of the season and,
// for the selected date, the games of one league eight at a time, with the
// line score of a played game or the predicted starters of one to come. A
// click on a game opens its stored box score or switches whether the user
// plays it.
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "generic/elements.h"
#include "generic/fields.h"
#include "generic/files.h"
#include "generic/font.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/sprites.h"
#include "generic/stats.h"
#include "generic/text.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "main/season/schedule.h"
#include "main/seasonui/views/common.h"
#include "main/seasonui/views/views.h"
#include "main/shell/boxfiles.h"
#include "main/shell/screen_keys.h"
#include "platform/screen.h"

namespace vb {

namespace {

using views::DataBuilder;

// Six weeks of seven days: a 31-day month that starts in the last column reaches cell 37, so five
// weeks would not do.
constexpr int CELL_COUNT = 42;
constexpr int MONTH_BUTTON = 42;  // 42..49: April .. November
constexpr int MONTH_NAME_FIELD = 50;
constexpr int DATE_FIELD = 51;
constexpr int LEAGUE_NAME_FIELD = 52;
constexpr int OTHER_LEAGUE_BUTTON = 53;
constexpr int MARK_SQUARE = 54;  // 54..61
constexpr int GAME_ROW = 62;     // 62..69
constexpr int ROWS_FIELD = 77;
constexpr int ELEMENT_COUNT = 78;
constexpr int PAGE_ROWS = 8;
constexpr int BAR_X = 585, BAR_TOP = 105, BAR_BOTTOM = 370;
constexpr int STANDING_SET = 1;  // the second standing sprite set
constexpr u8 NOTE_COLOUR = 99;
constexpr int SELECTED_DAY_FILL = 5;  // the pressed face of the selected day

constexpr std::array<const char*, 8> kMonthButtons = {"APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV"};

// The viewer's working state: what it shows and the scroll bar's drag state.
struct ScheduleViewer {
    // The view holds two months: month is the one the calendar shows, while selected_month and the
    // zero-based selected_day name the date whose games are listed. Browsing the calendar changes
    // the first and leaves the listed games alone.
    ScheduleView view;
    int percent = 0;
};
ScheduleViewer& viewer_of(ProgramState& state) { return state.screens.get<ScheduleViewer>(); }
ScheduleView& view_of(ProgramState& state) { return viewer_of(state).view; }

// One element more than the screen uses, for the closing entry, and a data table of one leading
// word followed by six words per element.
struct Layout {
    std::array<ScreenElement, ELEMENT_COUNT + 1> elements{};
    std::array<std::uint16_t, 1 + 6 * ELEMENT_COUNT> data{};
};
// The calendar stands on the left: cells of 34 x 30 pixels from (20, 130),
// the month's name above it, the month buttons in two rows of four below it
// and the selected date under them; the game rows and their scroll bar on
// the right.
constexpr Layout make_layout() {
    Layout l{};
    DataBuilder<1 + 6 * ELEMENT_COUNT> b{};
    // This word takes index 0, so the first element's data starts at index 1.
    b.d[b.at++] = 2;
    auto set = [&l](int e, int type, std::int16_t at) { l.elements[static_cast<std::size_t>(e)] = {static_cast<std::int16_t>(type), at}; };
    // Cell c lies in row c / 7 and column c % 7. Cell 9, for example, is row 1, column 2, with its
    // top at 160 and its left edge at 88.
    for (int c = 0; c < CELL_COUNT; ++c)
        set(c, ELEMENT_FIELD, b.put6(0xFFFF, 130 + 30 * (c / 7), 20 + 34 * (c % 7), 34, 30, SELECTED_DAY_FILL));
    // Button 5, SEP, falls in the second row and second column, at top 352 and left 84.
    for (int m = 0; m < 8; ++m) set(MONTH_BUTTON + m, ELEMENT_BUTTON, b.put6(BUTTON_BAR, 320 + 32 * (m / 4), 26 + 58 * (m % 4), 50, 29, 0));
    set(MONTH_NAME_FIELD, ELEMENT_FIELD, b.put6(0xFFFF, 104, 20, 238, 20, 0xFFFF));
    set(DATE_FIELD, ELEMENT_FIELD, b.put6(0xFFFF, 392, 20, 238, 16, 0xFFFF));
    set(LEAGUE_NAME_FIELD, ELEMENT_FIELD, b.put6(0xFFFF, 30, 20, 400, 30, 0xFFFF));
    set(OTHER_LEAGUE_BUTTON, ELEMENT_BUTTON, b.put6(BUTTON_BAR, 50, 470, 140, 29, 0));
    // Rows are 37 pixels apart, so the last begins at 358. The mark square ends at 288, where the
    // game field begins, and the two leave no gap between them for a click to miss.
    for (int r = 0; r < PAGE_ROWS; ++r) {
        set(MARK_SQUARE + r, ELEMENT_FIELD, b.put6(0xFFFF, 99 + 37 * r, 267, 21, 21, 0xFFFF));
        set(GAME_ROW + r, ELEMENT_FIELD, b.put6(0xFFFF, 99 + 37 * r, 288, 280, 21, 0xFFFF));
    }
    // Fields 70-77 have no rectangle; 77's text callback draws the game rows.
    for (int e = 70; e < ELEMENT_COUNT; ++e) set(e, ELEMENT_FIELD, b.put6(0xFFFF, 0, 0, 0, 0, 0xFFFF));
    // The closing entry is all zero.
    l.elements[ELEMENT_COUNT] = {0, 0};
    l.data = b.d;
    return l;
}
constexpr Layout kLayout = make_layout();
constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

int year(const ProgramState& state) { return state.universe->season_year.get(); }
LeagueRecord& shown_league(ProgramState& state) { return state.universe->league[view_of(state).league & 1]; }

// Built from the selected month and not the shown one, so the date line and the game list stay put
// while the user pages through other months.
std::uint16_t selected_date(ProgramState& state) {
    const ScheduleView& v = view_of(state);
    return season_day_of_date(v.selected_month, v.selected_day, year(state));
}

// The column of the shown month's first day, used throughout to turn a cell number into a day and
// back.
int first_weekday(ProgramState& state) { return first_weekday_of_month(view_of(state).month, year(state)); }

// Only "Music On/Off...F7" stays in the option menu.
void mask_schedule_menu(MenuBar& bar) { mask_opt_for_plain_screen(bar); }

// Draws everything above the background. The game rows come out of the element loop too, through
// the text callback of ROWS_FIELD, so the selected date, league and scroll position must be
// settled before this is called.
void draw_schedule_parts(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    ScheduleView& v = view_of(state);
    draw_bottom_bar(r.kit);
    // The count is refreshed here because the scroll bar below and the later mouse handling both
    // work from the stored value; a change of date or league needs no counting of its own.
    v.game_count = count_games_on_day(shown_league(state), selected_date(state));
    draw_scroll_bar(r.kit, BAR_TOP, BAR_BOTTOM, BAR_X, PAGE_ROWS, v.game_count, v.scroll_top);
    // All elements are drawn in their normal state first; the pressed ones are then drawn over
    // them.
    for (int e = 0; e < ELEMENT_COUNT; ++e) draw_element(r.kit, e);
    // The selected day's cell is pressed only while its month is shown.
    if (v.month == v.selected_month) draw_element_pressed(r.kit, first_weekday(state) + v.selected_day);
    // Month 3 is the first button, so the shown month maps to its button by subtracting 3.
    draw_element_pressed(r.kit, MONTH_BUTTON + v.month - 3);
    draw_menu_bar(r.kit, state);
}

void enter_schedule_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    mask_schedule_menu(r.menus);
    const std::uint16_t today = state.universe->current_day.get();
    // Entered anew: the viewer starts on today's date.
    ScheduleView& v = state.screens.fresh<ScheduleViewer>().view;
    v.month = v.selected_month = month_from_season_day(today, year(state));
    v.selected_day = day_of_month_from_season_day(today, year(state));
    // The calendar has April to November; a later day shows November 1.
    if (v.month > 10) {
        // Both months move together, so the calendar opens on the month that holds the selected
        // day. Day 0 is the first of the month.
        v.month = v.selected_month = 10;
        v.selected_day = 0;
    }
    draw_schedule_parts(state);
}

// Mode 0 draws over what is there, mode 1 first puts back the clean picture and mode 2 first loads
// the picture again. Pass reset_scroll when the list may now hold other games, since an old scroll
// position could lie beyond a shorter list.
void redraw_schedule_screen(ProgramState& state, bool reset_scroll, int mode) {
    ScreenRunner& r = *state.runner;
    mask_menu_items(r.menus, -1);
    mask_schedule_menu(r.menus);
    select_screen_elements(r.kit, LEAGUE_SCHEDULE_SCREEN);
    if (mode == 1) views::restore_clean_picture(state);
    if (mode == 2) load_screen_picture(r, 2);
    // The row offset and the bar's percentage describe the same position and are cleared together.
    if (reset_scroll) {
        view_of(state).scroll_top = 0;
        viewer_of(state).percent = 0;
    }
    draw_schedule_parts(state);
}

std::string team_line(const UniverseRecord& u, u8 code) {
    // NO_TEAM is tested before the code is split, as its low bits are no slot.
    if (code == NO_TEAM) return "";
    const LeagueRecord& l = u.league[team_in_league_b(code) ? 1 : 0];
    // The low five bits are the team's slot in its league. Five bits can hold more than the league
    // has teams, hence the range check before the name is read.
    const int slot = code & 0x1F;
    return slot < LEAGUE_TEAMS ? views::upper(l.team_names[slot].str()) : std::string();
}

void draw_game_time_icon(ProgramState& state, int row, bool night) {
    Kit& kit = state.runner->kit;
    draw_sprite_frame(kit, STANDING_SET, night ? 3 : 2, 99 + 37 * row, 295, kit.screen().back_buffer());
}

void draw_managed_game_marker(ProgramState& state, int row) {
    Kit& kit = state.runner->kit;
    draw_sprite_frame(kit, STANDING_SET, 5, 99 + 37 * row, 267, kit.screen().back_buffer());
}

// The home code alone decides: 253 means the first league is host and 254 the second, as
// draw_game_teams reads them.
bool is_all_star(const ScheduleEntry& e) { return e.home == 253 || e.home == 254; }

// The two lines of a game row stand 10 pixels apart: they are written in the
// main font without a shadow, which is no taller than that, and the column
// heads just above the first line.
TextStyle row_line_style(const ScheduleEntry& e) {
    // Games whose box score is flagged as kept in the special file stand out by their text colour;
    // the same style serves the names, the line score and the starters of the row.
    return TextStyle{0, static_cast<u8>((e.flags & ENTRY_IN_SPECIAL_FILE) ? NOTE_COLOUR : 0), NO_SHADOW, ALIGN_LEFT, 0};
}
constexpr int HEAD_ABOVE_LINE = 11;

// A text cut to the room before the next column of the row.
std::string fitted(Kit& kit, const TextStyle& style, int width, std::string text) {
    // The text was passed by value, so cutting it in place does not touch the caller's string.
    fit_text_to_width(kit.fonts, style, width, text);
    return text;
}

void draw_game_teams(ProgramState& state, int row, const ScheduleEntry& e) {
    Kit& kit = state.runner->kit;
    const UniverseRecord& u = *state.universe;
    // The row's origin lies 13 pixels above its field's top: row 0 starts at 86 and its field at
    // 99. The extra room takes the column heads.
    const int y = 37 * row + 86;
    const TextStyle style = row_line_style(e);
    std::string visitor, home;
    if (is_all_star(e)) {
        const int home_league = e.home == 253 ? 0 : 1;
        home = views::upper(u.league[home_league].name.str());
        // The visitor is the other league, found by flipping the index between 0 and 1.
        visitor = views::upper(u.league[home_league ^ 1].name.str());
    } else {
        visitor = team_line(u, e.visitor);
        home = team_line(u, e.home);
    }
    // Names start at 327 and the next column at 420, which leaves 90 pixels after a gap of 3.
    draw_text(kit, style, y + 12, 327, fitted(kit, style, 420 - 327 - 3, visitor));
    draw_text(kit, style, y + 22, 327, fitted(kit, style, 420 - 327 - 3, home));
}

std::string number(std::uint32_t v) {
    TextBuffer<16> b;
    number_text(v, b);
    return std::string(b.view());
}

void draw_game_result_or_starters(ProgramState& state, int index, const ScheduleEntry& e, int row) {
    Kit& kit = state.runner->kit;
    const int y = 37 * row + 86;
    const TextStyle head{0, 40, 0, ALIGN_LEFT, 0};
    const TextStyle line = row_line_style(e);
    // Bit 0x04 marks a played game, which has a line score to show; the starters are for games
    // still to come.
    if (e.flags & 0x04) {
        draw_text(kit, head, y + 12 - HEAD_ABOVE_LINE, 420, "R  H  E");
        const int xs[3] = {420, 443, 469};
        const u8 visitor[3] = {e.visitor_runs, e.visitor_hits, e.visitor_errors};
        const u8 home[3] = {e.home_runs, e.home_hits, e.home_errors};
        for (int k = 0; k < 3; ++k) {
            draw_text(kit, line, y + 12, xs[k], number(visitor[k]));
            draw_text(kit, line, y + 22, xs[k], number(home[k]));
        }
        return;
    }
    // The two sides of an all-star game are leagues, with no team file or rotation to predict
    // from.
    if (is_all_star(e)) return;
    draw_text(kit, head, y + 12 - HEAD_ABOVE_LINE, 420, "STARTERS");
    draw_text(kit, head, y + 12 - HEAD_ABOVE_LINE, 505, "THROWS");
    const UniverseRecord& u = *state.universe;
    // Visitor first, then home, to match the order of the name lines; side 1 is written 10 pixels
    // lower.
    const u8 codes[2] = {e.visitor, e.home};
    for (int side = 0; side < 2; ++side) {
        const u8 code = codes[side];
        // An open or out-of-range side is skipped, and the other side still gets its line.
        if (code == NO_TEAM || (code & 0x1F) >= LEAGUE_TEAMS) continue;
        const LeagueRecord& l = u.league[team_in_league_b(code) ? 1 : 0];
        // A temporary buffer for the row, read again at every drawing.
        auto team = std::make_unique<TeamRecord>();
        // Cleared before loading, so a byte that the load does not write reads as zero.
        std::memset(team.get(), 0, sizeof *team);
        load_team(state, l.team_stems[code & 0x1F].view(), *team);
        PredictedStarter starter;
        // The index belongs to the shown league's schedule, while the team record was taken from
        // the league its code names. When no starter can be given, the line stays blank.
        if (!predict_starting_pitcher(u, view_of(state).league & 1, index, *team, code, starter)) continue;
        draw_text(kit, line, y + 12 + 10 * side, 420, fitted(kit, line, 530 - 420 - 3, views::upper(starter.name)));
        draw_text(kit, line, y + 12 + 10 * side, 530, starter.hand);
    }
}

// The rows of the selected date from the scroll top, at most eight. The band
// of the rows is restored from the clean picture first, since the texts
// above a row's first line lie outside its field.
void draw_day_games(ProgramState& state, std::uint16_t day) {
    Kit& kit = state.runner->kit;
    // The band runs from 86 to 382 and from 262 to 582: wide enough for the marker squares at 267,
    // and ending just short of the scroll bar at 585.
    fill_element_rect(kit, 86, 262, 37 * PAGE_ROWS, 320, RESTORE_BACKGROUND);
    const LeagueRecord& l = shown_league(state);
    const int first = first_game_of_day(l, day);
    // The band has already been restored, so a day without games leaves an empty list and not the
    // rows of the date shown before.
    if (first < 0) return;
    int index = first + view_of(state).scroll_top;
    // Stops after a full page, at the end of the schedule or at the first entry of another day;
    // the middle test must come before the entry is read.
    for (int row = 0; row < PAGE_ROWS && index < SCHEDULE_SLOTS && l.schedule[index].day.get() == day; ++row, ++index) {
        const ScheduleEntry& e = l.schedule[index];
        if (e.flags & 0x02) draw_managed_game_marker(state, row);
        draw_game_time_icon(state, row, (e.flags & 0x01) != 0);
        draw_game_teams(state, row, e);
        draw_game_result_or_starters(state, index, e, row);
    }
}

// The runner asks for one element's text at a time. Cells outside the month leave text as it came,
// and ROWS_FIELD uses the request to draw the game list itself instead of supplying a text.
void get_schedule_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const ScheduleView& v = view_of(state);
    const int y = year(state);
    if (element < CELL_COUNT) {
        style = TextStyle{1, 17, 0, ALIGN_CENTRE, 0};
        // A one-based day: if the month starts in column 2, cell 2 gives 1 and cell 16 gives 15.
        // Cells 0 and 1 give values below 1 and get no number.
        const int d = element - first_weekday(state) + 1;
        if (d >= 1 && d <= days_in_month(v.month, y)) text = number(static_cast<std::uint32_t>(d));
    } else if (element < MONTH_NAME_FIELD) {
        text = kMonthButtons[static_cast<std::size_t>(element - MONTH_BUTTON)];
    } else if (element == MONTH_NAME_FIELD) {
        style = TextStyle{1, 5, 0, ALIGN_CENTRE, 0};
        text = views::month_name(v.month);
    } else if (element == DATE_FIELD) {
        style = TextStyle{1, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        TextBuffer<32> b;
        date_text(selected_date(state), b);
        text = views::upper(b.view());
    } else if (element == LEAGUE_NAME_FIELD) {
        style = TextStyle{132, 0, NO_SHADOW, ALIGN_LEFT, 0};
        text = views::upper(shown_league(state).name.str());
    } else if (element == OTHER_LEAGUE_BUTTON) {
        text = "OTHER LEAGUE";
    } else if (element == ROWS_FIELD) {
        draw_day_games(state, selected_date(state));
    }
}

// Here row counts from the day's first game, with the scroll position already added; the caller
// checks it against the day's game count.
int open_scheduled_game(ProgramState& state, std::uint16_t day, int row) {
    LeagueRecord& l = shown_league(state);
    const int first = first_game_of_day(l, day);
    if (first < 0 || first + row >= SCHEDULE_SLOTS) return RESULT_STAY;
    ScheduleEntry& e = l.schedule[first + row];
    // A side coded 253 stands for a league, so a click on such a game does nothing, played or not.
    if (e.visitor == 253 || e.home == 253) return RESULT_STAY;
    if (!(e.flags & 0x04)) {
        // A game not yet played has no box score to open. The click flips bit 0x02, which
        // draw_day_games reads to show the marker, and the redraw keeps the scroll position so the
        // row stays under the pointer.
        e.flags ^= 0x02;
        redraw_schedule_screen(state, false, 1);
        return RESULT_STAY;
    }
    const int record = find_box_record(state, e, BOX_SPECIAL);
    if (record < 0) return RESULT_STAY;
    const int result = open_box_score(state, record);
    // This command asks for the very screen that opened the box score, so it is answered here by
    // loading the picture again and staying. Other results go back to the runner through the key
    // handler.
    if (result == LEAGUE_SCHEDULE_COMMAND) {
        redraw_schedule_screen(state, true, 2);
        return RESULT_STAY;
    }
    return result;
}

void redraw_after_help(ProgramState& state) { redraw_schedule_screen(state, true, 2); }

constexpr ScreenKeys kKeys{LEAGUE_SCHEDULE_SCREEN, redraw_after_help, 0, true};

// Event 13 acts on the current element at once. Other events pass through the shared key handling
// and then the scroll bar, and go on to the element branches when the scroll bar also answers 13.
int handle_schedule_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    Screen& screen = r.kit.screen();
    ScheduleViewer& viewer = viewer_of(state);
    ScheduleView& v = viewer.view;
    if (event != 13) {
        const KeyStep step = screen_key_shell(state, event, kKeys);
        if (step.done) return step.code;
        // A held button off the menu bar: a hit on the scroll bar leaves its
        // command in the current element.
        if (handle_scroll_bar_mouse(r.kit, v.scroll_top, viewer.percent, BAR_X, BAR_TOP, BAR_BOTTOM, v.game_count,
                                    PAGE_ROWS) != 13)
            return RESULT_STAY;
    }
    const int e = r.runner().current_element;
    const int y = year(state);
    if (e >= 0 && e < CELL_COUNT) {
        // Zero-based, like selected_day, and unlike the one-based number printed in the cell.
        const int d = e - first_weekday(state);
        if (d < 0 || d >= days_in_month(v.month, y)) return RESULT_STAY;
        // Clicking the selected day again changes nothing; without this test it would throw the
        // list back to the top. The month is compared too, as the same day number in another month
        // is a new date.
        if (v.month == v.selected_month && d == v.selected_day) return RESULT_STAY;
        v.selected_month = v.month;
        v.selected_day = d;
        // The new date has its own games, so the list starts at its top.
        redraw_schedule_screen(state, true, 0);
        screen.present_screen();
    } else if (e >= MONTH_BUTTON && e < MONTH_NAME_FIELD) {
        // Buttons 42 to 49 become months 3 to 10.
        const int m = e - 39;
        if (m == v.month) return RESULT_STAY;
        v.month = m;
        // The selected date has not changed, so its list keeps its scroll position.
        redraw_schedule_screen(state, false, 0);
        screen.present_screen();
    } else if (e == OTHER_LEAGUE_BUTTON) {
        draw_element_pressed(r.kit, OTHER_LEAGUE_BUTTON);
        // Presented before the redraw so that the pressed button is seen; the redraw then draws it
        // in its normal state.
        screen.present_screen();
        // Flips between the two leagues. The date stays selected, but the list starts at the top
        // because the other league's games differ.
        v.league ^= 1;
        redraw_schedule_screen(state, true, 0);
    } else if (e >= MARK_SQUARE && e < MARK_SQUARE + 2 * PAGE_ROWS) {
        // Mark squares and game rows are two runs of eight, so the remainder gives the same row
        // for both. With scroll_top 2, element 65 gives 11 % 8 = 3 and so the day's game 5,
        // counted from 0.
        const int row = v.scroll_top + (e - MARK_SQUARE) % PAGE_ROWS;
        // Rows below the day's last game are blank and ignore the click.
        if (row < v.game_count) return open_scheduled_game(state, selected_date(state), row);
    } else if (e >= SCROLL_DRAG && e <= SCROLL_ROW_UP) {
        // The list has no highlighted row; scroll_list is given this local, which is dropped
        // afterwards.
        int selected = NO_ELEMENT;
        scroll_list(r.kit, v.scroll_top, viewer.percent, e, v.game_count, GAME_ROW, PAGE_ROWS, BAR_TOP, BAR_BOTTOM,
                    BAR_X, selected, 0);
        redraw_schedule_screen(state, false, 0);
    }
    return RESULT_STAY;
}

const ScreenDescriptor kSchedule{kPictures, kLayout.elements, kLayout.data, enter_schedule_screen,
                                 get_schedule_screen_text, handle_schedule_screen_key};

}  // namespace

const ScreenDescriptor& schedule_screen() { return kSchedule; }
const ScheduleView& schedule_view(ProgramState& state) { return view_of(state); }

// Counts days from April 1 as day 0, with month 3 as April and day_index zero-based. June 10 is
// month 5, index 9: 30 + 31 + 9 = 70. Months before April give 0xFFFF.
std::uint16_t season_day_of_date(int month, int day_index, int year) {
    if (month < 3) return 0xFFFF;
    int day = day_index;
    for (int m = 3; m < month; ++m) day += days_in_month(m, year);
    return static_cast<std::uint16_t>(day);
}

// first_entry_on_or_after may land on a later day's entry or past the end, so the day is checked
// again. The result is -1 when the day has no games.
int first_game_of_day(const LeagueRecord& league, std::uint16_t day) {
    const int i = first_entry_on_or_after(league, day);
    return i < SCHEDULE_SLOTS && league.schedule[i].day.get() == day ? i : -1;
}

// Relies on the entries of one day standing next to each other; the count ends at the first entry
// of another day.
int count_games_on_day(const LeagueRecord& league, std::uint16_t day) {
    int i = first_game_of_day(league, day);
    if (i < 0) return 0;
    int n = 0;
    while (i < SCHEDULE_SLOTS && league.schedule[i].day.get() == day) ++n, ++i;
    return n;
}

// Counts the filled slots, 13 being looked at for era class 1 and 5 otherwise. With an empty slot
// in the middle, the count is smaller than the position of the last filled one.
int count_rotation_starters(const TeamRecord& team) {
    const int slots = team.era_class == 1 ? 13 : 5;
    int n = 0;
    for (int k = 0; k < slots; ++k)
        if (bytes_of(team)[offsetof(TeamRecord, rotation) + k] != NO_TEAM) ++n;
    return n;
}

// Games on the entry's own day are not counted, so both games of a doubleheader get the same
// number here; predict_starting_pitcher adds the difference.
int count_team_games_before(const LeagueRecord& schedule, const ScheduleEntry& entry, u8 code) {
    int n = 0;
    for (int i = 0; i < SCHEDULE_SLOTS; ++i) {
        const ScheduleEntry& e = schedule.schedule[i];
        // The schedule is in day order, so nothing after the first entry on or past the given day
        // can count. Day 0xFFFF ends the used entries.
        if (e.day.get() == 0xFFFF || e.day.get() >= entry.day.get()) break;
        if (e.visitor == code || e.home == code) ++n;
    }
    return n;
}

// Works out whose turn it is by counting the team's earlier games and stepping that far round the
// rotation. The entry and its day come from the league being shown, the count from the schedule
// the team plays in. A false result leaves out untouched.
bool predict_starting_pitcher(const UniverseRecord& u, int league, int entry_index, const TeamRecord& team, u8 code,
                              PredictedStarter& out) {
    const int n = count_rotation_starters(team);
    // An empty rotation must be turned away here, as n is the divisor below.
    if (n == 0 || entry_index < 0 || entry_index >= SCHEDULE_SLOTS) return false;
    const LeagueRecord& shown = u.league[league & 1];
    const ScheduleEntry& entry = shown.schedule[entry_index];
    const bool final_on = u.league[0].postseason[POST_FINAL_OPPONENT] != NO_TEAM;
    // Once the first league's record names a final opponent, games of both leagues' teams are
    // counted in that league's schedule.
    const LeagueRecord& games = final_on ? u.league[0] : u.league[team_in_league_b(code) ? 1 : 0];
    u8 g = static_cast<u8>(count_team_games_before(games, entry, code));
    // With 37 earlier games, next_starter 2 and five starters, g is 39 and picks slot 4. For the
    // second game of a doubleheader it becomes 40 and picks slot 0, the next man round.
    g = static_cast<u8>(g + team.next_starter);
    if (doubleheader_game_number(shown, entry_index) == 2) g = static_cast<u8>(g + 1);
    // Slot g mod n of the rotation; a slot left empty inside the rotation
    // gives no starter rather than a player index of 255.
    const u8 player = bytes_of(team)[offsetof(TeamRecord, rotation) + g % n];
    if (player >= TEAM_PLAYERS) return false;
    out.player = player;
    // Name and hand from the team's first block; the record and the ERA from
    // its simulated season.
    const PlayerRecord& p = team.block[0].player[player];
    const PlayerRecord& season = team.block[1].player[player];
    TextBuffer<40> name;
    name_text(p, name);
    out.name = std::string(name.view());
    TextBuffer<4> hand;
    // Bit 3 of the packed byte is the throwing hand, which the schedule row shows under THROWS.
    bats_throws_text((p.hands_speed >> 3) & 1, hand);
    out.hand = std::string(hand.view());
    TextBuffer<16> wl;
    won_lost_text(season.wins.get(), season.losses.get(), wl);
    out.won_lost = std::string(wl.view());
    TextBuffer<16> era;
    // The average is handed over as a whole number and written with two decimals.
    fixed_point_text(earned_run_average(season, 0), 2, era);
    out.era = std::string(era.view());
    return true;
}

}  // namespace vb
