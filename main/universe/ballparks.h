// The stadium list that two screens share: screen 63 gives each team of the
// universe its home ballpark, and screen 22 sets the park and weather of the
// next game (opened from the pre-game options). Both show a ballpark's
// fences, capacity, wind and weather, and open its picture and history.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int GAME_PARK_SCREEN = 22;
constexpr int TEAM_STADIUM_SCREEN = 63;

const ScreenDescriptor& game_park_screen();     // 22
const ScreenDescriptor& team_stadium_screen();  // 63

constexpr int STADIUM_LIST_SIZE = 50;
constexpr int STADIUM_LIST_ROWS = 8;
constexpr int MAX_WIND_SPEED = 75;

// The ballparks found on the CD first, then those of the hard disk.
struct StadiumList {
    std::array<FixedStr<30>, STADIUM_LIST_SIZE> name{};
    std::array<FixedStr<9>, STADIUM_LIST_SIZE> stem{};
    int count = 0;
    int on_cd = 0;  // the first on_cd entries are read from the CD
};

// The CD's sdms30\*.cfg, then the hard disk's; up to 50 entries. The count.
int build_stadium_list(ProgramState& state, StadiumList& list);

// The screens' family: the list, the ballpark shown and, on screen 63, the
// teams of the pool and the team chosen.
struct BallparkScreens {
    StadiumList list;
    std::unique_ptr<StadiumRecord> park;
    int first = 0;
    int percent = 0;
    std::uint16_t report_jitter = 0;  // the scouting texts' variation, drawn anew on entry
    // Screen 63.
    std::array<FixedStr<15>, 64> team_name{};
    std::array<u8, 64> team_pool{};
    int team_count = 0;
    int team_first = 0;
    int team_percent = 0;
    int selected_row = 255;   // the team row chosen (element), 255 none
    int selected_pool = 255;  // its pool index
    int current = 0;          // the list entry shown
    int last_list = 1;        // 0 the teams, 1 the stadiums: the list the scroll codes move
    std::unique_ptr<TeamRecord> team;
};
BallparkScreens& ballpark_screens(ProgramState& state);

// Edit the game's wind vector: speed one up (1) or down (0), and the
// direction one octant clockwise (1) or counter-clockwise (0).
void change_wind_speed(ProgramState& state, int direction);
void rotate_wind(ProgramState& state, int direction);

// The wind texts of the octants 0..7 and calm (8).
std::string_view wind_direction_text(int octant);

// Utilities: Assign Stadiums.
int run_team_stadiums(ProgramState& state);

}  // namespace vb
