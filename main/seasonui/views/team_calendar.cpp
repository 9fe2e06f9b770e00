// The team calendar, screen 3: one month of the user's team, a cell a day
// with the day's game (the two teams' abbreviations, the line score once
// played), a day/night or doubleheader picture, home drawn plain and away
// pressed. A click on a day opens the box score of a game of note, switches
// whether the user plays a game to come, and steps through a doubleheader.
#include <array>
#include <string>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/sprites.h"
#include "generic/stats.h"
#include "generic/text.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "main/seasonui/views/common.h"
#include "main/seasonui/views/views.h"
#include "main/shell/boxfiles.h"
#include "main/shell/choosers.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/screen.h"

namespace vb {

namespace {

using views::DataBuilder;

// Six weeks of seven days. That is enough for every month: at most 6 blank cells before the first
// day and 31 days make 37.
constexpr int CELL_COUNT = 42;
// The element numbers run on without a gap: cells, month buttons, then three single elements. The
// text and key handlers sort them by range, so a new element must not break up a group.
constexpr int MONTH_BUTTON = 42;  // 42..49: April .. November
constexpr int TEAM_NAME_FIELD = 50;
constexpr int OTHER_TEAM_BUTTON = 51;
constexpr int MONTH_NAME_FIELD = 52;
constexpr int ELEMENT_COUNT = 53;
constexpr int STANDING_SET = 1;
// Marks the text of a game whose entry has ENTRY_IN_SPECIAL_FILE set, the same flag that makes a
// click look for its box score.
constexpr u8 NOTE_COLOUR = 99;
constexpr u8 AWAY_FILL = 5;  // the pressed face of an away day
// These stand in a schedule entry's visitor and home bytes where a team's code would otherwise be.
constexpr u8 ALL_STAR_FIRST = 253, ALL_STAR_SECOND = 254;

constexpr std::array<const char*, 8> kMonthButtons = {"APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV"};

// The calendar's working state: what it shows is all it keeps.
TeamCalendarView& view_of(ProgramState& state) { return state.screens.get<TeamCalendarView>(); }

struct Layout {
    std::array<ScreenElement, ELEMENT_COUNT + 1> elements{};
    // The picture's number and six words for each of the 53 elements, 319 in all. The builder in
    // make_layout has the same size.
    std::array<std::uint16_t, 1 + 6 * ELEMENT_COUNT> data{};
};
// The team's name on top, the month buttons above the grid, the month's
// name and "OTHER TEAM" under it.
constexpr Layout make_layout() {
    Layout l{};
    DataBuilder<1 + 6 * ELEMENT_COUNT> b{};
    b.d[b.at++] = 4;
    auto set = [&l](int e, int type, std::int16_t at) { l.elements[static_cast<std::size_t>(e)] = {static_cast<std::int16_t>(type), at}; };
    // The cells lie on a grid of 80 by 50 pixels but measure 78 by 48, which leaves two pixels
    // between them. Cell 16 is column 2 of row 2, so it stands at x 241 and y 206.
    for (int c = 0; c < CELL_COUNT; ++c)
        set(c, ELEMENT_FIELD, b.put6(0xFFFF, 106 + 50 * (c / 7), 81 + 80 * (c % 7), 78, 48, AWAY_FILL));
    for (int m = 0; m < 8; ++m) set(MONTH_BUTTON + m, ELEMENT_BUTTON, b.put6(BUTTON_BAR, 70, 86 + 64 * m, 54, 29, 0));
    set(TEAM_NAME_FIELD, ELEMENT_FIELD, b.put6(0xFFFF, 30, 20, 420, 30, 0xFFFF));
    set(OTHER_TEAM_BUTTON, ELEMENT_BUTTON, b.put6(BUTTON_BAR, 414, 490, 140, 29, 0));
    set(MONTH_NAME_FIELD, ELEMENT_FIELD, b.put6(0xFFFF, 414, 81, 300, 24, 0xFFFF));
    l.elements[ELEMENT_COUNT] = {0, 0};
    l.data = b.d;
    return l;
}
constexpr Layout kLayout = make_layout();
constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

int year(const ProgramState& state) { return state.universe->season_year.get(); }
// Also the number of empty cells before the month's first day, which is how cell_date and the cell
// text use it.
int first_weekday(ProgramState& state) { return first_weekday_of_month(view_of(state).month, year(state)); }

// Looks for the first all-star code on either side. An entry that held just the second one would
// not count.
bool is_all_star(const ScheduleEntry& e) { return e.visitor == ALL_STAR_FIRST || e.home == ALL_STAR_FIRST; }

// The cell's date, or 0xFFFF for a cell outside the shown month.
std::uint16_t cell_date(ProgramState& state, int cell) {
    const int month = view_of(state).month;
    // Counts days from 0. With a first weekday of 3, cell 10 gives 7, the eighth of the month;
    // season_day_of_date is given this count from 0, while the number printed in the cell adds 1.
    const int d = cell - first_weekday(state);
    if (d < 0 || d >= days_in_month(month, year(state))) return 0xFFFF;
    return season_day_of_date(month, d, year(state));
}

std::string number(std::uint32_t v) {
    TextBuffer<16> b;
    number_text(v, b);
    return std::string(b.view());
}

std::string abbreviation_of(const UniverseRecord& u, u8 code) {
    // The low five bits are the team's index within its league. They are checked before the
    // abbreviation array is read, and a code that fails the check gives empty text.
    if (code == NO_TEAM || (code & 0x1F) >= LEAGUE_TEAMS) return "";
    return views::upper(u.league[team_in_league_b(code) ? 1 : 0].team_abbreviations[code & 0x1F].str());
}

void draw_calendar_managed_marker(ProgramState& state, int cell) {
    Kit& kit = state.runner->kit;
    const SpriteFrame* f = sprite_frame(kit.sprites, STANDING_SET, 5);
    if (!f) return;
    const int col = cell % 7, row = cell / 7;
    // Set from the cell's lower right corner by the size of the frame, so the frame ends one pixel
    // inside the cell whatever its size. If the frame is not there, nothing is drawn.
    draw_sprite_frame(kit, STANDING_SET, 5, 50 * row + 153 - f->height(), 80 * col + 158 - f->width(),
                      kit.screen().back_buffer());
}

// kind: the picture of the day (2 day game, 3 night game, 4 doubleheader).
void draw_calendar_game_icon(ProgramState& state, int cell, int kind) {
    Kit& kit = state.runner->kit;
    const SpriteFrame* f = sprite_frame(kit.sprites, STANDING_SET, kind);
    if (!f) return;
    const int col = cell % 7, row = cell / 7;
    // The same right side as the managed marker, but starting one pixel below the cell's top. The
    // doubleheader picture is moved one pixel further left and down.
    int x = 80 * col + 158 - f->width();
    int y = 50 * row + 107;
    if (kind == 4) --x, ++y;
    draw_sprite_frame(kit, STANDING_SET, kind, y, x, kit.screen().back_buffer());
}

// Writes runs, hits and errors in three columns, the visitors on the upper line. Both callers
// leave swap false, which keeps the figures beside the abbreviations they draw in that order.
void draw_line_score(ProgramState& state, const ScheduleEntry& e, bool swap, int x, int y, const TextStyle& style) {
    Kit& kit = state.runner->kit;
    const u8 first[3] = {e.visitor_runs, e.visitor_hits, e.visitor_errors};
    const u8 second[3] = {e.home_runs, e.home_hits, e.home_errors};
    const int dx[3] = {28, 44, 59};
    for (int k = 0; k < 3; ++k) {
        draw_text(kit, style, y, x + dx[k], number(swap ? second[k] : first[k]));
        draw_text(kit, style, y + 10, x + dx[k], number(swap ? first[k] : second[k]));
    }
}

// Writes the text of one day over a cell already drawn. An all-star game is looked for in the
// day's first entry; after it the team's own game is drawn too if there is one, with which
// choosing among several.
void draw_schedule_day(ProgramState& state, std::uint16_t date, int cell, u8 team, int which) {
    Kit& kit = state.runner->kit;
    const UniverseRecord& u = *state.universe;
    const LeagueRecord& l = team_schedule_for(u, team, date);
    const int col = cell % 7, row = cell / 7;
    const int x = 80 * col + 84;
    const int y = 50 * row + 132;
    // The game's two lines stand 10 pixels apart: they are written in the
    // main font, which is no taller than that (as the league schedule's rows).
    const TextStyle plain{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    const int first = first_game_of_day(l, date);
    if (first >= 0 && is_all_star(l.schedule[first])) {
        const ScheduleEntry& e = l.schedule[first];
        // The league whose all-star team is at home stands on the second line.
        const bool first_at_home = e.home == ALL_STAR_FIRST;
        draw_text(kit, plain, y, x, views::upper(u.league[first_at_home ? 1 : 0].abbreviation.str()));
        draw_text(kit, plain, y + 10, x, views::upper(u.league[first_at_home ? 0 : 1].abbreviation.str()));
        if (e.flags & 0x04) draw_line_score(state, e, false, x, y, plain);
        else if (first_at_home) draw_calendar_managed_marker(state, cell);
    }
    // The index belongs to l because the search picks its schedule with the same team and date.
    const int index = find_team_game_on_date(u, date, team, which);
    if (index < 0) return;
    const ScheduleEntry& e = l.schedule[index];
    TextStyle style = plain;
    if (e.flags & ENTRY_IN_SPECIAL_FILE) style.colour = NOTE_COLOUR;
    draw_text(kit, style, y, x, abbreviation_of(u, e.visitor));
    draw_text(kit, style, y + 10, x, abbreviation_of(u, e.home));
    // Flag 0x04 is a played game and 0x02 one the user will play. The score takes precedence, so
    // the marker shows on games still to come.
    if (e.flags & 0x04) draw_line_score(state, e, false, x, y, style);
    else if (e.flags & 0x02) draw_calendar_managed_marker(state, cell);
}

void draw_team_calendar_cell(ProgramState& state, int cell, u8 team, int which) {
    Kit& kit = state.runner->kit;
    const std::uint16_t date = cell_date(state, cell);
    // A cell outside the month has no date to look up and is treated like a day without a game:
    // its bare element is drawn and nothing more.
    const u8 flags = date == 0xFFFF ? 0 : team_day_flags(*state.universe, date, team);
    if (flags == 0) {
        draw_element(kit, cell);
        return;
    }
    // The face has to be drawn first, since the picture and the text go on top of it. A day with
    // both home and away flags is shown as home.
    if (flags & DAY_HOME) draw_element(kit, cell);
    else draw_element_pressed(kit, cell);
    // Doubleheader is tested before night, so two games on a day get picture 4 even when one of
    // them is at night.
    draw_calendar_game_icon(state, cell, (flags & DAY_DOUBLEHEADER) ? 4 : (flags & DAY_NIGHT) ? 3 : 2);
    draw_schedule_day(state, date, cell, team, which);
}

void draw_month(ProgramState& state) {
    Kit& kit = state.runner->kit;
    TeamCalendarView& v = view_of(state);
    // A month starts with the first game of each day on show, so the cells are drawn with game 0
    // and the selector has to agree.
    v.selector = 0;
    for (int c = 0; c < CELL_COUNT; ++c) draw_team_calendar_cell(state, c, v.team, 0);
    for (int e = MONTH_BUTTON; e < ELEMENT_COUNT; ++e) draw_element(kit, e);
    // Months count from 0, so April is 3: month 5 gives element 42 + 5 - 3 = 44, the JUN button.
    // This comes after the loop, which has just drawn that button released.
    draw_element_pressed(kit, MONTH_BUTTON + v.month - 3);
}

// Player info, the statistic views and Print Options are disabled;
// "Select New Team(s)" and Music stay.
void mask_calendar_menu(MenuBar& bar) {
    mask_menu_items(bar, -2);
    mask_menu_items(bar, 0xFFF1);
    // 0xFFEF lacks bit 4, whereas bit 5, which the standings screens take out, stays set.
    mask_menu_items(bar, 0xFFEF);
}

void draw_calendar(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    // The team is read again on each full draw, so a newly chosen team shows without the view
    // being reset.
    view_of(state).team = state.system->user_team;
    draw_bottom_bar(r.kit);
    draw_month(state);
    draw_menu_bar(r.kit, state);
}

void enter_team_schedule_screen(ProgramState& state) {
    mask_calendar_menu(state.runner->menus);
    // Entered anew: the calendar starts on today's month.
    TeamCalendarView& v = state.screens.fresh<TeamCalendarView>();
    // Months count from 0 here, January being 0, in step with the button arithmetic and the limit
    // below.
    v.month = month_from_season_day(state.universe->current_day.get(), year(state));
    // The calendar has April to November; a later day shows November.
    if (v.month > 10) v.month = 10;
    draw_calendar(state);
}

// Unlike entering, this keeps the view and with it the month on show; draw_month still sets the
// selector back to 0. Mode 1 restores the clean picture and mode 2 loads picture 4 again.
void redraw_team_schedule_screen(ProgramState& state, int mode) {
    ScreenRunner& r = *state.runner;
    mask_menu_items(r.menus, -1);
    mask_calendar_menu(r.menus);
    select_screen_elements(r.kit, TEAM_SCHEDULE_SCREEN);
    if (mode == 1) views::restore_clean_picture(state);
    if (mode == 2) load_screen_picture(r, 4);
    draw_calendar(state);
}

void get_team_schedule_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const TeamCalendarView& v = view_of(state);
    if (element < CELL_COUNT) {
        style = TextStyle{1, 0, NO_SHADOW, ALIGN_TOP_FLAG, 0};
        const int d = element - first_weekday(state) + 1;
        // Cells before the first or after the last day get no number and keep the text they were
        // given.
        if (d >= 1 && d <= days_in_month(v.month, year(state))) text = number(static_cast<std::uint32_t>(d));
    } else if (element < TEAM_NAME_FIELD) {
        text = kMonthButtons[static_cast<std::size_t>(element - MONTH_BUTTON)];
    } else if (element == TEAM_NAME_FIELD) {
        style = TextStyle{132, 0, NO_SHADOW, ALIGN_LEFT, 0};
        if (state.user_team) text = views::upper(state.user_team->name.str());
    } else if (element == OTHER_TEAM_BUTTON) {
        text = "OTHER TEAM";
    } else if (element == MONTH_NAME_FIELD) {
        style = TextStyle{1, 6, 0, ALIGN_LEFT, 0};
        text = views::month_name(v.month);
    }
}

// Acts on the game the cell is showing, then moves on to the day's other game if there are two.
// Cells outside the month and days without flags are left alone.
int click_day(ProgramState& state, int cell) {
    const std::uint16_t date = cell_date(state, cell);
    if (date == 0xFFFF) return RESULT_STAY;
    UniverseRecord& u = *state.universe;
    TeamCalendarView& v = view_of(state);
    const u8 flags = team_day_flags(u, date, v.team);
    if (flags == 0) return RESULT_STAY;
    int result = RESULT_STAY;
    const int index = find_team_game_on_date(u, date, v.team, v.selector);
    if (index >= 0) {
        const ScheduleEntry& e = team_schedule_for(u, v.team, date).schedule[index];
        if (e.flags & ENTRY_IN_SPECIAL_FILE) {
            const int record = find_box_record(state, e, BOX_SPECIAL);
            // A game with no record found is passed over here, and the rest of the click still
            // takes effect.
            if (record >= 0) {
                const int shown = open_box_score(state, record);
                // RESULT_DONE brings the calendar back from its picture file. Other results are
                // kept and returned after the cell has been drawn.
                if (shown == RESULT_DONE) redraw_team_schedule_screen(state, 2);
                else result = shown;
            }
        }
        if (!(e.flags & 0x04)) toggle_team_game_managed(u, date, v.team, v.selector);
    }
    // The selector flips between 0 and 1 on a doubleheader and returns to 0 on a single game.
    // After a switch on a doubleheader the cell therefore shows the other game, and the changed
    // marker appears when a further click comes back to it.
    v.selector = (flags & DAY_DOUBLEHEADER) ? v.selector ^ 1 : 0;
    draw_team_calendar_cell(state, cell, v.team, v.selector);
    return result;
}

// The way in by menu or key. After a choice the calendar is redrawn in place and its month is
// kept; any result but RESULT_DONE goes up to the caller.
int choose_other_team(ProgramState& state) {
    const int chosen = choose_team(state, "CHOOSE A TEAM");
    if (chosen != RESULT_DONE) return chosen;
    redraw_team_schedule_screen(state, 1);
    return RESULT_STAY;
}

void redraw_after_help(ProgramState& state) { redraw_team_schedule_screen(state, 2); }

// "Select New Team(s)...F6" is the calendar's own.
constexpr ScreenKeys kKeys{TEAM_SCHEDULE_SCREEN, redraw_after_help, OPT_SELECT_TEAM};

int handle_team_schedule_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    if (event != 13) {
        const KeyStep step = screen_key_shell(state, event, kKeys);
        // The option named in kKeys is what the shared handling leaves undone, so a step that is
        // not done means choosing a team.
        return step.done ? step.code : choose_other_team(state);
    }
    TeamCalendarView& v = view_of(state);
    const int e = r.runner().current_element;
    if (e >= MONTH_BUTTON && e < TEAM_NAME_FIELD) {
        // The reverse of the sum in draw_month: 39 is MONTH_BUTTON less April's 3, so element 44
        // gives month 5.
        const int m = e - 39;
        if (m == v.month) return RESULT_STAY;
        v.month = m;
        // Enough for a new month, because the bottom bar and the menu bar do not depend on it.
        draw_month(state);
        r.kit.screen().present_screen();
        return RESULT_STAY;
    }
    if (e == OTHER_TEAM_BUTTON) {
        draw_element_pressed(r.kit, OTHER_TEAM_BUTTON);
        r.kit.screen().present_screen();
        const int chosen = choose_team(state, "CHOOSE A TEAM");
        // The button hands TEAM_SCHEDULE_COMMAND up after a choice, where choose_other_team
        // redraws on the spot and stays.
        return chosen == RESULT_DONE ? TEAM_SCHEDULE_COMMAND : chosen;
    }
    if (e >= 0 && e < CELL_COUNT) return click_day(state, e);
    return RESULT_STAY;
}

const ScreenDescriptor kTeamSchedule{kPictures, kLayout.elements, kLayout.data, enter_team_schedule_screen,
                                     get_team_schedule_screen_text, handle_team_schedule_screen_key};

}  // namespace

