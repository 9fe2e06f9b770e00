/*
 * Edits the lists that say who plays for a team: batting orders, positions and benches in four
 * sets chosen by dh and hand, the pitching staff, and the reserve list. Small helpers find or
 * exchange player numbers in one list; the public operations combine them so that a player leaving
 * one list takes over the entry of the one who arrives. Operations that can refuse make their
 * checks before the first write, so false means the team is unchanged. The last function checks
 * the rules that tie the lists together.
 */
#include "main/manager/lineup_edit.h"

#include <algorithm>
#include <array>

#include "main/engine/lineup.h"

namespace vb {

namespace {

// Marks an empty entry in the lists, and is also what callers pass for "no player".
constexpr u8 NONE = 255;

bool valid(int p) { return p >= 0 && p < TEAM_PLAYERS; }
// Whether a slot is empty and whether it is a pitcher are read from this block, but injuries come
// from BLOCK_IN_FORCE. The index is not checked, so call valid first.
const PlayerRecord& historical(const TeamRecord& t, int p) { return t.block[BLOCK_HISTORICAL].player[p]; }

u8* order_of(TeamRecord& t, int dh, int hand) { return t.batting_order[dh][hand]; }
u8* positions_of(TeamRecord& t, int dh, int hand) { return t.positions[dh][hand]; }
u8* bench_of(TeamRecord& t, int dh, int hand) { return t.bench[dh][hand]; }

// Gives the first match. Searching for NONE therefore finds the first free entry: in 4, 255, 9 it
// returns 1.
int index_in(const u8* list, int n, int p) {
    for (int i = 0; i < n; ++i)
        if (list[i] == p) return i;
    return PLACE_NONE;
}

bool in_order(const TeamRecord& t, int dh, int hand, int p) {
    return index_in(t.batting_order[dh][hand], LINEUP_PLACES, p) != PLACE_NONE;
}

bool is_pitcher_slot(const TeamRecord& t, int p) {
    return valid(p) && !player_is_empty(historical(t, p)) && historical(t, p).position == POS_P;
}

// The outgoing batter of a set who has no bench entry to take: the first free
// bench entry, or none with a full bench (he stays on the active roster).
void bench_outgoing(u8* bench, u8 outgoing) {
    const int free = index_in(bench, BENCH_PLACES, NONE);
    if (free != PLACE_NONE) bench[free] = outgoing;
}

// One pass with else-if, so an entry just changed to b is not changed back: 3, 7, 5 with a = 3 and
// b = 7 becomes 7, 3, 5. If just one of the two is listed, the other takes his entry. Neither may
// be NONE, or every empty entry would be filled with the other number.
void exchange_in(u8* list, int n, u8 a, u8 b) {
    for (int i = 0; i < n; ++i) {
        if (list[i] == a) {
            list[i] = b;
        } else if (list[i] == b) {
            list[i] = a;
        }
    }
}

}  // namespace

bool is_lineup_batter(const TeamRecord& team, int player) {
    return valid(player) && !player_is_empty(historical(team, player)) && historical(team, player).position != POS_P;
}

// Conditions 1 to 127 count as injured; 0 and 128 upwards do not.
bool is_injured(const TeamRecord& team, int player) {
    if (!valid(player)) return false;
    const u8 c = team.block[BLOCK_IN_FORCE].player[player].condition;
    return c >= 1 && c <= 127;
}

// Collects the batters who are not in this set's order, by rising player number, before
// order_reserves_last arranges them. With pinch_hitter_apart the first bench entry, the pinch
// hitter, is left out. Returns how many were found.
int lineup_candidates(const TeamRecord& team, int dh, int hand, bool pinch_hitter_apart, PlayerList& list) {
    list.fill(NONE);
    const u8 pinch = team.bench[dh][hand][0];
    int n = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!is_lineup_batter(team, p) || in_order(team, dh, hand, p)) continue;
        if (pinch_hitter_apart && p == pinch) continue;
        list[static_cast<std::size_t>(n++)] = static_cast<u8>(p);
    }
    order_reserves_last(team, static_cast<u8>(n), list);
    return n;
}

