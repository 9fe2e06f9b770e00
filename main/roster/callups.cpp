#include "main/roster/callups.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "generic/files.h"
#include "generic/ladders.h"
#include "generic/ratings.h"
#include "generic/rosters.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "generic/value_scores.h"
#include "main/engine/lineup.h"
#include "main/roster/scouting.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

// Position classes: 1..8 the field positions, 16..18 the pitcher roles.
constexpr int CLASSES = 19;

bool is_empty_marker(const PlayerRecord& p) {
    const std::string_view name = p.last_name.view();
    if (name.size() != 5) return false;
    for (std::size_t i = 0; i < 5; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "EMPTY"[i]) return false;
    return true;
}

// The club's display name from its league record ("" without a universe or
// for a code that names no league slot).
std::string club_display_name(const ProgramState& state, const TeamRecord& team) {
    if (!state.universe || cache_slot_of(team.team_code) < 0) return {};
    const LeagueRecord& l = state.universe->league[team_in_league_b(team.team_code) ? 1 : 0];
    return l.team_names[team_slot_of(team.team_code)].str();
}

std::string full_name(const PlayerRecord& p) {
    std::string s = p.first_name.str();
    if (!s.empty()) s += ' ';
    s += p.last_name.str();
    return s;
}

// The player's class by a record: his position, or a pitcher's role code.
int class_of(const PlayerRecord& p) { return position_class(p); }

struct Census {
    std::array<int, CLASSES> count{};
    std::array<std::int32_t, CLASSES> lowest{};
    int batters = 0;
    int pitchers = 0;
};

Census take_census(const TeamRecord& team) {
    Census c;
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        if (!player_slot_used(team.block[BLOCK_HISTORICAL].player[i])) continue;
        if (team.block[BLOCK_HISTORICAL].player[i].position == POS_P) ++c.pitchers;
        else ++c.batters;
        const int k = class_of(team.block[BLOCK_IN_FORCE].player[i]);
        if (k < 0 || k >= CLASSES) continue;
        const std::int32_t score = prospect_score(team, team.block[BLOCK_DERIVED].player[i]);
        const auto kk = static_cast<std::size_t>(k);
        if (c.count[kk] == 0 || score < c.lowest[kk]) c.lowest[kk] = score;
        ++c.count[kk];
    }
    return c;
}

int first_free_slot(const TeamRecord& team) {
    for (int i = 0; i < TEAM_PLAYERS; ++i)
        if (!player_slot_used(team.block[BLOCK_HISTORICAL].player[i])) return i;
    return -1;
}

// Appends bytes to a file of the universe directory, through a temporary
// file (the old contents first); a file that cannot be written is skipped.
void append_to_universe_file(ProgramState& state, std::string_view file, const std::vector<u8>& bytes) {
    if (bytes.empty()) return;
    const std::string universe = current_universe_name(state);
    if (!valid_dos_name(universe, false)) return;
    const auto path = resolve_dos_path(state.program_dir, "teams30\\" + universe + "\\" + std::string(file));
    if (path.empty()) return;
    std::vector<u8> all;
    if (regular_file_exists(path)) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return;
        all.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    all.insert(all.end(), bytes.begin(), bytes.end());
    write_file_atomic(path, all);
}

template <typename Entry, std::size_t N>
std::vector<u8> used_entries(const std::array<Entry, N>& list) {
    std::vector<u8> out;
    for (const Entry& e : list) {
        if (e.name.c[0] == 0) continue;
        const auto* b = reinterpret_cast<const u8*>(&e);
        out.insert(out.end(), b, b + sizeof e);
    }
    return out;
}

template <typename Entry, std::size_t N>
Entry* free_place(std::array<Entry, N>& list) {
    for (Entry& e : list)
        if (e.name.c[0] == 0) return &e;
    return nullptr;
}

bool is_available_free(const MinorsEntry& e) {
    return e.statistics.team_code == MINORS_FREE && player_slot_used(e.statistics);
}

// The best free prospect of a class among the club's entries (the first in
// entry order on ties); -1 for none.
int best_free_prospect(const TeamRecord& team, const std::vector<MinorsEntry>& pool, int first, int cls) {
    int best = -1;
    std::int32_t best_score = 0;
    for (int i = 0; i < MINORS_PER_TEAM; ++i) {
        const MinorsEntry& e = pool[static_cast<std::size_t>(first + i)];
        if (!is_available_free(e) || class_of(e.statistics) != cls) continue;
        const std::int32_t s = prospect_score(team, e.ratings);
        if (best < 0 || s > best_score) {
            best = first + i;
            best_score = s;
        }
    }
    return best;
}

