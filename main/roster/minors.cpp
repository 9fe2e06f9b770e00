/*
 * Keeps the minors pool, a file of fixed size in which each team cache slot owns a run of
 * consecutive entries, and renews it once a year. Each entry pairs a statistics and a ratings
 * record, and the team code in them serves as its status: free, kept, or the code of the club that
 * called the player up. Changes are made by loading the whole pool, altering entries in memory and
 * writing the whole file back. No copy is held between calls, so a pool vector a caller still
 * holds goes stale once another function saves. Within a year, keepers have to be marked before
 * update_minors_file runs, because it replaces the prospects that are not kept and frees every
 * entry it handles.
 */
#include "main/roster/minors.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <span>
#include <system_error>

#include "generic/fatal.h"
#include "generic/files.h"
#include "generic/value_scores.h"
#include "main/roster/scouting.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

// A view of the vector's own memory, valid only while the vector is neither changed nor destroyed.
// The entries go to the file byte for byte, so the layout of MinorsEntry is the file format.
std::span<const std::uint8_t> image_of(const std::vector<MinorsEntry>& entries) {
    return {reinterpret_cast<const std::uint8_t*>(entries.data()), entries.size() * sizeof(MinorsEntry)};
}

// Only the exact size is accepted, so a cut or overlong file counts as unreadable. The error_code
// form reports a failed size query without throwing.
bool minors_file_has_size(const std::filesystem::path& path) {
    if (path.empty() || !regular_file_exists(path)) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size == MINORS_FILE_BYTES;
}

// The status stands in both records of an entry and must stay the same in both; the tests in this
// file read the statistics record.
void set_status(MinorsEntry& e, u8 status) {
    e.statistics.team_code = status;
    e.ratings.team_code = status;
}

// Case-blind comparison of two name fields up to their first NUL.
template <std::size_t N>
bool same_name(const FixedStr<N>& a, const FixedStr<N>& b) {
    // The zero test follows the comparison, so names match only when they end at the same place:
    // "Lee" equals "LEE" but not "Leeds". A name filling all N bytes needs no NUL.
    for (std::size_t i = 0; i < N; ++i) {
        const int x = std::toupper(static_cast<unsigned char>(a.c[i]));
        const int y = std::toupper(static_cast<unsigned char>(b.c[i]));
        if (x != y) return false;
        if (x == 0) return true;
    }
    return true;
}

// The club's 25 entries in the file: the first entry number, or -1.
int first_entry_of(const TeamRecord& team) { return minors_entry_index(team.team_code, 0); }

}  // namespace

// An empty path means the universe name is not a valid DOS name; loading and saving both treat it
// as failure.
std::filesystem::path minors_file_path(const ProgramState& state) {
    const std::string universe = current_universe_name(state);
    if (!valid_dos_name(universe, false)) return {};
    return resolve_dos_path(state.program_dir, "teams30\\" + universe + "\\minors.pla");
}

bool load_minors_pool(const ProgramState& state, std::vector<MinorsEntry>& entries) {
    const auto path = minors_file_path(state);
    if (!minors_file_has_size(path)) return false;
    // The file is read into a separate vector and moved over only when complete, so the caller's
    // entries are unchanged on failure.
    std::vector<MinorsEntry> image(MINORS_ENTRIES);
    std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(image.data()), MINORS_FILE_BYTES);
    if (!read_whole_file(path, bytes)) return false;
    entries = std::move(image);
    return true;
}

bool save_minors_pool(const ProgramState& state, const std::vector<MinorsEntry>& entries) {
    // A vector of any other length would produce a file that load_minors_pool refuses.
    if (entries.size() != static_cast<std::size_t>(MINORS_ENTRIES)) return false;
    const auto path = minors_file_path(state);
    return !path.empty() && write_file_atomic(path, image_of(entries));
}

bool create_blank_minors_file(ProgramState& state) {
    // Every entry becomes blank, so a pool that already exists is lost when this is called.
    const std::vector<MinorsEntry> blank(MINORS_ENTRIES, MinorsEntry{});
    if (save_minors_pool(state, blank)) return true;
    debug_log(state, "cant create blank");
    return false;
}

