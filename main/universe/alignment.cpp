/*
 * Keeps three places in step: the universe's team pool, the two leagues' slot tables, and the team
 * files, which carry their own league, division and team code. Listing the pool comes first, as it
 * clears the editor; loading then fills the editor's slots from the league tables. A save goes the
 * other way: it releases the old teams, copies repeated ones, then writes each filled slot through
 * place_team. The rebuild skips the editor and renumbers straight from the team files. Both end by
 * recounting division sizes and active leagues.
 */
#include "main/universe/alignment.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "generic/files.h"
#include "main/shell/shell.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

// Ignores case. The size test must come first, since std::equal reads as many characters of b as a
// has; the casts keep negative char values away from tolower, where they are undefined.
bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// teams30\<universe>\<stem>.t30 exists (a name that is no DOS name names no file).
bool team_file_opens(const ProgramState& state, std::string_view stem) {
    if (!valid_dos_name(stem, false)) return false;
    const std::string universe = current_universe_name(state);
    if (!valid_dos_name(universe, false)) return false;
    const auto path = resolve_dos_path(state.program_dir, "teams30\\" + universe + "\\" + std::string(stem) + ".t30");
    return !path.empty() && regular_file_exists(path);
}

// Reads a team into a zeroed record; false (the record empty) when it cannot.
bool read_team(ProgramState& state, std::string_view stem, TeamRecord& team) {
    // Cleared first so that a stem left by an earlier team cannot pass for a successful load;
    // callers reuse one record for many teams.
    std::memset(&team, 0, sizeof team);
    if (stem.empty()) return false;
    load_team(state, stem, team);
    return !team.stem.empty();
}

// Places the team in a league slot: its code on it and its players, the
// league's four slot tables and its league and division bytes.
void place_team(UniverseRecord& u, TeamRecord& team, int league, int slot) {
    // The code is the slot number, plus LEAGUE_B_BIT for league 1: slot 21 there gets code 21 +
    // LEAGUE_B_BIT and division 2. Only the record in memory changes, so the caller must save the
    // team, and it also sets the slot's dome byte.
    const u8 code = static_cast<u8>(slot + (league == 1 ? LEAGUE_B_BIT : 0));
    team.team_code = code;
    for (PlayerBlock& b : team.block)
        for (PlayerRecord& p : b.player) p.team_code = code;
    LeagueRecord& l = u.league[league];
    l.team_names[slot] = team.name;
    l.team_abbreviations[slot] = team.abbreviation;
    l.team_stems[slot] = team.stem;
    l.team_universe_codes[slot] = team.universe_code;
    team.league = static_cast<u8>(league);
    team.division = static_cast<u8>(slot / 10);
}

// Leaves the division sizes alone, so store_division_sizes has to run once the slots are filled
// again.
void clear_slot_tables(LeagueRecord& l) {
    for (int s = 0; s < LEAGUE_TEAMS; ++s) {
        l.team_names[s].set("");
        l.team_abbreviations[s].set("");
        l.team_stems[s].set("");
        l.team_universe_codes[s].set("");
        l.dome[s] = 0;
    }
}

// Every team of the league leaves it (league and division 255), then the
// league's slot tables are cleared.
void release_league_teams(ProgramState& state, int league) {
    LeagueRecord& l = state.universe->league[league];
    auto team = std::make_unique<TeamRecord>();
    for (int s = 0; s < LEAGUE_TEAMS; ++s) {
        if (l.team_stems[s].empty()) continue;
        if (!read_team(state, l.team_stems[s].view(), *team)) continue;
        team->league = 255;
        team->division = 255;
        save_team(state, *team);
    }
    // Cleared only now, because the loop finds the team files through these stems.
    clear_slot_tables(l);
}

// A team placed in the same pool entry more than once gets a copy of its
// own for every later slot (an empty slot when no copy can be made).
void duplicate_repeated_teams(ProgramState& state, AlignmentEditor& e, int slots) {
    // With pool team 5 in slots 0, 3 and 7, slot 0 keeps 5 and the other two get new pool entries.
    // This must run before write_slots: a team file holds one team code, so a later slot would
    // overwrite the earlier one's.
    for (int i = 0; i < slots; ++i) {
        const u8 v = e.slot_pool[static_cast<std::size_t>(i)];
        if (v == ALIGNMENT_EMPTY) continue;
        for (int j = i + 1; j < slots; ++j) {
            if (e.slot_pool[static_cast<std::size_t>(j)] != v) continue;
            const u8 copy = duplicate_team(state, v);
            e.slot_pool[static_cast<std::size_t>(j)] = copy;
            if (copy == ALIGNMENT_EMPTY) e.slot_list[static_cast<std::size_t>(j)] = ALIGNMENT_EMPTY;
        }
    }
}

