// Playing the season from the program: the season set-up screen (screen 11,
// the Season menu's "Play League Games"), the watch views the day loop keeps
// live while it plays (30, 31, 32, 80 in the regular season, 33, 36, 37 in
// the post-season) and the championship trophy (screen 25).
//
// The shell runs the set-up screen through run_season_setup; PLAY BALL hands
// the day loop the hooks of season_play_hooks, whose watch hook draws and
// polls the view of the watch state once per call and never waits.
#pragma once

#include <cstdint>
#include <string>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/season/dayloop.h"

namespace vb {

constexpr int SEASON_SETUP_SCREEN = 11;
constexpr int TROPHY_SCREEN = 25;
constexpr int TIME_MACHINE_NOTES_SCREEN = 84;
constexpr int AUTHOR_NOTES_SCREEN = 87;

// ---- screen descriptors (screen numbers in the comments) ----
const ScreenDescriptor& season_setup_screen();             // 11
const ScreenDescriptor& trophy_screen();                   // 25
const ScreenDescriptor& watch_division_standings_screen(); // 30
const ScreenDescriptor& watch_league_screen();             // 31
const ScreenDescriptor& watch_team_screen();               // 32
const ScreenDescriptor& watch_playoffs_screen();           // 33
const ScreenDescriptor& watch_bracket2_screen();           // 36
const ScreenDescriptor& watch_bracket4_screen();           // 37
const ScreenDescriptor& watch_league_standings_screen();   // 80
const ScreenDescriptor& time_machine_notes_screen();       // 84
const ScreenDescriptor& author_notes_screen();             // 87

// ---- entry points ----
// The Season menu's "Play League Games": runs screen 11; its result is the
// day loop's result (or the menu command that left the screen).
int run_season_setup(ProgramState& state);
// The hooks the day loop is played with from the program: the watch views,
// the scoreboard scroll reset, the hand-over of a featured game, the trophy,
// the music stop and the reload of the user's team.
SeasonPlay season_play_hooks(ProgramState& state);
// One step of the watch view of the watch state (the hook's body).
int run_watch_view(ProgramState& state, WatchState& watch, int flags);
// The trophy screen; its result.
int run_trophy_screen(ProgramState& state);
// The two picture notices: 255 (back to the time machine) from screen 84,
// 256 from screen 87, or the menu command that left them.
int show_time_machine_notes(ProgramState& state);
int show_author_notes(ProgramState& state);

// ---- the set-up screen's logic ----
struct SeasonSetupState {
    int shown_month = 3;     // 3 April .. 10 November
    int selected_month = 3;  // month and 0-based day of the play-up-to day
    int selected_day = 0;
    int highlighted = 255;   // the selected day's calendar cell, 255 when not shown
};
SeasonSetupState& season_setup_state(ProgramState& state);

// Days from April 1 to the 0-based day of month (3 April .. 10 November),
// with the month lengths of the season year.
int calendar_day_of_season(int month, int day, int year);
// What entering the screen does to the universe and the screen state:
// skips an empty calendar's first days, keeps the play-up-to day on or after
// today and selects its month and day.
void prepare_season_setup(UniverseRecord& u, SeasonSetupState& s);
// Recomputes the selection, the shown month and the highlighted cell from the
// play-up-to day.
void select_play_up_to_day(const UniverseRecord& u, SeasonSetupState& s);
// The cell of the calendar (0..41) that shows a 0-based day of the shown
// month; 255 when the month shown is not the selection's.
int calendar_cell_of_selection(const UniverseRecord& u, const SeasonSetupState& s);
// Day of the month (1-based) a cell shows, 0 when it is outside the month.
int calendar_cell_day(const UniverseRecord& u, int month, int cell);
// A click on calendar cell c: true when the play-up-to day moved there.
bool choose_calendar_cell(UniverseRecord& u, SeasonSetupState& s, int cell);
// The quick buttons 53..58; true when the play-up-to day changed.
bool press_quick_button(UniverseRecord& u, SeasonSetupState& s, int element);
// The next featured game of either league: its league (0/1) and schedule
// index; false when there is none.
bool next_featured_entry(const UniverseRecord& u, int& league, int& index);
// The line of the next featured game ("NO FEATURED GAMES" when none).
std::string featured_game_text(const UniverseRecord& u);
// The play-up-to day's text, "SEASON IS OVER" past the final's last day.
std::string play_up_to_text(const UniverseRecord& u);
std::string season_kind_text(const UniverseRecord& u);

// ---- watch view logic ----
// The text of a post-season record field: "WON w, LOST l", empty when the
// slot has no team or the series has not started.
std::string series_record_text(const LeagueRecord& league, int slot);
// The watched team of the team view (255 none).
u8& watched_team(ProgramState& state);
// The scoreboard's first row (its scroll position).
int& league_scoreboard_top(ProgramState& state);
// The trophy video of the current visit: plays started, and whether one is open.
int trophy_video_plays(ProgramState& state);
bool trophy_video_open(ProgramState& state);

}  // namespace vb
