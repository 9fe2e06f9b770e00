// Season calendar, schedule search and shaped random values.
//
// A season runs on day numbers: day 0 is April 1 of the universe's season
// year (UniverseRecord::season_year). These helpers turn a day into a weekday,
// a month and a day of the month, find where a day begins in a league's
// schedule, and draw values that lean toward a given value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "generic/random.h"
#include "generic/records.h"
#include "generic/state.h"

namespace vb {

class Screen;

// Weekday 0 (Sunday) .. 6 (Saturday) of a season day of the given season year.
int day_of_week(std::uint16_t day, int season_year);

// Month index of a season day: 3 = April .. 11 = December. Days after
// December 31 (275 and above) lie outside the calendar and give December.
int month_from_season_day(std::uint16_t day, int year);

// Day within its month, counted from 0 (day 30 is May 1, which gives 0). Days
// after December 31 are counted on from December 1.
u8 day_of_month_from_season_day(std::uint16_t day, int year);

// Binary search of the league's 2500 schedule slots: the index of the last slot
// whose day is earlier than `day`, or 0 when no slot is earlier.
int schedule_search_day(const LeagueRecord& league, std::uint16_t day);

// Teams of a league: the sum of its three division sizes.
int league_team_count(const LeagueRecord& league);

// A value from low to high whose chances peak at middle; spread_low and
// spread_high (0..100) say how fast they fall away below and above it.
// Returns middle without drawing when low > high, low > middle, middle > high
// or low == high.
int random_skewed(Random& rng, int low, int middle, int high, int spread_low, int spread_high);

// A value from low to high, bell-shaped around the middle of the range and
// pulled toward the end on the side of typical. Returns typical without
// drawing unless low < typical < high.
int random_around(Random& rng, int low, int typical, int high);

// ---- universe directories, portraits and small services ----
//
// Universes live in teams30\<name>\ under the program's directory; the CD's
// prebuilt ones in vintage\teams30\<name>\ under the CD root. A name that is
// not a valid DOS name (1 to 8 letters, digits or _) names nothing.

// 1 when teams30\ holds an entry without extension (directory or file) of
// that name, without regard to case.
int universe_exists(const ProgramState& state, std::string_view name);
// 1 when the DOS path (under the program's directory) names a file or directory.
int path_exists(const ProgramState& state, std::string_view dos_path);
// 1 when the CD root holds an entry without extension of that name.
int directory_on_cd(const ProgramState& state, std::string_view name);
// 1 when the CD root holds the directory "mako3", the mark of the other disc
// that stadiums and universes are imported from.
int import_cd_present(const ProgramState& state);

// Copy every plain file of a universe directory into another, existing one,
// under the same names (replacing files of those names). Unreadable sources
// and unwritable targets are passed over. The number of files copied.
int copy_universe_from_cd(const ProgramState& state, std::string_view source, std::string_view target);
int copy_universe(const ProgramState& state, std::string_view source, std::string_view target);
int copy_directory_files(const std::filesystem::path& source_dir, const std::filesystem::path& target_dir);

// Portraits in port30\portrait.ani on the CD: a 16-bit count, then 16012
// bytes a portrait (a 12-byte frame head, 128 rows of 125 pixels).
constexpr int PORTRAIT_COUNT = 733;
constexpr int PORTRAIT_WIDTH = 125;
constexpr int PORTRAIT_HEIGHT = 128;
constexpr int PORTRAIT_BYTES = 12 + PORTRAIT_WIDTH * PORTRAIT_HEIGHT;

// Reads portrait number (a number past 732 gives portrait 0) into pixels;
// false when the archive or the portrait cannot be read.
bool read_portrait(const ProgramState& state, int number, std::span<std::uint8_t> pixels);

// Draws portrait number into the back buffer with its top-left corner at
// (column, row) and registers the rectangle as changed; nothing when the
// archive cannot be read.
void draw_portrait(const ProgramState& state, Screen& screen, int number, int row, int column);

// The byte at x + y * pitch of a buffer; 255 when there is no buffer or the
// point lies outside it.
std::uint8_t buffer_pixel(std::span<const std::uint8_t> buffer, int x, int y, int pitch);

// Copies the identity and ratings of a player into another, leaving every
// statistical counter and the condition of the target as they were. The
// source's last name is cut to 12 characters and its first name to 8 first.
void copy_player(PlayerRecord& source, PlayerRecord& target);

// A pitcher's role: 16 a workhorse starter (endurance 6 or more and more than
// 100 innings), 17 another starter (endurance above 2 or under 25 innings),
// 18 a reliever.
int pitcher_role_code(const PlayerRecord& player);

}  // namespace vb