// Step common to both saves: each filled editor slot's team into the league
// slot the mapping gives, then the sizes.
template <typename Mapping>
void write_slots(ProgramState& state, AlignmentEditor& e, int slots, Mapping league_slot_of) {
    UniverseRecord& u = *state.universe;
    auto team = std::make_unique<TeamRecord>();
    for (int i = 0; i < slots; ++i) {
        const u8 v = e.slot_pool[static_cast<std::size_t>(i)];
        if (v == ALIGNMENT_EMPTY || v >= TEAM_POOL_SIZE) continue;
        // A pool team that cannot be read is left out rather than written
        // as an empty record.
        if (!read_team(state, u.team_pool[v].view(), *team)) continue;
        const auto [league, slot] = league_slot_of(i);
        place_team(u, *team, league, slot);
        u.league[league].dome[slot] = stadium_dome(state, team->stadium.view());
        save_team(state, *team);
    }
    store_division_sizes(u, 0);
    store_division_sizes(u, 1);
    u.league_count = static_cast<u8>(count_active_leagues(u));
}

// Finds two indexes for each team: the list entry to show, by name, and the pool entry a save will
// use, by stem. Teams of the same name thus share a list entry but keep their own pool index.
// list_alignment_teams must have run before.
void load_slots(ProgramState& state, AlignmentEditor& e, bool three) {
    auto team = std::make_unique<TeamRecord>();
    std::array<std::array<int, 3>, 2> used{};
    const int per_group = three ? 8 : 10;
    for (int league = 0; league < 2; ++league) {
        const LeagueRecord& l = state.universe->league[league];
        for (int s = 0; s < LEAGUE_TEAMS; ++s) {
            if (l.team_stems[s].empty()) continue;
            if (!read_team(state, l.team_stems[s].view(), *team)) continue;
            u8 list = ALIGNMENT_EMPTY;
            for (int k = 0; k < e.list_count && list == ALIGNMENT_EMPTY; ++k)
                if (same_text(e.list_name[static_cast<std::size_t>(k)].view(), team->name.view())) list = static_cast<u8>(k);
            u8 pool = ALIGNMENT_EMPTY;
            for (int k = 0; k < TEAM_POOL_SIZE && pool == ALIGNMENT_EMPTY; ++k)
                if (same_text(state.universe->team_pool[k].view(), l.team_stems[s].view())) pool = static_cast<u8>(k);
            // A team whose name is in no list entry is shown by the entry of
            // its pool team; a team of no listed pool entry is not placed.
            if (list == ALIGNMENT_EMPTY)
                for (int k = 0; k < e.list_count && list == ALIGNMENT_EMPTY; ++k)
                    if (e.list_pool[static_cast<std::size_t>(k)] == pool) list = static_cast<u8>(k);
            if (list == ALIGNMENT_EMPTY || pool == ALIGNMENT_EMPTY) continue;
            // The team's own league byte names its league; a team without
            // one stays in the league whose table holds it.
            const int own = team->league == 0 || team->league == 1 ? team->league : league;
            // Group 2 takes division 0 and also other values, such as the 255 of a released team.
            // three_division_league_slot is the way back (group 0 to block 1, group 1 to block 2,
            // group 2 to block 0), so the two must change together.
            const int group = !three ? 0 : team->division == 1 ? 0 : team->division == 2 ? 1 : 2;
            int& n = used[static_cast<std::size_t>(own)][static_cast<std::size_t>(group)];
            if (n >= per_group) continue;  // the group is full: the team is not placed
            // With three divisions, the fourth team (n = 3) of league 1, division 2 goes to 24 + 8
            // + 3 = 35; undivided, the fourth team of league 1 goes to 13.
            const int slot = three ? own * 24 + group * 8 + n : own * 10 + n;
            ++n;
            e.slot_list[static_cast<std::size_t>(slot)] = list;
            e.slot_pool[static_cast<std::size_t>(slot)] = pool;
        }
    }
}

