// In-game injuries: after a batted ball the fielder, the batter and the
// pitcher are examined in turn; at most one player is hurt per play, leaves
// at once and misses the days drawn on his condition byte.
#include <cstring>

#include "generic/byte_words.h"
#include "main/engine/bullpen.h"
#include "main/engine/gamesetup.h"
#include "main/engine/simcore.h"

namespace vb {

namespace {

bool fit_unused(Sim& s, int side, u8 p) {
    return valid_player(p) && !s.g.used[side][p] && s.rated(side, p).condition == 0;
}

[[gnu::always_inline]] inline bool replacement_exists(Sim& s, int side, int position) {
    const GameState& g = s.g;
    if (position != LINEUP_PITCHER) {
        for (int i = 0; i < 7; ++i) {
            if (fit_unused(s, side, g.bench[side][i])) return true;
        }
        return false;
    }
    for (int i = 0; i < GAME_RELIEF_SLOTS; ++i) {
        if (fit_unused(s, side, g.relievers[side][i]) || fit_unused(s, side, g.second_relievers[side][i])) return true;
    }
    return fit_unused(s, side, g.closer[side]);
}

int days_out(int d) {
    if (d <= 24) return 2;
    if (d <= 49) return 3;
    if (d <= 74) return 5;
    if (d <= 84) return 10;
    if (d <= 92) return 15;
    if (d <= 97) return 20;
    return 25;
}

// The player at `position` of `side` is hurt: he leaves at once for a bench
// substitute (a fielder) or a reliever (the pitcher) and misses the days
// drawn. Kept out of line: nearly every examination hurts nobody, and that
// path stays short.
[[gnu::noinline]] void injure(Sim& s, int side, int position, u8 p) {
    GameState& g = s.g;
    PlayerRecord& r = s.rated(side, p);
    s.injury_latch = true;
    if (position != LINEUP_PITCHER) {
        const u8 sub = choose_bench_substitute(s.ps, position, s.team(side), side);
        if (valid_player(sub)) {
            for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
                if (g.lineup_position[side][slot] == position && g.batting_order[side][slot] == p) {
                    g.batting_order[side][slot] = sub;
                    g.used[side][sub] = 1;
                    record_player_in_game(g, side, sub, slot, 255, false);
                    break;
                }
            }
        }
    } else if (need_reliever(s.ps, side, false) != NO_PLAYER) {
        need_reliever(s.ps, side, true);
        change_pitcher(s, side);
    }

    r.condition = static_cast<u8>(days_out(static_cast<int>(s.draw(100))));
    // The 1-in-1600 draw is made in every universe; only a general-manager
    // challenge turns it into a serious injury.
    if (s.draw(1600) == 0 && s.ps.universe->gm_challenge == 1) {
        r.condition = 127;
        r.games = 5;
        if (s.draw(100) > 50) set_hi_nibble(r.fourth_quality_flags, 1);
    }
}

// The games a player may have played before he can no longer be hurt: a
// player with this many or more games in his ratings is not examined.
i64 injury_games_limit(const UniverseRecord& u) { return is_1994_universe(u) ? 116 : u.games_per_team; }

// The factor player p's games put on his injury chance: none at the games
// limit or past it, ten times when his season has more games than his
// ratings.
int games_factor(Sim& s, int side, u8 p) {
    const i64 limit = injury_games_limit(*s.ps.universe);
    const i64 games = s.rated(side, p).games.get();
    if (games >= limit) return 0;
    return static_cast<i64>(s.season(side, p).games.get()) > games ? 10 : 1;
}

// The same, kept for the game while ps.engine_caches is set.
[[gnu::always_inline]] inline int kept_games_factor(Sim& s, int side, u8 p) {
    if (!s.ps.engine_caches) return games_factor(s, side, p);
    InjuryMemo& m = s.injury_memo;
    if (!m.ready) {
        m.ready = true;
        std::memset(m.games_factor, InjuryMemo::UNKNOWN, sizeof m.games_factor);
    }
    std::uint8_t& f = m.games_factor[side][p];
    if (f == InjuryMemo::UNKNOWN) f = static_cast<std::uint8_t>(games_factor(s, side, p));
    return f;
}

// The examination of the player at `position` of `side` while nobody has
// been hurt yet: whether he is hurt. It and its parts are inlined into the
// pass of a play, whose three examinations then share one entry.
[[gnu::always_inline]] inline bool examine(Sim& s, int side, int position) {
    GameState& g = s.g;
    if (!replacement_exists(s, side, position)) return false;
    const u8 p = player_at_position(g, side, position);
    if (!valid_player(p)) return false;

    i64 chance = 8;
    if (position == LINEUP_PITCHER) {
        chance = 1;
        const i64 over = static_cast<i64>(g.pitch_count[side]) - static_cast<i64>(g.pitch_allowance[side]);
        if (over > 0) chance += over;
    }
    // Both draws are made whatever the chance.
    const i64 k = s.draw(1000) / 100 + 1;
    const i64 roll = static_cast<i64>(s.draw(1000)) * k;
    // The games factor is at most 10: a roll at ten times the chance or above
    // hurts nobody whatever it is, and nearly every roll is that high, so the
    // factor is looked up only below.
    if (roll >= chance * 10) return false;
    chance *= kept_games_factor(s, side, p);
    if (roll >= chance) return false;
    injure(s, side, position, p);
    return true;
}

// The place in the field of `player` of `side`: that of his last slot in the
// batting order, -1 when he has none.
int last_place_in_order(const GameState& g, int side, u8 player) {
    const u8* order = g.batting_order[side];
    static_assert(LINEUP_SLOTS == 9);
    if (order[8] == player) return g.lineup_position[side][8];
    // The first eight slots are compared at once; the highest holding the
    // player is the last such slot.
    const std::uint64_t at = byte_words::equal_flags(byte_words::load(order), player);
    return at == 0 ? -1 : g.lineup_position[side][byte_words::highest_byte(at)];
}

}  // namespace

void injury_check(Sim& s, int side, int position) {
    if (!s.injury_latch) examine(s, side, position);
}

// Kept out of line with its three examinations in it: they share one entry.
// The pass ends with the first player hurt (who sets the latch).
[[gnu::noinline]] void check_injuries_on_play(Sim& s) {
    s.injury_latch = false;
    if (s.ps.system->game_option_12 != 1) return;
    const int f = s.fld();
    const int b = s.bat();
    if (examine(s, f, s.pa.fielder == NO_PLAYER ? static_cast<int>(LINEUP_PITCHER) : static_cast<int>(s.pa.fielder))) {
        return;
    }
    const PlayerRecord& batter = s.rated(b, s.pa.batter);
    if (batter.position != POS_P) {
        // The batter's place in the field (that of his last slot in the
        // order): a pinch hitter for the pitcher has none and is not examined.
        const int position = last_place_in_order(s.g, b, s.pa.batter);
        if (position > LINEUP_PITCHER && examine(s, b, position)) return;
    }
    examine(s, f, LINEUP_PITCHER);
}

}  // namespace vb
