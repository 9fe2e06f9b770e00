// The era-averages files of the disc, built from the league totals table.
//
// Every season has a year file (`1923.stk`), holding the National League (or
// the 1871-75 association) as its first set and, where there was one, the
// American League (or the 1882-91 association) as its second. The one-season
// special leagues have their own one-set files (`1884u.stk`, `1890p.stk`,
// `1914f.stk`, `1915f.stk`), each era its average over its seasons
// (`eaave.stk` ...) and the whole history the all-time file `atave.stk`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/records.h"
#include "tools/lib/league_totals.h"

namespace vb {

// Set of a year, era or all-time file that a league's figures go into: 0 for
// NL and NA, 1 for AL and AA; nullopt for the special leagues (UA, PL, FL),
// which have files of their own, and for ids we do not know.
std::optional<int> era_file_set_of_league(std::string_view league_id);

// Historical league code of a stat line (PlayerRecord +235) for a league id:
// NL 0, AL 1, NA 2, AA 5, UA 6, PL 7, FL 8; nullopt for an unknown id.
std::optional<std::uint16_t> historical_league_code(std::string_view league_id);

// Counts that an era set is computed from, summed over league-seasons.
struct PlateAppearanceCounts {
    std::int64_t plate_appearances = 0;
    std::int64_t singles = 0;
    std::int64_t doubles = 0;
    std::int64_t triples = 0;
    std::int64_t home_runs = 0;
    std::int64_t walks = 0;
    std::int64_t strikeouts = 0;

    void add(const LeagueSeason& season);
    bool empty() const { return plate_appearances == 0; }
};

// Platoon factors per mille, [pitcher hand][batter side][rate 0..5]. The
// public totals have no split by hand and side, so one fixed table spreads
// each league rate over the four cells; each rate's four factors add up to
// 4000, so the four cells average to the league rate.
inline constexpr std::array<std::array<std::array<int, 6>, 2>, 2> PLATOON_FACTORS = {{
    //  1B    2B    3B    HR    BB    SO
    {{{950, 930, 900, 820, 880, 1150},      // left-handed pitcher, left-handed batter
      {1030, 1040, 1050, 1080, 1070, 950}}},  // left-handed pitcher, right-handed batter
    {{{1040, 1050, 1100, 1180, 1090, 920},  // right-handed pitcher, left-handed batter
      {980, 980, 950, 920, 960, 980}}},     // right-handed pitcher, right-handed batter
}};

// The set of league-average rates for the counts (unit: see era_files.cpp).
EraAverages era_averages_from_counts(const PlateAppearanceCounts& counts);

// One .stk file from one or two sets of totals (first league first). Empty
// for no set or more than two.
std::vector<u8> make_era_file(std::span<const PlateAppearanceCounts> sets);

struct EraFile {
    std::string name;  // file name in data30\, lower case: "1923.stk"
    std::vector<u8> bytes;
};

// Every era-averages file of the disc from the league totals table: a year
// file for each season from the first to the last of the table, the special
// leagues' files, the six era averages (each over every season of its era)
// and the all-time file, in that order.
std::vector<EraFile> build_era_files(const std::vector<LeagueSeason>& seasons);

// Writes every file of build_era_files into data30_dir (the data30 directory
// of the disc, created when missing), each through a temporary renamed over
// the old file. The number of files written; throws std::runtime_error when
// the directory cannot be made or a file cannot be written, or when the table
// has no season.
std::size_t write_era_files(const std::vector<LeagueSeason>& seasons, const std::filesystem::path& data30_dir);

// The league totals table (data/league_totals.csv) read from a file; throws
// std::runtime_error when it cannot be read or is malformed.
std::vector<LeagueSeason> read_league_totals_file(const std::filesystem::path& path);

}  // namespace vb
