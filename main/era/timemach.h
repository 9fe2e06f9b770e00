// The time machine: moving players to the averages of another era.
//
// A conversion rebuilds every player's in-force block (block 4) from his
// historical season (block 0), rescaling his batting, fielding, stealing and
// pitching counts from the averages of his own season to those of the chosen
// era, season or special league, and then recomputes his ratings. Universe
// mode converts every team of the universe and moves the universe to the
// target year; game mode converts only the two teams of an exhibition game,
// after saving their unconverted files as home.tmp and away.tmp for the
// hand-over to restore.
//
// Screen 83 shows the choice; the functions here are what it calls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "generic/records.h"
#include "generic/state.h"

namespace vb {

enum : u8 {
    TIME_MACHINE_UNIVERSE = 0,
    TIME_MACHINE_GAME = 1,
};

// The time machine's program-wide selection, which league balance reads too.
struct TimeMachineSelection {
    u8 mode = TIME_MACHINE_UNIVERSE;
    u8 era = 6;
    std::int8_t choice = 0;
    std::int32_t target_year = 0;
    std::string travel_text;       // "Now Travelling To " while travelling
    std::string destination_text;  // the era title, year or special league
};

constexpr std::size_t TIME_MACHINE_TEXT_LIMIT = 60;
constexpr int TIME_MACHINE_CONVERTED = 255;
// Result of a visit that ends without a screen to run (nothing converted).
constexpr int TIME_MACHINE_LEFT = 257;

// Fielding and stealing factors by era 0..6, and the home-run averages that
// stand in for a season before 1920, by pitcher hand and batter side.
inline constexpr std::array<int, 7> FIELD_FACTOR = {958, 894, 954, 970, 976, 977, 979};
inline constexpr std::array<int, 7> STEAL_FACTOR = {57, 45, 200, 60, 45, 75, 115};
inline constexpr int HRFIX[2][2] = {{138, 154}, {220, 123}};

// Hooks into screen 83 while a conversion runs; unset hooks do nothing.
struct TimeMachineDisplay {
    std::function<void(bool shown)> show_travel_texts;
    std::function<void()> animation_step;
    std::function<void(bool busy)> busy_look;  // the go button's busy look, every sixth team
};

// The choice a visit starts on for the universe's year and era: 0 for year 0;
// the special league of a universe named "1884u", "1890p", "1914f" or
// "1915f" (any case) in its own year; else the year's place in its era, first
// year + choice, also for a season past the era's last listed one.
int initial_era_choice(const UniverseRecord& universe, const TimeMachineSelection& selection);

// A visit to the time machine (the work fields of open_time_machine): both
// texts cleared, the mode stored, target year = the universe's year (+611),
// era = its era, choice = initial_era_choice. The screen then runs on it.
void begin_time_machine(TimeMachineSelection& selection, const UniverseRecord& universe, u8 mode);

// Screen 83 as a visit runs it: its result, 255 after a conversion
// (convert_teams_to_era), otherwise the menu code it was left with.
using TimeMachineScreen = std::function<int(ProgramState& state, TimeMachineSelection& selection)>;

// A visit to the time machine: the work fields set from the universe
// (begin_time_machine), then screen 83 runs on them and its result is
// returned. In game mode home.tmp and away.tmp of an earlier game are
// removed first, so a visit left without converting leaves no copy to be
// restored over the real teams. With no universe or no screen nothing runs:
// 257.
int open_time_machine(ProgramState& state, TimeMachineSelection& selection, u8 mode,
                      const TimeMachineScreen& screen);

// Home.tmp and away.tmp of the program directory removed, where they exist.
void remove_game_team_copies(ProgramState& state);

// Screen 83's controls: the next and previous choice within the era (both
// wrap), and a click on an era's lamp or title, which moves to that era's
// average unless it is the era already chosen.
void next_era_choice(TimeMachineSelection& selection);
void previous_era_choice(TimeMachineSelection& selection);
void choose_era(TimeMachineSelection& selection, int era);

// Element 2 of screen 83: the short text of the choice in upper case.
std::string era_choice_label(const TimeMachineSelection& selection);

// The year a conversion moves to: the current target year for era 0, the era's
// first year for its average, a special league's own year, else first year +
// choice.
int time_machine_target_year(const TimeMachineSelection& selection);

// The conversion of the teams: game mode the two teams of the game record
// (state.game: home team +7960 into cache slot 0 and home.tmp, visiting team
// +7959 into slot 1 and away.tmp), universe mode the whole team cache; every converted team is written back, and in universe
// mode the universe's year (+611) becomes the target year. Returns 255.
int convert_teams_to_era(ProgramState& state, TimeMachineSelection& selection,
                         const TimeMachineDisplay& display = {});

// Converts the 40 players of a team from their own seasons' averages to the
// first or (league byte 1) second target set.
void convert_team(ProgramState& state, TeamRecord& team, const EraAverages& first_set,
                  const EraAverages& second_set, int target_era, const TimeMachineDisplay& display = {});

// One player: target becomes source rescaled from source_set to target_set
// (source_set is the player's own season; it is changed by the early home-run
// correction), then his ratings are recomputed (which draws the pitching
// ratings of a player who is not a pitcher from rng).
void convert_player(Random& rng, const PlayerRecord& source, PlayerRecord& target, EraAverages& source_set,
                    const EraAverages& target_set, int target_era);

}  // namespace vb
