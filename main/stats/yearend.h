// The year-end of a general managers' challenge: the season's awards
// (awards.sea), the hall of fame (hallof.fam) and the season's retired players
// (retired.pla), the record book (records.use), the managers' team histories
// and the ageing of every player.
//
// All four files live in the universe directory teams30\<universe>\. Each is
// read whole (a fixed-size file only at its exact size; a file of entries only
// in whole entries, a torn tail dropped) and written through a temporary file
// that is renamed over the old one, so a crash leaves the old or the new file.
// Every failure of these files is silent: the step is skipped and a missing
// file reads as empty.
//
// The functions work on the teams of the team cache (ProgramState::team_cache).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/fields.h"
#include "generic/records.h"
#include "generic/state.h"

namespace vb {

// ---------------------------------------------------------------------------
// Awards.

// One award of awards.sea. An all-zero record means no winner.
struct AwardRecord {
    le16 value;               // 0: winning value or score
    FixedStr<4> abbreviation; // 2: the winner's club abbreviation
    FixedStr<24> name;        // 6: first name, blank, surname; the manager's name for kind 3
};
static_assert(sizeof(AwardRecord) == 30);
static_assert(offsetof(AwardRecord, abbreviation) == 2);
static_assert(offsetof(AwardRecord, name) == 6);

constexpr int AWARD_KINDS = 8;
constexpr int AWARD_RECORDS = 26;  // records 16..25 are never used
constexpr int AWARDS_FILE_BYTES = AWARD_RECORDS * static_cast<int>(sizeof(AwardRecord));
static_assert(AWARDS_FILE_BYTES == 780);

enum : int {
    AWARD_MVP = 0,
    AWARD_PITCHER = 1,
    AWARD_ROOKIE = 2,
    AWARD_MANAGER = 3,
    AWARD_BATTING = 4,
    AWARD_HOME_RUNS = 5,
    AWARD_STOLEN_BASES = 6,
    AWARD_GAMES_WON = 7,
};

// 1 when the record's years played are 0.
int is_rookie(const PlayerRecord& player);
// (the club's simulated-season wins) x 1000 / (its team batting average of
// both splits), 0 when the average is 0.
std::int32_t manager_award_score(const TeamRecord& team);

// Record n of awards.sea; all zeros when the file is missing or not whole.
AwardRecord read_award(const ProgramState& state, int n);
// Writes record n; a missing file is created at its full 26 records (records
// it never had are zero). Nothing happens when it cannot be written.
void write_award(const ProgramState& state, const AwardRecord& record, int n);
// The eight awards of both leagues from the cached teams' simulated seasons,
// written to awards.sea as records 0..7 and 8..15.
void compute_season_awards(ProgramState& state);

// ---------------------------------------------------------------------------
// Hall of fame and retired players.

struct HallOfFameEntry {
    u8 years_played;          // 0
    le16 induction_season;    // 1: the season from which the entry is shown
    u8 position;              // 3
    FixedStr<15> team;        // 4: the team's display name in its league
    FixedStr<24> name;        // 19: first name, blank, surname
};
static_assert(sizeof(HallOfFameEntry) == 43);
static_assert(offsetof(HallOfFameEntry, induction_season) == 1);
static_assert(offsetof(HallOfFameEntry, team) == 4);
static_assert(offsetof(HallOfFameEntry, name) == 19);

struct RetiredEntry {
    le16 value;               // 0: career average x 1000, or career ERA x 100 for a pitcher
    u8 years_played;          // 2
    u8 position;              // 3
    FixedStr<15> team;        // 4: the team's name
    FixedStr<24> name;        // 19
};
static_assert(sizeof(RetiredEntry) == 43);
static_assert(offsetof(RetiredEntry, team) == 4);

constexpr int HALL_INDEX_LIMIT = 1000;
constexpr int RETIRED_LINES_LIMIT = 100;

// What the retirements need of the roster code: the hall-of-fame rule for a
// career record, the replacement of a retiring player by a newly generated
// one, and a one-button message on the current screen. An empty hook does
// nothing (no one qualifies for the hall; the slot is left as it is), except
// the message, which then goes to the kit's message box when a screen
// runner is there.
struct RetirementServices {
    std::function<int(const PlayerRecord& career)> is_hall_candidate;
    std::function<void(ProgramState&, TeamRecord&, int slot)> replace_player;
    std::function<void(ProgramState&, std::string_view, std::string_view, std::string_view)> message;
};

// 1 when the player in the slot retires now, 0 when he stays.
int retirement_test(ProgramState& state, TeamRecord& team, int slot, const RetirementServices& services);
// Tests every named player of every cached team and retires those it says.
void retire_players(ProgramState& state, const RetirementServices& services);
// Appends a hall-of-fame entry built from a career record.
void induct_into_hall_of_fame(ProgramState& state, const PlayerRecord& career);
// Appends the slot's retired-player entry and replaces him on the team.
void append_retired_player(ProgramState& state, TeamRecord& team, int slot, const RetirementServices& services);
// Keeps the hall entries whose induction season is at most the current year
// + 200: written to hall.tmp (started empty), which then takes the place of
// hallof.fam. Nothing happens when hallof.fam does not exist.
void prune_hall_of_fame_file(ProgramState& state);
// Remove the files when they exist: 0 when removed, -1 otherwise.
int delete_retired_list(const ProgramState& state);
int delete_hall_of_fame(const ProgramState& state);
int delete_awards_file(const ProgramState& state);

// Entry n of the hall of fame; all zeros when the file or the entry is missing.
HallOfFameEntry read_hall_entry(const ProgramState& state, int n);
struct HallIndexEntry {
    std::int16_t entry;
    std::uint16_t season;
};
// The first 1000 entries of the file whose induction season is below the
// current year, in file order; sort: latest induction first, ties in order.
std::vector<HallIndexEntry> build_hall_index(const ProgramState& state);
void sort_hall_index(std::vector<HallIndexEntry>& index);
// The whole entries of the two files.
std::vector<HallOfFameEntry> read_hall_of_fame(const ProgramState& state);
std::vector<RetiredEntry> read_retired_list(const ProgramState& state);
// The year in review's lines of the first 100 retired players.
std::vector<std::string> build_retired_lines(const ProgramState& state);
// The hall row of the awards screen for an entry.
std::string hall_of_fame_line(const HallOfFameEntry& entry);

// ---------------------------------------------------------------------------
// Record book.

struct RecordBookEntry {
    FixedStr<24> holder;          // 0
    FixedStr<15> team;            // 24
    le32s year;                   // 39
    le32s value;                  // 43
    FixedStr<24> previous_holder; // 47
    FixedStr<15> previous_team;   // 71
    le32s previous_year;          // 86
    le32s previous_value;         // 90
};
static_assert(sizeof(RecordBookEntry) == 94);
static_assert(offsetof(RecordBookEntry, year) == 39);
static_assert(offsetof(RecordBookEntry, previous_holder) == 47);
static_assert(offsetof(RecordBookEntry, previous_value) == 90);

constexpr int RECORD_KINDS = 13;
constexpr int RECORD_ENTRIES = 26;  // 0..12 season records, 13 + k the career record of kind k
constexpr int RECORD_BOOK_BYTES = RECORD_ENTRIES * static_cast<int>(sizeof(RecordBookEntry));
static_assert(RECORD_BOOK_BYTES == 2444);

enum : int {
    RECORD_HOMERS = 0,
    RECORD_STOLEN_BASES = 1,
    RECORD_BATTING_AVERAGE = 2,
    RECORD_RBIS = 3,
    RECORD_HITS = 4,
    RECORD_BATTER_WALKS = 5,
    RECORD_BATTER_STRIKEOUTS = 6,
    RECORD_WINS = 7,
    RECORD_ERA = 8,
    RECORD_PITCHER_STRIKEOUTS = 9,
    RECORD_SAVES = 10,
    RECORD_PITCHER_WALKS = 11,
    RECORD_LOSSES = 12,
};

// At bats and innings (tenths) a record needs: season and career.
constexpr std::uint32_t SEASON_RECORD_AT_BATS = 503;
constexpr std::uint32_t SEASON_RECORD_INNINGS = 1620;
constexpr std::uint32_t CAREER_RECORD_AT_BATS = 4000;
constexpr std::uint32_t CAREER_RECORD_INNINGS = 16000;

// The value of a record kind in a player record (both splits).
std::uint32_t record_kind_value(const PlayerRecord& player, int kind);
// Whether the record counts for the kind at all (at bats, innings), with the
// season (false) or career (true) limits.
bool record_kind_applies(const PlayerRecord& player, int kind, bool career);

// 1 with the entry read, 0 when records.use cannot be read whole.
int read_record_entry(const ProgramState& state, RecordBookEntry& entry, int n);
// 1 with the entry written, 0 when records.use cannot be read whole or written.
int rewrite_record_entry(const ProgramState& state, const RecordBookEntry& entry, int n);
// The cached players' simulated seasons against the 13 season records.
void check_season_records(ProgramState& state);
// The retiring player's career against the career batting average and ERA.
void check_career_records_of_retiring_player(ProgramState& state, const TeamRecord& team, int slot);
// Career records of the counting kinds that the slot's career comes within a
// tenth of (without passing them).
int count_near_records(const ProgramState& state, const TeamRecord& team, int slot);
// The year in review's lines of the records set in the year before.
std::vector<std::string> build_season_record_lines(const ProgramState& state);
std::vector<std::string> build_career_record_lines(const ProgramState& state);

// ---------------------------------------------------------------------------
// Managers and ages.

// One more season in every cached team's manager history.
void update_team_histories(ProgramState& state);
// Every named player of every cached team one year older, his ratings in
// force projected anew for his age.
void age_all_players(ProgramState& state);

// The work at the end of a challenge season, in its order: awards, season
// records, team histories, the hall-of-fame pruning. The caller flushes the
// team cache afterwards.
void run_year_end_work(ProgramState& state);

// The DOS path of a file of the current universe's directory.
std::string universe_file_path(const ProgramState& state, std::string_view file);

}  // namespace vb
