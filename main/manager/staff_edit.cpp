/*
 * Edits a pitching staff in place through a StaffView, whose pointers lead straight into the bytes
 * of a team record or a game record, so whatever is written through a view is written to that
 * record. A view is built first; staff_byte then turns a slot into the byte it stands for, and
 * exchange_staff tests every refusal before it writes anything. An exchange leaves gaps where they
 * fall: compact_staff is a separate call that closes them.
 */
#include "main/manager/staff_edit.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "main/engine/lineup.h"

namespace vb {

namespace {

constexpr u8 NONE = 255;

bool valid(int p) { return p >= 0 && p < TEAM_PLAYERS; }

// Name and position come from the historical block, while injured reads the block in force.
bool named_pitcher(const TeamRecord& t, int p) {
    return valid(p) && !player_is_empty(t.block[BLOCK_HISTORICAL].player[p]) &&
           t.block[BLOCK_HISTORICAL].player[p].position == POS_P;
}

// Conditions 1 to 127 count as injured; 0 and 128 to 255 do not, and neither does a number outside
// the roster.
bool injured(const TeamRecord& t, int p) {
    if (!valid(p)) return false;
    const u8 c = t.block[BLOCK_IN_FORCE].player[p].condition;
    return c >= 1 && c <= 127;
}

// Filled places first, order kept; with reserve_last the reserve-list
// pitchers behind the others.
void compact(u8* group, int n, const TeamRecord& t, bool reserve_last) {
    // The whole group is read into two lists before anything is written back, so no entry is lost.
    // With reserve_last and pitcher 3 on the reserve list, 7, 255, 3, 9 becomes 7, 9, 3, 255.
    std::vector<u8> active, reserve;
    for (int i = 0; i < n; ++i) {
        if (group[i] == NONE) continue;
        (reserve_last && on_reserve_list(t, group[i]) ? reserve : active).push_back(group[i]);
    }
    int k = 0;
    for (u8 p : active) group[k++] = p;
    for (u8 p : reserve) group[k++] = p;
    while (k < n) group[k++] = NONE;
}

int active_in(const u8* group, int n, const TeamRecord& t) {
    int c = 0;
    for (int i = 0; i < n; ++i)
        if (named_pitcher(t, group[i]) && !on_reserve_list(t, group[i])) ++c;
    return c;
}

// When just one of the two is on the reserve list, his entry is overwritten with the other's
// number, so the list keeps its length and order. If both or neither are on it, nothing changes.
void exchange_reserve(TeamRecord& t, u8 a, u8 b) {
    const bool ra = on_reserve_list(t, a), rb = on_reserve_list(t, b);
    if (ra == rb) return;
    for (u8& e : t.reserve_list) {
        if (ra && e == a) {
            e = b;
            return;
        }
        if (rb && e == b) {
            e = a;
            return;
        }
    }
}

}  // namespace

StaffView team_staff_view(TeamRecord& team, bool early) {
    StaffView v;
    u8* base = bytes_of(team);
    v.starters = base + offsetof(TeamRecord, rotation);
    v.starter_count = early ? 10 : 5;
    // Null here keeps the bytes shared with the ten early starter places from being compacted a
    // second time as a relief group.
    v.long_group = early ? nullptr : base + offsetof(TeamRecord, relievers);
    v.setup_group = base + offsetof(TeamRecord, second_relievers);
    v.setup_count = early ? 6 : 8;
    v.closer = early ? nullptr : &team.closer;
    v.team = &team;
    v.owner = &team;
    v.era_class = team.era_class;
    v.early_screen = early;
    v.long_counts_as_starters = !early && team.era_class == 1;
    return v;
}

// The owner stays null, so exchanges in a game record leave the team's reserve list alone.
StaffView game_staff_view(GameState& game, int side, const TeamRecord& team, bool early) {
    StaffView v;
    v.today = &game.current_pitcher[side];
    v.starters = game.starters[side];
    v.starter_count = early ? 10 : 5;
    v.long_group = early ? nullptr : game.relievers[side];
    v.setup_group = game.second_relievers[side];
    v.setup_count = early ? 6 : 8;
    v.closer = early ? nullptr : &game.closer[side];
    v.team = &team;
    v.era_class = team.era_class;
    v.early_screen = early;
    return v;
}

u8* staff_byte(const StaffView& v, StaffSlot s) {
    switch (s.group) {
        case STAFF_TODAY: return s.index == 0 ? v.today : nullptr;
        case STAFF_STARTER: return s.index >= 0 && s.index < v.starter_count ? v.starters + s.index : nullptr;
        case STAFF_LONG: return v.long_group && s.index >= 0 && s.index < 8 ? v.long_group + s.index : nullptr;
        case STAFF_SETUP: return s.index >= 0 && s.index < v.setup_count ? v.setup_group + s.index : nullptr;
        case STAFF_CLOSER: return s.index == 0 ? v.closer : nullptr;
        default: return nullptr;
    }
}

void compact_staff(const StaffView& v) {
    // Starters keep their order even when one is on the reserve list.
    compact(v.starters, v.starter_count, *v.team, false);
    if (v.long_group) compact(v.long_group, 8, *v.team, true);
    compact(v.setup_group, v.setup_count, *v.team, true);
}

int count_active_starters(const StaffView& v) {
    int n = active_in(v.starters, v.starter_count, *v.team);
    if (v.long_counts_as_starters && v.long_group) n += active_in(v.long_group, 8, *v.team);
    return n;
}

int count_filled(const u8* group, int n) {
    int c = 0;
    for (int i = 0; i < n; ++i) c += group[i] != NONE;
    return c;
}

StaffRefusal exchange_staff(const StaffView& v, StaffSlot a, StaffSlot b, GameState* game, int side) {
    if (a == b) return StaffRefusal::same_slot;
    u8* ba = staff_byte(v, a);
    u8* bb = staff_byte(v, b);
    // A slot the view lacks is reported as same_slot too.
    if (!ba || !bb) return StaffRefusal::same_slot;
    const TeamRecord& t = *v.team;
    const u8 pa = *ba, pb = *bb;
    if (pa == NONE && pb == NONE) return StaffRefusal::both_empty;
    const bool today = a.group == STAFF_TODAY || b.group == STAFF_TODAY;
    if (today && (pa == NONE || pb == NONE)) return StaffRefusal::today_emptied;

    const bool one_empty = pa == NONE || pb == NONE;
    // Meaningful only when one_empty holds; with two filled places it simply names b.
    const StaffSlot empty_slot = pa == NONE ? a : b;
    const u8 moving = pa == NONE ? pb : pa;
    if (!today && one_empty && (a.group == STAFF_STARTER || b.group == STAFF_STARTER)) {
        // A pitcher leaving the rotation for an empty place: the rotation
        // keeps at least four starters (a rotation already below four may
        // still grow).
        const StaffSlot filled = pa == NONE ? b : a;
        const bool leaves = filled.group == STAFF_STARTER && empty_slot.group != STAFF_STARTER;
        const int before = count_active_starters(v);
        // With five active starters one may leave, as four remain; with four he is refused. A
        // reserve-list pitcher was not in the count, so he may leave at any time.
        if (leaves && named_pitcher(t, moving) && !on_reserve_list(t, moving) && before - 1 < 4)
            return StaffRefusal::fewer_than_four;
        if (empty_slot.group == STAFF_STARTER && on_reserve_list(t, moving)) return StaffRefusal::reserve_into_starter;
    }
    if (today && (injured(t, pa) || injured(t, pb))) return StaffRefusal::injured;
    if (a.group == STAFF_CLOSER || b.group == STAFF_CLOSER) {
        // Tested before the emptied closer, so an early era gives this refusal even when both
        // places are filled.
        if (v.era_class < 6) return StaffRefusal::no_closer_in_era;
        if (one_empty && empty_slot.group != STAFF_CLOSER) return StaffRefusal::closer_emptied;
        // A reserve-list pitcher cannot close, as he cannot start.
        if (one_empty && on_reserve_list(t, moving)) return StaffRefusal::reserve_into_starter;
    }
    if (one_empty && empty_slot.group == STAFF_SETUP) {
        if (v.early_screen) return StaffRefusal::empty_relief_slot;
        if (v.era_class >= 1 && v.era_class <= 3) return StaffRefusal::empty_setup_slot;
    }

    if (today) {
        // Today's pitcher is a copy: the chosen pitcher keeps his place.
        const u8 chosen = a.group == STAFF_TODAY ? pb : pa;
        *v.today = chosen;
        // Without a game only today's byte changes.
        if (game) {
            for (int k = 0; k < LINEUP_SLOTS; ++k)
                if (game->lineup_position[side][k] == LINEUP_PITCHER) game->batting_order[side][k] = chosen;
        }
        return StaffRefusal::none;
    }
    std::swap(*ba, *bb);
    // Uses the numbers read before the swap. If reserve pitcher 4 in relief changes places with
    // active starter 9, the list entry 4 becomes 9, and 4 starts as an active pitcher.
    if (pa != NONE && pb != NONE && v.owner) exchange_reserve(*v.owner, pa, pb);
    return StaffRefusal::none;
}

}  // namespace vb