int read_minors_entry(const ProgramState& state, int n, PlayerRecord& statistics, PlayerRecord& ratings) {
    if (n < 0 || n >= MINORS_ENTRIES) return 0;
    const auto path = minors_file_path(state);
    if (!minors_file_has_size(path)) return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    MinorsEntry e{};
    // Reads just the one entry, at n times the entry size. The outputs are set only after a full
    // read, so on a result of 0 they keep their old values.
    in.seekg(static_cast<std::streamoff>(n) * static_cast<std::streamoff>(sizeof(MinorsEntry)));
    in.read(reinterpret_cast<char*>(&e), sizeof e);
    if (!in || in.gcount() != static_cast<std::streamsize>(sizeof e)) return 0;
    statistics = e.statistics;
    ratings = e.ratings;
    return 1;
}

void write_minors_entry(const ProgramState& state, int n, const PlayerRecord& statistics,
                        const PlayerRecord& ratings) {
    if (n < 0 || n >= MINORS_ENTRIES) return;
    std::vector<MinorsEntry> entries;
    // The entry is changed inside the full pool because the file is written only as a whole.
    // Failure to load or save is not reported to the caller.
    if (!load_minors_pool(state, entries)) return;
    entries[static_cast<std::size_t>(n)].statistics = statistics;
    entries[static_cast<std::size_t>(n)].ratings = ratings;
    save_minors_pool(state, entries);
}

int minors_entry_index(u8 team_code, int i) {
    const int slot = cache_slot_of(team_code);
    if (slot < 0 || i < 0 || i >= MINORS_PER_TEAM) return -1;
    // With 25 entries to a team, entry 3 of cache slot 2 is 2 * 25 + 3 = 53. The result is -1 for
    // a code without a cache slot or for i out of range.
    return slot * MINORS_PER_TEAM + i;
}

int count_minor_leaguers(const ProgramState& state, const TeamRecord& team, bool batters_only) {
    const int first = first_entry_of(team);
    std::vector<MinorsEntry> entries;
    if (first < 0 || !load_minors_pool(state, entries)) return 0;
    int count = 0;
    for (int i = 0; i < MINORS_PER_TEAM; ++i) {
        const MinorsEntry& e = entries[static_cast<std::size_t>(first + i)];
        // The comparison works as a switch: true counts batters only, and false counts pitchers
        // only, not both. A result of 0 can also mean that the pool could not be read.
        if (minors_entry_available(e) && minors_entry_is_pitcher(e) != batters_only) ++count;
    }
    return count;
}

void list_team_minors(const ProgramState& state, const TeamRecord& team, TeamMinorsLists& lists) {
    // Unused places keep these fill values, which mark the end of each list. The roster lists are
    // filled before the pool is read, so they are complete even when the pool cannot be loaded.
    lists.roster_batters.fill(255);
    lists.roster_pitchers.fill(255);
    lists.minors_batters.fill(NO_MINORS_ENTRY);
    lists.minors_pitchers.fill(NO_MINORS_ENTRY);
    std::size_t batters = 0, pitchers = 0;
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        const PlayerRecord& p = team.block[BLOCK_HISTORICAL].player[i];
        if (player_is_empty(p)) continue;
        if (p.position == POS_P) {
            if (pitchers < lists.roster_pitchers.size()) lists.roster_pitchers[pitchers++] = static_cast<u8>(i);
        } else if (batters < lists.roster_batters.size()) {
            lists.roster_batters[batters++] = static_cast<u8>(i);
        }
    }
    const int first = first_entry_of(team);
    std::vector<MinorsEntry> entries;
    if (first < 0 || !load_minors_pool(state, entries)) return;
    std::size_t mb = 0, mp = 0;
    for (int i = 0; i < MINORS_PER_TEAM; ++i) {
        const int n = first + i;
        const MinorsEntry& e = entries[static_cast<std::size_t>(n)];
        if (!minors_entry_available(e)) continue;
        if (minors_entry_is_pitcher(e)) {
            // Numbers are stored for the whole pool, not within the club, so read_minors_entry
            // takes them as they are. Either list can receive all of a club's entries and needs
            // room for them.
            lists.minors_pitchers[mp++] = static_cast<std::uint16_t>(n);
        } else {
            lists.minors_batters[mb++] = static_cast<std::uint16_t>(n);
        }
    }
}

bool player_on_team(const TeamRecord& team, const PlayerRecord& statistics) {
    for (const PlayerRecord& p : team.block[BLOCK_HISTORICAL].player) {
        if (!player_slot_used(p)) continue;
        // A player is recognised by name, birth year and experience together, so the match fails
        // once experience changes in only one of the two records.
        if (same_name(p.last_name, statistics.last_name) && same_name(p.first_name, statistics.first_name) &&
            p.birth_year == statistics.birth_year && p.experience == statistics.experience) {
            return true;
        }
    }
    return false;
}

