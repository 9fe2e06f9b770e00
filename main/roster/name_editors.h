// The two names editors of the Utilities and League menus: screen 61 renames
// any team of the current universe (its file and the league slots that list
// it), screen 75 edits the display names of the universe and its leagues.
#pragma once

#include <array>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int TEAM_NAMES_SCREEN = 61;
constexpr int UNIVERSE_NAMES_SCREEN = 75;

// Screen 61: 0..23 team rows, 24 the chosen team, 25..27 the name, city and
// abbreviation fields, 28 CANCEL, 29 DONE.
constexpr int TEAM_NAMES_ROWS = 24;
constexpr int TEAM_NAMES_CHOSEN = 24;
constexpr int TEAM_NAMES_NAME = 25;
constexpr int TEAM_NAMES_CITY = 26;
constexpr int TEAM_NAMES_ABBREVIATION = 27;
constexpr int TEAM_NAMES_CANCEL = 28;
constexpr int TEAM_NAMES_DONE = 29;

// Screen 75: 0..5 the six fields, 6 DONE, 7 RESTORE; DONE ends with 5.
constexpr int UNIVERSE_NAMES_DONE = 6;
constexpr int UNIVERSE_NAMES_RESTORE = 7;
constexpr int UNIVERSE_NAMES_RESULT = 5;

// One row of screen 61's table: a pool team whose file opens.
struct TeamNameRow {
    FixedStr<15> name{};
    FixedStr<15> city{};
    FixedStr<4> abbreviation{};
};

// What screen 61 keeps while it is open.
struct TeamNamesWork {
    std::array<TeamNameRow, TEAM_POOL_SIZE> rows{};
    int count = 0;
    int chosen = NO_ELEMENT;  // row number in the table
    int first = 0, percent = 0;
    int active = TEAM_NAMES_NAME;
    std::array<char, 15> name{};
    std::array<char, 15> city{};
    std::array<char, 4> abbreviation{};
};
TeamNamesWork& team_names_work(ProgramState& state);

const ScreenDescriptor& team_names_screen();     // 61
const ScreenDescriptor& universe_names_screen();  // 75

// Builds the table of screen 61 from the pool (the entries whose file opens,
// in pool order); the count.
int list_team_names(ProgramState& state);
// Stores the typed texts into the team of table row `row` (an empty name as
// "NO NAME"): its team file and the display name and abbreviation of every
// league slot that lists its stem. The universe file is written at
// shut-down.
void rename_team(ProgramState& state, UniverseRecord& universe, int row);

}  // namespace vb
