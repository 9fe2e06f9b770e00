// Eras of the game's history and the era-averages files.
//
// Every season year belongs to one of six eras; era 0, "All Time Averages",
// exists only as a choice of the time machine. Within an era a choice is a
// season year, one of the one-season special leagues (eras 1 and 2) or, as the
// last choice, the era's average. Each choice has an era-averages file
// `data30\<stem>.stk` on the CD: a 16-bit count (1 or 2) followed by one
// 64-byte EraAverages set per league. A one-set file serves both leagues.
//
// The rates of a set are counts per 10000 plate appearances (see
// tools/lib/era_files.cpp, which builds the files): rates 0-5 are singles,
// doubles, triples, home runs, walks and strikeouts, rate 6 the home runs
// again and rate 7 the rest of the plate appearances.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/records.h"
#include "generic/state.h"

namespace vb {

struct EraInfo {
    std::string_view title;
    int first_year;
    int choices;  // the last choice is always the era's average
    std::string_view stem;  // stem of the era-average file
};

constexpr int ERA_COUNT = 7;
constexpr int ERA_ALL_TIME = 0;

inline constexpr std::array<EraInfo, ERA_COUNT> ERA_TABLE = {{
    {"All Time Averages", 0, 1, "ATAVE"},
    {"The Early Era", 1871, 25, "EAAVE"},
    {"The Dead Ball Era", 1893, 30, "DBAVE"},
    {"The Lively Era", 1920, 27, "LVAVE"},
    {"The Golden Age", 1946, 16, "GOAVE"},
    {"The Expansion Era", 1961, 17, "EXAVE"},
    {"Modern Baseball", 1977, 19, "MOAVE"},
}};

// Historical league codes of a stat line (PlayerRecord +235). A two-set year
// file holds the National League (or the 1871-75 association) first and the
// American League (or the 1882-91 association) second; codes 1 and 5 read the
// second set. Codes 6, 7 and 8 are the one-season special leagues, whose files
// carry a suffix to the year. Every other code reads the first set; 2 is the
// code we give the 1871-75 association.
enum : std::uint16_t {
    LEAGUE_CODE_NL = 0,
    LEAGUE_CODE_AL = 1,
    LEAGUE_CODE_NA = 2,
    LEAGUE_CODE_AA = 5,
    LEAGUE_CODE_UA = 6,
    LEAGUE_CODE_PL = 7,
    LEAGUE_CODE_FL = 8,
};

// Era 1..6 of a season year: 0 and every year from 1977 give 6.
int era_of_year(int year);

// Number of choices of an era (1 for an era outside 0..6).
int era_choices(int era);

// True for the era's last choice, its average. Era 0 has only that choice.
bool is_era_average_choice(int era, int choice);

// The season year a choice stands for: the era's first year for the average,
// the special league's year (1884, 1890, 1914, 1915), otherwise first year +
// choice. Era 0 keeps current_year.
int era_choice_year(int era, int choice, int current_year);

// File stem of a choice: the era's stem for the average, "1884u", "1890p",
// "1914f", "1915f" for the special leagues, otherwise the decimal year.
std::string era_file_stem(int era, int choice);

// Destination text of a choice: the era title for the average, the special
// league's title ("1884 Union Assoc"), otherwise the decimal year.
std::string era_choice_title(int era, int choice);

// Short text of a choice: "Era Average", the special league's short text
// ("Union Assoc"), otherwise "<" year "=".
std::string era_choice_short_text(int era, int choice);

// Stem of the file of a player's own season: the season year in decimal with
// "u", "p" or "f" added for league codes 6, 7 and 8.
std::string player_season_file_stem(const PlayerRecord& player);

// True when a stat line of this league code is measured against the second
// set of a two-set file.
bool league_code_reads_second_set(std::uint16_t league_code);

// The bytes of an era-averages file holding one or two sets (count = number
// of sets). More than two sets, or none, gives an empty vector.
std::vector<u8> encode_era_averages_file(std::span<const EraAverages> sets);

// Reads the bytes of an era-averages file. A file whose count is not 1 or 2,
// or whose size is not 2 + 64 x count, is refused: nullopt, and nothing is
// read. A one-set file gives the second set a copy of the first.
struct EraAveragesFile {
    int count = 0;
    EraAverages first{};
    EraAverages second{};
};
std::optional<EraAveragesFile> decode_era_averages_file(std::span<const u8> bytes);

// Reads an era-averages file from a resolved host path; nullopt when it is
// missing, unreadable or malformed.
std::optional<EraAveragesFile> load_era_averages_file(const std::filesystem::path& path);

// The CD's data30\<stem>.stk of an era and choice, into both sets (a one-set
// file gives both the same). A file that is missing or malformed falls back to
// the CD's data30\atave.stk; when that cannot be read either the program ends
// through the fatal path ("Unable to access file").
void read_era_averages(ProgramState& state, int era, int choice, EraAverages& first_set,
                       EraAverages& second_set);

// The CD's file of the player's own season (player_season_file_stem), with the
// same fall-back: the first set, or the second set of a two-set file for a
// player whose league code reads it.
void read_player_era_averages(ProgramState& state, const PlayerRecord& player, EraAverages& set);

// Writes data30\temp.stk in the program directory: the count of leagues that
// hold teams and the set of each, first league first. A universe with no team
// is written as one league. 0 when the file cannot be written, else 1.
int write_temp_era_averages(ProgramState& state, const UniverseRecord& universe);

// Reads data30\<name>.stk of the program directory into the first league's
// set and, when both leagues hold teams, the second set (or a copy of the
// first for a one-set file) into the second league. 0 when the file is
// missing, malformed or the name is not a file name; the sets are then
// untouched. 1 after a read.
int read_named_era_averages(ProgramState& state, UniverseRecord& universe, std::string_view name);

// Number of leagues of the universe that hold at least one team (0 to 2).
int leagues_holding_teams(const UniverseRecord& universe);

}  // namespace vb
