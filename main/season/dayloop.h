// The season day loop: plays every scheduled game of both leagues day by day
// without the field, keeps a watch view up to date, rains games out and moves
// them, hands a game of a human-managed team over, logs remarkable games,
// lets players recover, breaks ties and runs the post-season to a champion.
// The same posting is applied at start-up to a game that the on-field game
// program played and left in game.30.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

constexpr int WATCH_DIVISIONS = 30;
constexpr int WATCH_LEAGUE_STANDINGS = 80;
constexpr int WATCH_LEAGUE_GAMES = 31;
constexpr int WATCH_TEAM = 32;
constexpr int WATCH_POSTSEASON = 33;
constexpr int WATCH_TWO_TEAM_BRACKET = 36;
constexpr int WATCH_FOUR_TEAM_BRACKET = 37;
constexpr int RESULT_ALL_STAR_DUE = 39;

// The watch state kept for the whole stretch and passed down to the engine.
struct WatchState {
    int league = 0;
    int series = 0;
    int view = WATCH_DIVISIONS;
    // The current day when a bracket's series was chosen for the games view
    // (33); the selector keeps that view for the rest of this day only.
    int games_day = -1;
    int drawn_view = 255;  // what select_postseason_view last drew
    int drawn_league = 0;
    int drawn_series = 0;
};

// What the loop calls outside the season code. Every hook may be empty.
struct SeasonPlay {
    // One step of the watch view's screen: redraw as flags say (bit 1 in
    // full, else a refresh), then poll one event; 0x4000 when the user chose
    // nothing, else the screen's result. Empty: the headless form, which
    // never waits: 0x4000 while there are days to play before the play-up-to
    // day, 257 once it is reached (so the stretch ends there).
    std::function<int(ProgramState&, WatchState&, int flags)> watch;
    // Resets the league-games view's two scroll positions.
    std::function<void()> reset_league_games_scroll;
    // Hands a featured game over to the user (pre-game screens and game.30);
    // returns the hand-over result. Empty: the game is simulated.
    std::function<int(ProgramState&, int league, int entry, int kind)> hand_over;
    // The year-end work of a general-manager challenge: awards, records,
    // team histories and the hall-of-fame file, in that order.
    std::function<void(ProgramState&)> year_end;
    // The trophy screen; its result becomes the stretch's result.
    std::function<int(ProgramState&)> trophy;
    std::function<void(ProgramState&)> stop_music;
    // Says that a team file the next day's games need cannot be read (its
    // three message lines); the stretch then stops before that day.
    std::function<void(ProgramState&, const std::array<std::string, 3>& message)> team_unreadable;
    std::function<void(ProgramState&)> reload_user_team;
};

// Plays from the current day up to the play-up-to day (or until the user
// leaves the watch view). 256 after the champion (or the trophy screen's
// result), 39 when the all-star game is due, a hand-over's result, or the
// watch screen's result. A day whose games need a team whose file could not
// be read is not played: the loop says so (team_unreadable) and ends with
// 257; when no day was played in the stretch nothing is written.
//
// The stretch's files (the team cache, the universe, the post-season copies
// and the special games) reach the disk together, as one unit, when it ends.
int play_season_in_background(ProgramState& state, SeasonPlay& play);

int play_league_day(ProgramState& state, SeasonPlay& play, int league, WatchState& watch);
// The league stem of a team that an unplayed game of the current day (either
// league) needs and that the loaded cache could not read; empty when there is
// none.
std::string unreadable_team_of_day(ProgramState& state);
int check_rain_out(ProgramState& state, int league, int entry);
int reschedule_rained_out_game(ProgramState& state, int league, int entry);
void recover_player_conditions(ProgramState& state);
int day_games_all_played(const UniverseRecord& universe);
int league_day_games_played(const UniverseRecord& universe, int league);
void copy_line_score_to_entry(const GameState& game, ScheduleEntry& entry);
void select_game_teams(ProgramState& state);
// hours x 100 + minutes.
int game_length(ProgramState& state, const GameState& game);
int classify_special_game(const ProgramState& state, const GameState& game);
int log_special_game(ProgramState& state);
void count_series_game(const GameState& game, LeagueRecord& league);
int postseason_under_way(const UniverseRecord& universe);
int select_postseason_view(ProgramState& state, SeasonPlay& play, WatchState& watch, int flags);

// Posts a game left in game.30 by the on-field game program, once, into the
// schedule entry of its teams and day, and deletes game.30.
void recover_interrupted_game(ProgramState& state);

}  // namespace vb
