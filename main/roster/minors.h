// The minors pool: teams30\<universe>\minors.pla.
//
// Every team slot of a universe owns 25 minor-league prospects, kept together
// in one file of 60 x 25 entries. An entry is two PlayerRecords: the
// prospect's synthetic line of the last season and his ratings record. An
// entry belongs to a club by its place in the file: the first league's slot t
// owns entries 25t .. 25t + 24, the second league's slot t entries
// 750 + 25t onward. Byte +54 of both records is the entry's status: 255 free,
// 254 kept for next season, a team code when that team has called him up;
// the zero-filled entries of a blank file have status 0 and no name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "generic/records.h"
#include "generic/state.h"
#include "main/roster/playgen.h"

namespace vb {

constexpr int MINORS_PER_TEAM = 25;
constexpr int MINORS_ENTRIES = TEAM_CACHE_SLOTS * MINORS_PER_TEAM;  // 1500
constexpr u8 MINORS_FREE = 255;
constexpr u8 MINORS_KEPT = 254;
constexpr std::uint16_t NO_MINORS_ENTRY = 0xFFFF;

struct MinorsEntry {
    PlayerRecord statistics;  // the synthetic line of the last season
    PlayerRecord ratings;     // rates in percent of the league norm, ratings
};
static_assert(sizeof(MinorsEntry) == 474);

constexpr std::size_t MINORS_FILE_BYTES = sizeof(MinorsEntry) * MINORS_ENTRIES;  // 711000

// The pool's file of the current universe; empty when the universe's name is
// not a valid directory name.
std::filesystem::path minors_file_path(const ProgramState& state);

// The whole file, exactly 1500 entries; false (entries untouched) when it is
// missing or of another size.
bool load_minors_pool(const ProgramState& state, std::vector<MinorsEntry>& entries);
// Writes 1500 entries through a temporary file; false when it cannot.
bool save_minors_pool(const ProgramState& state, const std::vector<MinorsEntry>& entries);

// Writes the file anew with 1500 zero-filled entries. When it cannot be
// written, "cant create blank" goes to the developer log; false.
bool create_blank_minors_file(ProgramState& state);

// Entry n (0..1499). read: 1 with both records filled; 0 when the file is
// missing or of the wrong size or n is out of range, and then both records
// are left as they were (callers check the result). write: does nothing in
// those cases.
[[nodiscard]] int read_minors_entry(const ProgramState& state, int n, PlayerRecord& statistics,
                                    PlayerRecord& ratings);
void write_minors_entry(const ProgramState& state, int n, const PlayerRecord& statistics,
                        const PlayerRecord& ratings);

// Entry number of place i (0..24) of the club with this team code; -1 for a
// code that names no league slot or a place out of range.
int minors_entry_index(u8 team_code, int i);

// True for an entry in the pool: free or kept.
inline bool minors_entry_available(const MinorsEntry& e) {
    return e.statistics.team_code == MINORS_FREE || e.statistics.team_code == MINORS_KEPT;
}
inline bool minors_entry_is_pitcher(const MinorsEntry& e) { return e.statistics.position == POS_P; }

// Number of the club's entries that are free or kept: batters when
// batters_only is set, pitchers otherwise. 0 when the file cannot be read.
int count_minor_leaguers(const ProgramState& state, const TeamRecord& team, bool batters_only);

// The club's roster batters and pitchers (block-0 player indices in slot
// order, 255 = none) and its available prospects (entry numbers in entry
// order, 0xFFFF = none).
struct TeamMinorsLists {
    std::array<u8, 24> roster_batters;
    std::array<u8, 16> roster_pitchers;
    std::array<std::uint16_t, MINORS_PER_TEAM> minors_batters;
    std::array<std::uint16_t, MINORS_PER_TEAM> minors_pitchers;
};
void list_team_minors(const ProgramState& state, const TeamRecord& team, TeamMinorsLists& lists);

// True when a named block-0 player of the club matches the record in last
// name, first name (both without regard to case), birth year and byte +30.
bool player_on_team(const TeamRecord& team, const PlayerRecord& statistics);

// Every entry called up by this club (status = its team code, a named entry)
// whose player is no longer on the club returns to the pool (status 255).
// Kept, free and blank entries are left alone.
void prune_minors_of_team(const ProgramState& state, const TeamRecord& team);

// Every free entry of the club whose ratings record scores above 110 by
// prospect_score becomes kept (254).
void mark_minor_keepers(const ProgramState& state, const TeamRecord& team);

// Wanted-position code for a new prospect of the club, drawn from a
// normalised copy of its scouting weights; the club record is not changed.
int draw_scouting_position(Random& rng, const TeamRecord& team);

// Wanted-position code of each scouting-weight index; index 11 (past the
// weights) stands for the first.
constexpr std::array<int, 12> SCOUTING_POSITION_CODE = {16, 17, 18, 6, 7, 8, 1, 2, 3, 4, 5, 16};

// The yearly refill, with the team cache loaded and the name lists open:
// sets universe byte +29; then for every loaded cache slot's 25 entries a
// kept prospect ages one year and gets a new line, and every other entry
// gets a newly generated player; entries of slots without a team stay as
// they were. Returns 1 when the file was written; when it cannot be read or
// written, "cant update minors" goes to the developer log and 0 is returned.
int update_minors_file(ProgramState& state, const NameLists& names);

}  // namespace vb
