/*
 * Turns a finished season into lasting results: award winners, record-book entries, managers'
 * histories, retirements and the hall of fame, and also builds the text lines that show them. The
 * input is the set of teams loaded in the team cache, and the output goes to small files in the
 * current universe's directory and back into the cached team records. Files are read whole,
 * changed in memory and written whole. An empty path stands for a universe name that is not valid,
 * and the file functions then do nothing or return empty results. run_year_end_work joins four of
 * the steps in a fixed order; retiring and ageing players are separate calls.
 */
#include "main/stats/yearend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "generic/files.h"
#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/ratings.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "main/stats/gmreview.h"
#include "main/stats/leaders.h"
#include "generic/value_scores.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

// The size of one entry on disk. read_entries checks the entry types against it at compile time,
// so a changed struct cannot silently shift the entries of existing files.
constexpr std::size_t kEntryBytes = 43;

// An invalid universe name gives an empty path, the sign of failure that the functions below test
// before they touch a file.
fs::path universe_file(const ProgramState& state, std::string_view file) {
    const std::string universe = current_universe_name(state);
    if (!valid_dos_name(universe, false)) return {};
    return resolve_dos_path(state.program_dir, universe_file_path(state, file));
}

// The whole bytes of a file; empty when it is missing or cannot be read.
std::vector<u8> read_file_bytes(const fs::path& path) {
    std::vector<u8> bytes;
    if (path.empty() || !regular_file_exists(path)) return bytes;
    std::ifstream in(path, std::ios::binary);
    if (!in) return bytes;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A read error discards what was read so far, so a caller does not take part of a file for the
    // whole.
    if (in.bad()) bytes.clear();
    return bytes;
}

// The whole 43-byte entries of a file of entries; a torn tail left by an
// interrupted outside writer is dropped.
template <typename Entry>
std::vector<Entry> read_entries(const fs::path& path) {
    static_assert(sizeof(Entry) == kEntryBytes);
    const std::vector<u8> bytes = read_file_bytes(path);
    // The integer division drops an incomplete tail: a file of 100 bytes gives 2 entries, and the
    // last 14 bytes are left out.
    std::vector<Entry> out(bytes.size() / sizeof(Entry));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Entry));
    return out;
}

// The entries are written as their raw bytes, so an entry type must be plain data without
// pointers. An empty list is valid and writes a file of no bytes.
template <typename Entry>
bool write_entries(const fs::path& path, const std::vector<Entry>& entries) {
    if (path.empty()) return false;
    return write_file_atomic(path, {reinterpret_cast<const u8*>(entries.data()), entries.size() * sizeof(Entry)});
}

// Appends one entry: the file is read whole and written back with the entry
// at its end, through a temporary, so an interrupted append never tears it.
template <typename Entry>
void append_entry(const fs::path& path, const Entry& entry) {
    if (path.empty()) return;
    std::vector<Entry> entries = read_entries<Entry>(path);
    entries.push_back(entry);
    write_entries(path, entries);
}

// Returns 0 when the file was removed and -1 when it was missing, could not be removed or had no
// valid path. The error_code forms report failure without throwing.
int remove_file(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return -1;
    return fs::remove(path, ec) ? 0 : -1;
}

// A text field zero-terminated within its width: cut to the width less one.
template <std::size_t N>
void set_text(FixedStr<N>& field, std::string_view text) {
    field.set(text.substr(0, std::min(text.size(), N - 1)));
}

// Copies a text field of the same width byte for byte, never past its end.
template <std::size_t N>
void copy_field(FixedStr<N>& to, const FixedStr<N>& from) {
    std::memcpy(to.c, from.c, N);
}

std::string full_name(const PlayerRecord& p) { return p.first_name.str() + " " + p.last_name.str(); }

std::string text_of(std::span<const char> buffer) {
    // strnlen stops at the buffer's end, so a text that fills the buffer without a terminator is
    // still read within bounds.
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}
std::string number_string(std::uint32_t v) {
    TextBuffer<16> b;
    number_text(v, b);
    return std::string(b.view());
}
// The value is a whole number that carries its decimals: 325 with 2 decimals stands for 3.25.
std::string fixed_string(std::uint32_t v, int decimals) {
    TextBuffer<16> b;
    fixed_point_text(v, decimals, b);
    return std::string(b.view());
}

// Calls f with the slot and record of each loaded team. Empty slots and teams not loaded are
// passed over, so the year-end steps built on this change or count just what is in the cache at
// the time.
template <typename F>
void for_each_cached_team(ProgramState& state, F&& f) {
    for (int s = 0; s < TEAM_CACHE_SLOTS; ++s) {
        TeamRecord* t = state.team_cache[static_cast<std::size_t>(s)].get();
        if (t && team_is_loaded(*t)) f(s, *t);
    }
}