// Teams keep their order, as a filled slot only trades places with an empty one just before it. A
// pass moves a team one place at most, hence the repeats: empty, empty, A, B becomes empty, A, B,
// empty, then A, B, empty, empty.
void compact(ProgramState& state, AlignmentEditor& e, int groups, int size) {
    for (int pass = 0; pass < size; ++pass)
        for (int g = 0; g < groups; ++g)
            for (int j = 1; j < size; ++j) {
                const auto a = static_cast<std::size_t>(g * size + j - 1);
                const auto b = static_cast<std::size_t>(g * size + j);
                if (e.slot_pool[b] != ALIGNMENT_EMPTY && e.slot_pool[a] == ALIGNMENT_EMPTY) {
                    std::swap(e.slot_pool[a], e.slot_pool[b]);
                    std::swap(e.slot_list[a], e.slot_list[b]);
                }
            }
    alignment_changed(state) = true;
}

// The editor and its changed flag, one family for both alignment screens.
struct Alignment {
    AlignmentEditor editor;
    bool changed = false;
};
Alignment& alignment_of(ProgramState& state) { return state.screens.get<Alignment>(); }

}  // namespace

AlignmentEditor& alignment_editor(ProgramState& state) { return alignment_of(state).editor; }

bool& alignment_changed(ProgramState& state) { return alignment_of(state).changed; }

void list_alignment_teams(ProgramState& state, AlignmentEditor& e) {
    e.list_name = {};
    e.list_pool.fill(ALIGNMENT_EMPTY);
    e.list_count = 0;
    e.slot_list.fill(ALIGNMENT_EMPTY);
    e.slot_pool.fill(ALIGNMENT_EMPTY);
    auto team = std::make_unique<TeamRecord>();
    for (int k = 0; k < TEAM_POOL_SIZE; ++k) {
        const std::string_view stem = state.universe->team_pool[k].view();
        // Skipped entries make list positions and pool indexes differ: if pool entry 0 is readable
        // and 1 is not, entry 2 is listed at position 1.
        if (!team_file_opens(state, stem) || !read_team(state, stem, *team)) continue;
        e.list_name[static_cast<std::size_t>(e.list_count)] = team->name;
        e.list_pool[static_cast<std::size_t>(e.list_count)] = static_cast<u8>(k);
        ++e.list_count;
    }
}

void load_one_division_slots(ProgramState& state, AlignmentEditor& e) { load_slots(state, e, false); }
void load_three_division_slots(ProgramState& state, AlignmentEditor& e) { load_slots(state, e, true); }

void compact_one_division_slots(ProgramState& state, AlignmentEditor& e) { compact(state, e, 2, 10); }
void compact_three_division_slots(ProgramState& state, AlignmentEditor& e) { compact(state, e, 6, 8); }

// Editor slot 33 gives k = 9 and so league slot 21; editor slot 16 gives league slot 0. Eight
// slots go into each block of ten, so its last two stay unused. The league is not in the result;
// callers take it from i.
int three_division_league_slot(int i) {
    const int k = i % 24;
    return k < 8 ? k + 10 : k < 16 ? k + 12 : k - 16;
}

// The saves and the rebuild call this first, because they hand out team codes anew and a
// remembered code could then stand for another team.
void clear_user_team_choice(ProgramState& state) {
    if (state.runner && state.runner->shell) shell_of(state).user_team_loaded = false;
    if (!state.system) return;
    SystemRecord& s = *state.system;
    s.user_team = NO_TEAM;
    s.trade_teams[0] = NO_TEAM;
    s.trade_teams[1] = NO_TEAM;
    s.logged_team = NO_TEAM;
}

// Releasing comes first, so that a team dropped from the alignment does not go on naming a league
// in its file. Teams that stay are released too and get their bytes back in write_slots.
void save_one_division_alignment(ProgramState& state, AlignmentEditor& e) {
    clear_user_team_choice(state);
    release_league_teams(state, 0);
    release_league_teams(state, 1);
    duplicate_repeated_teams(state, e, ONE_DIVISION_SLOTS);
    write_slots(state, e, ONE_DIVISION_SLOTS, [](int i) { return std::pair{i > 9 ? 1 : 0, i > 9 ? i - 10 : i}; });
}

void save_three_division_alignment(ProgramState& state, AlignmentEditor& e) {
    clear_user_team_choice(state);
    release_league_teams(state, 0);
    release_league_teams(state, 1);
    duplicate_repeated_teams(state, e, THREE_DIVISION_SLOTS);
    write_slots(state, e, THREE_DIVISION_SLOTS,
                [](int i) { return std::pair{i > 23 ? 1 : 0, three_division_league_slot(i)}; });
}

