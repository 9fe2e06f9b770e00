// The computer manager's substitutions: pinch hitters before a batter and
// better fielders to protect a late lead.
#include <array>
#include <bit>
#include <cstdint>

#include "generic/byte_words.h"
#include "generic/stats.h"
#include "main/engine/bullpen.h"
#include "main/engine/figures.h"
#include "main/engine/gamesetup.h"
#include "main/engine/lineup.h"
#include "main/engine/simcore.h"

namespace vb {

namespace {

i64 ops_both(Sim& s, int side, int p) {
    return static_cast<i64>(figure_on_base(s, side, p, 2)) + figure_slugging(s, side, p, 2);
}

// Bit i set for each byte i of w that names a player (below TEAM_PLAYERS).
std::uint32_t player_bytes(std::uint64_t w) {
    return byte_words::gather(byte_words::below_flags(w, TEAM_PLAYERS));
}

// Bit i set for each place i of the side's bench that names a player. The
// bench is looked through before many batters late in a game and mostly
// holds few players, so its places are tested eight at a time and only the
// players are visited.
std::uint32_t bench_places(const GameState& g, int side) {
    static_assert(GAME_BENCH_SLOTS == 22);
    const u8* bench = g.bench[side];
    // Places 14..21 last, of which 16..21 are new.
    return player_bytes(byte_words::load(bench)) | player_bytes(byte_words::load(bench + 8)) << 8 |
           (player_bytes(byte_words::load(bench + 14)) >> 2) << 16;
}

// Calls f(p) for each player p on the side's bench, in the order of the
// places, until f returns true; true when it did.
template <typename F>
bool any_bench_player(const GameState& g, int side, F f) {
    for (std::uint32_t m = bench_places(g, side); m != 0; m &= m - 1) {
        if (f(g.bench[side][std::countr_zero(m)])) return true;
    }
    return false;
}

// A bench player (a valid one) who is fit and not yet in the game.
bool available(Sim& s, int side, u8 p) { return !s.g.used[side][p] && s.rated(side, p).condition == 0; }

// Whether best_substitute_for finds anybody for the place: the same test of
// each bench player, stopping at the first who passes it.
bool substitute_exists(Sim& s, int position, int side) {
    if (position == LINEUP_PITCHER) return need_reliever(s.ps, side, false) != NO_PLAYER;
    return any_bench_player(s.g, side, [&](u8 p) {
        return available(s, side, p) && position_fit(s.rated(side, p), position) <= 1;
    });
}

}  // namespace

i64 pinch_value(Sim& s, int side, int player, int arm) {
    const i64 oba = figure_on_base(s, side, player, arm);
    const i64 slg = figure_slugging(s, side, player, arm);
    return s.g.occupied != 0 ? oba + 2 * slg : oba + slg;
}

u8 best_substitute_for(Sim& s, int position, int side) {
    if (position == LINEUP_PITCHER) return need_reliever(s.ps, side, false);
    u8 best = NO_PLAYER;
    i64 best_value = 0;
    any_bench_player(s.g, side, [&](u8 p) {
        if (!available(s, side, p) || position_fit(s.rated(side, p), position) > 1) return false;
        const i64 v = ops_both(s, side, p);
        if (best == NO_PLAYER || v > best_value) {
            best = p;
            best_value = v;
        }
        return false;
    });
    return best;
}

namespace {

// The first available bench player of side b, in the order of the places,
// of the highest pinch value against the arm, with that value, for the bases
// empty (index 0) and with runners on (index 1) at once: the two values are
// of the same two figures. NO_PLAYER when nobody is available.
void find_best_pinch_hitters(Sim& s, int b, int arm, u8 (&best)[2], i64 (&value)[2]) {
    best[0] = best[1] = NO_PLAYER;
    value[0] = value[1] = 0;
    any_bench_player(s.g, b, [&](u8 p) {
        if (!available(s, b, p)) return false;
        const i64 oba = figure_on_base(s, b, p, arm);
        const i64 slg = figure_slugging(s, b, p, arm);
        const i64 v[2] = {oba + slg, oba + 2 * slg};
        // The first of the best, chosen without a branch.
        for (int k = 0; k < 2; ++k) {
            const bool better = (best[k] == NO_PLAYER) | (v[k] > value[k]);
            best[k] = better ? p : best[k];
            value[k] = better ? v[k] : value[k];
        }
        return false;
    });
}

// The one kept in the game's PinchMemo for the arm and the bases, with his
// value; PinchMemo::UNKNOWN when he has to be looked for (always with
// ps.engine_caches off). The player kept holds while he is still available:
// the others can only have left the running, and none ahead of him was as
// good.
u8 kept_pinch_hitter(Sim& s, int b, int arm, i64& value) {
    if (!s.ps.engine_caches) return PinchMemo::UNKNOWN;
    const int runners = s.g.occupied != 0 ? 1 : 0;
    const u8 kept = s.pinch_memo.best[b][arm][runners];
    if (kept == NO_PLAYER || (kept != PinchMemo::UNKNOWN && available(s, b, kept))) {
        value = s.pinch_memo.value[b][arm][runners];
        return kept;
    }
    return PinchMemo::UNKNOWN;
}

// The best pinch hitter for the bases as they are, looked for; with
// ps.engine_caches set he is kept in the memo, and so is the best for the
// other state of the bases, found in the same search.
u8 look_for_pinch_hitter(Sim& s, int b, int arm, i64& value) {
    u8 best[2];
    i64 values[2];
    find_best_pinch_hitters(s, b, arm, best, values);
    if (s.ps.engine_caches) {
        for (int runners = 0; runners < 2; ++runners) {
            s.pinch_memo.best[b][arm][runners] = best[runners];
            s.pinch_memo.value[b][arm][runners] = values[runners];
        }
    }
    const int runners = s.g.occupied != 0 ? 1 : 0;
    value = values[runners];
    return best[runners];
}

// The search for a pinch hitter for the batter due at `slot` of the batting
// side b, once the inning and the score call for one. Kept out of line: most
// batters come up before it is looked for, and their path stays short.
[[gnu::noinline]] void consider_pinch_hitter(Sim& s, int b, u8 slot, u8 batter) {
    GameState& g = s.g;
    const int o = 1 - b;
    const u8 opposing = g.current_pitcher[o];
    const int arm = valid_player(opposing) ? player_throws(s.rated(o, opposing)) : 1;
    const int position = g.lineup_position[b][slot];

    i64 t = pinch_value(s, b, batter, arm) + (slot <= 5 ? 300 : 200);
    if (late_lead_reached(g, b)) t += 200;
    if (g.occupied == 0) {
        t += 100;
    } else if (g.occupied == 1) {
        t += 50;
    }
    t += 25 * static_cast<i64>(g.runs[b]) - 25 * static_cast<i64>(g.runs[o]);

    // The bench player taken is the first one, in the order of the places,
    // whose value beats t and every value before his: the first of the best,
    // when the best beats t. Neither the search nor the test that anybody
    // could take the batter's place in the field draws or changes anything,
    // so the best one is looked for (and kept) first, and that test is made
    // only when he is taken.
    i64 best_value = 0;
    u8 pinch = kept_pinch_hitter(s, b, arm, best_value);
    if (pinch == PinchMemo::UNKNOWN) pinch = look_for_pinch_hitter(s, b, arm, best_value);
    if (!valid_player(pinch) || best_value <= t) return;
    if (!substitute_exists(s, position, b)) return;

    if (position == LINEUP_PITCHER) {
        const int lead = lead_of(g, b);
        if (lead >= 2 && !pitcher_should_go(s, b)) return;
        if (g.current_pitcher[b] == g.starting_pitcher[b] && g.inning >= 5) {
            const i64 slider = s.team(b).tendencies[332 - 328];
            i64 k = slider * (10 - static_cast<i64>(g.inning)) * 4;
            if (lead > 0) k *= 2;
            if (lead < 0) k /= 4;
            if (late_lead_reached(g, o)) k = 0;
            if (static_cast<i64>(s.draw(1000)) < k) return;
            if (g.runs[o] == 0 && !pitcher_should_go(s, b)) return;
            if (g.hits[o] == 0) return;
        }
    }

    s.pa.pinch = true;
    s.pa.batter = pinch;
    g.used[b][pinch] = 1;
    record_player_in_game(g, b, pinch, slot, 255, true);
    if (position == LINEUP_PITCHER) {
        need_reliever(s.ps, b, true);
        change_pitcher(s, b);
        return;
    }
    if (position_fit(s.rated(b, pinch), position) <= 1) {
        g.batting_order[b][slot] = pinch;
        return;
    }
    const u8 fielder = best_substitute_for(s, position, b);
    if (valid_player(fielder)) {
        g.batting_order[b][slot] = fielder;
        g.used[b][fielder] = 1;
        record_player_in_game(g, b, fielder, slot, 255, false);
    } else {
        // Nobody else plays the place: the pinch hitter stays in it.
        g.batting_order[b][slot] = pinch;
    }
}

// The place in the order after place i: i + 1, the first after the last
// (and 0 before the first batter, 255); a place out of the order's range
// goes to the remainder of i + 1.
constexpr std::array<u8, 256> NEXT_BATTING_SLOT = [] {
    std::array<u8, 256> next{};
    for (int i = 0; i < 256; ++i) {
        const int n = i == NO_PLAYER ? 0 : i + 1;
        next[i] = static_cast<u8>(n < LINEUP_SLOTS ? n : n % LINEUP_SLOTS);
    }
    return next;
}();

}  // namespace

void manage_batter(Sim& s) {
    GameState& g = s.g;
    const int b = s.bat();
    u8& slot = g.batting_slot[b];
    // The next place in the order, 0 before the first batter, read from a
    // table rather than decided by branches on the wrap.
    slot = NEXT_BATTING_SLOT[slot];
    const u8 batter = g.batting_order[b][slot];
    s.pa.batter = batter;
    s.pa.pinch = false;
    if (!valid_player(batter)) return;
    // Nobody is looked for before the seventh (a test that holds for whole
    // innings), and before the ninth only by a trailing side with a runner
    // on. The test is made before the bench is searched, which draws nothing
    // and changes nothing, so the outcome is the same; the parts that change
    // from batter to batter are taken together, one branch on the answer.
    if (g.inning < 7) return;
    const bool look = (g.inning >= 9) | (is_trailing(g, b) & (g.occupied != 0));
    if (!look) return;
    consider_pinch_hitter(s, b, slot, batter);
}

i64 defensive_value(const PlayerRecord& player, int position) {
    const int fit = position_fit(player, position);
    if (fit == 0) return fielding_percentage(player, 0);
    if (fit == 1) return fielding_percentage(player, 1) / 2;
    return 0;
}

void defensive_replacements(Sim& s) {
    GameState& g = s.g;
    const int f = s.fld();
    if (g.inning < 8 || lead_of(g, f) <= 0 || late_lead_reached(g, f)) return;
    for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
        const int position = g.lineup_position[f][slot];
        if (position < POS_C || position > POS_RF) continue;
        const u8 current = g.batting_order[f][slot];
        if (!valid_player(current)) continue;
        const i64 value = defensive_value(s.hist(f, current), position);
        const i64 ops = ops_both(s, f, current);
        u8 best = NO_PLAYER;
        i64 best_value = value;
        any_bench_player(g, f, [&](u8 p) {
            if (!available(s, f, p)) return false;
            const i64 v = defensive_value(s.hist(f, p), position);
            if (v > best_value) {
                best = p;
                best_value = v;
            }
            return false;
        });
        if (!valid_player(best)) continue;
        if (ops < ops_both(s, f, best) + 150) {
            g.batting_order[f][slot] = best;
            g.used[f][best] = 1;
            record_player_in_game(g, f, best, slot, 255, false);
        }
    }
}

}  // namespace vb