// Wins are held in entries 0 and 1 of the season record and losses in entries 2 and 3; the
// season's totals are the sums of the pairs.
int team_wins(const TeamRecord& t) { return t.season_record[0] + t.season_record[1]; }
int team_losses(const TeamRecord& t) { return t.season_record[2] + t.season_record[3]; }

}  // namespace

// The path is in DOS form and relative to the program directory. The name is not checked here;
// universe_file does that before it resolves the path.
std::string universe_file_path(const ProgramState& state, std::string_view file) {
    return "teams30\\" + current_universe_name(state) + "\\" + std::string(file);
}

// ---------------------------------------------------------------------------
// Awards.

int is_rookie(const PlayerRecord& player) { return player.experience == 0 ? 1 : 0; }

// Wins in thousands divided by the team's batting average, so a manager scores higher for winning
// with weaker bats. 90 wins at an average of 250 give 360, at 300 they give 300. The zero test
// guards the division for a team with no hits.
std::int32_t manager_award_score(const TeamRecord& team) {
    PlayerRecord totals{};
    sum_team_player_stats(team, BLOCK_SIMULATED, totals);
    const stat_t average = batting_average(totals, 2);
    if (average == 0) return 0;
    return static_cast<std::int32_t>(team_wins(team) * 1000 / static_cast<std::int64_t>(average));
}

// The leaders' qualification for the simulated season: G games a team (a
// round robin plays every other team games-per-team times at home and away,
// halved), 162 when unknown; scaled to the share of the regular season
// played while it is still on; a pitcher needs G innings, anyone else 3.1
// plate appearances a game.
AwardRecord read_award(const ProgramState& state, int n) {
    // A bad index, an invalid universe or a file that cannot be read whole gives a record of
    // zeros, which is also what an award without a winner looks like.
    AwardRecord record{};
    std::array<AwardRecord, AWARD_RECORDS> all{};
    const fs::path path = universe_file(state, "awards.sea");
    if (n < 0 || n >= AWARD_RECORDS || path.empty()) return record;
    if (!read_whole_file(path, {reinterpret_cast<u8*>(all.data()), sizeof all})) return record;
    return all[static_cast<std::size_t>(n)];
}

namespace {

// The file's 26 records, or 26 zero records when it is missing or not whole.
std::array<AwardRecord, AWARD_RECORDS> read_awards_file(const fs::path& path) {
    std::array<AwardRecord, AWARD_RECORDS> all{};
    // A failed read may already have filled part of the array, so it is cleared again rather than
    // mixing old records with zeros.
    if (!path.empty() && !read_whole_file(path, {reinterpret_cast<u8*>(all.data()), sizeof all})) all = {};
    return all;
}

}  // namespace

// The other records are carried over from the file, which is why it is read first. If there is
// none, one of full size is created with zeros around the new record.
void write_award(const ProgramState& state, const AwardRecord& record, int n) {
    const fs::path path = universe_file(state, "awards.sea");
    if (n < 0 || n >= AWARD_RECORDS || path.empty()) return;
    std::array<AwardRecord, AWARD_RECORDS> all = read_awards_file(path);
    all[static_cast<std::size_t>(n)] = record;
    write_file_atomic(path, {reinterpret_cast<const u8*>(all.data()), sizeof all});
}

namespace {

// Whether a simulated-season player is a candidate of the kind, and his value.
bool award_candidate(const UniverseRecord& u, const TeamRecord& team, const PlayerRecord& p, int kind,
                     std::int32_t& value) {
    // value is set on the paths that return true and must not be relied on after false. The
    // manager award is not among the cases: it is scored for a team, not a player, and the caller
    // handles it apart.
    switch (kind) {
        case AWARD_MVP:
            // A team that lost more than it won has no candidates; an even record still qualifies.
            if (team_wins(team) < team_losses(team)) return false;
            value = player_season_score(p);
            return true;
        case AWARD_PITCHER:
            if (p.position != POS_P) return false;
            value = pitcher_season_score(p);
            return true;
        case AWARD_ROOKIE:
            if (!is_rookie(p)) return false;
            // Raised to at least 0 so that a rookie with a negative score can still win when there
            // is no better one; see the test in compute_season_awards.
            value = std::max<std::int32_t>(player_season_score(p), 0);
            return true;
        case AWARD_BATTING:
            // Pitchers are left out, and so is anyone without enough playing time, whose average
            // over a few at bats could otherwise win.
            if (p.position == POS_P || !player_qualifies_for_leaders(u, p, SOURCE_SIMULATED)) return false;
            value = static_cast<std::int32_t>(batting_average(p, 2));
            return true;
        case AWARD_HOME_RUNS: value = static_cast<std::int32_t>(home_runs(p, 2)); return true;
        case AWARD_STOLEN_BASES: value = p.stolen_bases.get(); return true;
        case AWARD_GAMES_WON: value = p.wins.get(); return true;
        default: return false;
    }
}

}  // namespace

