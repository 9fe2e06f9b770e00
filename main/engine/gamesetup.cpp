#include "main/engine/gamesetup.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "generic/byte_words.h"
#include "generic/fatal.h"
#include "generic/rosters.h"
#include "generic/stats.h"
#include "main/engine/bullpen.h"
#include "main/engine/lineup.h"
#include "main/engine/park.h"

namespace vb {

namespace {

using i64 = std::int64_t;

bool valid(u8 p) { return p < TEAM_PLAYERS; }

PlayerRecord& rated(TeamRecord& t, int p) { return t.block[BLOCK_IN_FORCE].player[p]; }
const PlayerRecord& rated(const TeamRecord& t, int p) { return t.block[BLOCK_IN_FORCE].player[p]; }
const PlayerRecord& season(const TeamRecord& t, int p) { return t.block[BLOCK_SIMULATED].player[p]; }
u8 condition_of(const TeamRecord& t, int p) { return rated(t, p).condition; }

// Allowance factor in per cent of the line-up and starter over-use checks.
i64 overuse_factor(const ProgramState& ps) { return is_1994_universe(*ps.universe) ? 139 : 100; }

// The season's length and the days played so far (plus five) with the
// allowance factor in per cent, the same for every rest draw of a day.
struct RestPace {
    i64 length;
    i64 elapsed;
    i64 factor;
    explicit RestPace(const ProgramState& ps) {
        const UniverseRecord& u = *ps.universe;
        length = static_cast<i64>(u.last_regular_day) - static_cast<i64>(u.opening_day);
        elapsed = static_cast<i64>(u.current_day) - static_cast<i64>(u.opening_day) + 5;
        factor = is_1994_universe(u) ? 139 : 110;
    }
};

// One rest draw of a player who plays too much for the season's pace; the
// days of rest become his condition in the ratings block. Drawn for most of
// both teams' players before every game, so it is built into its loops.
[[gnu::always_inline]] inline void rest_draw(ProgramState& ps, const RestPace& season_pace, TeamRecord& team, int p,
                                             bool pitcher) {
    const PlayerRecord& r = rated(team, p);
    const i64 length = season_pace.length;
    const i64 elapsed = season_pace.elapsed;
    i64 allowance = static_cast<i64>(pitcher ? plate_appearances_against(r, 2) : plate_appearances(r, 2)) *
                    season_pace.factor / 100;
    if (allowance < 1) allowance = 1;
    const i64 total = pitcher ? plate_appearances_against(season(team, p), 2) : plate_appearances(season(team, p), 2);
    // The pace is taken in whole steps in this order. Before the fifth day
    // ahead of opening day no pace can be measured (no division by zero), and
    // a season whose last regular day is not after its opening day gives no
    // pace either (the steps are signed, so nothing wraps into a huge pace
    // that would rest every player).
    i64 pace = 0;
    if (elapsed > 0 && length > 0) {
        // Every step is of non-negative numbers, so it is taken unsigned and
        // in 32 bits wherever the numbers fit: a count of plate appearances
        // (below 2^19) times 100 and the days always do, the last step
        // mostly.
        const std::uint32_t per_day =
            static_cast<std::uint32_t>(total) * 100u / static_cast<std::uint32_t>(elapsed);
        const std::uint64_t scaled = static_cast<std::uint64_t>(per_day) * static_cast<std::uint64_t>(length);
        const std::uint64_t by = static_cast<std::uint64_t>(allowance);
        pace = static_cast<i64>(scaled <= UINT32_MAX && by <= UINT32_MAX
                                    ? static_cast<std::uint32_t>(scaled) / static_cast<std::uint32_t>(by)
                                    : scaled / by);
    }
    const i64 chance = pace > 115 ? (pace - 115) * 5 : 0;
    if (static_cast<i64>(ps.rng.random_below(1000)) >= chance) return;
    const int d = static_cast<int>(ps.rng.random_below(100)) + 1;
    rated(team, p).condition = static_cast<u8>(rest_days(d));
}

// One relief list of the game from the team's list: eligible pitchers, with
// unavailable ones counted missing, then, while pitchers are missing, the
// usable ineligible ones as fill-ins.
void fill_relief_list(const ProgramState& ps, const TeamRecord& team, const u8* entries, u8* out, int& missing) {
    int n = 0;
    for (int i = 0; i < GAME_RELIEF_SLOTS; ++i) {
        const u8 p = entries[i];
        if (!game_player_eligible(ps, team, p)) continue;
        if (!condition_available(condition_of(team, p))) {
            ++missing;
        } else if (is_usable_pitcher(team, p) && n < GAME_RELIEF_SLOTS) {
            out[n++] = p;
        }
    }
    for (int i = 0; i < GAME_RELIEF_SLOTS && missing > 0; ++i) {
        const u8 p = entries[i];
        if (!valid(p) || game_player_eligible(ps, team, p) || !is_usable_pitcher(team, p)) continue;
        if (n < GAME_RELIEF_SLOTS) out[n++] = p;
        --missing;
    }
}

// A starter who has pitched more than his season's share gives way to a
// fresh, better-ranked reliever of the first relief list.
void check_starter_overuse(ProgramState& ps, const TeamRecord& team, int side) {
    GameState& g = *ps.game;
    const u8 first = g.current_pitcher[side];
    const i64 allowance = static_cast<i64>(plate_appearances_against(rated(team, first), 2)) * overuse_factor(ps) / 100;
    if (allowance >= static_cast<i64>(plate_appearances_against(season(team, first), 2))) return;
    const stat_t key = pitcher_rank_key(rated(team, first), 2);
    for (auto& reliever : g.relievers[side]) {
        const u8 q = reliever;
        if (!valid(q) || condition_of(team, q) != 0 || pitcher_rank_key(rated(team, q), 2) <= key) continue;
        reliever = g.current_pitcher[side];
        g.current_pitcher[side] = q;
    }
}

bool in_list(const u8* list, int n, u8 p) {
    for (int i = 0; i < n; ++i) {
        if (list[i] == p) return true;
    }
    return false;
}

void remove_from_bench(u8* bench, int index) {
    for (int i = index; i < GAME_BENCH_SLOTS - 1; ++i) bench[i] = bench[i + 1];
    bench[GAME_BENCH_SLOTS - 1] = NO_PLAYER;
}

void take_off_bench(u8* bench, u8 p) {
    for (int i = 0; i < GAME_BENCH_SLOTS; ++i) {
        if (bench[i] == p) {
            remove_from_bench(bench, i);
            return;
        }
    }
}

// Score of a substitute at a line-up position: on-base plus slugging over
// both splits, ten times at his own position, five times at his second one,
// halved below 400 at bats and again below 200.
i64 substitute_score(const PlayerRecord& r, int position) {
    i64 score = static_cast<i64>(on_base_average(r, 2)) + static_cast<i64>(slugging_average(r, 2));
    const int fit = position_fit(r, position);
    if (fit == 0) {
        score *= 10;
    } else if (fit == 1) {
        score *= 5;
    }
    const stat_t ab = at_bats(r, 2);
    if (ab < 400) score /= 2;
    if (ab < 200) score /= 2;
    return score;
}

// The team's pitcher for a game whose staff lists left nobody to start: the
// first named pitcher who may play today, a fit one before a tired one before
// any other. 255 for a team without such a pitcher; the game then has nobody
// on the mound and every byte that would name him stays 255.
u8 fallback_starter(const ProgramState& ps, const TeamRecord& team) {
    const auto first = [&](auto test) -> u8 {
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            const u8 id = static_cast<u8>(p);
            if (is_named_player(team, p) && rated(team, p).position == POS_P && game_player_eligible(ps, team, id) &&
                test(condition_of(team, p))) {
                return id;
            }
        }
        return NO_PLAYER;
    };
    u8 p = first([](u8 c) { return c == 0; });
    if (!valid(p)) p = first([](u8 c) { return c > 128; });
    if (!valid(p)) p = first([](u8) { return true; });
    return p;
}

// A player for a batting slot that still names nobody once the bench has
// been tried: the best-scoring position player of the team (by the bench
// score) who may play today, is able to play (fit or tired) and is not yet in
// the line-up or the game. 255 when there is none; the slot then stays empty.
u8 fill_in_for_empty_slot(const ProgramState& ps, const TeamRecord& team, int side, int position) {
    const GameState& g = *ps.game;
    u8 best = NO_PLAYER;
    i64 best_score = -1;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        const u8 id = static_cast<u8>(p);
        if (!is_named_player(team, p) || rated(team, p).position == POS_P || g.used[side][p]) continue;
        if (!game_player_eligible(ps, team, id) || !condition_available(condition_of(team, p))) continue;
        if (in_list(g.batting_order[side], LINEUP_SLOTS, id) || id == g.current_pitcher[side]) continue;
        const i64 score = substitute_score(rated(team, p), position);
        if (score > best_score) {
            best = id;
            best_score = score;
        }
    }
    return best;
}