// Empty batting places are skipped, so in a sound team position 0, the pitcher's place, gives
// PLACE_NONE.
int place_of_position(const TeamRecord& team, int dh, int hand, int position) {
    for (int k = 0; k < LINEUP_PLACES; ++k) {
        if (team.positions[dh][hand][k] == position && team.batting_order[dh][hand][k] != NONE) return k;
    }
    return PLACE_NONE;
}

// Player and position move together: both batters keep their fielding positions and trade turns at
// bat. Bad or equal places change nothing.
void exchange_batting_places(TeamRecord& team, int dh, int hand, int a, int b) {
    if (a < 0 || b < 0 || a >= LINEUP_PLACES || b >= LINEUP_PLACES || a == b) return;
    std::swap(order_of(team, dh, hand)[a], order_of(team, dh, hand)[b]);
    std::swap(positions_of(team, dh, hand)[a], positions_of(team, dh, hand)[b]);
}

// The counterpart of exchange_batting_places: the batters stay at their turns and trade fielding
// positions. Fails if either position has no batter in this set.
bool exchange_positions(TeamRecord& team, int dh, int hand, int position_a, int position_b) {
    const int a = place_of_position(team, dh, hand, position_a);
    const int b = place_of_position(team, dh, hand, position_b);
    if (a == PLACE_NONE || b == PLACE_NONE) return false;
    std::swap(positions_of(team, dh, hand)[a], positions_of(team, dh, hand)[b]);
    return true;
}

// Covers order and bench of all four sets, since being on the reserve list holds for the whole
// team and not for one set. If a bats and b sits on the bench of a set, they change places.
void exchange_in_lineups(TeamRecord& team, u8 a, u8 b) {
    if (a == b) return;
    for (int d = 0; d < 2; ++d)
        for (int h = 0; h < 2; ++h) {
            exchange_in(team.batting_order[d][h], LINEUP_PLACES, a, b);
            exchange_in(team.bench[d][h], BENCH_PLACES, a, b);
        }
}

void exchange_on_staff(TeamRecord& team, u8 a, u8 b) {
    if (a == b) return;
    exchange_in(team.rotation, 5, a, b);
    exchange_in(team.relievers, 8, a, b);
    exchange_in(team.second_relievers, 8, a, b);
    exchange_in(&team.closer, 1, a, b);
}

void exchange_reserve_entry(TeamRecord& team, u8 leaving, u8 arriving) {
    const int i = index_in(team.reserve_list, RESERVE_PLACES, leaving);
    // The test for NONE is needed because index_in would find a free entry for it, and the
    // arriving player would be added to the list instead of replacing someone.
    if (i != PLACE_NONE && leaving != NONE) team.reserve_list[i] = arriving;
}

// The arriving batter takes over the place and the position that goes with it. A reserve-list
// player changes all four sets, an active one just this set.
bool bring_into_batting_place(TeamRecord& team, int dh, int hand, int place, u8 arriving) {
    if (place < 0 || place >= LINEUP_PLACES) return false;
    u8* order = order_of(team, dh, hand);
    const u8 outgoing = order[place];
    // An empty place is the pitcher's, which no batter may take; a batter already in the order
    // would end up there twice.
    if (outgoing == NONE || !is_lineup_batter(team, arriving) || in_order(team, dh, hand, arriving)) return false;
    // The starting line-up takes no injured batter, as the starting pitcher
    // takes no injured pitcher.
    if (is_injured(team, arriving)) return false;
    if (on_reserve_list(team, arriving)) {
        // The outgoing batter goes to the reserve list; the arriving player
        // takes his places in all four sets (and he the arriving player's).
        exchange_reserve_entry(team, arriving, outgoing);
        exchange_in_lineups(team, outgoing, arriving);
        return true;
    }
    u8* bench = bench_of(team, dh, hand);
    // With 12 in the place and a bench of 8, 20, bringing in 20 leaves 8, 12 on the bench.
    // Bringing in 8 leaves 12, 20, so the outgoing batter becomes the pinch hitter.
    const int j = index_in(bench, BENCH_PLACES, arriving);
    order[place] = arriving;
    if (j != PLACE_NONE) {
        bench[j] = outgoing;
    } else {
        bench_outgoing(bench, outgoing);
    }
    return true;
}

