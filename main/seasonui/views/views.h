// The season's viewing screens: the standings (screen 0, one league's three
// divisions; screen 78, both leagues as single tables), the league schedule
// viewer (screen 1) and the team calendar (screen 3).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int STANDINGS_SCREEN = 0;
constexpr int SINGLE_TABLE_STANDINGS_SCREEN = 78;
constexpr int LEAGUE_SCHEDULE_SCREEN = 1;
constexpr int TEAM_SCHEDULE_SCREEN = 3;

// Menu codes of the Season menu's items these screens belong to.
constexpr int TEAM_SCHEDULE_COMMAND = 34;
constexpr int LEAGUE_SCHEDULE_COMMAND = 35;
constexpr int STANDINGS_COMMAND = 36;

// ---- standings ----

constexpr int STANDINGS_OTHER_LEAGUE_ELEMENT = 25;

const ScreenDescriptor& standings_screen();               // 0
const ScreenDescriptor& single_table_standings_screen();  // 78

// Runs screen 78 when neither league has a second or third division, else
// screen 0 on the league the flag names (0 the first, 1 the second); the
// league shown last is written back to the flag. The screen's result.
int show_standings(ProgramState& state, u8& shown_league);
// The Season menu's "Standings": always opens on the first league.
int show_standings(ProgramState& state);

// The slot at a place of the standings order that a list row of the screen
// shows (screen 0: rows 0-7 division 1, 8-15 division 3, 16-23 division 2 of
// the shown league; screen 78: rows 0-9 and 10-19 the two leagues' first
// division); -1 for no list row. league receives the league shown.
int standings_row_place(int screen, int row, int shown_league, int& league);
// The league screen 0 shows now (0 or 1).
int standings_shown_league(ProgramState& state);

// ---- box scores opened from the schedules ----

// Opens the stored box score n of the special-game file on the box-score
// screen (view_special_box_score); the screen's result. A viewer set for the
// program state takes the screen's place (an empty one puts it back); a
// switch of the universe puts the screen back too.
using BoxScoreViewer = std::function<int(ProgramState&, int record)>;
void set_box_score_viewer(ProgramState& state, BoxScoreViewer viewer);
int open_box_score(ProgramState& state, int record);

// ---- league schedule viewer ----

const ScreenDescriptor& schedule_screen();  // 1

// Season day of a month (3 = April .. 10 = November) and a 0-based day of
// the month in the season year; days before April 1 are not in the season
// and give 0xFFFF.
std::uint16_t season_day_of_date(int month, int day_index, int year);

// Entries of the league's schedule on the day.
int count_games_on_day(const LeagueRecord& league, std::uint16_t day);
// Index of the first entry of the day, or -1 when the day has none.
int first_game_of_day(const LeagueRecord& league, std::uint16_t day);

// Filled slots of the team's starting rotation (13 slots for an era class
// 1 team, else 5).
int count_rotation_starters(const TeamRecord& team);
// Entries of the schedule in which the team code plays on days before the
// entry's day.
int count_team_games_before(const LeagueRecord& schedule, const ScheduleEntry& entry, u8 team_code);
// The predicted starter of a team for the entry at index of its schedule:
// false (nothing written) for an empty rotation.
struct PredictedStarter {
    std::string name, hand, won_lost, era;
    int player = -1;
};
bool predict_starting_pitcher(const UniverseRecord& universe, int league, int entry_index, const TeamRecord& team,
                              u8 team_code, PredictedStarter& out);

// What screen 1 shows now (tests and traces).
struct ScheduleView {
    int league = 0;
    int month = 3;
    int selected_month = 3;
    int selected_day = 0;  // day index within the selected month
    int game_count = 0;
    int scroll_top = 0;
};
const ScheduleView& schedule_view(ProgramState& state);

// ---- team calendar ----

const ScreenDescriptor& team_schedule_screen();  // 3

// The schedule holding a date for a team: the second league's for a second
// league team before the final's first day, else the first league's.
const LeagueRecord& team_schedule_for(const UniverseRecord& universe, u8 team, std::uint16_t date);
LeagueRecord& team_schedule_for(UniverseRecord& universe, u8 team, std::uint16_t date);

constexpr u8 DAY_PLAYED = 0x01;
constexpr u8 DAY_DOUBLEHEADER = 0x04;
constexpr u8 DAY_NIGHT = 0x08;
constexpr u8 DAY_USER_PLAYS = 0x10;
constexpr u8 DAY_HOME = 0x20;
constexpr u8 DAY_AWAY = 0x40;
constexpr u8 DAY_ALL_STAR = 0x80;

u8 team_day_flags(const UniverseRecord& universe, std::uint16_t date, u8 team);
int find_team_game_on_date(const UniverseRecord& universe, std::uint16_t date, u8 team, int which);
void toggle_team_game_managed(UniverseRecord& universe, std::uint16_t date, u8 team, int which);

// What screen 3 shows now (tests and traces).
struct TeamCalendarView {
    int month = 3;
    u8 team = NO_TEAM;
    int selector = 0;
};
const TeamCalendarView& team_calendar_view(ProgramState& state);

// Reloads the user-team buffer from its team file when the user's team is
// set, the buffer is marked loaded and its stem is a usable one.
void reload_managed_team(ProgramState& state);

}  // namespace vb
