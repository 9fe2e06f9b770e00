// The team files of the current universe's team pool as the team-building
// and editing screens read them: a pool entry counts only while its file
// opens, and it is read without the fatal path of load_team.
#pragma once

#include <filesystem>
#include <string_view>

#include "generic/records.h"
#include "generic/state.h"

namespace vb {

// teams30\<universe>\<stem>.t30 of the program's directory; empty for a name
// that is no DOS name.
std::filesystem::path pool_team_path(const ProgramState& state, std::string_view stem);
// True when the file exists with a team record's size; reads it when a
// record is given (the record is left as it was otherwise).
bool read_pool_team(const ProgramState& state, std::string_view stem, TeamRecord* team);

// Case-insensitive equality of two names.
bool same_name(std::string_view a, std::string_view b);

}  // namespace vb