// The highest order (high four bits) among the appearance bytes whose slot
// (low four bits) is `slot` (0..15), 0 when there is none; a byte 0 is a
// player not yet in. Few players are in at any one slot, so the 40 bytes are
// tested eight at a time, and only the bytes found at the slot are read one
// by one.
template <bool SLOT_0>
int highest_order_at(const u8* appearance, int slot) {
    static_assert(TEAM_PLAYERS % 8 == 0);
    int highest = 0;
#pragma GCC unroll 5
    for (int i = 0; i < TEAM_PLAYERS; i += 8) {
        const std::uint64_t w = byte_words::load(appearance + i);
        // The bytes whose low four bits are the slot.
        std::uint64_t at_slot = byte_words::equal_flags(w & byte_words::ONES * 0x0F, static_cast<u8>(slot));
        // A byte 0 is at slot 0 by its low bits: there the nonzero bytes are
        // picked out as well. A byte at any other slot is nonzero.
        if constexpr (SLOT_0) at_slot &= byte_words::nonzero_flags(w);
        while (at_slot != 0) {
            const int byte = byte_words::lowest_byte(at_slot);
            highest = std::max(highest, appearance[i + byte] >> 4);
            at_slot &= at_slot - 1;
        }
    }
    return highest;
}

int highest_order_at_slot(const u8* appearance, int slot) {
    return slot == 0 ? highest_order_at<true>(appearance, 0) : highest_order_at<false>(appearance, slot);
}

