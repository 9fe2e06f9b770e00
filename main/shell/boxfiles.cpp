/*
 * Keeps the game records of the current universe in two flat files and ties them to schedule
 * entries. A kind is turned into a DOS path, then a host path, and records are addressed by their
 * position times the record size. Counting, single reads and appends prefer the copy in memory
 * while held_file returns one, and go to the disk otherwise. Changes rewrite the whole file
 * instead of patching it. The searches compare a record with a schedule entry and lean on the
 * records standing in day order, because they stop at the first later day.
 */
#include "main/shell/boxfiles.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "generic/files.h"
#include "generic/utility.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

// The files hold the raw bytes of GameState, so any change to its size or layout makes the
// existing files unreadable.
constexpr std::uint64_t kRecordSize = sizeof(GameState);

// An empty path means the universe name cannot serve as a DOS directory name. The helpers then see
// a file of size 0, so counts come out as 0 and reads are refused.
std::filesystem::path box_host_path(const ProgramState& state, int kind) {
    const std::string universe = current_universe_name(state);
    if (!valid_dos_name(universe, false)) return {};
    return resolve_dos_path(state.program_dir, box_file_path(state, kind));
}

// A missing file, a directory and a failed size query all give 0; the error_code overloads keep
// the filesystem calls from throwing for these.
std::uint64_t host_file_size(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// The whole records of a file, every one (not only the counted ones).
std::uint64_t records_on_disk(const std::filesystem::path& path) { return host_file_size(path) / kRecordSize; }

// Reads into a temporary first, so a short read leaves the caller's record as it was. The clear is
// needed because a read past the end sets the stream's fail state, which would block the next
// seek. With 9944-byte records, n = 2 seeks to byte 19888.
bool read_record_at(std::ifstream& in, std::uint64_t n, GameState& record) {
    GameState temp;
    in.clear();
    in.seekg(static_cast<std::streamoff>(n * kRecordSize));
    if (!in.read(reinterpret_cast<char*>(&temp), kRecordSize)) return false;
    std::memcpy(&record, &temp, kRecordSize);
    return true;
}

// Reads the first count whole records of a file; false when it cannot be read.
bool read_records(const std::filesystem::path& path, std::uint64_t count, std::vector<std::uint8_t>& out) {
    // A count of 0 succeeds without opening anything, which lets an append start a file that does
    // not exist yet.
    out.resize(count * kRecordSize);
    if (count == 0) return true;
    std::ifstream in(path, std::ios::binary);
    return in && in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Folds only A to Z, so the result does not depend on the locale and bytes above 127 must match
// exactly.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The file stem of the team a code names in the current leagues; empty when
// the code names no slot.
std::string_view stem_of_code(const ProgramState& state, u8 code) {
    // The low five bits are the slot and LEAGUE_B_BIT picks the league. A code with either of the
    // top two bits set names no team, nor does a slot at or above LEAGUE_TEAMS.
    const int slot = code & 0x1F;
    if (!state.universe || slot >= LEAGUE_TEAMS || (code & 0xC0) != 0) return {};
    const LeagueRecord& league = state.universe->league[(code & LEAGUE_B_BIT) ? 1 : 0];
    return league.team_stems[slot].view();
}

}  // namespace

std::string box_file_path(const ProgramState& state, int kind) {
    return "teams30\\" + current_universe_name(state) + (kind == BOX_SPECIAL ? "\\special.b30" : "\\alltime.box");
}

// The division drops a partial record at the end of the file, and the cap keeps record numbers
// below MAX_BOX_RECORDS even when the file is longer.
int count_box_records(const ProgramState& state, int kind) {
    const auto path = box_host_path(state, kind);
    const std::vector<u8>* held = path.empty() ? nullptr : held_file(state, path);
    const std::uint64_t n = held ? held->size() / kRecordSize : records_on_disk(path);
    return static_cast<int>(n > MAX_BOX_RECORDS ? MAX_BOX_RECORDS : n);
}

// The count is 0 for an empty path, so once the range check has passed the path is usable and
// record n lies inside the file or its held copy.
bool read_box_record(const ProgramState& state, GameState& record, int n, int kind) {
    if (n < 0 || n >= count_box_records(state, kind)) return false;
    const auto path = box_host_path(state, kind);
    if (const std::vector<u8>* held = held_file(state, path)) {
        std::memcpy(&record, held->data() + static_cast<std::size_t>(n) * kRecordSize, kRecordSize);
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    return in && read_record_at(in, static_cast<std::uint64_t>(n), record);
}

// Builds the complete new content in memory and hands it over in one piece. On disk only whole
// records are read back, so the new one starts on a record boundary: 2 records and a torn tail
// become exactly 3 records. All records on disk are carried over, not just the counted ones, or an
// append would cut a long file down to the cap.
bool append_box_record(ProgramState& state, int kind, const GameState& record) {
    if (kind == BOX_ALLTIME && !enough_disk_space(state, kRecordSize)) return false;
    const auto path = box_host_path(state, kind);
    if (path.empty()) return false;
    std::vector<std::uint8_t> bytes;
    // While a play stretch holds its files, the records it added so far are
    // the file's content; they reach the disk with the stretch's teams.
    if (const std::vector<u8>* held = held_file(state, path)) bytes = *held;
    else if (!read_records(path, records_on_disk(path), bytes)) return false;
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    bytes.insert(bytes.end(), p, p + kRecordSize);
    return hold_or_write_file(state, path, bytes);
}

bool append_alltime_box(ProgramState& state, const GameState& record) {
    return append_box_record(state, BOX_ALLTIME, record);
}

bool delete_box_record(ProgramState& state, int n, int kind) {
    const auto path = box_host_path(state, kind);
    if (n < 0 || n >= count_box_records(state, kind)) return false;
    std::vector<std::uint8_t> bytes;
    if (!read_records(path, records_on_disk(path), bytes)) return false;
    // Cuts exactly one record out of the bytes, so later records move down by one number. For n =
    // 1 bytes 9944 to 19887 go, and the old record 2 becomes record 1. Record numbers a caller
    // kept from before are stale afterwards.
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::uint64_t>(n) * kRecordSize);
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(kRecordSize));
    return write_file_atomic(path, bytes);
}

