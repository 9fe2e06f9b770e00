// The files the import screen brings in: team and universe files of the
// current format, team (.V20) and league (.MAJ) files of the older edition,
// and the statistics provider's text export, told apart by their names,
// sizes and a header line.
//
// Every importer checks the free disk space first, reads its file whole and
// checks every name in it that becomes a file or directory name before it
// writes anything; a failure is reported in a message box and leaves nothing
// written. An imported universe is a new directory under teams30\ and is not
// made current: the universe in memory, and the era in force, stay as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "generic/records.h"
#include "generic/state.h"

namespace vb {

// What classify_import_file makes of a file.
enum : int {
    IMPORT_OLD_TEAM = 0,           // older-edition team file (.V20)
    IMPORT_OLD_LEAGUE_FIRST = 1,   // older-edition league file, first layout (.MAJ)
    IMPORT_OLD_LEAGUE_SECOND = 3,  // older-edition league file, second layout (.MAJ)
    IMPORT_STATS_TEXT = 4,         // the statistics provider's text export
    IMPORT_TEAM = 7,               // current team file (.T30)
    IMPORT_UNIVERSE = 8,           // current universe file (.M30)
    IMPORT_NONE = 255,
};

// The longest line of the statistics text export, for the import screen's
// test and the importer alike; a longer line makes the file unreadable.
constexpr std::size_t IMPORT_LINE_LIMIT = 119;
// The column header of the export's batting section.
inline constexpr std::string_view STATS_HEADER_LINE = "PLAYER         IDTM   G  AB   R   H2B3BHR TB RBI ";

constexpr std::size_t OLD_TEAM_BYTES = 11735;
constexpr std::size_t OLD_TEAM_HEADER_BYTES = 295;
constexpr std::size_t OLD_PLAYER_BYTES = 143;
constexpr std::size_t OLD_LEAGUE_FIRST_BYTES = 58789;           // first layout without era averages
constexpr std::size_t OLD_LEAGUE_FIRST_AVERAGES_BYTES = 58917;  // first layout with them
constexpr std::size_t OLD_LEAGUE_SECOND_BYTES = 59771;

// Disk space an import needs (on top of the reserve of enough_disk_space):
// one team file; a universe file and 64 team files.
constexpr std::uint64_t TEAM_IMPORT_BYTES = 47743;
constexpr std::uint64_t UNIVERSE_IMPORT_BYTES = 3114064;

constexpr int IMPORT_FIRST_YEAR = 1871;
constexpr int IMPORT_LAST_YEAR = 1994;
// The stadium and era class every imported team gets.
inline constexpr std::string_view IMPORT_STADIUM = "FENWAY";
constexpr u8 IMPORT_ERA_CLASS = 6;

// The messages of the importers.
inline constexpr std::string_view DISK_SPACE_TEXT[2] = {"YOU DO NOT HAVE ENOUGH HARD DISK", "SPACE TO DO THIS."};
inline constexpr std::string_view POOL_FULL_TEXT[3] = {"THERE ISN'T ANY SPACE", "AVAILABLE IN THE CURRENT TEAM",
                                                       "POOL FOR ANOTHER TEAM."};
inline constexpr std::string_view UNREADABLE_TEXT[2] = {"THAT FILE CANNOT BE READ.", "NOTHING WAS IMPORTED."};
inline constexpr std::string_view BAD_NAME_TEXT[2] = {"THAT FILE HOLDS A NAME THAT", "CANNOT BE A FILE NAME."};
inline constexpr std::string_view UNWRITABLE_TEXT[2] = {"THE IMPORTED FILES CANNOT", "BE WRITTEN."};
inline constexpr std::string_view IMPORT_COMPLETE_TEXT = "IMPORTING COMPLETE";

// The kind of the file at path: by the last four characters of the path
// (without regard to case) and the size of the regular file there (0 for
// anything that is not a readable regular file), else by the text test.
int classify_import_file(const std::filesystem::path& path);

// 1 when path is a regular file with a line whose first 49 characters are
// STATS_HEADER_LINE. Lines are read one at a time and the test stops at the
// header; it refuses the file at a line longer than IMPORT_LINE_LIMIT or at a
// NUL byte (no text export has either), and when it cannot be opened.
int is_stats_text_file(const std::filesystem::path& path);

// The first empty slot 0..63 of the universe's team pool; 64 when all are taken.
int find_free_pool_slot(const UniverseRecord& universe);

// The wanted name when it is a valid universe name that no universe uses;
// otherwise the decimal text of the first number 0, 1, 2, ... that none uses.
std::string choose_import_universe_name(const ProgramState& state, std::string_view wanted);

// Years outside 1871..1994 become the nearer end.
int clamp_import_year(int year);

// The line of an older-edition player record (143 bytes) in a zeroed current
// player record of the team code: every field the old record holds, its
// batted-ball shares (tenths of a per cent) turned into counts, the fixed
// height, weight and ability, and runs batted in of at least his home runs.
// The ratings stay as the old record gives them.
void convert_old_player_line(std::span<const u8> old, PlayerRecord& player, u8 team_code);

// One older-edition player record (143 bytes) into a zeroed current player
// record of the team code: its line, then the ratings derived from the line.
void convert_old_player(Random& rng, std::span<const u8> old, PlayerRecord& player, u8 team_code);

// Scouting weights of a converted team: eleven of 30, or 100 and ten of 0.
enum class OldTeamWeights { even, first_only };

// The header fields of an older-edition team image that every conversion
// takes over as they stand: name, abbreviation, the five starters, both
// line-up sets (batting orders, positions, benches), the extra-player list
// and the first eight bytes of the manager profile.
void convert_old_team_header(std::span<const u8> old, TeamRecord& team);

// A whole current team from an older-edition team image (its header and
// first 40 players); team_code is the team index or 255. The universe gives
// the league's designated-hitter rule for the line-up sets.
void convert_old_team(Random& rng, const UniverseRecord& universe, std::span<const u8> old, TeamRecord& team,
                      u8 team_code, OldTeamWeights weights);

// One league of an older-edition league file into a current league record;
// layout is IMPORT_OLD_LEAGUE_FIRST or IMPORT_OLD_LEAGUE_SECOND, divisions
// the file's number of divisions per league (it decides, in the second
// layout, where the old slots go).
void convert_old_league_record(std::span<const u8> old_league, LeagueRecord& league, int divisions, int layout);

// The new league slot of an old one, or -1 when the slot is not taken over.
int old_league_slot(int old_slot, int divisions, int layout);

// The importers of the import screen, each given the chosen file's host path.
// True when the import was written; false after a message box saying why
// (nothing is written then).
bool import_team_file(ProgramState& state, const std::filesystem::path& path);
bool import_universe_file(ProgramState& state, const std::filesystem::path& path);
bool import_old_team_file(ProgramState& state, const std::filesystem::path& path);
bool import_old_league_file(ProgramState& state, const std::filesystem::path& path, int layout);

// The importer of a kind (4 hands the path to the statistics import); false
// for IMPORT_NONE.
bool run_importer(ProgramState& state, int kind, const std::filesystem::path& path);

}  // namespace vb