// The highest order at each slot 0..15 of a side's appearance bytes, taken in
// one pass and kept up as players are entered, so that the ten entries of
// the line-up at the set-up read it instead of looking through the side's
// bytes each. At the set-up the bytes are mostly all 0 (nobody in yet).
struct SlotOrders {
    u8 highest[16] = {};
    explicit SlotOrders(const u8* appearance) {
        static_assert(TEAM_PLAYERS % 8 == 0);
        std::uint64_t any = 0;
        for (int i = 0; i < TEAM_PLAYERS; i += 8) any |= byte_words::load(appearance + i);
        if (any == 0) return;
        for (int i = 0; i < TEAM_PLAYERS; ++i) entered(appearance[i]);
    }
    // A byte 0 (nobody) is order 0, which raises no slot's highest.
    void entered(u8 a) { highest[a & 0x0F] = std::max<u8>(highest[a & 0x0F], static_cast<u8>(a >> 4)); }
};

// record_player_in_game, reading the highest order at the slot from `orders`
// (kept up with the byte written) when given, else from the side's bytes.
void enter_player(GameState& g, int side, int player, int slot, int position, bool pinch, SlotOrders* orders) {
    if (player < 0 || player >= TEAM_PLAYERS || g.appearance[side][player] != 0) return;
    if (slot == 255) {
        slot = 9;
        for (int s = 0; s < LINEUP_SLOTS; ++s) {
            if (g.lineup_position[side][s] == position) {
                slot = s;
                break;
            }
        }
    }
    if (position == 255) {
        // A pitcher out of the batting order (slot 9) plays position 0.
        position = slot < LINEUP_SLOTS ? static_cast<int>(g.lineup_position[side][slot]) : 0;
    }
    g.position_played[side][player] = static_cast<u8>(pinch ? static_cast<int>(PLAYED_PINCH) : position);
    int highest = 0;
    if (slot >= 0 && slot <= 0x0F) highest = orders ? orders->highest[slot] : highest_order_at_slot(g.appearance[side], slot);
    const int order = highest + 1;
    if (order < 15) {
        g.appearance[side][player] = static_cast<u8>(slot + 16 * order);
        if (orders) orders->entered(g.appearance[side][player]);
    }
}