void compute_season_awards(ProgramState& state) {
    if (!state.universe) return;
    const UniverseRecord& u = *state.universe;
    const fs::path path = universe_file(state, "awards.sea");
    if (path.empty()) return;
    // The sixteen records are made in memory and the file is written once:
    // records 16..25 keep what the file held (zeros in a new file).
    std::array<AwardRecord, AWARD_RECORDS> all = read_awards_file(path);
    for (int kind = 0; kind < AWARD_KINDS; ++kind) {
        for (int league = 0; league < 2; ++league) {
            AwardRecord best{};
            // A score has to exceed 0 to win, and an equal score does not replace the one kept, so
            // a tie goes to the player or manager found first. The rookie award departs from this
            // while the kept score is 0.
            std::int32_t kept = 0;
            // The cache holds the first league in slots 0 to 29 and the second in 30 to 59.
            for (int s = 30 * league; s < 30 * league + 30; ++s) {
                const TeamRecord* team = state.team_cache[static_cast<std::size_t>(s)].get();
                if (!team || !team_is_loaded(*team)) continue;
                const PlayerBlock& season = team->block[BLOCK_SIMULATED];
                if (kind == AWARD_MANAGER) {
                    bool any = false;
                    // A team whose simulated block has no player in use is skipped for the manager
                    // award.
                    for (const PlayerRecord& p : season.player) any = any || player_slot_used(p);
                    if (!any) continue;
                    const std::int32_t d = manager_award_score(*team);
                    if (d > kept) {
                        kept = d;
                        best.value = static_cast<std::uint32_t>(d);
                        copy_field(best.abbreviation, team->abbreviation);
                        set_text(best.name, team->manager.name.view());
                    }
                    continue;
                }
                for (const PlayerRecord& p : season.player) {
                    if (!player_slot_used(p)) continue;
                    std::int32_t d = 0;
                    if (!award_candidate(u, *team, p, kind, d)) continue;
                    // The rookie award goes to the first rookie found even
                    // with a score of 0, and then to any later one while the
                    // kept score is still 0.
                    if (d > kept || (kind == AWARD_ROOKIE && kept == 0)) {
                        // For rookies with scores 0, 0, 5, 0 the first is taken, the second
                        // replaces him, the third wins with 5, and the fourth no longer counts
                        // because the kept score has left 0.
                        kept = d;
                        best.value = static_cast<std::uint32_t>(d);
                        copy_field(best.abbreviation, team->abbreviation);
                        set_text(best.name, full_name(p));
                    }
                }
            }
            // Kind 3 of the second league goes to record 3 + 8 = 11. The record is stored even
            // without a winner, so that last season's name does not remain.
            all[static_cast<std::size_t>(kind + 8 * league)] = best;
        }
    }
    write_file_atomic(path, {reinterpret_cast<const u8*>(all.data()), sizeof all});
}

// ---------------------------------------------------------------------------
// Hall of fame and retired players.

int retirement_test(ProgramState& state, TeamRecord& team, int slot, const RetirementServices& services) {
    // The career block supplies the age and the injury flag, the derived block the playing value.
    // The slot is not checked here and must be a valid player index.
    const PlayerRecord& career = team.block[BLOCK_CAREER].player[static_cast<std::size_t>(slot)];
    // The injury is tested before age and chance, so it retires a player of any age and uses no
    // random draws.
    if (hi_nibble(career.fourth_quality_flags) == 1) {
        std::string name = full_name(career);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A message service, if given, replaces the message box. With neither a service nor a
        // runner the player retires without a notice.
        if (services.message)
            services.message(state, name, "HAS RETIRED BECAUSE OF AN INJURY", "RECEIVED DURING THE SEASON.");
        else if (state.runner)
            message_box(state.runner->kit, name, "HAS RETIRED BECAUSE OF AN INJURY", "RECEIVED DURING THE SEASON.",
                        MESSAGE_BOX_WAIT);
        return 1;
    }
    const int age = career.age;
    // With a draw of 0 to 3 the limit lies between 30 and 33: nobody under 30 goes on from here,
    // and everyone of 33 or more does.
    if (age < 30 + static_cast<int>(state.rng.random_below(4))) return 0;
    // With a draw of 0 to 7, retirement outright becomes possible at 44 (44 + 7 = 51) and certain
    // at 51. This draw is made only if the first test was passed, so changing the order of the
    // tests changes the random sequence.
    if (age + static_cast<int>(state.rng.random_below(8)) > 50) return 1;
    // Value and nearness to career records hold a player back. At age 36 the limit is 61: with a
    // value of 45 and one near record x is 55 and he retires, with two it is 65 and he stays.
    const std::int32_t x = 10 * count_near_records(state, team, slot) +
                           player_value_score(team.block[BLOCK_DERIVED].player[static_cast<std::size_t>(slot)]);
    return age + 25 > x ? 1 : 0;
}

