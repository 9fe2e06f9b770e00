// League totals by season, from the public historical team statistics.
//
// The era-averages files are built from real league figures: the batting
// totals of every team of a league-season added up. The source is the Teams
// table of the Lahman Baseball Database (Sean Lahman, CC BY-SA 3.0), read as
// an xz-compressed CSV file from a directory the user gives; the result is the
// table data/league_totals.csv, one row per league-season, which the disc
// builder turns into the era files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// One league-season. Counts are the sums over the league's teams. The hit-by-
// pitch and sacrifice-fly counts are known only when every team of the
// league-season has them; strikeouts are the batters' own, or, where those are
// unrecorded (1911-12 in the American League), the league's pitchers'
// strikeouts, which count the same plate appearances.
struct LeagueSeason {
    int year = 0;
    std::string league;  // NL, AL, AA, UA, PL, FL, or NA for the 1871-75 association
    int teams = 0;
    std::int64_t team_games = 0;
    std::int64_t at_bats = 0;
    std::int64_t hits = 0;
    std::int64_t doubles = 0;
    std::int64_t triples = 0;
    std::int64_t home_runs = 0;
    std::int64_t walks = 0;
    std::int64_t strikeouts = 0;
    bool strikeouts_from_pitching = false;
    std::optional<std::int64_t> hit_by_pitch;
    std::optional<std::int64_t> sacrifice_flies;
    // Runs scored, stolen bases and errors of the league's teams, known only
    // when every team has them (the fidelity report's real line).
    std::optional<std::int64_t> runs;
    std::optional<std::int64_t> stolen_bases;
    std::optional<std::int64_t> errors;

    // At bats + walks + hit by pitch + sacrifice flies, the last two where known.
    std::int64_t plate_appearances() const;
    std::int64_t singles() const;
};

// The whole text of an xz-compressed file; throws std::runtime_error when the
// file cannot be read or is not a valid xz stream.
std::string read_xz_file(const std::filesystem::path& path);

// Rows of a CSV text: fields split at commas, double-quoted fields (with ""
// for a quote) kept whole, CR LF or LF line ends; blank lines skipped.
std::vector<std::vector<std::string>> parse_csv(std::string_view text);
// The same for the data tables of data/, whose lines starting with '#' are
// comments.
std::vector<std::vector<std::string>> parse_commented_csv(std::string_view text);

// The league-seasons of the Teams table (text with its header row), ordered by
// year and league. Throws std::runtime_error for a missing column or a
// malformed count.
std::vector<LeagueSeason> league_totals_from_teams_csv(std::string_view teams_csv);

// The same, reading Teams.csv.xz of a directory of the historical statistics.
std::vector<LeagueSeason> league_totals_from_directory(const std::filesystem::path& directory);

// data/league_totals.csv: comment lines naming the source, a header row and
// one row per league-season. Unknown counts are empty fields.
std::string format_league_totals_csv(const std::vector<LeagueSeason>& seasons);

// Reads that table back (comment lines start with '#'). Throws
// std::runtime_error for a malformed table, including a plate-appearance or
// singles column that disagrees with the counts.
std::vector<LeagueSeason> parse_league_totals_csv(std::string_view text);

}  // namespace vb