// The line-up's rarer steps, out of line (see set_game_lineup).

// Fit position players of the reserve list join the bench (to its 22
// places), each counting against the missing ones; a player already in the
// line-up or on the bench is not listed twice.
[[gnu::noinline, gnu::cold]] void add_reserves_to_bench(const TeamRecord& team, const u8* order, u8* bench, int& n,
                                                        int& missing) {
    for (const u8 p : team.reserve_list) {
        if (!valid(p) || !is_fully_fit(team, p) || rated(team, p).position == POS_P) continue;
        if (in_list(order, LINEUP_SLOTS, p) || in_list(bench, GAME_BENCH_SLOTS, p)) continue;
        if (n < GAME_BENCH_SLOTS) bench[n++] = p;
        --missing;
    }
}

// A substitute from the bench for the line-up's place `slot`. Without a
// substitute an injured regular keeps his place; a place of the depth chart
// that names nobody is filled from the rest of the team, or stays empty
// (255) when nobody can play it.
[[gnu::noinline, gnu::cold]] void replace_in_lineup(ProgramState& ps, const TeamRecord& team, int side, int slot) {
    GameState& g = *ps.game;
    u8* order = g.batting_order[side];
    const u8* pos = g.lineup_position[side];
    u8 sub = choose_bench_substitute(ps, pos[slot], team, side);
    if (!valid(sub) && !valid(order[slot])) sub = fill_in_for_empty_slot(ps, team, side, pos[slot]);
    if (!valid(sub)) return;
    order[slot] = sub;
    g.used[side][sub] = 1;
    take_off_bench(g.bench[side], sub);
}

// The bench's best hitter against the arm (the first of the best) goes to
// its first place.
[[gnu::noinline, gnu::cold]] void put_best_hitter_first(const TeamRecord& team, u8* bench, int arm) {
    int best = -1;
    stat_t best_value = 0;
    for (int i = 0; i < GAME_BENCH_SLOTS; ++i) {
        if (!valid(bench[i])) continue;
        const stat_t v = production_times_factor(rated(team, bench[i]), arm);
        if (best < 0 || v > best_value) {
            best = i;
            best_value = v;
        }
    }
    if (best > 0) std::swap(bench[0], bench[best]);
}

// A regular of place `slot` ahead of his season's share sits for each bench
// hitter in turn who plays the place and hits better than the man in it.
[[gnu::noinline, gnu::cold]] void rest_overused_regular(const TeamRecord& team, u8* order, const u8* pos, u8* bench,
                                                        int slot, int arm) {
    const stat_t regular_ops = on_base_plus_slugging(rated(team, order[slot]), arm);
    for (int i = 0; i < TEAM_BENCH_SLOTS; ++i) {
        const u8 c = bench[i];
        if (!valid(c) || position_fit(rated(team, c), pos[slot]) > 1) continue;
        if (on_base_plus_slugging(rated(team, c), arm) <= regular_ops) continue;
        bench[i] = order[slot];
        order[slot] = c;
    }
}

}  // namespace

GameState& allocate_game_state(ProgramState& ps, u8 era, std::uint32_t era_year) {
    // A record that cannot be had ends the program through the fatal path.
    try {
        // Left uninitialised here: the memset below clears it once.
        ps.game = std::shared_ptr<GameState>(new GameState);
    } catch (const std::bad_alloc&) {
        fatal_error(ps, "", true);
    }
    std::memset(ps.game.get(), 0, sizeof(GameState));
    ps.game->era = era;
    ps.game->era_year = era_year;
    return *ps.game;
}

