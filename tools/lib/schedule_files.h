// The prebuilt schedule files of the disc, extras30\0A.SCH to extras30\2N.SCH,
// and the checks any .SCH file must pass.
//
// A .SCH file is a plain array of 11-byte ScheduleEntry images in day order,
// one league's regular season, read over the start of that league's schedule
// by the 162-game season kind. The three pairs belong to three fixed
// alignments: 0A/0N the 7-7 first league with the 6-6 second league, 1A/1N
// two 7-7 leagues, 2A/2N two 5-4-5 leagues. Each file is made with the
// season generator for 162 games per team, keeping free the all-star break of
// the day the season builder puts the all-star game on (107 with two
// divisions, 103 with three), with the night flags of the reference season's
// weekdays and the second league's team codes carrying 0x20. The generator
// balances home games pair by pair only; for the files the home sides of a
// few series are then swapped until every team plays half its games at home,
// give or take one.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/records.h"

namespace vb {

constexpr int PREBUILT_SCHEDULE_SETS = 3;
constexpr int PREBUILT_GAMES_PER_TEAM = 162;
// The season whose calendar the files follow for series lengths and night
// games: April 1, 1995 is a Saturday, so opening day (day 2) is a Monday.
constexpr int PREBUILT_REFERENCE_YEAR = 1995;
// Most a team's home and road games may differ in a prebuilt file.
constexpr int PREBUILT_HOME_ROAD_TOLERANCE = 2;

// One of the six files.
struct PrebuiltScheduleFile {
    int set = 0;     // 0..2, the digit of the file name
    int league = 0;  // 0 the first league ("A"), 1 the second ("N")
    std::array<u8, 3> divisions{};
    std::uint16_t all_star_day = 0;
    std::uint32_t seed = 0;  // the generator's seed for this file
};

// The six files in the order 0A, 0N, 1A, 1N, 2A, 2N.
const std::array<PrebuiltScheduleFile, 6>& prebuilt_schedule_files();
const PrebuiltScheduleFile& prebuilt_schedule_file(int set, int league);
// "0A.SCH" .. "2N.SCH".
std::string prebuilt_schedule_file_name(int set, int league);

// A universe for the generator: both leagues with the given division sizes
// (header and league records), a team stem in every slot the divisions
// cover, blank schedules, the season year given.
std::unique_ptr<UniverseRecord> make_schedule_universe(const std::array<u8, 3>& first_league,
                                                       const std::array<u8, 3>& second_league, int season_year);

// The image of one file made with the generator from the seed: the league's
// 162-game season with the file's all-star break, home games evened out,
// 0x20 in the second league's codes, night flags by the reference season's
// weekdays. Empty when the generator refuses.
std::vector<u8> build_prebuilt_schedule(int set, int league, std::uint32_t seed);

// The first seed from `first` on (count seeds tried) whose file passes
// every check; nullopt when none does. makesch --find-seeds uses it to
// choose the seeds of prebuilt_schedule_files.
std::optional<std::uint32_t> find_prebuilt_schedule_seed(int set, int league, std::uint32_t first, int count);

// What the checks of a .SCH file expect. Unset values (-1, 0 for the year)
// are taken from the file: the league from its codes, the teams from the
// codes that occur, the games per team from the first team's count.
struct ScheduleFileRules {
    int league = -1;                         // 0 first league, 1 second
    std::array<int, 3> divisions{-1, -1, -1};
    int games_per_team = -1;
    int all_star_day = -1;                   // days A - 1 .. A + 1 hold no game
    int reference_year = 0;                  // weekday rule of the night flags
    int home_road_tolerance = -1;            // most |home - road| per team
};

// The rules of one of the six files.
ScheduleFileRules prebuilt_schedule_rules(int set, int league);
// The rules of a file named like one of the six (any letter case, with or
// without a directory); nullopt for any other name.
std::optional<ScheduleFileRules> prebuilt_rules_for_name(std::string_view path);

// Every way the bytes fail the rules, one line each; empty when the file
// passes. Checked: whole entries; at most 2499 games (blank entries may
// follow them, nothing else); days sorted and not 0xFFFF; no flag but the
// night flag; both teams distinct slots of the league's divisions with the
// second league's 0x20; no team twice on a day except a doubleheader of a
// day and a night game; day games before night games on every day; every
// team's game count and home/road balance; the all-star break free; and
// with a reference year, single games on Saturdays and Sundays by day and on
// Mondays, Thursdays and Fridays at night.
std::vector<std::string> validate_schedule_file(std::span<const u8> bytes, const ScheduleFileRules& rules);

// Reads and checks a file; a file that cannot be read gives one line.
std::vector<std::string> validate_schedule_path(const std::filesystem::path& path, const ScheduleFileRules& rules);

// Writes the six files 0A.SCH .. 2N.SCH into dir (which must exist), each
// made from its own seed and checked by validate_schedule_file before
// anything is written; all six are renamed into place together. Returns true
// when all six were written; otherwise false with the reason in *error.
bool write_prebuilt_schedules(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace vb
