// The statistics provider's text export read into the records of a universe.
//
// The export has a batting, a pitching and a fielding section in fixed
// columns, each after its own column header line and ending at "End of File".
// Every data line names a player of one of 28 clubs (columns 18-19); the
// reader turns the lines into the players of 28 teams of two leagues of three
// divisions (5, 4 and 5 clubs each) and finishes every team so that it can be
// played at once. Writing the files is the importer's (import_stats.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "generic/random.h"
#include "generic/records.h"

namespace vb {

constexpr int STATS_IMPORT_TEAMS = 28;
constexpr int STATS_IMPORT_YEAR = 1994;
// The longest line the export may have (without its line end); a file with
// a longer line is refused whole, with that line's number.
constexpr int STATS_LINE_LIMIT = 119;
// A larger file is not an export of one season.
constexpr std::size_t STATS_FILE_LIMIT = 8u << 20;
// Batters and pitchers a club takes from the export.
constexpr int STATS_BATTER_LIMIT = 24;
constexpr int STATS_PITCHER_LIMIT = 16;

enum class StatsReadStatus {
    read,        // players were read
    too_long,    // a line longer than STATS_LINE_LIMIT (its number in line)
    too_large,   // more than STATS_FILE_LIMIT bytes
    no_players,  // no line of the export made a player
};

struct StatsReadResult {
    StatsReadStatus status = StatsReadStatus::no_players;
    int line = 0;     // 1-based number of the line that was too long
    int players = 0;  // players kept over all clubs
};

// The clubs of the export: league slot, division and names of team index i.
struct StatsClub {
    const char* abbreviation;
    const char* city;
};
const StatsClub& stats_club(int index);
// Team index 0..27 of the export's team code 1..28; -1 for any other code.
int stats_team_index(int code);
// Team code (league bit 0x20, low five bits the slot), league and division
// of team index i.
u8 stats_team_code(int index);
int stats_team_league(int index);
int stats_team_division(int index);

// A data line's number field: every digit of columns from..to (counted from
// 1) accumulated, any other character passed over.
long stats_number(std::string_view line, int from, int to);

// Reads the export into the universe record (cleared, then the header, the
// two leagues and their slots; the directory name is left empty) and the 28
// team records (every player finished, the depth charts built). When the
// result is not `read` the records hold no universe to be written.
StatsReadResult read_stats_export(std::string_view text, Random& rng, UniverseRecord& universe,
                                  std::span<TeamRecord, STATS_IMPORT_TEAMS> teams);

}  // namespace vb
