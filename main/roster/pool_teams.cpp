/*
 * Builds a pool team's file path under the current universe's folder and reads that file,
 * reporting trouble as an empty path or false.
 */
#include "main/roster/pool_teams.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "generic/files.h"
#include "platform/dosfs.h"

namespace vb {

std::filesystem::path pool_team_path(const ProgramState& state, std::string_view stem) {
    const std::string u = current_universe_name(state);
    if (!valid_dos_name(u, false) || !valid_dos_name(stem, false)) return {};
    return resolve_dos_path(state.program_dir, "teams30\\" + u + "\\" + std::string(stem) + ".t30");
}

bool read_pool_team(const ProgramState& state, std::string_view stem, TeamRecord* team) {
    const std::filesystem::path p = pool_team_path(state, stem);
    if (p.empty() || !regular_file_exists(p)) return false;
    // The file is read into a temporary record, so a read that fails halfway cannot damage the
    // caller's. With a null team the call serves as a test.
    auto image = std::make_unique<TeamRecord>();
    if (!read_whole_file(p, {bytes_of(*image), sizeof *image})) return false;
    if (team) *team = *image;
    return true;
}

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, hence the unsigned casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace vb