int rest_days(int d) {
    int days;
    if (d <= 25) {
        days = 2;
    } else if (d <= 40) {
        days = (d - 25) / 10 + 2;
    } else if (d <= 66) {
        days = (d - 40) / 7 + 4;
    } else if (d <= 80) {
        days = (d - 66) / 2 + 8;
    } else {
        days = 14;
    }
    return std::clamp(days, 2, 14);
}

bool is_usable_pitcher(const TeamRecord& team, int player) {
    if (!is_named_player(team, player)) return false;
    const u8 c = condition_of(team, player);
    return c == 0 || c >= 128;
}

bool is_fully_fit(const TeamRecord& team, int player) {
    return is_named_player(team, player) && condition_of(team, player) == 0;
}

bool game_player_eligible(const ProgramState& ps, const TeamRecord& team, u8 player) {
    if (!valid(player)) return false;
    if (ps.game && ps.game->kind >= GAME_EXHIBITION) return true;
    return is_player_eligible(*ps.universe, team, player) == 1;
}

void setup_game_park_and_options(ProgramState& ps) {
    GameState& g = *ps.game;
    const UniverseRecord& u = *ps.universe;
    const SystemRecord& s = *ps.system;
    g.day = u.current_day.get();

    const TeamRecord& home = *ps.home_team;
    g.stadium.set(home.stadium.empty() ? std::string_view("FENWAY") : home.stadium.view());
    set_park_conditions(ps);

    g.option_8242 = s.game_option_22;
    g.option_8243 = s.game_option_11;
    g.injuries = s.game_option_12;
    g.option_8245 = s.game_option_13;
    g.option_8246 = s.game_option_14;
    g.option_8247 = 0;
    g.option_8248 = s.game_option_16;
    g.option_8249 = s.game_option_17;
    g.option_8250 = s.music;
    g.option_8251 = s.game_option_19;
    g.option_8252 = s.game_option_18;
    g.innings_minus_one = s.game_option_21;
    g.option_8256 = s.game_option_101;
    g.control_mode[0] = s.control_mode[0];
    g.control_mode[1] = s.control_mode[1];
    g.manager_level[0] = s.manager_level[0];
    g.manager_level[1] = s.manager_level[1];
    g.option_8261 = s.game_option_27;
    g.option_8262 = s.game_option_28;

    if (g.kind < GAME_EXHIBITION) {
        const LeagueRecord& league =
            ps.home_league ? *ps.home_league : u.league[game_team_in_league_b(g.home_code) ? 1 : 0];
        g.designated_hitter = league.designated_hitter;
        g.option_8242 = 0;
        g.option_8243 = 1;
        g.option_8245 = 0;
    } else if (g.kind == GAME_ALL_STAR) {
        // The all-star game alternates the rule with the season year.
        g.designated_hitter = static_cast<u8>(u.season_year & 1);
    } else {
        g.designated_hitter = s.designated_hitter;
    }
}

