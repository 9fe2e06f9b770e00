// The player generator: new, fictitious players for the minors pool, for the
// replacement of retiring players and for the teams the tools build.
//
// A generated player is two PlayerRecords. The ratings record holds, in its
// counter fields, the player's per-split rates in percent of the league norm
// (100 = the norm), with every rating and nibble the simulation reads; the
// statistics record holds a synthetic season line for the season before his
// first one. Every chance is a draw from the program's one generator in a
// fixed order, so a run is repeatable from its seed.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "generic/random.h"
#include "generic/records.h"
#include "generic/state.h"

namespace vb {

// ---------------------------------------------------------------------------
// Name lists: NAMES30\firstm.txt and firstf.txt (first names) and last1.txt
// to last5.txt (last names), plain text, one name per line.

constexpr std::array<std::string_view, 2> FIRST_NAME_FILES = {"firstm.txt", "firstf.txt"};
constexpr std::array<std::string_view, 5> LAST_NAME_FILES = {"last1.txt", "last2.txt", "last3.txt",
                                                             "last4.txt", "last5.txt"};
constexpr std::string_view NAMES_DIRECTORY = "NAMES30";

// Characters a name keeps: the last-name field holds 12 and its NUL, the
// first-name field 8 and its NUL.
constexpr std::size_t LAST_NAME_CHARS = 12;
constexpr std::size_t FIRST_NAME_CHARS = 8;

// The last name of the one draw in 20000 that takes no name from the lists.
constexpr std::string_view BUILT_IN_LAST_NAME = "WALKER";

struct NameLists {
    std::array<std::vector<std::string>, 2> first;  // 0 firstm, 1 firstf
    std::array<std::vector<std::string>, 5> last;
    bool open = false;
};

// The names of a list's text: one a line, line ends LF or CR LF; letters are
// upper-cased, bytes outside printable ASCII dropped, blanks at either end
// trimmed, empty lines skipped, and each name cut to `limit` characters.
std::vector<std::string> parse_name_list(std::string_view text, std::size_t limit);

// Reads one list; a file that is missing or cannot be read gives an empty list.
std::vector<std::string> read_name_list(const std::filesystem::path& path, std::size_t limit);

// Loads the seven lists from a host directory (file names matched without
// regard to case). A missing list is left empty; the lists count as open.
void load_name_lists(const std::filesystem::path& directory, NameLists& lists);

// Loads the lists from the CD's NAMES30\ directory, read-only. Must be called
// before anything generates players in a season roll-over: the retirements
// replace players with generated ones, so the lists are opened before the
// players are retired.
void open_name_lists(const ProgramState& state, NameLists& lists);

// Releases the lists; generating afterwards gives empty names.
void close_name_lists(NameLists& lists);

// ---------------------------------------------------------------------------
// Wanted-position codes: 0..8 a position; 9 any non-pitcher; 10, 12 and 21 an
// outfielder; 11 and 20 an infielder; 13 to 15 a catcher; 16, 17, 18 a
// pitcher of workload class above 5, 3 to 5, below 3.

constexpr int WANTED_ANY_BATTER = 9;
constexpr int WANTED_PITCHER_HEAVY = 16;
constexpr int WANTED_PITCHER_MIDDLE = 17;
constexpr int WANTED_PITCHER_LIGHT = 18;

// The code the generator works to: a code that fits no player (19, and 22 and
// above) stands for any non-pitcher.
int effective_wanted_code(int wanted);

// True when the player's position (+58) and workload class (+228) fit the code.
bool wanted_position_fits(const PlayerRecord& player, int wanted);

// How many bodies and positions the generator draws for one player before it
// places the last one at the wanted position itself.
constexpr int MAX_POSITION_DRAWS = 1000;

// Fills the ratings record with a new player whose position fits the wanted
// code. current_year is the universe's current year of play (+615).
void generate_player_for_position(Random& rng, const NameLists& names, int current_year,
                                  PlayerRecord& ratings, int wanted);

// Makes the statistics record's season line from the ratings record; the
// statistics record starts as a copy of the ratings record (or, for a kept
// prospect, as his previous line with the same identity).
void generate_player_stats(Random& rng, int current_year, PlayerRecord& ratings,
                           PlayerRecord& statistics);

// The same with the program's generator and the current universe's year.
void generate_player_for_position(ProgramState& state, const NameLists& names, PlayerRecord& ratings,
                                  int wanted);
void generate_player_stats(ProgramState& state, PlayerRecord& ratings, PlayerRecord& statistics);

// The current universe's year of play (+615); 0 without a universe.
int current_year_of_play(const ProgramState& state);

// (random_around(10, x, 120) + 4) / 10, forced into 1..12.
int rating_to_scale_12(Random& rng, int x);

// (weight - 190) / 5 - (height - 73), truncating.
int body_build_index(const PlayerRecord& player);

// Feet, an apostrophe, inches and a double-quote mark: 6'1", 5'11".
std::string height_text(int inches);

// Row of the per-position tables that a position or second-position code
// reads. The position groups read a position of the group: 10 "OF" and
// 12 "OF/IF" left field, 11 "IF" first base, 13 "C/OF", 14 "C/IF" and
// 15 "C/FB" catcher; any other code past the tables (the designated hitter,
// pitcher role codes) reads the last row, right field.
int position_table_row(int code);

// For every cached team and each of its players whose historical record has a
// name: the derived ratings (block 3) from the historical record (block 0).
void derive_ratings_for_loaded_teams(ProgramState& state);

}  // namespace vb