void induct_into_hall_of_fame(ProgramState& state, const PlayerRecord& career) {
    if (!state.universe) return;
    const UniverseRecord& u = *state.universe;
    HallOfFameEntry entry{};
    entry.years_played = career.experience;
    // The season is set ahead by 5 plus a draw of 0 to 4, so a player retiring in 1990 gets 1995
    // to 1999. The entry is in the file at once, but build_hall_index leaves it out until that
    // season has passed.
    entry.induction_season = u.season_year.get() + 5 + state.rng.random_below(5);
    entry.position = career.position;
    const int slot = career.team_code & 0x1F;
    // A code whose slot is past the regular teams has no name in the league's table; the field
    // then keeps its zeros.
    if (slot < LEAGUE_TEAMS)
        copy_field(entry.team, u.league[team_in_league_b(career.team_code) ? 1 : 0].team_names[slot]);
    set_text(entry.name, full_name(career));
    append_entry(universe_file(state, "hallof.fam"), entry);
}

void append_retired_player(ProgramState& state, TeamRecord& team, int slot, const RetirementServices& services) {
    // A reference into the team, not a copy: it shows whatever player occupies the slot at the
    // moment it is read.
    const PlayerRecord& career = team.block[BLOCK_CAREER].player[static_cast<std::size_t>(slot)];
    RetiredEntry entry{};
    // One field holds two measures, earned run average for pitchers and batting average for
    // others. Readers must look at the position to format it, as build_retired_lines does.
    entry.value = career.position == POS_P ? earned_run_average(career, 2) : batting_average(career, 2);
    entry.years_played = career.experience;
    entry.position = career.position;
    copy_field(entry.team, team.name);
    set_text(entry.name, full_name(career));
    // The entry is complete before this call, because the service may put another player into the
    // slot that career refers to.
    if (services.replace_player) services.replace_player(state, team, slot);
    append_entry(universe_file(state, "retired.pla"), entry);
}

// For each retiring player the steps that need his career run first: records, then the hall of
// fame. append_retired_player comes last because it may give the slot to a replacement. The loop
// then moves on, so the replacement is not tested in the same pass.
void retire_players(ProgramState& state, const RetirementServices& services) {
    for_each_cached_team(state, [&](int, TeamRecord& team) {
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
            if (player_is_empty(team.block[BLOCK_HISTORICAL].player[static_cast<std::size_t>(slot)])) continue;
            if (!retirement_test(state, team, slot, services)) continue;
            check_career_records_of_retiring_player(state, team, slot);
            const PlayerRecord career = team.block[BLOCK_CAREER].player[static_cast<std::size_t>(slot)];
            // Without this service nobody enters the hall of fame; the player still goes on the
            // retired list.
            if (services.is_hall_candidate && services.is_hall_candidate(career)) induct_into_hall_of_fame(state, career);
            append_retired_player(state, team, slot, services);
        }
    });
}

void prune_hall_of_fame_file(ProgramState& state) {
    if (!state.universe) return;
    const fs::path hall = universe_file(state, "hallof.fam");
    const fs::path temp = universe_file(state, "hall.tmp");
    if (hall.empty() || temp.empty() || !regular_file_exists(hall)) return;
    // Entries due more than 200 seasons ahead are dropped as unusable: in season 1990 an induction
    // in 2190 stays and one in 2191 goes.
    const std::uint32_t limit = state.universe->season_year.get() + 200u;
    std::vector<HallOfFameEntry> kept;
    for (const HallOfFameEntry& e : read_entries<HallOfFameEntry>(hall))
        if (e.induction_season.get() <= limit) kept.push_back(e);
    // hall.tmp is written anew (never appended to what an earlier run left)
    // and then renamed over hallof.fam in one step.
    if (!write_entries(temp, kept)) return;
    std::error_code ec;
    fs::rename(temp, hall, ec);
    // If the rename fails, the old hallof.fam stays in use and the temporary is cleared away.
    if (ec) fs::remove(temp, ec);
}

int delete_retired_list(const ProgramState& state) { return remove_file(universe_file(state, "retired.pla")); }
int delete_hall_of_fame(const ProgramState& state) { return remove_file(universe_file(state, "hallof.fam")); }
int delete_awards_file(const ProgramState& state) { return remove_file(universe_file(state, "awards.sea")); }