void setup_game_teams(ProgramState& ps) {
    GameState& g = *ps.game;
    const UniverseRecord& u = *ps.universe;
    TeamRecord& home = *ps.home_team;
    TeamRecord& visitor = *ps.visiting_team;

    g.day = u.current_day.get();
    g.universe.set(u.directory.view());
    g.home_stem.set(home.stem.view());
    g.visitor_stem.set(visitor.stem.view());

    // The final between the pennant winners counts as a first-league game.
    const LeagueRecord& league_a = u.league[0];
    g.home_in_league_b = game_team_in_league_b(g.home_code) ? 1 : 0;
    if (g.kind == GAME_POSTSEASON && league_a.postseason[POST_PENNANT] != NO_TEAM &&
        league_a.postseason[POST_FINAL_OPPONENT] != NO_TEAM) {
        g.home_in_league_b = 0;
    }

    std::memset(g.warmup_units, NO_PLAYER, sizeof g.warmup_units);
    std::memset(g.warming, NO_PLAYER, sizeof g.warming);
    std::memset(g.batting_slot, NO_PLAYER, sizeof g.batting_slot);
    std::memset(g.current_pitcher, NO_PLAYER, sizeof g.current_pitcher);
    std::memset(g.save_pitcher, NO_PLAYER, sizeof g.save_pitcher);
    std::memset(g.pitcher_of_record, NO_PLAYER, sizeof g.pitcher_of_record);
    clear_play_log_runners(g);

    if (g.kind < GAME_EXHIBITION) {
        draw_pregame_injuries(ps, visitor);
        draw_pregame_injuries(ps, home);
    } else {
        for (TeamRecord* t : {&visitor, &home}) {
            for (auto& block : t->block) {
                for (auto& p : block.player) p.condition = 0;
            }
        }
    }

    set_game_staff_lists(ps, home, 1);
    set_game_staff_lists(ps, visitor, 0);
    choose_starting_pitcher(ps, home, 1);
    choose_starting_pitcher(ps, visitor, 0);
    set_game_lineup(ps, visitor, 0);
    set_game_lineup(ps, home, 1);
}

void draw_pregame_injuries(ProgramState& ps, TeamRecord& team) {
    if (!ps.system->game_option_12) return;  // the injuries option
    const auto fully_fit_position_players = [&] {
        int n = 0;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (is_fully_fit(team, p) && rated(team, p).position != POS_P) ++n;
        }
        return n;
    };
    // Pitchers counted here are those able to pitch today: fit, or tired
    // (above 128).
    const auto usable_pitchers = [&] {
        int n = 0;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (!is_named_player(team, p) || rated(team, p).position != POS_P) continue;
            if (condition_available(condition_of(team, p))) ++n;
        }
        return n;
    };
    if (!ps.engine_caches) {
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (!is_named_player(team, p) || rated(team, p).position == POS_P || condition_of(team, p) != 0) continue;
            if (fully_fit_position_players() > 12) rest_draw(ps, RestPace(ps), team, p, false);
        }
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (!is_named_player(team, p) || rated(team, p).position != POS_P || condition_of(team, p) != 0) continue;
            if (usable_pitchers() > 8) rest_draw(ps, RestPace(ps), team, p, true);
        }
        return;
    }
    // The same passes with the counts kept instead of recounted: a rest draw
    // changes only its own player's condition, so the count moves by that
    // player's part alone, and only falls. Names and positions do not change
    // during the draws, and the position players' draws leave the pitchers'
    // conditions alone, so the players each pass draws for are those fit
    // before the first, listed in order; a pass ends once its count is down
    // to its limit.
    u8 position_players[TEAM_PLAYERS];
    u8 pitchers[TEAM_PLAYERS];
    int fit = 0;
    int fit_pitchers = 0;
    int usable = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!is_named_player(team, p)) continue;
        const u8 c = condition_of(team, p);
        if (rated(team, p).position != POS_P) {
            if (c == 0) position_players[fit++] = static_cast<u8>(p);
        } else {
            if (c == 0) pitchers[fit_pitchers++] = static_cast<u8>(p);
            if (condition_available(c)) ++usable;
        }
    }
    const RestPace pace(ps);
    const int listed = fit;
    for (int i = 0; i < listed && fit > 12; ++i) {
        const u8 p = position_players[i];
        rest_draw(ps, pace, team, p, false);
        if (condition_of(team, p) != 0) --fit;
    }
    for (int i = 0; i < fit_pitchers && usable > 8; ++i) {
        const u8 p = pitchers[i];
        // A fit pitcher is usable before the draw; after it only if still
        // available.
        rest_draw(ps, pace, team, p, true);
        if (!condition_available(condition_of(team, p))) --usable;
    }
}