const ScreenDescriptor& team_schedule_screen() { return kTeamSchedule; }
const TeamCalendarView& team_calendar_view(ProgramState& state) { return view_of(state); }

// Picks the schedule that holds a team's games on a date. From final_day on it is the first
// league's for both leagues, and NO_TEAM gets that one as well. The result is a reference, so
// changes made through it reach the universe itself.
LeagueRecord& team_schedule_for(UniverseRecord& u, u8 team, std::uint16_t date) {
    // The final is kept in the first league's schedule.
    return team != NO_TEAM && team_in_league_b(team) && date < u.final_day.get() ? u.league[1] : u.league[0];
}
// The cast lets both forms share one rule. The other form just chooses a reference and writes
// nothing, and the result is const again here.
const LeagueRecord& team_schedule_for(const UniverseRecord& u, u8 team, std::uint16_t date) {
    return team_schedule_for(const_cast<UniverseRecord&>(u), team, date);
}

// Sums up a day for one team, all-star games included. An entry that counts sets either DAY_HOME
// or DAY_AWAY, so a result of 0 means there is nothing to show, which is what the drawing and the
// click rely on.
u8 team_day_flags(const UniverseRecord& u, std::uint16_t date, u8 team) {
    const LeagueRecord& l = team_schedule_for(u, team, date);
    int i = first_game_of_day(l, date);
    if (i < 0) return 0;
    const u8 own_all_star = team_in_league_b(team) ? ALL_STAR_SECOND : ALL_STAR_FIRST;
    u8 flags = 0;
    int own_games = 0;
    // A day's games must stand next to each other in the schedule: the scan stops at the first
    // entry with another date.
    for (; i < SCHEDULE_SLOTS && l.schedule[i].day.get() == date; ++i) {
        const ScheduleEntry& e = l.schedule[i];
        const bool all_star = is_all_star(e);
        const bool own = e.visitor == team || e.home == team;
        if (!own && !all_star) continue;
        if (own) ++own_games;
        if (e.flags & 0x04) flags |= DAY_PLAYED;
        if (e.flags & 0x01) flags |= DAY_NIGHT;
        if (e.flags & 0x02) flags |= DAY_USER_PLAYS;
        // In an all-star game without the team itself, home is decided by the all-star side of the
        // team's league.
        const bool home = all_star && !own ? e.home == own_all_star : e.home == team;
        flags |= home ? DAY_HOME : DAY_AWAY;
        if (all_star) flags |= DAY_ALL_STAR;
    }
    // Just the team's own games are counted, so an all-star game beside one of them does not make
    // a doubleheader.
    if (own_games >= 2) flags |= DAY_DOUBLEHEADER;
    return flags;
}