std::vector<HallOfFameEntry> read_hall_of_fame(const ProgramState& state) {
    return read_entries<HallOfFameEntry>(universe_file(state, "hallof.fam"));
}
std::vector<RetiredEntry> read_retired_list(const ProgramState& state) {
    return read_entries<RetiredEntry>(universe_file(state, "retired.pla"));
}

// Reads the whole file for one entry and returns an entry of zeros for a number outside it. n is
// the position in the file, as stored in the hall index, not a place in the sorted list.
HallOfFameEntry read_hall_entry(const ProgramState& state, int n) {
    const std::vector<HallOfFameEntry> all = read_hall_of_fame(state);
    if (n < 0 || static_cast<std::size_t>(n) >= all.size()) return HallOfFameEntry{};
    return all[static_cast<std::size_t>(n)];
}

std::vector<HallIndexEntry> build_hall_index(const ProgramState& state) {
    std::vector<HallIndexEntry> index;
    if (!state.universe) return index;
    const std::uint32_t season = state.universe->season_year.get();
    const std::vector<HallOfFameEntry> all = read_hall_of_fame(state);
    // At most the first 1000 entries of the file are read.
    const std::size_t n = std::min<std::size_t>(all.size(), HALL_INDEX_LIMIT);
    // The comparison is strict, so a player due in 1995 first appears in season 1996. The index
    // keeps the file position in 16 bits, which the limit of 1000 entries stays well within.
    for (std::size_t i = 0; i < n; ++i)
        if (all[i].induction_season.get() < season)
            index.push_back({static_cast<std::int16_t>(i), all[i].induction_season.get()});
    return index;
}

// The loops test pass + 1 against the size instead of using size - 1, which would wrap round to a
// huge number for an empty index.
void sort_hall_index(std::vector<HallIndexEntry>& index) {
    // Latest induction first; an exchange of neighbours only when strictly
    // out of order, so equal seasons keep their file order.
    for (std::size_t pass = 0; pass + 1 < index.size(); ++pass)
        for (std::size_t i = 0; i + 1 < index.size() - pass; ++i)
            if (index[i].season < index[i + 1].season) std::swap(index[i], index[i + 1]);
}

namespace {

std::string proper(std::string_view text) {
    std::array<char, 64> b{};
    // At most 63 characters are copied; the zero that remains in the cleared array ends the text
    // for proper_name_case and text_of.
    const std::size_t n = std::min(text.size(), b.size() - 1);
    std::memcpy(b.data(), text.data(), n);
    proper_name_case(b);
    return text_of(b);
}

std::string position_string(int position) {
    TextBuffer<16> b;
    position_text(position, b);
    return std::string(b.view());
}

// Lines of the 100-character slots of the screens: 99 characters and the end.
std::string fit_line(std::string line) {
    if (line.size() > 99) line.resize(99);
    return line;
}

}  // namespace

std::vector<std::string> build_retired_lines(const ProgramState& state) {
    std::vector<std::string> lines;
    for (const RetiredEntry& e : read_retired_list(state)) {
        // The file grows at its end, so when the limit is reached it is the latest retirements
        // that are not listed.
        if (lines.size() >= RETIRED_LINES_LIMIT) break;
        std::string line = proper(e.name.view()) + ", " + position_string(e.position) + " " + e.team.str() + " " +
                           number_string(e.years_played) + (e.years_played < 2 ? " year played, " : " years played, ");
        // The position decides the unit and the decimals, matching what append_retired_player
        // stored: 325 for a pitcher is an ERA of 3.25, 325 for a batter an average in thousandths.
        if (e.position == POS_P) line += fixed_string(e.value.get(), 2) + " ERA";
        else line += fixed_string(e.value.get(), 3) + " average";
        lines.push_back(fit_line(std::move(line)));
    }
    return lines;
}

std::string hall_of_fame_line(const HallOfFameEntry& e) {
    return fit_line(proper(e.name.str() + ", ") + position_string(e.position) + " " + e.team.str() + " " +
                    number_string(e.years_played) + " years played, inducted in " +
                    number_string(e.induction_season.get()));
}

// ---------------------------------------------------------------------------
// Record book.