// The needs of the yearly pass in their order: the three pitcher roles,
// then the outfield, the catcher and the infield.
constexpr std::array<int, 11> NEED_ORDER = {16, 17, 18, POS_LF, POS_CF, POS_RF, POS_C, POS_1B, POS_2B, POS_3B, POS_SS};

bool need_fires(const Census& c, int cls) {
    const int n = c.count[static_cast<std::size_t>(cls)];
    if (cls == 16) return n <= 4;
    if (cls == 17) return n < 6;
    // A club with exactly one reliever calls one up; one with none does not.
    if (cls == 18) return n == 1;
    return n == 0;
}

// The first roster player of the club whose derived score equals the lowest
// of the class and who plays in the class (or stands on the reserve list),
// among the batters or the pitchers; -1 for none.
int weakest_of_class(const TeamRecord& team, int cls, std::int32_t lowest, bool pitchers) {
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        if (!player_slot_used(team.block[BLOCK_HISTORICAL].player[i])) continue;
        const PlayerRecord& derived = team.block[BLOCK_DERIVED].player[i];
        if ((derived.position == POS_P) != pitchers) continue;
        if (prospect_score(team, derived) != lowest) continue;
        if (class_of(team.block[BLOCK_IN_FORCE].player[i]) == cls || in_team_list(team, static_cast<u8>(i))) return i;
    }
    return -1;
}

}  // namespace

bool player_is_hall_candidate(const PlayerRecord& career) {
    return career.experience >= 10 && player_award_score(career) >= 1000;
}

void list_displaced_player(ProgramState& state, const TeamRecord& team, int slot, RosterMoveLists& lists) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return;
    const PlayerRecord& career = team.block[BLOCK_CAREER].player[slot];
    if (!player_slot_used(career)) return;
    const std::string club = club_display_name(state, team);
    const std::string name = full_name(career);
    if (career.experience != 0) {
        if (RetiredPlayerEntry* e = free_place(lists.retired)) {
            const bool pitcher = career.position == POS_P;
            e->final_figure = static_cast<std::uint16_t>(pitcher ? earned_run_average(career, 2) : batting_average(career, 2));
            e->years = career.experience;
            e->position = career.position;
            e->team.set(club);
            e->name.set(name);
        }
    }
    if (player_is_hall_candidate(career)) {
        if (HallCandidateEntry* e = free_place(lists.hall)) {
            e->years = career.experience;
            e->induction_year =
                static_cast<std::uint16_t>(current_year_of_play(state) + 5 + static_cast<int>(state.rng.random_below(5)));
            e->position = career.position;
            e->team.set(club);
            e->name.set(name);
        }
    }
}

int call_up_prospect(ProgramState& state, TeamRecord& team, int slot, MinorsEntry& entry, RosterMoveLists& lists) {
    // The slot is found before the entry changes: a full roster leaves the
    // prospect in the pool as he was.
    if (slot == NO_TEAM) slot = first_free_slot(team);
    if (slot < 0 || slot >= TEAM_PLAYERS) return -1;
    if (player_slot_used(team.block[BLOCK_HISTORICAL].player[slot])) list_displaced_player(state, team, slot, lists);

    entry.statistics.team_code = team.team_code;
    entry.ratings.team_code = team.team_code;
    PlayerRecord varied = entry.ratings;
    project_ratings(state.rng, entry.ratings, varied, entry.ratings.age);

    PlayerRecord statistics = entry.statistics;
    PlayerRecord empty{};
    copy_player(statistics, empty);
    for (PlayerBlock& b : team.block) std::memset(&b.player[slot], 0, sizeof(PlayerRecord));
    team.block[BLOCK_HISTORICAL].player[slot] = statistics;
    team.block[BLOCK_SIMULATED].player[slot] = empty;
    team.block[BLOCK_CAREER].player[slot] = empty;
    team.block[BLOCK_DERIVED].player[slot] = entry.ratings;
    team.block[BLOCK_IN_FORCE].player[slot] = varied;
    clamp_player_ratings(team.block[BLOCK_IN_FORCE].player[slot]);
    return slot;
}

int call_up_or_send_down(ProgramState& state, TeamRecord& team, int slot, int entry, RosterMoveLists& lists) {
    MinorsEntry e{};
    if (!read_minors_entry(state, entry, e.statistics, e.ratings)) return -1;
    const int filled = call_up_prospect(state, team, slot, e, lists);
    if (filled >= 0) write_minors_entry(state, entry, e.statistics, e.ratings);
    return filled;
}