// which counts from 0 over the team's own games. If they stand at entries 40 and 43, which 1 gives
// 43 and which 2 gives -1; a day without games gives -1 too.
int find_team_game_on_date(const UniverseRecord& u, std::uint16_t date, u8 team, int which) {
    const LeagueRecord& l = team_schedule_for(u, team, date);
    int i = first_game_of_day(l, date);
    if (i < 0) return -1;
    int seen = 0;
    for (; i < SCHEDULE_SLOTS && l.schedule[i].day.get() == date; ++i) {
        const ScheduleEntry& e = l.schedule[i];
        if (e.visitor != team && e.home != team) continue;
        if (seen++ == which) return i;
    }
    return -1;
}

void toggle_team_game_managed(UniverseRecord& u, std::uint16_t date, u8 team, int which) {
    const int i = find_team_game_on_date(u, date, team, which);
    if (i < 0) return;
    ScheduleEntry& e = team_schedule_for(u, team, date).schedule[i];
    // A second call undoes the first. A played game keeps its flag, whoever calls.
    if (!(e.flags & 0x04)) e.flags ^= 0x02;
}

void reload_managed_team(ProgramState& state) {
    // Does nothing until the runner, its shell and the system record are all there.
    if (state.runner && state.runner->shell && state.system) reload_user_team(state);
}

}  // namespace vb