std::uint32_t record_kind_value(const PlayerRecord& p, int kind) {
    // Averages and ERA come back as scaled whole numbers, so every kind can be compared and stored
    // as one unsigned value. An unknown kind gives 0.
    switch (kind) {
        case RECORD_HOMERS: return home_runs(p, 2);
        case RECORD_STOLEN_BASES: return p.stolen_bases.get();
        case RECORD_BATTING_AVERAGE: return batting_average(p, 2);
        case RECORD_RBIS: return p.runs_batted_in.get();
        case RECORD_HITS: return hits(p, 2);
        case RECORD_BATTER_WALKS: return walks(p, 2);
        case RECORD_BATTER_STRIKEOUTS: return strikeouts(p, 2);
        case RECORD_WINS: return p.wins.get();
        case RECORD_ERA: return earned_run_average(p, 2);
        case RECORD_PITCHER_STRIKEOUTS: return pitcher_strikeouts(p, 2);
        case RECORD_SAVES: return p.saves.get();
        case RECORD_PITCHER_WALKS: return walks_allowed(p, 2);
        case RECORD_LOSSES: return p.losses.get();
        default: return 0;
    }
}

// The two rates need a minimum of at bats or innings, or a handful of chances could set a record.
// The minimum itself is enough, and careers have their own limits. Counted kinds need none, since
// a short season cannot inflate them.
bool record_kind_applies(const PlayerRecord& p, int kind, bool career) {
    if (kind == RECORD_BATTING_AVERAGE) return at_bats(p, 2) >= (career ? CAREER_RECORD_AT_BATS : SEASON_RECORD_AT_BATS);
    if (kind == RECORD_ERA) return p.innings.get() >= (career ? CAREER_RECORD_INNINGS : SEASON_RECORD_INNINGS);
    return true;
}

namespace {

// Fails unless the file can be read at its full size. Nothing here creates a record book, so
// without one the record checks do nothing.
bool read_record_book(const fs::path& path, std::array<RecordBookEntry, RECORD_ENTRIES>& book) {
    return !path.empty() && read_whole_file(path, {reinterpret_cast<u8*>(book.data()), sizeof book});
}

// A lower ERA is better, while for the other kinds a higher value wins. Equalling a record does
// not beat it, so the older holder stays.
bool beats(int kind, std::uint32_t value, std::uint32_t best) {
    return kind == RECORD_ERA ? value < best : value > best;
}

// The entry's holder moves to the previous fields; the player takes it.
void set_new_holder(RecordBookEntry& e, const PlayerRecord& names, const TeamRecord& team, int year,
                    std::uint32_t value) {
    // The copy lets the old holder be written to the previous fields without regard to the order
    // in which the new values go in. Name and figures are separate arguments because they come
    // from different blocks of the team.
    const RecordBookEntry old = e;
    copy_field(e.previous_holder, old.holder);
    copy_field(e.previous_team, old.team);
    e.previous_year = old.year.get();
    e.previous_value = old.value.get();
    set_text(e.holder, full_name(names));
    copy_field(e.team, team.name);
    e.year = year;
    e.value = static_cast<std::int32_t>(value);
}

}  // namespace

// Returns 1 and fills entry on success; on 0 the caller's entry is left as it was.
int read_record_entry(const ProgramState& state, RecordBookEntry& entry, int n) {
    std::array<RecordBookEntry, RECORD_ENTRIES> book{};
    if (n < 0 || n >= RECORD_ENTRIES || !read_record_book(universe_file(state, "records.use"), book)) return 0;
    entry = book[static_cast<std::size_t>(n)];
    return 1;
}

// Replaces one entry by writing the whole book again. It returns 0 for a bad number, an unreadable
// book or a failed write.
int rewrite_record_entry(const ProgramState& state, const RecordBookEntry& entry, int n) {
    std::array<RecordBookEntry, RECORD_ENTRIES> book{};
    const fs::path path = universe_file(state, "records.use");
    if (n < 0 || n >= RECORD_ENTRIES || !read_record_book(path, book)) return 0;
    book[static_cast<std::size_t>(n)] = entry;
    return write_file_atomic(path, {reinterpret_cast<const u8*>(book.data()), sizeof book}) ? 1 : 0;
}