// Comparing the stems as well as the universe name matters because a team code is only a slot
// number: the slot may hold another team now than when the game was stored. A code without a slot,
// or a slot with an empty stem, never matches.
int game_record_matches(const ProgramState& state, const GameState& record) {
    if (!state.universe) return 0;
    if (!same_name(record.universe.view(), state.universe->directory.view())) return 0;
    const std::string_view home = stem_of_code(state, record.home_code);
    const std::string_view visitor = stem_of_code(state, record.visitor_code);
    if (home.empty() || visitor.empty()) return 0;
    return same_name(record.home_stem.view(), home) && same_name(record.visitor_stem.view(), visitor) ? 1 : 0;
}

void summarise_game_record(const ProgramState& state, const GameState& record,
                           std::array<std::int16_t, 7>& summary) {
    if (!game_record_matches(state, record)) {
        summary[0] = 255;
        summary[1] = 255;
        return;
    }
    // The low byte goes through int8_t, so 0xFF comes out as -1 and not as 255, the mark for a
    // foreign record.
    summary[0] = static_cast<std::int8_t>(record.special_kind.get() & 0xFF);
    summary[1] = 0;
    summary[2] = record.runs[1];
    summary[3] = record.runs[0];
    summary[4] = record.home_code;
    summary[5] = record.visitor_code;
    summary[6] = static_cast<std::int16_t>(record.day.get());
}

// Index 0 of the record's arrays is the visiting side and index 1 the home side. Day and teams
// alone would not tell the two games of a doubleheader apart, hence the runs, hits and errors.
bool box_record_matches_entry(const GameState& record, const ScheduleEntry& entry) {
    return record.day.get() == entry.day.get() && entry.visitor == record.visitor_code &&
           entry.home == record.home_code && entry.visitor_runs == record.runs[0] &&
           entry.home_runs == record.runs[1] && entry.visitor_hits == record.hits[0] &&
           entry.home_hits == record.hits[1] && entry.visitor_errors == record.errors[0] &&
           entry.home_errors == record.errors[1];
}

int find_box_record(const ProgramState& state, const ScheduleEntry& entry, int kind) {
    const int n = count_box_records(state, kind);
    std::ifstream in(box_host_path(state, kind), std::ios::binary);
    if (!in) return -1;
    auto record = std::make_unique<GameState>();
    for (int i = 0; i < n; ++i) {
        if (!read_record_at(in, static_cast<std::uint64_t>(i), *record)) return -1;
        if (record->day.get() > entry.day.get()) return -1;
        if (box_record_matches_entry(*record, entry)) return i;
    }
    return -1;
}

// Narrows down the day first, then scans forward comparing whole entries, since several games
// share a day. With days 3, 5, 5, 7 and day 5 wanted, the first probe is record 2; it hits, mid
// falls back to 0, and the scan passes record 0 and tests record 1 next.
int find_box_record_by_day(const ProgramState& state, const ScheduleEntry& entry) {
    const int n = count_box_records(state, BOX_SPECIAL);
    if (n == 0) return -1;
    std::ifstream in(box_host_path(state, BOX_SPECIAL), std::ios::binary);
    if (!in) return -1;
    auto record = std::make_unique<GameState>();
    const std::uint16_t day = entry.day.get();
    auto read = [&](int i) { return read_record_at(in, static_cast<std::uint64_t>(i), *record); };

    int lo = 0;
    int hi = n;
    int mid = (lo + hi) / 2;
    bool have = false;
    while (hi > lo) {
        if (!read(mid)) return -1;
        have = true;
        const std::uint16_t d = record->day.get();
        if (d == day) {
            // Ends the search and sends mid back to lo. Every record before lo is known to be
            // earlier than the day, so no game of the day is skipped.
            hi = lo;
        } else if (d > day) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
        mid = (lo + hi) / 2;
    }
    // Back to the first record of the day (or the last one before it).
    while (have && record->day.get() >= day && mid > 0) {
        --mid;
        if (!read(mid)) return -1;
    }
    for (; mid < n; ++mid) {
        if (!read(mid)) return -1;
        if (box_record_matches_entry(*record, entry)) return mid;
        if (record->day.get() > day) return -1;
    }
    return -1;
}

// The search may land on an entry just before the day, so one step forward is allowed before the
// loop, which then runs only over entries of exactly that day. If the record cannot be read, no
// flag changes.
void unmark_saved_game(const ProgramState& state, LeagueRecord& league, std::uint16_t day, int n) {
    auto record = std::make_unique<GameState>();
    if (!read_box_record(state, *record, n, BOX_SPECIAL)) return;
    int slot = schedule_search_day(league, day);
    if (slot < 0) return;
    if (slot < SCHEDULE_SLOTS && league.schedule[slot].day.get() < day) ++slot;
    for (; slot < SCHEDULE_SLOTS && league.schedule[slot].day.get() == day; ++slot) {
        ScheduleEntry& e = league.schedule[slot];
        if (box_record_matches_entry(*record, e)) {
            e.flags = static_cast<u8>(e.flags & ~ENTRY_IN_SPECIAL_FILE);
            return;
        }
    }
}

}  // namespace vb
