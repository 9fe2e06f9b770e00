// The start of a new season: screen 14 ("START NEW SEASON"), where the user
// picks the season kind, the games and the post-season series lengths, the
// designated-hitter rule of each league and the injuries switch; the play-off
// bracket editor (screen 41) it opens for the play-offs-only kind; and the
// year roll-over of a general-manager challenge.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/era/timemach.h"
#include "main/roster/playgen.h"
#include "main/season/newseason_rules.h"

namespace vb {

constexpr int NEW_SEASON_SCREEN = 14;
constexpr int PLAYOFF_SLOTS_SCREEN = 41;
constexpr int NEW_SEASON_ELEMENTS = 25;
constexpr int PLAYOFF_SLOTS_ELEMENTS = 31;
constexpr int PLAYOFF_LIST_ROWS = 16;
constexpr int PLAYOFF_LIST_FIRST = 14;
constexpr int PLAYOFF_DONE = 30;
// The Season menu's "Play League Games", where a new season leads.
constexpr int PLAY_LEAGUE_GAMES_COMMAND = 32;

const ScreenDescriptor& new_season_screen();    // 14
const ScreenDescriptor& playoff_slots_screen(); // 41

// What screen 14 works on: the choice (kind, games, series lengths and the
// play-off slots of the play-offs-only kind) and the time machine's visit.
struct NewSeasonScreenState {
    NewSeasonChoice choice;
    TimeMachineSelection selection;
    // Screen 83 as the visit runs it; null: the program's time machine screen.
    TimeMachineScreen time_machine;
    bool redrawing = false;  // a redraw after help keeps the choice
};
NewSeasonScreenState& new_season_state(ProgramState& state);

// Screen 41's team list and drag.
struct PlayoffSlotsState {
    std::array<u8, 60> codes{};  // team codes of the list, 255 after the last
    int count = 0;
    int first = 0;     // first visible row
    int percent = 0;   // thumb drag
};
PlayoffSlotsState& playoff_slots_state(ProgramState& state);

// The bracket place (league 0 or 1, place 0..6) an element 0..13 of screen 41
// edits.
struct BracketPlace {
    int league;
    int place;
};
BracketPlace bracket_place_of(int element);

// A finished drag on screen 41 from element c to element g (NO_ELEMENT for
// none): the team of list row c (14..29) goes to the first of the two
// elements 0..13 (g before c when both are); a bracket element dragged off
// empties its place. False when nothing changed.
bool apply_playoff_drop(std::array<std::array<u8, 9>, 2>& slots, const PlayoffSlotsState& list, int c, int g);

// The teams of the universe whose file opens, first league's slots first.
void build_playoff_team_list(ProgramState& state, PlayoffSlotsState& list);

// The all-star question of the new season: the flag is cleared; with two
// leagues and a kind other than the round robin and the play-offs-only one
// the user is asked; yes sets the flag. Yes and no give RESULT_STAY, a menu
// command is passed on.
int ask_all_star_game(ProgramState& state, int kind);

// The division summary of screen 14: each league's non-empty divisions.
std::string division_summary(const UniverseRecord& u);

// What the year roll-over of a general-manager challenge calls of the
// rosters and the statistics. An unset hook does nothing; the minors refill
// and the computer's scouting are the program's own by default
// (year_roll_over_services).
struct YearRollOverServices {
    std::function<void(ProgramState&)> age_all_players;
    std::function<void(ProgramState&)> delete_retired_list;
    std::function<void(ProgramState&, const NameLists&)> retire_players;
    std::function<void(ProgramState&)> scout_minors_for_computer_teams;
    std::function<int(ProgramState&, const NameLists&)> update_minors_file;
    std::function<void(ProgramState&)> run_computer_callups;
};
// The choice of the season before, from the universe header: its kind, games
// per team and the three series lengths, each fixed at its value.
NewSeasonChoice season_choice_from_header(const UniverseRecord& u);

// The services the program runs the roll-over with.
YearRollOverServices year_roll_over_services();

// The Season menu's "Start New Season": screen 14 in an ordinary universe
// and in a challenge whose first season is not set up; otherwise the
// roll-over to the next year, which returns 32 (or the screen's messages and
// RESULT_STAY when the new season cannot be built).
int start_next_year(ProgramState& state);
int start_next_year(ProgramState& state, const YearRollOverServices& services);

// The roll-over itself, without the screens (the mouse pointer and the
// messages go through the runner when there is one): ageing, retirements,
// the minors, the computer's call-ups, the leagues rebalanced after the
// first year and the next season built with the universe's settings for the
// new year. The build's refusal comes back in the result.
struct RollOverResult {
    bool built = false;
    std::array<std::string, 3> message;  // the refusal's lines
};
RollOverResult roll_over_year(ProgramState& state, const YearRollOverServices& services);

}  // namespace vb
