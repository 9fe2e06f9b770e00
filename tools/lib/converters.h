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
// - Stadiums: old ballpark configurations (1289 bytes) become ballpark files.
// - Record book: the template records.set from its table.
#pragma once

#include <array>
#include <cstdint>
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