void restore_first_pinch_hitter(TeamRecord& team, int dh, int hand, u8 pinch_hitter) {
    if (pinch_hitter == NONE) return;
    u8* bench = bench_of(team, dh, hand);
    const int j = index_in(bench, BENCH_PLACES, pinch_hitter);
    // Nothing happens if he is already first or no longer on the bench. The test relies on
    // PLACE_NONE not being positive.
    if (j > 0) std::swap(bench[0], bench[j]);
}

bool bring_into_position(TeamRecord& team, int dh, int hand, int position, u8 arriving) {
    const int place = place_of_position(team, dh, hand, position);
    if (place == PLACE_NONE) return false;
    // Remembered before the exchange, which can change the bench. If the pinch hitter himself is
    // the one arriving, he is no longer on the bench afterwards and the outgoing batter keeps the
    // first entry.
    const u8 pinch = team.bench[dh][hand][0];
    if (!bring_into_batting_place(team, dh, hand, place, arriving)) return false;
    restore_first_pinch_hitter(team, dh, hand, pinch);
    return true;
}

bool bring_into_pinch_hitter(TeamRecord& team, int dh, int hand, u8 arriving) {
    u8* bench = bench_of(team, dh, hand);
    const u8 old = bench[0];
    if (!is_lineup_batter(team, arriving) || in_order(team, dh, hand, arriving) || arriving == old) return false;
    if (on_reserve_list(team, arriving)) {
        if (old == NONE) return false;  // nobody to take his reserve-list entry
        exchange_reserve_entry(team, arriving, old);
        // The old pinch hitter may bat or sit on the bench in other sets; as he is now a reserve,
        // the arriving player takes those entries too.
        exchange_in_lineups(team, old, arriving);
        return true;
    }
    // Must be looked up before the first entry is overwritten, otherwise the search would find the
    // arriving player there and the next step would put the old one back.
    const int j = index_in(bench, BENCH_PLACES, arriving);
    bench[0] = arriving;
    if (j != PLACE_NONE) {
        bench[j] = old;
    } else if (old != NONE) {
        bench_outgoing(bench, old);
    }
    return true;
}

// Empties his entries but leaves the positions and the reserve list alone. A batting place emptied
// this way keeps its position code, so it has to be filled again before team_lists_hold accepts
// the team.
void remove_player_from_lineups(TeamRecord& team, u8 player) {
    if (player == NONE) return;
    for (int d = 0; d < 2; ++d)
        for (int h = 0; h < 2; ++h) {
            for (u8& e : team.batting_order[d][h])
                if (e == player) e = NONE;
            for (u8& e : team.bench[d][h])
                if (e == player) e = NONE;
        }
    for (u8& e : team.rotation)
        if (e == player) e = NONE;
    for (u8& e : team.relievers)
        if (e == player) e = NONE;
    for (u8& e : team.second_relievers)
        if (e == player) e = NONE;
    if (team.closer == player) team.closer = NONE;
}

// Returns the length of the whole list. active_count is the run before the first reserve-list
// player, so it relies on reserves coming last: with 12 names and the first reserve at index 9 it
// is 9.
int roster_list(const TeamRecord& team, bool pitchers, PlayerList& list, int& active_count) {
    const int n = pitchers ? list_pitchers(team, list, 0) : list_batters(team, list, 0);
    active_count = 0;
    while (active_count < n && !on_reserve_list(team, list[static_cast<std::size_t>(active_count)])) ++active_count;
    return n;
}

// Trades an active player for a reserve of the same kind, pitcher for pitcher or batter for
// batter. Both slots must be in use, and each player must really be on the side his parameter
// names.
bool exchange_roster_players(TeamRecord& team, u8 active, u8 reserve) {
    if (!valid(active) || !valid(reserve) || active == reserve) return false;
    if (!player_slot_used(historical(team, active)) || !player_slot_used(historical(team, reserve))) return false;
    if (on_reserve_list(team, active) || !on_reserve_list(team, reserve)) return false;
    const bool pitchers = historical(team, active).position == POS_P;
    if (pitchers != (historical(team, reserve).position == POS_P)) return false;
    if (pitchers) {
        exchange_on_staff(team, active, reserve);
    } else {
        exchange_in_lineups(team, active, reserve);
    }
    exchange_reserve_entry(team, reserve, active);
    // After the exchange the active number stands wherever the reserve's stood, for example among
    // the relievers. If that slot is empty while the reserve's is not, those entries are cleared.
    if (player_is_empty(historical(team, active)) && !player_is_empty(historical(team, reserve)))
        remove_player_from_lineups(team, active);
    return true;
}

