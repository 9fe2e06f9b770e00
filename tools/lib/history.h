// Historical universes: a real season's leagues, teams and players from the
// public historical statistics (the Lahman Baseball Database's Teams,
// Batting, Pitching, Fielding, Appearances and People tables, as the
// xz-compressed CSV files they are stored as, or plain CSV files of a user's
// own download).
//
// A season's universe holds its two leagues (of a season with three or more,
// the two with the most teams), each with its real teams under their real
// names and abbreviations, in their divisions where the season had them.
// A team's players are those who played for it, each with his season's
// counting statistics for the club (his stints with it added up) in the
// historical block: the 24 batters with the most plate appearances and the
// 16 pitchers with the most outs pitched. The public data has no splits by
// the opponent's hand, so every count is divided by one fixed table
// (HISTORY_SPLIT_SHARES). The player is finished as the program finishes an
// imported one: ratings derived from his line, an empty simulated season and
// career with his identity, the derived ratings of block 3, and his ratings
// in force converted by the time machine from his own league-season's
// averages to those his universe's league plays to (the year's era file).
// Line-ups and staffs come from the computer's line-up builder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generic/random.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/teamgen.h"

namespace vb {

// Per cent of a player's counts that fall in split 0 (against left-handed
// opponents): for a batter by the side he bats from (left, right, both), for
// a pitcher by the hand he throws with (left, right). Split 1 takes the rest.
struct HistorySplitShares {
    std::array<int, 3> batter = {18, 32, 27};
    std::array<int, 2> pitcher = {25, 42};
};
inline constexpr HistorySplitShares HISTORY_SPLIT_SHARES{};

// The tables of a data directory, held whole, with each table's rows found
// by season year.
class HistoryTables {
public:
    // Reads <dir>/<Table>.csv.xz, or <dir>/<Table>.csv when there is no
    // compressed file, for every table. Throws std::runtime_error when a
    // table is missing, unreadable or lacks a column the universe needs.
    explicit HistoryTables(const std::filesystem::path& dir);

    // The season years of the Teams table, in order.
    std::vector<int> years() const;

    struct Table {
        std::string text;
        std::vector<std::string> header;
        std::map<int, std::vector<std::string_view>> rows_by_year;  // lines of each season
        std::size_t column(std::string_view name) const;            // throws when missing
        bool has(std::string_view name) const;
    };
    const Table& teams() const { return teams_; }
    const Table& batting() const { return batting_; }
    const Table& pitching() const { return pitching_; }
    const Table& fielding() const { return fielding_; }
    const Table& appearances() const { return appearances_; }
    const Table& people() const { return people_; }
    // The People row of a player id; empty when unknown.
    std::string_view person(std::string_view player_id) const;

private:
    Table teams_, batting_, pitching_, fielding_, appearances_, people_;
    std::unordered_map<std::string_view, std::string_view> people_by_id_;
};

// Fields of one CSV line: split at commas, a double-quoted field kept whole
// without its quotes.
void split_csv_line(std::string_view line, std::vector<std::string_view>& fields);

struct HistoricalUniverseResult {
    GeneratedUniverse built;
    std::vector<std::string> notes;  // what was left out or made up, for the user
};

// The universe of one season: directory and file stem the year ("1927"),
// display name "<year> SEASON". The rng draws what the data cannot give
// (the pitching ratings of a player who never pitched, as the time machine
// draws them). Throws std::runtime_error when the year has no teams.
HistoricalUniverseResult build_historical_universe(const HistoryTables& tables,
                                                   const std::vector<LeagueSeason>& totals, int year, Random& rng);

// The universe's directory name and display name for a season year.
std::string historical_universe_name(int year);
std::string historical_display_name(int year);

// The league names of the universe record (up to 14 characters) for the
// league ids of the data.
std::string historical_league_name(std::string_view league_id);

}  // namespace vb