void check_season_records(ProgramState& state) {
    if (!state.universe) return;
    const fs::path path = universe_file(state, "records.use");
    std::array<RecordBookEntry, RECORD_ENTRIES> book{};
    if (!read_record_book(path, book)) return;
    // New entries are stamped with this year, and record_lines later uses the stamp to pick out
    // what was set last season.
    const int year = state.universe->season_year.get();
    bool changed = false;
    // The career entries 13..25 are left as they are: only a retiring
    // player's career changes them.
    for (int kind = 0; kind < RECORD_KINDS; ++kind) {
        RecordBookEntry& entry = book[static_cast<std::size_t>(kind)];
        const std::uint32_t read = static_cast<std::uint32_t>(entry.value.get());
        // Starts from the standing record, and the entry is changed only after the whole cache has
        // been searched. With a record of 61 and players at 62 and 65, the entry becomes 65 and
        // its previous value 61; the 62 leaves no trace.
        std::uint32_t best = read;
        const PlayerRecord* holder = nullptr;
        const TeamRecord* holder_team = nullptr;
        for_each_cached_team(state, [&](int, TeamRecord& team) {
            for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
                // The historical block says whether the slot is occupied and gives the name; the
                // figures come from the simulated block at the same slot.
                const PlayerRecord& names = team.block[BLOCK_HISTORICAL].player[static_cast<std::size_t>(slot)];
                if (player_is_empty(names)) continue;
                const PlayerRecord& season = team.block[BLOCK_SIMULATED].player[static_cast<std::size_t>(slot)];
                if (!record_kind_applies(season, kind, false)) continue;
                const std::uint32_t v = record_kind_value(season, kind);
                if (beats(kind, v, best)) {
                    best = v;
                    holder = &names;
                    holder_team = &team;
                }
            }
        });
        // These pointers lead into the cached teams, so they are used at once, while those records
        // are still in place.
        if (holder && best != read) {
            set_new_holder(entry, *holder, *holder_team, year, best);
            changed = true;
        }
    }
    // Nothing is written when no record fell.
    if (changed) write_file_atomic(path, {reinterpret_cast<const u8*>(book.data()), sizeof book});
}

void check_career_records_of_retiring_player(ProgramState& state, const TeamRecord& team, int slot) {
    if (!state.universe) return;
    const PlayerRecord& career = team.block[BLOCK_CAREER].player[static_cast<std::size_t>(slot)];
    const PlayerRecord& names = team.block[BLOCK_HISTORICAL].player[static_cast<std::size_t>(slot)];
    const int year = state.universe->season_year.get();
    // Two career kinds are checked here, the rates. Their entries follow the season ones: kind k
    // is at RECORD_KINDS + k, which is 13 + k.
    for (const int kind : {RECORD_BATTING_AVERAGE, RECORD_ERA}) {
        RecordBookEntry entry{};
        const int n = RECORD_KINDS + kind;
        // The entry is read from the file again for each kind, after any rewrite made for the one
        // before. If the book cannot be read, there is no point in trying the next kind.
        if (!read_record_entry(state, entry, n)) return;
        if (!record_kind_applies(career, kind, true)) continue;
        const std::uint32_t v = record_kind_value(career, kind);
        if (!beats(kind, v, static_cast<std::uint32_t>(entry.value.get()))) continue;
        set_new_holder(entry, names, team, year, v);
        rewrite_record_entry(state, entry, n);
    }
}

int count_near_records(const ProgramState& state, const TeamRecord& team, int slot) {
    std::array<RecordBookEntry, RECORD_ENTRIES> book{};
    if (!read_record_book(universe_file(state, "records.use"), book)) return 0;
    const PlayerRecord& career = team.block[BLOCK_CAREER].player[static_cast<std::size_t>(slot)];
    int near = 0;
    // The two rates, losses and walks allowed do not count. That leaves nine kinds, so
    // retirement_test can add at most 90 to a player's worth.
    for (const int kind : {RECORD_HOMERS, RECORD_STOLEN_BASES, RECORD_RBIS, RECORD_HITS, RECORD_BATTER_WALKS,
                           RECORD_BATTER_STRIKEOUTS, RECORD_WINS, RECORD_PITCHER_STRIKEOUTS, RECORD_SAVES}) {
        const std::uint32_t r = static_cast<std::uint32_t>(book[static_cast<std::size_t>(RECORD_KINDS + kind)].value.get());
        const std::uint32_t v = record_kind_value(career, kind);
        // Near means from nine tenths of the record up to the record itself. For 755 the lower end
        // is 755 * 9 / 10 = 679 after rounding down, so 679 to 755 count, and 756 no longer does.
        if (r * 9 / 10 <= v && v <= r) ++near;
    }
    return near;
}

