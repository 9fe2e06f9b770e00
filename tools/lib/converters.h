// The developer's data converters: data files of the current formats built
// from older-format sources. Nothing in the league program calls them; the
// convdata tool runs each on the files its arguments name.
//
// - Schedules: an old schedule file (57176 bytes: two halves of 28588 bytes,
//   one per league; in a half, day d at d x 18: eight game slots of visiting
//   and home team code, equal codes for no game, then the night-game mask and
//   the second-game mask, bit 7 for slot 0) becomes the league's prebuilt
//   .SCH file, an array of 11-byte schedule entries.
// - League: the old 1993 league file (58917 bytes) becomes a universe file.
// - Team codes: every club of a universe gets its team code stamped into its
//   team file and its players.
// - Teams: the 28 old team files of 1993 (.V20) become team files.
// - Stadiums: old ballpark configurations (1289 bytes) become ballpark files.
// - Record book: the template records.set from its table.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "generic/records.h"

namespace vb {

constexpr std::size_t OLD_SCHEDULE_BYTES = 57176;
constexpr std::size_t OLD_SCHEDULE_HALF = OLD_SCHEDULE_BYTES / 2;
constexpr int OLD_SCHEDULE_DAYS = 244;
constexpr int OLD_SCHEDULE_SLOTS = 8;
constexpr std::size_t OLD_SCHEDULE_DAY_BYTES = 2 * OLD_SCHEDULE_SLOTS + 2;
constexpr std::size_t OLD_LEAGUE_BYTES = 58917;
constexpr std::size_t OLD_STADIUM_BYTES = 1289;

// Team index of an old team code read from source file 0, 1 or 2: bit 0x10
// marks the second league (0x20 in the result), the low four bits are the
// slot; in the third file (three divisions) slots 5-9 move up by 5 and slots
// 10 and above by 10, in the other two slots above 7 move up by 2.
u8 convert_old_team_code(u8 code, int source);

// The entries of one league half of an old schedule file, in day and slot
// order; a game marked in the second-game mask is followed by its second
// game on the same day, and only the second keeps the night flag.
std::vector<ScheduleEntry> convert_old_schedule_half(std::span<const u8> half, int source);

// Converts the three old files (source 0, 1, 2) into 0A.SCH/0N.SCH,
// 1A.SCH/1N.SCH and 2A.SCH/2N.SCH in out_dir. False with a reason when a
// source cannot be read whole or a file cannot be written.
bool convert_old_schedules(const std::array<std::filesystem::path, 3>& sources, const std::filesystem::path& out_dir,
                           std::string& error);

// The universe record of an old league file image (OLD_LEAGUE_BYTES).
void convert_1993_league(std::span<const u8> old, UniverseRecord& universe);
// One old league record (at old +537 or +29663) into a league record.
void convert_1993_league_record(std::span<const u8> old, LeagueRecord& league);

// The 28 team files of the 1993 season: "1993ALE1" .. "1993ALE7", then ALW,
// NLE and NLW, each with the old ".V20" as source and ".t30" as target.
constexpr int TEAMS_1993 = 28;
std::string team_1993_stem(int k);

// One old 143-byte player of the 1993 team files into a zeroed player record:
// the old player's line (convert_old_player_line) with the ratings he came
// with, and the batted balls against him as counts of his balls in play
// against: 532 in 1000 on the ground, of each kind 450 in 1000 pulled and
// 200 in 1000 the other way.
void convert_1993_player(std::span<const u8> old, PlayerRecord& player, u8 team_code);

// The current team of the 1993 file k (0..27) from its old image
// (OLD_TEAM_BYTES; all zeros for a missing file): league 0 for the first 14
// files and 1 for the others, division 0 for the first seven of each league.
void convert_1993_team(std::span<const u8> old, int k, TeamRecord& team);

// Converts the 28 old team files of source_dir into <stem>.t30 in target_dir,
// writing a line with each team's league and division to out (when not
// null). A missing source file is noted in target_dir's debug.txt and its
// zeroed image converted; a team file that cannot be written is reported on
// error and the others are still written. The number of team files written.
int convert_1993_teams(const std::filesystem::path& source_dir, const std::filesystem::path& target_dir,
                       std::FILE* out, std::string& error);

// Loads every club of teams30\<universe>\ under program_dir (both leagues'
// stems), sets its team code (+47) and each player's (+54, 255 for a slot
// whose block-0 first name is empty) in all five blocks and writes it back.
// The number of teams written; -1 when the universe cannot be read.
int stamp_team_codes(const std::filesystem::path& program_dir, const std::string& universe);

// The ballpark record of an old configuration image (OLD_STADIUM_BYTES);
// number is its place in the developer's list, which picks its weather,
// wind, attendance and capacity figures.
void convert_old_stadium(std::span<const u8> old, int number, StadiumRecord& park);

}  // namespace vb
