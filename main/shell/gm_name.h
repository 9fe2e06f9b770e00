// The general manager's name of a team, asked for when a team gets a human
// general manager.
#pragma once

#include "generic/records.h"
#include "generic/state.h"

namespace vb {

constexpr int GM_NAME_LIMIT = 23;

// Starts from the team's name (bytes 0..) and lets the user type the name;
// Enter keeps it (up to 23 characters) as the team's manager name and gives
// 0x4000, Esc gives 257 and leaves the team as it was. The caller saves the
// team.
int enter_gm_name(ProgramState& state, TeamRecord& team);

}  // namespace vb