void set_game_staff_lists(ProgramState& ps, const TeamRecord& team, int side) {
    GameState& g = *ps.game;
    std::memset(g.starters[side], NO_PLAYER, GAME_STARTER_SLOTS);
    std::memset(g.relievers[side], NO_PLAYER, GAME_RELIEF_SLOTS);
    std::memset(g.second_relievers[side], NO_PLAYER, GAME_RELIEF_SLOTS);
    g.closer[side] = NO_PLAYER;

    // Teams before 1893 start from a ten-deep rotation and have no relief list
    // of their own: the rotation's later places are its bytes.
    const bool early = is_early_era_team(team);
    int missing = 0;
    int n = 0;
    for (int i = 0; i < (early ? GAME_STARTER_SLOTS : ROTATION_SLOTS); ++i) {
        const u8 p = rotation_slot(team, i);
        if (!game_player_eligible(ps, team, p)) continue;
        if (condition_available(condition_of(team, p))) {
            g.starters[side][n++] = p;
        } else {
            ++missing;
        }
    }
    if (!early) fill_relief_list(ps, team, team.relievers, g.relievers[side], missing);

    int closer_missing = 0;
    const u8 closer = team.closer;
    if (valid(closer)) {
        if (!condition_available(condition_of(team, closer))) {
            closer_missing = 1;
        } else if (is_usable_pitcher(team, closer)) {
            g.closer[side] = closer;
        }
    }
    fill_relief_list(ps, team, team.second_relievers, g.second_relievers[side], closer_missing);
}

u8 choose_starting_pitcher(ProgramState& ps, TeamRecord& team, int side) {
    GameState& g = *ps.game;
    const u8* starters = g.starters[side];
    // The pointer carries over from game to game; a value outside the ten
    // places is taken within them.
    const int pointer = team.next_starter % GAME_STARTER_SLOTS;

    u8 chosen = NO_PLAYER;
    const auto from_rotation = [&](auto test) {
        for (int k = 0; k < GAME_STARTER_SLOTS; ++k) {
            const int slot = (pointer + k) % GAME_STARTER_SLOTS;
            const u8 p = starters[slot];
            if (valid(p) && test(condition_of(team, p))) {
                chosen = p;
                team.next_starter = static_cast<u8>((slot + 1) % GAME_STARTER_SLOTS);
                return true;
            }
        }
        return false;
    };
    const auto from_list = [&](const u8* list, auto test) {
        for (int i = 0; i < GAME_RELIEF_SLOTS; ++i) {
            if (valid(list[i]) && test(condition_of(team, list[i]))) {
                chosen = list[i];
                return true;
            }
        }
        return false;
    };
    const auto rested = [](u8 c) { return c == 0; };
    const auto nearly_rested = [](u8 c) { return c == 129; };
    const auto tired = [](u8 c) { return c > 128; };
    const auto able = [](u8 c) { return c == 0 || c > 128; };

    if (!from_rotation(rested) && !from_rotation(nearly_rested) && !from_list(g.relievers[side], rested) &&
        !from_rotation(tired) && !from_list(g.relievers[side], tired) &&
        !from_list(g.second_relievers[side], able)) {
        // Nobody able: the first starter place, whatever his condition; an
        // empty first place never puts "no player" on the mound.
        chosen = starters[0];
        if (!valid(chosen)) chosen = fallback_starter(ps, team);
    }

    g.current_pitcher[side] = chosen;
    g.starting_pitcher[side] = NO_PLAYER;
    if (!valid(chosen)) return NO_PLAYER;
    check_starter_overuse(ps, team, side);
    const u8 starter = g.current_pitcher[side];
    g.used[side][starter] = 1;
    g.starting_pitcher[side] = starter;
    set_pitcher_stamina(ps, starter, side, true);
    return starter;
}