void replace_with_generated_player(ProgramState& state, const NameLists& names, TeamRecord& team, int slot) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return;
    const int wanted = class_of(team.block[BLOCK_IN_FORCE].player[slot]);
    PlayerRecord ratings{};
    generate_player_for_position(state, names, ratings, wanted);
    PlayerRecord statistics = ratings;
    generate_player_stats(state, ratings, statistics);
    PlayerRecord varied = ratings;
    project_ratings(state.rng, ratings, varied, ratings.age);
    // Forced into range as a call-up's ratings in force are: the engine
    // reads only ratings of their ranges.
    clamp_player_ratings(varied);
    ratings.team_code = statistics.team_code = varied.team_code = team.team_code;
    PlayerRecord empty{};
    copy_player(statistics, empty);
    team.block[BLOCK_HISTORICAL].player[slot] = statistics;
    team.block[BLOCK_SIMULATED].player[slot] = empty;
    team.block[BLOCK_CAREER].player[slot] = empty;
    team.block[BLOCK_DERIVED].player[slot] = ratings;
    team.block[BLOCK_IN_FORCE].player[slot] = varied;
}

void append_roster_move_lists(ProgramState& state, const RosterMoveLists& lists) {
    append_to_universe_file(state, "hallof.fam", used_entries(lists.hall));
    append_to_universe_file(state, "retired.pla", used_entries(lists.retired));
}

void computer_callups_for_team(ProgramState& state, TeamRecord& team, std::vector<MinorsEntry>& pool) {
    const int first = minors_entry_index(team.team_code, 0);
    if (first < 0 || pool.size() != static_cast<std::size_t>(MINORS_ENTRIES)) return;
    RosterMoveLists lists;

    // The blanks that trades leave behind go.
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        if (!is_empty_marker(team.block[BLOCK_HISTORICAL].player[i])) continue;
        for (PlayerBlock& b : team.block) b.player[i].last_name.c[0] = 0;
    }

    auto entry = [&](int n) -> MinorsEntry& { return pool[static_cast<std::size_t>(n)]; };

    // Needs, each with the counts taken before it.
    for (const int cls : NEED_ORDER) {
        const Census c = take_census(team);
        const bool pitcher = cls >= 16;
        if (pitcher ? c.pitchers > CALLUP_PITCHER_LIMIT - 1 : c.batters > CALLUP_BATTER_LIMIT - 1) continue;
        if (!need_fires(c, cls)) continue;
        const int n = best_free_prospect(team, pool, first, cls);
        if (n >= 0) call_up_prospect(state, team, NO_TEAM, entry(n), lists);
    }

    // Fill: one pass over the entries for the batters, then one for the
    // pitchers.
    for (const bool pitchers : {false, true}) {
        Census c = take_census(team);
        for (int i = 0; i < MINORS_PER_TEAM; ++i) {
            if ((pitchers ? c.pitchers : c.batters) >= (pitchers ? CALLUP_PITCHER_LIMIT : CALLUP_BATTER_LIMIT)) break;
            MinorsEntry& e = entry(first + i);
            if (!is_available_free(e) || minors_entry_is_pitcher(e) != pitchers) continue;
            if (call_up_prospect(state, team, NO_TEAM, e, lists) < 0) break;
            ++(pitchers ? c.pitchers : c.batters);
        }
    }

    // Upgrades: a free prospect more than 50 above the weakest of his class
    // takes that player's place.
    for (int i = 0; i < MINORS_PER_TEAM; ++i) {
        MinorsEntry& e = entry(first + i);
        if (!is_available_free(e)) continue;
        const int cls = class_of(e.statistics);
        if (cls < 0 || cls >= CLASSES) continue;
        const Census c = take_census(team);
        const auto k = static_cast<std::size_t>(cls);
        if (c.count[k] == 0) continue;
        if (prospect_score(team, e.ratings) - c.lowest[k] <= 50) continue;
        const int slot = weakest_of_class(team, cls, c.lowest[k], minors_entry_is_pitcher(e));
        if (slot >= 0) call_up_prospect(state, team, slot, e, lists);
    }

    // Keepers.
    for (int i = 0; i < MINORS_PER_TEAM; ++i) {
        MinorsEntry& e = entry(first + i);
        if (!is_available_free(e) || prospect_score(team, e.ratings) <= 110) continue;
        e.statistics.team_code = MINORS_KEPT;
        e.ratings.team_code = MINORS_KEPT;
    }

    if (state.universe) set_computer_team_lineup(*state.universe, team);
    append_roster_move_lists(state, lists);
}

void run_computer_callups(ProgramState& state) {
    std::vector<MinorsEntry> pool;
    if (!load_minors_pool(state, pool)) return;
    for (int slot = 0; slot < TEAM_CACHE_SLOTS; ++slot) {
        TeamRecord* team = state.team_cache[static_cast<std::size_t>(slot)].get();
        if (!team || !team_is_loaded(*team) || team->era_class != 0) continue;
        computer_callups_for_team(state, *team, pool);
        state.team_changed[static_cast<std::size_t>(slot)] = true;
    }
    save_minors_pool(state, pool);
}

}  // namespace vb