// Stops at the first broken rule and describes it in why, which may be null.
bool team_lists_hold(const TeamRecord& team, std::string* why) {
    const auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    std::array<int, TEAM_PLAYERS> seen{};
    for (u8 e : team.reserve_list) {
        if (e == NONE) continue;
        if (!valid(e) || !player_slot_used(historical(team, e))) return fail("reserve entry names no player");
        // The count before the increment is tested, so the second appearance fails. The range
        // check above has to come first, as e is used as an index.
        if (seen[e]++) return fail("player twice on the reserve list");
    }
    for (int d = 0; d < 2; ++d)
        for (int h = 0; h < 2; ++h) {
            // Starts afresh for each set: a batter may appear in all four, but once at most in the
            // order and bench of one set together.
            std::array<int, TEAM_PLAYERS> used{};
            std::array<int, 10> pos_count{};
            int pitcher_places = 0;
            const std::string set = "set " + std::to_string(d) + "/" + std::to_string(h) + ": ";
            for (int k = 0; k < LINEUP_PLACES; ++k) {
                const u8 p = team.batting_order[d][h][k];
                const u8 pos = team.positions[d][h][k];
                if (pos > 9) return fail(set + "position code out of range");
                if (p == NONE) {
                    // An empty place is allowed just in the sets with d = 0, and there it must
                    // carry position 0.
                    if (pos != 0 || d == 1) return fail(set + "empty batting place");
                    ++pitcher_places;
                    continue;
                }
                if (pos == 0) return fail(set + "batter in the pitcher's place");
                ++pos_count[pos];
                if (!is_lineup_batter(team, p)) return fail(set + "order holds no line-up batter");
                if (used[p]++) return fail(set + "batter twice in the set");
                if (on_reserve_list(team, p)) return fail(set + "reserve-list batter in the order");
            }
            // Positions 1 to 8 need exactly one batter each. Position 9 must be held once with d =
            // 1 and not at all with d = 0, where one pitcher's place is required instead.
            for (int pos = 1; pos <= 8; ++pos)
                if (pos_count[pos] != 1) return fail(set + "position not held once");
            if (d == 1 && pos_count[9] != 1) return fail(set + "no designated hitter");
            if (d == 0 && (pos_count[9] != 0 || pitcher_places != 1)) return fail(set + "no pitcher's place");
            for (u8 p : team.bench[d][h]) {
                if (p == NONE) continue;
                if (!is_lineup_batter(team, p)) return fail(set + "bench holds no line-up batter");
                if (used[p]++) return fail(set + "batter twice in the set");
                if (on_reserve_list(team, p)) return fail(set + "reserve-list batter on the bench");
            }
        }
    std::array<int, TEAM_PLAYERS> staff{};
    // The count is shared by rotation, both reliever lists and closer, so a pitcher may stand in
    // one of them at most. An empty string means the entry passes.
    const auto staff_entry = [&](u8 p, bool active_only) -> std::string {
        if (p == NONE) return {};
        if (!is_pitcher_slot(team, p)) return "staff entry is no pitcher";
        if (staff[p]++) return "pitcher twice on the staff";
        if (active_only && on_reserve_list(team, p)) return "reserve-list pitcher starts or closes";
        return {};
    };
    // With era_class 1 the first five relievers must be active, like the rotation and the closer;
    // the remaining relievers may be on the reserve list.
    const bool early = team.era_class == 1;
    for (u8 p : team.rotation)
        if (auto e = staff_entry(p, true); !e.empty()) return fail(e);
    for (int i = 0; i < 8; ++i)
        if (auto e = staff_entry(team.relievers[i], early && i < 5); !e.empty()) return fail(e);
    for (u8 p : team.second_relievers)
        if (auto e = staff_entry(p, false); !e.empty()) return fail(e);
    if (auto e = staff_entry(team.closer, true); !e.empty()) return fail(e);
    return true;
}

}  // namespace vb