// Frees the entries of called-up players who are no longer on the club's roster. It compares with
// the team record passed in, which must therefore already hold the current roster.
void prune_minors_of_team(const ProgramState& state, const TeamRecord& team) {
    const int first = first_entry_of(team);
    std::vector<MinorsEntry> entries;
    if (first < 0 || !load_minors_pool(state, entries)) return;
    bool changed = false;
    for (int i = 0; i < MINORS_PER_TEAM; ++i) {
        MinorsEntry& e = entries[static_cast<std::size_t>(first + i)];
        // Only the club's own call-ups: kept (254), free (255) and the blank
        // entries of a new file (status 0, no name) are not the club's.
        if (e.statistics.team_code != team.team_code || !player_slot_used(e.statistics)) continue;
        if (player_on_team(team, e.statistics)) continue;
        set_status(e, MINORS_FREE);
        changed = true;
    }
    if (changed) save_minors_pool(state, entries);
}

void mark_minor_keepers(const ProgramState& state, const TeamRecord& team) {
    const int first = first_entry_of(team);
    std::vector<MinorsEntry> entries;
    if (first < 0 || !load_minors_pool(state, entries)) return;
    bool changed = false;
    for (int i = 0; i < MINORS_PER_TEAM; ++i) {
        MinorsEntry& e = entries[static_cast<std::size_t>(first + i)];
        if (e.statistics.team_code != MINORS_FREE) continue;
        // The limit itself is not enough: a score of 110 stays free and 111 is kept. Called-up
        // players were passed over above, so their status is not overwritten.
        if (prospect_score(team, e.ratings) > 110) {
            set_status(e, MINORS_KEPT);
            changed = true;
        }
    }
    if (changed) save_minors_pool(state, entries);
}

int draw_scouting_position(Random& rng, const TeamRecord& team) {
    std::array<u8, SCOUTING_WEIGHTS> weights;
    // The weights are normalised in a copy, so the team's own settings stay as they are.
    std::memcpy(weights.data(), team.manager.scouting_weights, weights.size());
    normalize_scouting_weights(rng, weights);
    const int r = static_cast<int>(rng.random_below(100));
    int index = 0;
    int sum = weights[0];
    // Adds up weights until the sum reaches r. With weights 20, 30 and 50, r = 20 stops at index
    // 0, r = 21 and r = 50 at index 1, and r = 51 at index 2.
    while (sum < r && index < SCOUTING_WEIGHTS) {
        ++index;
        if (index < SCOUTING_WEIGHTS) sum += weights[static_cast<std::size_t>(index)];
    }
    return SCOUTING_POSITION_CODE[static_cast<std::size_t>(index)];
}

int update_minors_file(ProgramState& state, const NameLists& names) {
    // Set before the pool is read, so the mark stands even when the update fails.
    if (state.universe) state.universe->minors_updated = 1;
    std::vector<MinorsEntry> entries;
    if (!load_minors_pool(state, entries)) {
        debug_log(state, "cant update minors");
        return 0;
    }
    for (int slot = 0; slot < TEAM_CACHE_SLOTS; ++slot) {
        const TeamRecord* team = state.team_cache[static_cast<std::size_t>(slot)].get();
        // Entries of a slot without a loaded team are left untouched, status included.
        if (!team || !team_is_loaded(*team)) continue;
        for (int i = 0; i < MINORS_PER_TEAM; ++i) {
            MinorsEntry& e = entries[static_cast<std::size_t>(slot * MINORS_PER_TEAM + i)];
            if (e.statistics.team_code == MINORS_KEPT) {
                // A kept prospect remains the same player: a year is added in both records to keep
                // them alike, and only his statistics are generated anew.
                ++e.statistics.age;
                ++e.ratings.age;
                generate_player_stats(state, e.ratings, e.statistics);
            } else {
                const int wanted = draw_scouting_position(state.rng, *team);
                generate_player_for_position(state, names, e.ratings, wanted);
                // The new player's ratings record is copied first so that both records carry the
                // same identity before the statistics are generated.
                e.statistics = e.ratings;
                generate_player_stats(state, e.ratings, e.statistics);
            }
            // Comes last because the copy above overwrites the status in the statistics record. It
            // also ends the kept mark, which therefore lasts for one update only.
            set_status(e, MINORS_FREE);
        }
    }
    if (!save_minors_pool(state, entries)) {
        debug_log(state, "cant update minors");
        return 0;
    }
    return 1;
}

}  // namespace vb