namespace {

// Indexed by the RECORD_ kind, so the order must follow those constants. The spaces at both ends
// separate the label from the number before it and the "passing" after it.
constexpr std::array<const char*, RECORD_KINDS> kRecordLabels = {
    " HOMERS ", " STOLEN BASES ", " BATTING AVERAGE ", " RBIs ", " HITS ", " WALKS (BATTER) ",
    " STRIKEOUTS (BATTER) ", " WINS ", " ERA ", " STRIKEOUTS (PITCHER) ", " SAVES ", " WALKS (PITCHER) ",
    " LOSSES ",
};

std::string record_value_text(int kind, std::uint32_t v) {
    if (kind == RECORD_BATTING_AVERAGE) return fixed_string(v, 3);
    if (kind == RECORD_ERA) return fixed_string(v, 2);
    return number_string(v);
}

std::string capitalised(std::string text) {
    std::vector<char> b(text.begin(), text.end());
    // capitalise_words works on a character buffer in place; the zero added here ends the text,
    // and text_of stops at it.
    b.push_back('\0');
    capitalise_words(b);
    return text_of(b);
}

// first is the book index where the block begins, 0 for seasons and RECORD_KINDS for careers.
// Within the block the kind alone chooses label and number format.
std::vector<std::string> record_lines(const ProgramState& state, int first) {
    std::vector<std::string> lines;
    std::array<RecordBookEntry, RECORD_ENTRIES> book{};
    if (!state.universe || !read_record_book(universe_file(state, "records.use"), book)) return lines;
    const int year = state.universe->season_year.get();
    for (int kind = 0; kind < RECORD_KINDS; ++kind) {
        const RecordBookEntry& e = book[static_cast<std::size_t>(first + kind)];
        // Shows records set in the season just before the current one: an entry stamped 1990 is
        // listed while the universe is in 1991. The entries check_season_records writes therefore
        // appear after the year has moved on.
        if (e.year.get() + 1 != year) continue;
        const std::string line =
            capitalised(e.holder.str() + ", ") + number_string(static_cast<std::uint32_t>(e.year.get())) +
            " " + record_value_text(kind, static_cast<std::uint32_t>(e.value.get())) + kRecordLabels[static_cast<std::size_t>(kind)] +
            "passing " + e.previous_holder.str() + ", " +
            record_value_text(kind, static_cast<std::uint32_t>(e.previous_value.get())) + " set in " +
            number_string(static_cast<std::uint32_t>(e.previous_year.get()));
        lines.push_back(fit_line(line));
    }
    return lines;
}

}  // namespace

std::vector<std::string> build_season_record_lines(const ProgramState& state) { return record_lines(state, 0); }
std::vector<std::string> build_career_record_lines(const ProgramState& state) {
    return record_lines(state, RECORD_KINDS);
}

// ---------------------------------------------------------------------------
// Managers and ages.

void update_team_histories(ProgramState& state) {
    // Each call counts one more season for the manager of each loaded team, so it must run once a
    // year, after the season record is final.
    for_each_cached_team(state, [&](int, TeamRecord& team) {
        const int w = team_wins(team);
        const int l = team_losses(team);
        ManagerRecord& m = team.manager;
        m.seasons = m.seasons.get() + 1;
        // 255 marks a best season not yet set. It needs its own test, because no real number of
        // wins is greater than 255. An equal number of wins keeps the earlier season.
        if (m.best_season[0] < w || m.best_season[0] == 255) {
            m.best_season[0] = static_cast<u8>(w);
            m.best_season[1] = static_cast<u8>(l);
        }
        // The worst season is judged by losses, in the second entry, while the unset mark is
        // looked for in the first. After a first season both best and worst hold the same result.
        if (m.worst_season[1] < l || m.worst_season[0] == 255) {
            m.worst_season[0] = static_cast<u8>(w);
            m.worst_season[1] = static_cast<u8>(l);
        }
        // Calculated last, because manager_score is given the whole record, including the seasons
        // count and the best and worst just updated.
        m.score = static_cast<std::int32_t>(manager_score(m));
    });
}

void age_all_players(ProgramState& state) {
    // Stops at 255 instead of wrapping to 0; a wrapped experience would make is_rookie take a
    // veteran for a newcomer.
    auto older = [](u8& b) { b = static_cast<u8>(b < 255 ? b + 1 : 255); };
    for_each_cached_team(state, [&](int, TeamRecord& team) {
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
            const auto i = static_cast<std::size_t>(slot);
            if (!player_slot_used(team.block[BLOCK_HISTORICAL].player[i])) continue;
            // The blocks hold the same player at the same slot, so age, year and experience are
            // advanced in each one to keep them in step.
            for (PlayerBlock& block : team.block) {
                PlayerRecord& p = block.player[i];
                older(p.age);
                p.season_year = p.season_year.get() + 1;
                older(p.experience);
            }
            // Runs after the loop over the blocks, so the career age passed in is already the new
            // one. It takes the random generator, so the order of teams and slots affects the
            // outcome.
            project_ratings(state.rng, team.block[BLOCK_DERIVED].player[i], team.block[BLOCK_IN_FORCE].player[i],
                            team.block[BLOCK_CAREER].player[i].age);
        }
    });
}

// Does nothing unless gm_challenge is 1. The awards and season records are taken from the
// simulated figures first, then the managers' histories are updated. A second call for the same
// season would leave those histories one season too long.
void run_year_end_work(ProgramState& state) {
    if (!state.universe || state.universe->gm_challenge != 1) return;
    compute_season_awards(state);
    check_season_records(state);
    update_team_histories(state);
    prune_hall_of_fame_file(state);
}

}  // namespace vb