void rebuild_alignment_from_teams(ProgramState& state) {
    clear_user_team_choice(state);
    UniverseRecord& u = *state.universe;
    // The stems are copied out before the tables are cleared, because place_team refills those
    // same tables. found_in keeps the old league for a team whose own byte is neither 0 nor 1.
    std::vector<std::string> stems;
    std::vector<int> found_in;
    for (int league = 0; league < 2; ++league)
        for (int s = 0; s < LEAGUE_TEAMS; ++s)
            if (!u.league[league].team_stems[s].empty()) {
                stems.push_back(u.league[league].team_stems[s].str());
                found_in.push_back(league);
            }
    clear_slot_tables(u.league[0]);
    clear_slot_tables(u.league[1]);
    std::array<std::array<int, 3>, 2> used{};
    auto team = std::make_unique<TeamRecord>();
    for (std::size_t k = 0; k < stems.size(); ++k) {
        if (!read_team(state, stems[k], *team)) continue;
        const int league = team->league == 0 || team->league == 1 ? team->league : found_in[k];
        const int block = team->division == 1 ? 1 : team->division == 2 ? 2 : 0;
        int& n = used[static_cast<std::size_t>(league)][static_cast<std::size_t>(block)];
        if (n >= 10) continue;  // a block holds ten teams
        // Closes the gaps: division 1 teams from slots 10, 12 and 15 move to 10, 11 and 12. The
        // team codes change with the slots, so each placed team is saved again.
        const int slot = block * 10 + n++;
        place_team(u, *team, league, slot);
        u.league[league].dome[slot] = stadium_dome(state, team->stadium.view());
        save_team(state, *team);
    }
    store_division_sizes(u, 0);
    store_division_sizes(u, 1);
    u.league_count = static_cast<u8>(count_active_leagues(u));
}

// With 0, 1 and 3 in the pool the result is 2. The loop must end, since TEAM_POOL_SIZE stems can
// take at most that many numbers. Only the pool is checked, not the files on disk.
std::string next_free_team_stem(const UniverseRecord& universe) {
    for (int n = 0;; ++n) {
        const std::string text = std::to_string(n);
        bool taken = false;
        for (int k = 0; k < TEAM_POOL_SIZE && !taken; ++k) taken = same_text(universe.team_pool[k].view(), text);
        if (!taken) return text;
    }
}

u8 duplicate_team(ProgramState& state, int v) {
    if (v < 0 || v >= TEAM_POOL_SIZE) return ALIGNMENT_EMPTY;
    UniverseRecord& u = *state.universe;
    // A pool entry is free when its file does not open and no league slot
    // still names its stem (a slot whose team file is missing keeps it).
    const auto in_a_slot = [&u](std::string_view stem) {
        // League slots without a team have empty stems too, so without this test an empty pool
        // entry would match one and pass for used.
        if (stem.empty()) return false;
        for (const LeagueRecord& l : u.league)
            for (const auto& s : l.team_stems)
                if (same_text(s.view(), stem)) return true;
        return false;
    };
    int k = 0;
    while (k < TEAM_POOL_SIZE &&
           (team_file_opens(state, u.team_pool[k].view()) || in_a_slot(u.team_pool[k].view())))
        ++k;
    if (k == TEAM_POOL_SIZE) return ALIGNMENT_EMPTY;
    auto team = std::make_unique<TeamRecord>();
    if (!read_team(state, u.team_pool[v].view(), *team)) return ALIGNMENT_EMPTY;
    // The reused entry still holds its old stem here, so that stem counts as taken and is not
    // given out again.
    const std::string stem = next_free_team_stem(u);
    team->stem.set(stem);
    team->universe_code = u.abbreviation;
    u.team_pool[k].set(stem);
    save_team(state, *team);
    return static_cast<u8>(k);
}

void store_division_sizes(UniverseRecord& universe, int league) {
    LeagueRecord& l = universe.league[league];
    // The counts are kept twice, in the league and in the universe, and must be written together.
    // Stems in slots 0..7 and 20..26 give 8, 0 and 7.
    u8* sizes = league == 0 ? universe.division_sizes_a : universe.division_sizes_b;
    for (int b = 0; b < 3; ++b) {
        int n = 0;
        for (int s = b * 10; s < b * 10 + 10; ++s) n += l.team_stems[s].empty() ? 0 : 1;
        l.division_sizes[b] = static_cast<u8>(n);
        sizes[b] = static_cast<u8>(n);
    }
}

int count_active_leagues(const UniverseRecord& universe) {
    int n = 0;
    for (const LeagueRecord& l : universe.league)
        for (int s = 0; s < LEAGUE_TEAMS; ++s)
            if (!l.team_stems[s].empty()) {
                ++n;
                break;
            }
    return n;
}

}  // namespace vb
