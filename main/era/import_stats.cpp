// Import of a statistics provider's text export into a new universe: the
// export is read whole and checked, the universe and its 28 teams are built
// in memory, and only then written, all files together, into a new numbered
// universe directory under teams30\. Any failure is told in a message box and
// leaves nothing behind. The program's current universe and era are not
// touched: the new universe is one the user can choose later.
#include "main/era/import_stats.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "generic/files.h"
#include "generic/msgbox.h"
#include "generic/utility.h"
#include "main/era/stats_export.h"
#include "main/shell/shell.h"
#include "main/universe/create.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

// Space the new universe needs on the drive (on top of the reserve).
constexpr std::uint64_t IMPORTED_UNIVERSE_BYTES = 3114064;

void tell(ProgramState& state, std::string_view a, std::string_view b, std::string_view c) {
    if (state.runner) message_box(runner_of(state).kit, a, b, c, MESSAGE_BOX_WAIT);
}

// The whole file, at most STATS_FILE_LIMIT + 1 bytes of it; false when it is
// not a regular file or cannot be read.
bool read_text_file(const std::string& path, std::string& text) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.resize(STATS_FILE_LIMIT + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return false;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

// The first number 0, 1, 2, ... that names no entry of teams30\.
std::string free_universe_name(const ProgramState& state) {
    for (int k = 0; k <= MAX_UNIVERSE_NUMBER; ++k)
        if (!universe_exists(state, std::to_string(k))) return std::to_string(k);
    return {};
}

// Writes the universe file and the team files into a new directory, staged
// first and renamed into place together; on any failure the directory is
// removed again.
bool write_imported_universe(ProgramState& state, UniverseRecord& universe, std::span<TeamRecord> teams) {
    const std::string name = free_universe_name(state);
    if (!valid_dos_name(name, false)) return false;
    universe.directory.set(name);
    const fs::path dir = resolve_dos_path(state.program_dir, "teams30\\" + name);
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return false;
    std::vector<StagedFile> files(teams.size() + 1);
    bool staged = files[0].stage(dir / (name + ".m30"), {bytes_of(universe), sizeof universe});
    for (std::size_t i = 0; staged && i < teams.size(); ++i) {
        const std::string stem = teams[i].stem.str();
        staged = valid_dos_name(stem, false) &&
                 files[i + 1].stage(dir / (stem + ".t30"), {bytes_of(teams[i]), sizeof teams[i]});
    }
    for (std::size_t i = 0; staged && i < files.size(); ++i) staged = files[i].commit();
    if (!staged) {
        for (StagedFile& f : files) f.discard();
        fs::remove_all(dir, ec);
    }
    return staged;
}

}  // namespace

bool import_outside_stats(ProgramState& state, const std::string& path) {
    if (!enough_disk_space(state, IMPORTED_UNIVERSE_BYTES)) {
        tell(state, "YOU DO NOT HAVE ENOUGH HARD DISK", "SPACE TO DO THIS.", "");
        return false;
    }
    std::string text;
    if (!read_text_file(path, text)) {
        tell(state, "THE STATISTICS FILE CANNOT", "BE READ.", "NOTHING WAS IMPORTED.");
        return false;
    }
    auto universe = std::make_unique<UniverseRecord>();
    auto teams = std::make_unique<std::array<TeamRecord, STATS_IMPORT_TEAMS>>();
    const StatsReadResult read = read_stats_export(text, state.rng, *universe, *teams);
    switch (read.status) {
        case StatsReadStatus::read: break;
        case StatsReadStatus::too_long:
            tell(state, "LINE " + std::to_string(read.line) + " OF THE STATISTICS FILE",
                 "IS LONGER THAN " + std::to_string(STATS_LINE_LIMIT) + " CHARACTERS.", "NOTHING WAS IMPORTED.");
            return false;
        case StatsReadStatus::too_large:
            tell(state, "THE STATISTICS FILE IS TOO", "LARGE TO BE AN EXPORT.", "NOTHING WAS IMPORTED.");
            return false;
        case StatsReadStatus::no_players:
            tell(state, "THE STATISTICS FILE HOLDS", "NO PLAYERS TO IMPORT.", "NOTHING WAS IMPORTED.");
            return false;
    }
    if (!write_imported_universe(state, *universe, *teams)) {
        tell(state, "THE IMPORTED UNIVERSE CANNOT", "BE WRITTEN.", "NOTHING WAS IMPORTED.");
        return false;
    }
    return true;
}

}  // namespace vb
