// The stored game record files of a universe.
//
// teams30\U\special.b30 keeps the special games the season logs (kind 0),
// teams30\U\alltime.box the box scores the user saves for all time (kind 1).
// Each is a bare sequence of 9944-byte game records. At most the first 2600
// records of a file are counted and read; records past them are kept on disk.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

constexpr int BOX_SPECIAL = 0;
constexpr int BOX_ALLTIME = 1;
constexpr int MAX_BOX_RECORDS = 2600;

// Bit of a schedule entry's flags: the game is in the special-game file.
constexpr u8 ENTRY_IN_SPECIAL_FILE = 0x08;

// The DOS path of the file of a kind in the current universe.
std::string box_file_path(const ProgramState& state, int kind);

// Whole records in the file of the kind, at most 2600; 0 when it is missing.
int count_box_records(const ProgramState& state, int kind);

// Reads record n into record when it lies wholly inside the file and within
// the counted records; otherwise record is left unchanged. True when read.
bool read_box_record(const ProgramState& state, GameState& record, int n, int kind);

// Appends a record to the file of the kind (created when absent). The file
// is replaced whole through a temporary, so a crash leaves the old or the new
// file; a torn record left by an outside writer is dropped first. alltime.box
// is written only when the drive has room for the record plus 5 MB. True
// when written.
bool append_box_record(ProgramState& state, int kind, const GameState& record);
bool append_alltime_box(ProgramState& state, const GameState& record);

// Removes record n from the file of the kind; every other record, also those
// past the 2600 counted, stays in order. Nothing happens for a missing or
// empty file or an n outside the counted records. True when removed.
bool delete_box_record(ProgramState& state, int n, int kind);

// 1 when the record belongs to the current universe: its universe name and
// both team stems equal (without regard to case) the current universe's name
// and the stems its team codes name in the current leagues.
int game_record_matches(const ProgramState& state, const GameState& record);

// The seven values the box-score lists show: special kind (sign-extended low
// byte), 0, home runs, visiting runs, home code, visiting code, day. For a
// record of another universe only the first two are written, both 255.
void summarise_game_record(const ProgramState& state, const GameState& record,
                           std::array<std::int16_t, 7>& summary);

// True when the record is the game of the schedule entry: same day, teams,
// runs, hits and errors.
bool box_record_matches_entry(const GameState& record, const ScheduleEntry& entry);

// The first record of the kind that matches the entry, reading in file order
// and stopping at the first record of a later day; -1 when none.
int find_box_record(const ProgramState& state, const ScheduleEntry& entry, int kind);

// The same in the special-game file, found by a binary search on the day.
int find_box_record_by_day(const ProgramState& state, const ScheduleEntry& entry);

// Reads record n of the special-game file and clears the special-file bit
// of the first entry of that day in the league that matches it.
void unmark_saved_game(const ProgramState& state, LeagueRecord& league, std::uint16_t day, int n);

}  // namespace vb