void set_game_lineup(ProgramState& ps, const TeamRecord& team, int side) {
    GameState& g = *ps.game;
    const UniverseRecord& u = *ps.universe;
    const u8 opposing = g.current_pitcher[1 - side];
    // Without an opposing starter the line-up against right-handers is used.
    const int arm = valid(opposing) ? player_throws(rated(game_team(ps, 1 - side), opposing)) : 1;
    const int dh = g.designated_hitter == 1 ? 1 : 0;
    u8* bench = g.bench[side];
    u8* order = g.batting_order[side];
    u8* pos = g.lineup_position[side];

    std::memset(bench, NO_PLAYER, GAME_BENCH_SLOTS);
    int n = 0;
    int missing = 0;
    for (int i = 0; i < TEAM_BENCH_SLOTS; ++i) {
        const u8 p = team.bench[dh][arm][i];
        if (!valid(p) || on_reserve_list(team, p)) continue;
        if (condition_available(condition_of(team, p))) {
            bench[n++] = p;
        } else {
            ++missing;
        }
    }

    std::array<bool, LINEUP_SLOTS> replace{};
    for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
        order[slot] = team.batting_order[dh][arm][slot];
        pos[slot] = team.positions[dh][arm][slot];
        if (pos[slot] == LINEUP_PITCHER) order[slot] = g.current_pitcher[side];
    }
    for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
        // A field or designated-hitter slot with nobody, or with a player who
        // is not fit, takes a substitute from the bench.
        if (pos[slot] < POS_C || pos[slot] > POS_DH) continue;
        if (valid(order[slot]) && condition_of(team, order[slot]) == 0) continue;
        replace[slot] = true;
        ++missing;
    }

    // The rarer steps below (a short bench, a place to fill, a new first
    // man on the bench, a regular to rest) are kept out of line, so that the
    // set-up's usual path stays short in the instruction cache.
    if (missing > 0 || in_september_roster_period(u) == 1 || g.kind >= GAME_EXHIBITION) {
        add_reserves_to_bench(team, order, bench, n, missing);
    }

    for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
        if (replace[slot]) replace_in_lineup(ps, team, side, slot);
    }

    if (bench[0] != team.bench[dh][arm][0]) put_best_hitter_first(team, bench, arm);

    if (g.kind < GAME_EXHIBITION) {
        // Batting over-use: a regular ahead of his season's share of plate
        // appearances sits for a better bench hitter who plays his position.
        // The pitcher's place belongs to the pitcher on the mound and is
        // never given to a bench hitter.
        const i64 factor = overuse_factor(ps);
        for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
            const u8 regular = order[slot];
            if (!valid(regular) || pos[slot] == LINEUP_PITCHER) continue;
            const i64 allowance = static_cast<i64>(plate_appearances(rated(team, regular), 2)) * factor / 100;
            if (allowance >= static_cast<i64>(plate_appearances(season(team, regular), 2))) continue;
            rest_overused_regular(team, order, pos, bench, slot, arm);
        }
    }

    SlotOrders orders(g.appearance[side]);
    for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
        const u8 p = order[slot];
        if (!valid(p)) continue;
        g.used[side][p] = 1;
        enter_player(g, side, p, slot, 255, false, &orders);
    }
    const u8 pitcher = g.current_pitcher[side];
    if (valid(pitcher)) {
        g.used[side][pitcher] = 1;
        enter_player(g, side, pitcher, 255, LINEUP_PITCHER, false, &orders);
    }
}

u8 choose_bench_substitute(ProgramState& ps, int position, const TeamRecord& team, int side) {
    if (position == LINEUP_PITCHER) return need_reliever(ps, side, false);
    const GameState& g = *ps.game;
    u8 best = NO_PLAYER;
    i64 best_score = -1;
    for (const u8 p : g.bench[side]) {
        if (!valid(p) || g.used[side][p]) continue;
        const PlayerRecord& r = rated(team, p);
        if (r.condition != 0) continue;
        const i64 score = substitute_score(r, position);
        if (score > best_score) {
            best = p;
            best_score = score;
        }
    }
    return best;
}

void record_player_in_game(GameState& g, int side, int player, int slot, int position, bool pinch) {
    enter_player(g, side, player, slot, position, pinch, nullptr);
}

int unfielded_side(const GameState& g) {
    for (int side = 0; side < 2; ++side) {
        if (!valid(g.current_pitcher[side])) return side;
        for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
            if (!valid(g.batting_order[side][slot]) || g.lineup_position[side][slot] > POS_DH) return side;
        }
    }
    return -1;
}

}  // namespace vb
