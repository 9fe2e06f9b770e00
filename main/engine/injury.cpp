// In-game injuries: after a batted ball the fielder, the batter and the
// pitcher are examined in turn; at most one player is hurt per play, leaves
// at once and misses the days drawn on his condition byte.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "generic/byte_words.h"
#include "main/engine/bullpen.h"
#include "main/engine/gamesetup.h"
#include "main/engine/simcore.h"

namespace vb {

namespace {

// The records in force of `side`'s players. The team is chosen without a
// branch: the side examined changes from play to play and a branch on it is
// often foreseen wrong.
const PlayerRecord* players_in_force(Sim& s, int side) {
    const auto visiting = reinterpret_cast<std::uintptr_t>(s.ps.visiting_team.get());
    const auto home = reinterpret_cast<std::uintptr_t>(s.ps.home_team.get());
    const std::uintptr_t team = visiting ^ ((visiting ^ home) & (0 - static_cast<std::uintptr_t>(side & 1)));
    return reinterpret_cast<const TeamRecord*>(team)->block[BLOCK_IN_FORCE].player;
}

// One side as the examinations of a play read it: its number and its
// players' records in force.
struct ExaminedSide {
    int side;
    const PlayerRecord* players;
};

// Whether player p of the side is a player, not yet in the game and fit.
bool fit_unused(const GameState& g, const ExaminedSide& t, u8 p) {
    return valid_player(p) && !g.used[t.side][p] && t.players[p].condition == 0;
}

// The first of the substitutes for a fielder (pitcher false: the bench) or for
// the pitcher (the relievers, the second relievers, the closer) who is fit
// and not yet in the game; NO_PLAYER when none is.
// Kept out of line: while the one found last stays available it is not
// needed.
[[gnu::noinline]] u8 find_replacement(const GameState& g, const ExaminedSide& t, bool pitcher) {
    const int side = t.side;
    if (!pitcher) {
        for (int i = 0; i < 7; ++i) {
            if (fit_unused(g, t, g.bench[side][i])) return g.bench[side][i];
        }
        return NO_PLAYER;
    }
    for (int i = 0; i < GAME_RELIEF_SLOTS; ++i) {
        if (fit_unused(g, t, g.relievers[side][i])) return g.relievers[side][i];
        if (fit_unused(g, t, g.second_relievers[side][i])) return g.second_relievers[side][i];
    }
    return fit_unused(g, t, g.closer[side]) ? g.closer[side] : NO_PLAYER;
}

// Whether the player at `position` of the side has a fit substitute not yet
// in the game. With the game's kept values (`kept`) the one found last is
// tried first: he nearly always still is one.
[[gnu::always_inline]] inline bool replacement_exists(Sim& s, const ExaminedSide& t, int position, bool kept) {
    const bool pitcher = position == LINEUP_PITCHER;
    if (!kept) return find_replacement(s.g, t, pitcher) != NO_PLAYER;
    u8& known = s.injury_memo.replacement[t.side][pitcher];
    if (fit_unused(s.g, t, known)) [[likely]] return true;
    known = find_replacement(s.g, t, pitcher);
    return known != NO_PLAYER;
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
    std::uint8_t& f = s.injury_memo.games_factor[side][p];
    if (f == InjuryMemo::UNKNOWN) f = static_cast<std::uint8_t>(games_factor(s, side, p));
    return f;
}

// The examination of the player at `position` of the side while nobody has
// been hurt yet: whether he is hurt. It and its parts are inlined into the
// pass of a play, whose three examinations then share one entry.
[[gnu::always_inline]] inline bool examine(Sim& s, const ExaminedSide& t, int position, bool kept) {
    GameState& g = s.g;
    if (!replacement_exists(s, t, position, kept)) return false;
    const int side = t.side;
    const u8 p = player_at_position(g, side, position);
    if (!valid_player(p)) return false;

    // 8 for a fielder; 1 for the pitcher, plus his pitches over the
    // allowance. Chosen without a branch: the position examined changes from
    // play to play.
    const i64 over = static_cast<i64>(g.pitch_count[side]) - static_cast<i64>(g.pitch_allowance[side]);
    i64 chance = position == LINEUP_PITCHER ? 1 + std::max<i64>(over, 0) : 8;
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
    if (!s.injury_latch) examine(s, {side, players_in_force(s, side)}, position, s.ps.engine_caches);
}

// Kept out of line with its three examinations in it: they share one entry.
// The pass ends with the first player hurt (who sets the latch).
[[gnu::noinline]] void check_injuries_on_play(Sim& s) {
    s.injury_latch = false;
    if (s.ps.system->game_option_12 != 1) return;
    const bool kept = s.ps.engine_caches;
    const int f = s.fld();
    const int b = s.bat();
    const ExaminedSide fielding{f, players_in_force(s, f)};
    const ExaminedSide batting{b, players_in_force(s, b)};
    const int fielder = s.pa.fielder == NO_PLAYER ? static_cast<int>(LINEUP_PITCHER) : static_cast<int>(s.pa.fielder);
    if (examine(s, fielding, fielder, kept)) return;
    if (batting.players[s.pa.batter].position != POS_P) {
        // The batter's place in the field (that of his last slot in the
        // order): a pinch hitter for the pitcher has none and is not examined.
        const int position = last_place_in_order(s.g, b, s.pa.batter);
        if (position > LINEUP_PITCHER && examine(s, batting, position, kept)) return;
    }
    examine(s, fielding, LINEUP_PITCHER, kept);
}

}  // namespace vb
