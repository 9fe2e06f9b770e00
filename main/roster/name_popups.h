// The two name pop-ups drawn over the current screen: screen 45 asks for a
// team's general manager's name, screen 60 edits a team's name, nickname and
// abbreviation. Each edits working copies and stores them in the team record
// only when it is accepted.
#pragma once

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int GM_NAME_SCREEN = 45;
constexpr int TEAM_NAME_SCREEN = 60;
constexpr int GM_NAME_OVERLAY = 47;
constexpr int TEAM_NAME_OVERLAY = 63;
constexpr int GM_NAME_LIMIT = 23;
constexpr int TEAM_NAME_LIMIT = 14;
constexpr int TEAM_ABBREVIATION_LIMIT = 3;

// Elements of screen 45: 0 the club, 1 the name being typed, 2 DONE.
constexpr int GM_NAME_CLUB = 0;
constexpr int GM_NAME_FIELD = 1;
constexpr int GM_NAME_DONE = 2;
// Elements of screen 60: 0 name, 1 nickname, 2 abbreviation, 3 ACCEPT.
constexpr int TEAM_NAME_ACCEPT = 3;

const ScreenDescriptor& gm_name_screen();    // 45
const ScreenDescriptor& team_name_screen();  // 60

// Starts from the team's manager name (+249), runs screen 45 and, when it
// ends with 256, stores the typed name (at most 23 characters) as the
// manager's name and returns 0x4000; any other result is returned with the
// team untouched. The caller saves the team.
int enter_gm_name(ProgramState& state, TeamRecord& team);

// Runs screen 60 on the team's name (+0), nickname (+15) and abbreviation
// (+30); ACCEPT stores the three (an empty name as "NO NAME") and gives 256.
// Any other result leaves the team untouched.
int enter_team_name(ProgramState& state, TeamRecord& team);

}  // namespace vb
