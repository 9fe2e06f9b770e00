// Adding and removing teams (screen 43): the universe's pool teams on the
// left, the teams of a source universe on the right. A source team dropped
// on the left list is copied into the universe under a new numbered stem; a
// universe team dragged off the left list is deleted from the universe. A
// backup taken on entry (teams30\xxxxxxxx) lets RESTORE undo everything.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int ADD_TEAMS_SCREEN = 43;
constexpr int ADD_TEAMS_COMMAND = 19;  // league menu item 3
constexpr int ADD_TEAMS_ROWS = 16;
constexpr int ADD_TEAMS_SOURCE_FIRST = 16;
constexpr int ADD_TEAMS_DESCRIPTION = 32;
constexpr int ADD_TEAMS_SOURCE_DESCRIPTION = 33;
constexpr int ADD_TEAMS_SELECT_SOURCE = 34;
constexpr int ADD_TEAMS_RESTORE = 35;
constexpr int ADD_TEAMS_ELEMENTS = 36;
constexpr int ADD_TEAMS_LIST_SIZE = 64;
inline constexpr std::string_view ADD_TEAMS_BACKUP = "xxxxxxxx";

struct TeamListEntry {
    FixedStr<15> name{};
    FixedStr<9> stem{};
};

// The screen's lists and source (kept while the screen runs, the screen's
// family in the program state's screen states). The source's place is
// ProgramState::source_on_cd, which load_team obeys.
struct AddTeamsLists {
    std::array<TeamListEntry, ADD_TEAMS_LIST_SIZE> universe{};
    int universe_count = 0;
    std::array<TeamListEntry, ADD_TEAMS_LIST_SIZE> source{};
    int source_count = 0;
    std::string source_dir;
    std::string source_description;
    bool team_removed = false;
    int first = 0, percent = 0;    // left list
    int first2 = 0, percent2 = 0;  // right list
    int last_bar = 0;              // the list whose bar was pressed last (0 left, 1 right)
};
AddTeamsLists& add_teams_lists(ProgramState& state);

const ScreenDescriptor& add_teams_screen();  // 43

// Reads the source universe's description and lists its team files (at most
// 64); the count.
int list_source_teams(ProgramState& state, std::string_view dir);
// Lists the pool's teams in pool order; the count.
int list_universe_teams(ProgramState& state);
// Copies a team of the source into the first free pool entry under the next
// free stem; false when the pool is full or the team cannot be read.
bool add_team_to_universe(ProgramState& state, std::string_view stem);
// Deletes the team's file, its pool entries and its league slots (the
// leagues' slots then closed up within their blocks).
void remove_team_from_universe(ProgramState& state, UniverseRecord& universe, std::string_view stem);
// Closes the gaps of a league's slot tables inside each block of ten.
void compact_league_slots(LeagueRecord& league);

// League menu item 3 (command 19) after the menu's own checks: screen 43.
int run_add_teams(ProgramState& state);

}  // namespace vb
