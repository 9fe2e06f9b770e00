// The records on disk: system.30, the universe file, team files and their
// post-season copies, ballparks, and the team cache.
//
// Every file is the whole image of one record, read or written in one piece.
// Paths are DOS paths relative to the program's directory, or to the CD root
// for the CD's copies (`vintage\teams30\...`, `sdms30\...`). A file is used
// only when its size is exactly its record's; a short or long one is treated
// as missing. Every write goes through a temporary file that is renamed over
// the old one, so a crash never leaves a torn file.
//
// A universe name or team stem that comes from a file or from the user is a
// path component only when it is a valid DOS name; any other name is refused
// the way a missing file is (a fatal exit, the "cant load team" log line, or 0,
// as the operation does for a missing file), and a save with such a name
// writes nothing and ends like a file that cannot be created.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/state.h"

namespace vb {

// Free space every large write leaves on the drive, on top of its own bytes.
constexpr std::uint64_t DISK_SPACE_RESERVE = 5242880;

// The CD root: the program's CD path argument. Empty when there is none, and
// then every CD file counts as missing.
const std::filesystem::path& get_cd_path(const ProgramState& state);

// The universe directory that team files are read from and written to: the
// current universe's name (universe +0), or the system record's (+0) while no
// universe is loaded.
std::string current_universe_name(const ProgramState& state);

// system.30: allocates and reads the record (fatal when it cannot be read);
// writes it (fatal when it cannot be written) and frees it.
void load_system_record(ProgramState& state);
void save_system_record(ProgramState& state);

// teams30\U\U.m30 with U the system record's universe (+0): allocates and
// reads the universe, from the program's directory or from the CD's
// `vintage\` copy; the league views follow the record. Fatal when the file
// cannot be read. The universe in memory is replaced only by a good read.
void load_universe(ProgramState& state);
void load_universe_from_cd(ProgramState& state);
// The universe file of system record +0 just copied into that directory
// from another: read whatever its own name (+0) says, which then becomes the
// directory's name. Fatal when the file cannot be read.
void load_copied_universe(ProgramState& state);
// Writes the universe to its file (fatal when it cannot) and frees it.
void save_universe(ProgramState& state);

// Renames teams30\directory\old_stem.m30 to teams30\directory\directory.m30.
// 1 when the file was renamed (or already has that name), 0 when it does not
// exist, a name is not a valid DOS name, the new name is taken or the rename
// fails.
int rename_universe_file(ProgramState& state, std::string_view old_stem, std::string_view directory);

// Reads teams30\U\stem.t30 into record; from the CD's copy while
// state.source_on_cd is set. A file that cannot be read leaves the record as
// it was and appends "cant load team" to the developer log.
void load_team(ProgramState& state, std::string_view stem, TeamRecord& record);
// True when load_team filled a record that was cleared before the read under
// this stem: the file was read and the stem it carries (+34) is the one
// asked for (without regard to case). A record that fails either test must
// not be played or written back: its file is missing, of the wrong size, or
// belongs to another team.
bool team_was_read(const TeamRecord& record, std::string_view stem);
// The three message-box lines for a team file that cannot be read.
std::array<std::string, 3> unreadable_team_message(std::string_view stem);

// Reads teams30\U\stem.t30 (never from the CD) into record; fatal when it
// cannot be read. slot is the caller's cache slot; the read does not use it.
void load_team_into_slot(ProgramState& state, std::string_view stem, TeamRecord& record, int slot);
// Reads a team record from a complete, already resolved path; fatal when it
// cannot be read.
void read_team_file(ProgramState& state, const std::filesystem::path& path, TeamRecord& record);
// Writes the record to teams30\U\ + its own stem (+34) + .t30; fatal when it
// cannot. A record whose stem is empty was never read and is not written.
void save_team(ProgramState& state, const TeamRecord& record);
// Team records saved as save_team saves them, several at once: each is
// written to its temporary when it is added (so the record may change
// again), and all of them reach their files together at commit; a batch
// not committed leaves every file as it was.
class TeamSaveBatch {
public:
    explicit TeamSaveBatch(ProgramState& state);
    ~TeamSaveBatch();
    TeamSaveBatch(const TeamSaveBatch&) = delete;
    TeamSaveBatch& operator=(const TeamSaveBatch&) = delete;
    void add(const TeamRecord& record);
    void commit();

private:
    struct Writes;
    ProgramState& state_;
    std::unique_ptr<Writes> writes_;
};

// Post-season copies teams30\U\stem.n (n in decimal, `playoffs.35`).
// load: 1 when the file was read, else 0 with the record unchanged.
int load_team_version(ProgramState& state, std::string_view stem, TeamRecord& record, int n);
// save: under the record's own stem; fatal when it cannot be written; a
// record whose stem is empty is not written.
void save_team_version(ProgramState& state, const TeamRecord& record, int n);

// The team cache. load: every cache slot emptied, then for each league slot
// with a team stem a zero-filled record is allocated and read with load_team
// (a slot whose file cannot be read, or holds another team, keeps a
// zero-filled record with an empty stem; see unreadable_cached_team). flush:
// every cached team that was read is written, and the universe with them,
// all prepared before any is renamed into place, so that the schedule and
// the players' statistics on disk come from the same moment; fatal when any
// cannot be written. free: every cached record freed (a game team buffer
// pointed at one goes back to its own buffer).
//
// The flush is one unit: every file is staged (written to a temporary and
// flushed), a commit list naming them is written atomically in the universe
// directory, the temporaries are renamed in its order and the list is
// removed. load_universe first finishes a list it finds there (the renames
// whose temporaries still exist) and removes the temporaries no list names,
// so a stop at any point leaves the files of before the flush or of after
// it, never a mixture.
void load_team_cache(ProgramState& state);
void flush_team_cache(ProgramState& state);
void free_team_cache(ProgramState& state);

// A unit of writes for a play stretch: from begin_file_unit on, the
// post-season copies (save_team_version) and the special-game records
// (hold_or_write_file) are held in memory, and read back from there
// (held_file), until flush_team_cache commits them with the teams and the
// universe. free_team_cache drops whatever was not committed, so a stretch
// that is not written back leaves none of its files behind.
void begin_file_unit(ProgramState& state);
// The held content of a file of the open unit; null when it holds none.
const std::vector<u8>* held_file(const ProgramState& state, const std::filesystem::path& path);
// Holds the content while a unit is open, else writes it through a
// temporary (write_file_atomic). False when the write fails.
bool hold_or_write_file(ProgramState& state, const std::filesystem::path& path, std::span<const u8> data);

// Thrown by a flush that ProgramState::file_fault stopped (tests only).
struct FileUnitStopped {};

// The cached team of a team code; null for codes with no cache slot (all-star
// teams, no team) and for empty slots.
TeamRecord* cached_team(ProgramState& state, u8 code);
// The league stem of a team code whose league slot names a team that the
// loaded cache could not read; empty when the code names no team or its team
// was read.
std::string unreadable_cached_team(ProgramState& state, u8 code);

// home.tmp, then away.tmp: each that exists with a team record's size is read
// and written back with save_team under the stem it carries. Both are
// prepared before either is renamed into place.
void save_game_teams(ProgramState& state);

// Ballparks: sdms30\code.cfg of the program's directory, or of the CD root
// when from_cd is set. A missing file leaves the record unread.
void load_stadium(ProgramState& state, std::string_view code, StadiumRecord& record, bool from_cd);
// The dome flag of a ballpark (1 closed roof, 0 open) for a league slot:
// sdms30\code.cfg of the CD, else of the program's directory; 0 when
// neither can be read. An empty code is the default ballpark, fenway.
u8 stadium_dome(ProgramState& state, std::string_view code);
// Allocates a zero-filled record for every slot of the stadium table and
// reads the built-in ballparks from the CD.
void load_stadiums(ProgramState& state);
void free_stadiums(ProgramState& state);
// Writes sdms30\code.cfg in the program's directory (for the ballpark
// import). 1 when written; 0 for a bad code, a record that was never read
// (empty name) or a failed write.
int save_stadium(ProgramState& state, std::string_view code, const StadiumRecord& record);

// 1 when the program directory's drive has at least bytes + 5242880 bytes
// free, in 64-bit arithmetic; 0 otherwise and when it cannot be queried.
int enough_disk_space(ProgramState& state, std::uint64_t bytes);

}  // namespace vb
